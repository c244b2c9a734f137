// SPDX-License-Identifier: GPL-3.0-or-later
#include "companion/window/reader.h"

#include <QThread>
#include <algorithm>

namespace companion {

Reader::Reader(QObject* parent) : QObject(parent) {}

// A thread still reading holds this object's address: it is waited for.
Reader::~Reader() {
    for (QThread* thread : threads_) {
        thread->wait();
        delete thread;
    }
}

void Reader::read(std::vector<std::string> paths) {
    const unsigned generation = ++generation_;
    ++running_;
    QThread* thread = QThread::create([this, generation, paths = std::move(paths)] {
        const auto start = std::chrono::steady_clock::now();
        auto results = std::make_shared<ClassResults>();
        results->reading = reading::readPaths(paths);
        results->table = reading::classTable(results->reading);
        results->classGrids = reading::factGrids(results->reading, std::nullopt);
        results->took = std::chrono::steady_clock::now() - start;
        QMetaObject::invokeMethod(
            this, [this, generation, results] { finish(generation, results); },
            Qt::QueuedConnection);
    });
    connect(thread, &QThread::finished, this, [this, thread] {
        std::erase(threads_, thread);
        thread->deleteLater();
    });
    threads_.push_back(thread);
    thread->start();
}

void Reader::finish(unsigned generation, std::shared_ptr<const ClassResults> results) {
    --running_;
    if (generation == generation_) {
        emit done(std::move(results));
    }
}

} // namespace companion
