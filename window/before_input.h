// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QEvent>
#include <QInputDevice>
#include <QObject>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>

namespace window {

// How long before it is handled an input event was made, from its timestamp. A window system
// counts its milliseconds from an origin of its own (an X server's start, a compositor's clock,
// Qt's own timer offscreen, a counter in tests) in 32 bits, so the origin is learnt per kind of
// device: the smallest difference between the monotonic clock and a timestamp seen so far is
// that of an event handled as soon as it was made, and an event that waited shows the wait
// above it. A timestamp of 0 is unknown, and such an event counts as made now.
class InputAge {
  public:
    std::chrono::milliseconds of(QInputDevice::DeviceType device, std::uint64_t timestamp,
                                 std::chrono::milliseconds now);

  private:
    std::map<QInputDevice::DeviceType, std::uint32_t> origins_;
};

// Runs an action before each key, mouse button, wheel or close event that comes from the window
// system, before any widget or earlier installed application event filter sees it: the last
// point at which the window can bring itself up to date before a handler runs. The action is
// told how long ago the event was made.
class BeforeInput : public QObject {
  public:
    using Action = std::function<void(std::chrono::milliseconds madeAgo)>;

    explicit BeforeInput(Action action);
    ~BeforeInput() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Action action_;
    InputAge age_;
};

} // namespace window
