#include "window/thread_pool.h"

#include <QThreadPool>

namespace window {

void limitThreadPool() {
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

} // namespace window
