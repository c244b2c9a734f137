// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/report_file.h"
#include "report/report_lines.h"

#include <QTemporaryDir>
#include <fstream>
#include <string>
#include <vector>

// A folder of saved reports for a test, removed with it. A report is written by the drill's own
// report code, from its counters and history lines as the drill's history box holds them.
class ReportFolder {
  public:
    std::string path() const { return folder_.path().toStdString(); }
    std::string file(const std::string& name) const { return path() + "/" + name; }

    std::string report(const std::string& name, int pyt, int odpok,
                       const std::vector<std::string>& history) const {
        report::save(file(name), report::reportLines(pyt, odpok, history));
        return file(name);
    }
    // A report whose summary counts the history's lines and their verdicts.
    std::string report(const std::string& name, const std::vector<std::string>& history) const {
        int right = 0;
        for (const std::string& line : history) {
            right += line.ends_with("(OK)");
        }
        return report(name, static_cast<int>(history.size()), right, history);
    }
    std::string bytes(const std::string& name, const std::string& contents) const {
        std::ofstream(file(name), std::ios::binary) << contents;
        return file(name);
    }

  private:
    QTemporaryDir folder_;
};
