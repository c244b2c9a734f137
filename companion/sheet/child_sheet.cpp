// SPDX-License-Identifier: GPL-3.0-or-later
#include "companion/sheet/child_sheet.h"

#include "companion/models/cell_look.h"
#include "companion/models/grid_models.h"
#include "companion/models/progress_model.h"
#include "companion/models/words.h"
#include "companion/views/progress_chart.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>

namespace companion {

namespace {

// Writes a line of text at the top of what is left of the area, and takes its height off.
class Column {
  public:
    Column(QPainter& painter, const QRectF& area) : painter_(painter), left_(area) {}

    void text(const QString& line, int pointSize, bool bold = false) {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSize(pointSize);
        font.setBold(bold);
        painter_.setFont(font);
        const QRectF used = painter_.boundingRect(left_, Qt::TextWordWrap, line);
        painter_.drawText(left_, Qt::TextWordWrap, line);
        take(used.height() + QFontMetricsF(font, painter_.device()).height() * 0.3);
    }
    QRectF take(qreal height) {
        const QRectF taken(left_.topLeft(),
                           QSizeF(left_.width(), std::min(height, left_.height())));
        left_.setTop(std::min(left_.bottom(), left_.top() + height));
        return taken;
    }
    const QRectF& left() const { return left_; }

