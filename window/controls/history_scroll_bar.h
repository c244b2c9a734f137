// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QScrollBar>
#include <QStyleOptionSlider>
#include <optional>

namespace window {

// The history's vertical scroll bar. Every new line changes its range, and Qt repaints the whole
// bar for it, although until the box is full nothing on it changes, and after that only the
// handle moves: this bar repaints only the handle's old and new places, or nothing.
class HistoryScrollBar : public QScrollBar {
    Q_OBJECT

  public:
    explicit HistoryScrollBar(QWidget* parent);

    // While one lives, the bar's changes are shown together when it ends, as one change from
    // what was painted: a new line changes the range, then the value.
    class Together {
      public:
        explicit Together(HistoryScrollBar& bar);
        ~Together();
        Together(const Together&) = delete;
        Together& operator=(const Together&) = delete;

      private:
        HistoryScrollBar& bar_;
    };

  protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    // What the bar shows.
    struct Look {
        QStyleOptionSlider option;
        QRect handle;
        bool sameButHandleAndArrows(const Look& other) const;
        bool sameArrows(const Look& other) const;
    };
    Look look() const;
    void showChange(SliderChange change);
    QRegion handleMoved(QRect before, QRect after) const;
    // A margin for edges and shadows, which a style may draw just outside a part.
    static constexpr int edge = 2;

    std::optional<Look> painted_;
    bool holding_ = false;
    std::optional<SliderChange> held_;
};

} // namespace window
