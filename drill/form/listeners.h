// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace drill {

namespace detail {
// A listener's place in a list, as its connection reaches it.
class Listening {
  public:
    Listening() = default;
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;
    virtual ~Listening() = default;

    bool connected() const { return connected_; }
    // The listener is let go of at once, with all it holds, unless it is running: then as it
    // returns.
    void end() {
        connected_ = false;
        if (running_ == 0) {
            release();
        }
    }

  protected:
    virtual void release() = 0;

    class Running {
      public:
        explicit Running(Listening& listening) : listening_(listening) { ++listening_.running_; }
        ~Running() {
            if (--listening_.running_ == 0 && !listening_.connected_) {
                listening_.release();
            }
        }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

      private:
        Listening& listening_;
    };

  private:
    bool connected_ = true;
    int running_ = 0;
};
} // namespace detail

// A listener's place in a list of listeners, held by whoever listens: the listener is called
// until the connection is ended or destroyed. The list may go first; ending the connection then
// does nothing.
class Connection {
  public:
    Connection() = default;
    Connection(Connection&& other) noexcept = default;
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            disconnect();
            listening_ = std::move(other.listening_);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { disconnect(); }

    void disconnect() {
        if (const auto listening = listening_.lock()) {
            listening->end();
        }
        listening_.reset();
    }

  private:
    template <class...> friend class Listeners;
    explicit Connection(std::weak_ptr<detail::Listening> listening)
        : listening_(std::move(listening)) {}

    std::weak_ptr<detail::Listening> listening_;
};

// Whoever listens to something, told in the order they began to listen. A listener may end its
// own connection or another's, or add one, while it is told: one that has ended is not called
// again, one added is told from the next notification on. A listener may also destroy the list
// (with whatever owns it): the telling stops there.
template <class... Args> class Listeners {
  public:
    using Listener = std::function<void(Args...)>;

    Listeners() = default;
    Listeners(const Listeners&) = delete;
    Listeners& operator=(const Listeners&) = delete;
    ~Listeners() { state_->destroyed = true; }

    [[nodiscard]] Connection add(Listener listener) {
        dropEnded(*state_);
        auto entry = std::make_shared<Entry>(std::move(listener));
        std::weak_ptr<detail::Listening> listening = entry;
        state_->entries.push_back(std::move(entry));
        return Connection(std::move(listening));
    }

    void notify(Args... args) {
        // Kept until the telling is over, should a listener destroy the list meanwhile.
        const std::shared_ptr<State> state = state_;
        {
            const Notifying notifying(state->depth);
            // Listeners added meanwhile are left for the next time; entries stay where they
            // are until the outermost notification is over.
            const std::size_t count = state->entries.size();
            for (std::size_t i = 0; i < count && !state->destroyed; ++i) {
                Entry& entry = *state->entries[i];
                if (entry.connected()) {
                    entry.call(args...);
                }
            }
        }
        dropEnded(*state);
    }

  private:
    class Entry final : public detail::Listening {
      public:
        explicit Entry(Listener listener) : listener_(std::move(listener)) {}

        void call(Args... args) {
            const Running running(*this);
            listener_(args...);
        }

      private:
        void release() override { listener_ = nullptr; }

        Listener listener_;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
        int depth = 0;
        bool destroyed = false;
    };
    class Notifying {
      public:
        explicit Notifying(int& depth) : depth_(depth) { ++depth_; }
        ~Notifying() { --depth_; }
        Notifying(const Notifying&) = delete;
        Notifying& operator=(const Notifying&) = delete;

      private:
        int& depth_;
    };

    // Ended entries are taken out only once no notification goes through them.
    static void dropEnded(State& state) {
        if (state.depth == 0) {
            std::erase_if(state.entries, [](const auto& entry) { return !entry->connected(); });
        }
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace drill