  private:
    QPainter& painter_;
    QRectF left_;
};

void drawGrid(QPainter& painter, const QRectF& area, const reading::TimesGrid& grid) {
    TimesGridModel model;
    model.setGrid(&grid);
    const int cells = model.rowCount() + 1; // and the headers
    const qreal side = std::min(area.width(), area.height()) / cells;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(7);
    for (int row = -1; row < model.rowCount(); ++row) {
        for (int column = -1; column < model.columnCount(); ++column) {
            const QRectF cell(area.left() + (column + 1) * side, area.top() + (row + 1) * side,
                              side, side);
            QString text;
            if (row < 0 && column < 0) {
                text = QStringLiteral("×");
            } else if (row < 0) {
                text = model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
            } else if (column < 0) {
                text = model.headerData(row, Qt::Vertical, Qt::DisplayRole).toString();
            } else {
                const QModelIndex index = model.index(row, column);
                painter.fillRect(cell, index.data(Qt::BackgroundRole).value<QBrush>());
                text = index.data(Qt::DisplayRole).toString();
            }
            painter.setPen(QPen(Qt::gray, 0));
            painter.drawRect(cell);
            painter.setPen(Qt::black);
            // A year's totals are wider than a cell: their letters shrink rather than run over
            // the next cell's.
            const qreal room = side * 0.9;
            const qreal wide = QFontMetricsF(font, painter.device()).horizontalAdvance(text);
            QFont fitted = font;
            if (wide > room) {
                fitted.setPointSizeF(font.pointSizeF() * room / wide);
            }
            painter.setFont(fitted);
            painter.drawText(cell, Qt::AlignCenter, text);
        }
    }
}

} // namespace

ChildSheet sheetOf(const reading::ChildRow& row, const reading::FactGrids& grids,
                   const std::vector<reading::ProgressPoint>& sessions) {
    return {row, grids.multiplication, sessions};
}

void drawChildSheet(QPainter& painter, const QRectF& area, const ChildSheet& sheet) {
    painter.save();
    const reading::ChildRow& row = sheet.row;
    Column column(painter, area);
    column.text(QStringLiteral("Wyniki ćwiczeń: ") + QString::fromStdString(row.child), 16, true);
    QString sessions = plural(row.sessions, "sesja", "sesje", "sesji");
    if (!sheet.sessions.empty()) {
        sessions += QStringLiteral(", od ") +
                    dateText(sheet.sessions.front().date, sheet.sessions.front().dateFrom) +
                    QStringLiteral(" do ") +
                    dateText(sheet.sessions.back().date, sheet.sessions.back().dateFrom);
    }
    column.text(sessions + QStringLiteral(". Pytania: %1, dobrze: %2 (%3).")
                               .arg(row.questions.asked)
                               .arg(row.questions.right)
                               .arg(percentText(row.questions.percent())),
                10);
    column.text(
        QStringLiteral("Ostatni wynik: %1, średni wynik: %2, zmiana od poprzedniej sesji: %3.")
            .arg(percentText(row.lastScore), percentText(row.averageScore), changeText(row.change)),
        10);
    QStringList operations;
    for (std::size_t op = 0; op < reading::operationCount; ++op) {
        operations.append(operationName(static_cast<reading::Operation>(op)) +
                          QStringLiteral(": ") + percentText(row.perOperation[op].percent()));
    }
    column.text(QStringLiteral("Dobrze według działań: ") + operations.join(QStringLiteral(", ")) +
                    '.',
                10);
    QStringList missed;
    for (const reading::MissedFact& fact : row.mostMissed) {
        missed.append(QString::fromStdString(reading::factText(fact.fact)) + QStringLiteral(" (") +
                      QString::number(fact.tally.right) + QStringLiteral(" dobrze z ") +
                      QString::number(fact.tally.asked) + ')');
    }
    column.text(
        QStringLiteral("Najczęstsze błędy: ") +
            (missed.isEmpty() ? QStringLiteral("brak") : missed.join(QStringLiteral(", "))) + '.',
        10);

    column.text(QStringLiteral("Tabliczka mnożenia (dobrze/pytań)"), 12, true);
    const qreal gridSide = std::min(column.left().width() * 0.6, column.left().height() * 0.4);
    drawGrid(painter, column.take(gridSide), sheet.multiplication);
    QStringList legend;
    for (const Mastery kind :
         {Mastery::Known, Mastery::Shaky, Mastery::Missed, Mastery::NotAsked}) {
        legend.append(masteryLegend(kind));
    }
    column.text(legend.join(QStringLiteral("   ")), 8);

    column.text(QStringLiteral("Postępy (odsetek dobrych odpowiedzi w kolejnych sesjach)"), 12,
                true);
    ProgressModel progress;
    progress.setProgress(sheet.sessions);
    QFont chartFont(QStringLiteral("Liberation Sans"));
    chartFont.setPointSize(8);
    painter.setFont(chartFont);
    drawProgressChart(painter, column.take(column.left().height() * 0.55), progress.chartData());

    // The latest sessions, as many as the rest of the page holds.
    constexpr std::size_t shownSessions = 12;
    QStringList lines;
    for (auto point = sheet.sessions.rbegin();
         point != sheet.sessions.rend() && static_cast<std::size_t>(lines.size()) < shownSessions;
         ++point) {
        lines.prepend(QStringLiteral("%1: %2 dobrze z %3 (%4)")
                          .arg(dateText(point->date, point->dateFrom))
                          .arg(point->all.right)
                          .arg(point->all.asked)
                          .arg(percentText(point->all.percent())));
    }
    column.text(lines.join(QStringLiteral("; ")), 9);
    if (std::any_of(sheet.sessions.begin(), sheet.sessions.end(), [](const auto& session) {
            return session.dateFrom == reading::Source::FileTime;
        })) {
        column.text(fileTimeNote, 8);
    }
    painter.restore();
}

QPageLayout a4Page() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

QByteArray childSheetPdf(const ChildSheet& sheet, const QPageLayout& page, int resolution) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(resolution);
        writer.setPageLayout(page);
        writer.setTitle(QStringLiteral("Wyniki ćwiczeń: ") +
                        QString::fromStdString(sheet.row.child));
        writer.setCreator(QStringLiteral("Tarvelio"));
        QPainter painter(&writer);
        drawChildSheet(painter, QRectF(QPointF(0, 0), QSizeF(writer.width(), writer.height())),
                       sheet);
    }
    return bytes;
}

} // namespace companion
