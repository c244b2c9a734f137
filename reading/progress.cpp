// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/progress.h"

namespace reading {

std::vector<ProgressPoint> progress(const Reading& reading, const std::string& childKey) {
    std::vector<ProgressPoint> points;
    for (const std::size_t index : sessionsOf(reading, childKey)) {
        const ReportFile& file = reading.files[index];
        ProgressPoint point;
        point.file = index;
        point.date = file.date;
        point.dateFrom = file.dateFrom;
        for (std::size_t i = file.firstCounted(); i < file.questions.size(); ++i) {
            const Question& q = file.questions[i];
            for (Tally* tally :
                 {&point.all, &point.perOperation[static_cast<std::size_t>(q.operation)]}) {
                ++tally->asked;
                tally->right += q.right ? 1 : 0;
            }
        }
        points.push_back(point);
    }
    return points;
}

} // namespace reading
