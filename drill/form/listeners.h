// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace drill {

namespace detail {
struct Listening {
    bool connected = true;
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
            listening->connected = false;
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
// again, one added is told from the next notification on.
template <class... Args> class Listeners {
  public:
    using Listener = std::function<void(Args...)>;

    Listeners() = default;
    Listeners(const Listeners&) = delete;
    Listeners& operator=(const Listeners&) = delete;

    [[nodiscard]] Connection add(Listener listener) {
        dropEnded();
        auto entry = std::make_shared<Entry>(std::move(listener));
        std::weak_ptr<detail::Listening> listening = entry;
        entries_.push_back(std::move(entry));
        return Connection(std::move(listening));
    }

    void notify(Args... args) {
        {
            const Notifying notifying(depth_);
            // Listeners added meanwhile are left for the next time; entries stay where they
            // are until the outermost notification is over.
            const std::size_t count = entries_.size();
            for (std::size_t i = 0; i < count; ++i) {
                Entry& entry = *entries_[i];
                if (entry.connected) {
                    entry.listener(args...);
                }
            }
        }
        dropEnded();
    }

  private:
    struct Entry : detail::Listening {
        explicit Entry(Listener call) : listener(std::move(call)) {}
        Listener listener;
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

    // An ended listener may be running: it is destroyed only once no notification is.
    void dropEnded() {
        if (depth_ == 0) {
            std::erase_if(entries_, [](const auto& entry) { return !entry->connected; });
        }
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    int depth_ = 0;
};

} // namespace drill
