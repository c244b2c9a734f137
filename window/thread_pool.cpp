// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/thread_pool.h"

#include <QThreadPool>

namespace window {

// Applies to everything in the process that uses the global pool.
void limitThreadPool() {
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

} // namespace window
