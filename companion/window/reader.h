// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reading/class_table.h"
#include "reading/fact_grids.h"

#include <QObject>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

class QThread;

namespace companion {

// What the window shows of one reading: the files, the class table and the class's grids.
struct ClassResults {
    reading::Reading reading;
    reading::ClassTable table;
    reading::FactGrids classGrids;
    std::chrono::steady_clock::duration took{};
};

// Reads on a thread of its own, so that the window answers while a school's folder is read. A
// new reading supersedes one still running, whose results are then dropped.
class Reader : public QObject {
    Q_OBJECT

  public:
    explicit Reader(QObject* parent = nullptr);
    ~Reader() override;

    void read(std::vector<std::string> paths);
    bool busy() const { return running_ > 0; }

  signals:
    void done(std::shared_ptr<const ClassResults> results);

  private:
    void finish(unsigned generation, std::shared_ptr<const ClassResults> results);

    unsigned generation_ = 0;
    int running_ = 0;
    std::vector<QThread*> threads_;
};

} // namespace companion
