// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace window {

// The message as the error box shows it: with a full stop appended, unless its last character
// is a full stop or sorts before one (a space, "!", ")" and the like).
QString withFullStop(const QString& message);

// The application's default error handler: runs a handler of the window and shows an error it
// raises in the error box over the window; then the event loop goes on. Every handler the
// window calls runs through here, so no exception crosses Qt's event loop; none runs while a
// file is saved.
class ErrorGuard {
  public:
    explicit ErrorGuard(QWidget& window) : window_(window) {}

    void operator()(const std::function<void()>& handler) const;

    // Runs the action now if no handler is running, or once the outermost one has finished; a
    // handler waiting in a box or a save lets events in, and one of them may be the request.
    static void afterHandlers(std::function<void()> action);

  private:
    QWidget& window_;
};

} // namespace window
