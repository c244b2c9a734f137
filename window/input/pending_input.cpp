// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/input/pending_input.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <xcb/xcb.h>

namespace window {

namespace {

constexpr QEventLoop::ProcessEventsFlags timersWait = QEventLoop::X11ExcludeTimers;
// The mark is a client message of type INTEGER carrying this and its number.
constexpr std::uint32_t markTag = 0x7461'7276;
// A mark that does not come back (the window gone from the server) holds the window no longer,
// nor does input that keeps coming.
constexpr int markWaitMs = 50;
constexpr int quietMs = 5;

// Qt's X11 platform only: the offscreen one offers the same interface.
xcb_connection_t* x11Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return QGuiApplication::platformName() == QLatin1String("xcb") && x11 ? x11->connection()
                                                                          : nullptr;
}

} // namespace

PendingInput::PendingInput(QWidget& window)
    : window_(window), connection_(x11Connection()),
      wayland_(QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    if (connection_) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
}

PendingInput::~PendingInput() {
    if (connection_) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

void PendingInput::deliver() {
    if (connection_ && window_.windowHandle()) {
        xcb_client_message_event_t mark{};
        mark.response_type = XCB_CLIENT_MESSAGE;
        mark.format = 32;
        mark.window = static_cast<xcb_window_t>(window_.winId());
        mark.type = XCB_ATOM_INTEGER;
        mark.data.data32[0] = markTag;
        // A box shown by a handler meanwhile may send and await marks of its own.
        const std::uint32_t awaited = ++sent_;
        mark.data.data32[1] = awaited;
        // With no event mask the server gives the event to the window's own client.
        xcb_send_event(connection_, false, mark.window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&mark));
        xcb_flush(connection_);
        const QDeadlineTimer bound(markWaitMs);
        while (back_ < awaited && !bound.hasExpired()) {
            QCoreApplication::processEvents(timersWait);
            QThread::yieldCurrentThread();
        }
    }
    if (!connection_ && wayland_) {
        waitForQuiet();
    }
    // The window system's events become Qt's, which the next pass delivers.
    QCoreApplication::processEvents(timersWait);
}

// A Wayland client's events are read on a thread of Qt's too, and nothing tells when it has
// passed on what it read: the window takes events until none has come for a moment.
void PendingInput::waitForQuiet() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    QDeadlineTimer quiet(quietMs);
    const QDeadlineTimer bound(markWaitMs);
    while (!quiet.hasExpired() && !bound.hasExpired()) {
        if (dispatcher->processEvents(timersWait)) {
            quiet.setRemainingTime(quietMs);
        } else {
            QThread::usleep(100);
        }
    }
}

bool PendingInput::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) {
        return false;
    }
    const auto* mark = reinterpret_cast<const xcb_client_message_event_t*>(event);
    if (mark->type != XCB_ATOM_INTEGER || mark->format != 32 || mark->data.data32[0] != markTag) {
        return false;
    }
    back_ = mark->data.data32[1];
    return true;
}

} // namespace window
