// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QEvent>
#include <QInputDevice>
#include <QObject>
#include <chrono>
#include <compare>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>

namespace window {

// How long before it is handled an input event was made, from its timestamp: the window
// system's milliseconds in 32 bits. Where the window system counts on the monotonic clock (a
// local X server) the age is read off directly; elsewhere each device's origin is learnt. An
// age outside 0 to maxAge is none at all (a client's invented timestamp, a wrap, a moved origin):
// that event counts as made now and teaches nothing, unless the next event of its device agrees
// with it, which shows that the origin moved. A timestamp of 0 is unknown: made now.
class InputAge {
  public:
    static constexpr std::chrono::milliseconds maxAge{1000};

    struct Device {
        QInputDevice::DeviceType type;
        qint64 systemId;
        auto operator<=>(const Device&) const = default;
    };

    explicit InputAge(bool monotonicStamps) : monotonic_(monotonicStamps) {}
    std::chrono::milliseconds of(Device device, std::uint64_t timestamp,
                                 std::chrono::milliseconds now);

  private:
    struct Origin {
        std::uint32_t learnt;
        std::optional<std::uint32_t> candidate;
        // One event reaches the filter at several receivers: its stamp again agrees with nothing.
        std::uint64_t candidateStamp = 0;
    };
    bool monotonic_;
    std::map<Device, Origin> origins_;
};

// Runs an action before each key, mouse button, wheel or close event that comes from the window
// system, before any widget or earlier installed application event filter sees it: the last
// point at which the window can bring itself up to date before a handler runs. The action is
// told how long ago the event was made.
//
// A screen reader's key listener holds each key (Qt's accessibility bridge takes it from the
// window and posts a copy, without its time, once the listeners have answered). Such a key is
// noted when the window system first offers it, as a shortcut override, and its copy counts
// from then; until it comes, it is a key in flight.
class BeforeInput : public QObject {
  public:
    using Action = std::function<void(std::chrono::milliseconds madeAgo)>;
    // The bridge waits 100 ms for the listeners, then posts the key anyway.
    static constexpr std::chrono::milliseconds inFlightLimit{150};

    explicit BeforeInput(Action action);
    ~BeforeInput() override;

    // When the oldest key still in flight was made, on the monotonic clock.
    std::optional<std::chrono::milliseconds> oldestInFlight();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct KeyInFlight {
        int key;
        std::chrono::milliseconds made;
    };
    void forgetExpired(std::chrono::milliseconds now);

    Action action_;
    InputAge age_;
    std::deque<KeyInFlight> inFlight_;
    // A key press offered to the window that has not reached a control yet.
    bool keyArriving_ = false;
};

} // namespace window
