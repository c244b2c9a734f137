// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace window {

struct PieGeometry;

// The pie gauge of correct answers: a money green disc with a red sector over the percentage,
// and the percentage written in its centre in colours inverted from those beneath it. It looks
// the same enabled or not.
class PieGauge : public QWidget {
    Q_OBJECT

  public:
    explicit PieGauge(QWidget* parent);

    int percent() const { return percent_; }
    void setPercent(int percent);

    static inline const QColor moneyGreen{192, 220, 192};

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const QPixmap& discOver(const QColor& background, const QRectF& disc, bool full);
    const QImage& pieOver(const QColor& background, const PieGeometry& geometry);
    QRect sectorChange(int from, int to) const;
    QRect textRows();

    int percent_ = 0;
    // The disc, and the full disc, over discBackground_.
    QPixmap discs_[2];
    QColor discBackground_;
    // The disc with the sector of piePercent_, over discBackground_; a change of percentage
    // draws it anew only where it changes.
    QImage pie_;
    int piePercent_ = -1;
    // In textFont_, the rows the percentage can cover from the top of its line, and its height.
    QFont textFont_;
    QRect textInk_;
    int textLineHeight_ = 0;
};

} // namespace window
