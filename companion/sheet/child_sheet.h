// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reading/fact_grids.h"
#include "reading/progress.h"

#include <QByteArray>
#include <QPageSize>
#include <QRectF>
#include <vector>

class QPainter;

namespace companion {

// One child's results on a page for a parents' meeting: the figures of the class table, the
// multiplication grid, the progress chart and the sessions.
struct ChildSheet {
    reading::ChildRow row;
    reading::TimesGrid multiplication;
    std::vector<reading::ProgressPoint> sessions;
};

ChildSheet sheetOf(const reading::ChildRow& row, const reading::FactGrids& grids,
                   const std::vector<reading::ProgressPoint>& sessions);

// Draws the sheet on the page's printable area, in device pixels of a device of that many dots
// per inch; one routine for the PDF and the printer.
void drawChildSheet(QPainter& painter, const QRectF& area, const ChildSheet& sheet);

// The sheet as a one-page PDF on paper of that size.
QByteArray childSheetPdf(const ChildSheet& sheet,
                         const QPageSize& paper = QPageSize(QPageSize::A4));

} // namespace companion
