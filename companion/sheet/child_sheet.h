// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reading/fact_grids.h"
#include "reading/progress.h"

#include <QByteArray>
#include <QPageLayout>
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

// Draws the sheet in the area, in the painter's device pixels; one routine for the file and the
// printer.
void drawChildSheet(QPainter& painter, const QRectF& area, const ChildSheet& sheet);

// A4 with margins of 15 mm, for a sheet saved as a file.
QPageLayout a4Page();

// The sheet as a one-page PDF on the page, counted in pixels of that resolution: A4 for a file,
// the queue's paper for the printer.
QByteArray childSheetPdf(const ChildSheet& sheet, const QPageLayout& page = a4Page(),
                         int resolution = 300);

} // namespace companion
