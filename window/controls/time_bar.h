// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <cstdint>

namespace window {

// The countdown bar: a smooth bar inside a 5 px border, filling from the left in proportion to
// position / max. It repaints only the pixels that a change of position fills or empties.
class TimeBar : public QWidget {
    Q_OBJECT

  public:
    explicit TimeBar(QWidget* parent);

    void setRange(std::int32_t position, std::int32_t max);
    std::int32_t position() const { return position_; }
    std::int32_t max() const { return max_; }
    // The width of the filled part in pixels.
    int filledWidth() const { return filledWidth(position_, max_); }
    // The width it would fill at that position and max.
    int filledWidth(std::int32_t position, std::int32_t max) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QRect barArea() const;

    std::int32_t position_ = 0;
    std::int32_t max_ = 0;
};

} // namespace window
