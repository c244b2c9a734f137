// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>

class QWidget;
struct xcb_connection_t;

namespace window {

// The input the window system has already sent a window, delivered now, timers waiting
// meanwhile. Qt reads an X server's events on a thread of its own, which may not have passed on
// what the server sent before the window's thread ran again, so the window sends itself a mark
// through the server and takes events until the mark is back: everything sent before it has
// then been handled. A Wayland compositor's events are taken until none comes for 5 ms.
class PendingInput : public QAbstractNativeEventFilter {
  public:
    explicit PendingInput(QWidget& window);
    ~PendingInput() override;
    PendingInput(const PendingInput&) = delete;
    PendingInput& operator=(const PendingInput&) = delete;

    void deliver();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    void waitForQuiet();

    QWidget& window_;
    xcb_connection_t* connection_;
    bool wayland_;
    std::uint32_t sent_ = 0;
    std::uint32_t back_ = 0;
};

} // namespace window
