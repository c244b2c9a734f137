// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace window {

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

    int percent_ = 0;
    // The disc, and the full disc, over discBackground_.
    QPixmap discs_[2];
    QColor discBackground_;
};

} // namespace window
