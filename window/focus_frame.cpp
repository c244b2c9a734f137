#include "window/focus_frame.h"

#include <QWidget>

namespace window {

// Qt sets the attribute on a Tab and never clears it.
void showFocusFrameAlways(QWidget& window) {
    window.setAttribute(Qt::WA_KeyboardFocusChange);
}

} // namespace window
