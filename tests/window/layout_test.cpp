// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/need.h"
#include "tests/window/form_fixture.h"
#include "window/controls/pie_gauge.h"
#include "window/fonts/fonts.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <vector>

namespace {

// Each of the design's families is shown in its metric-compatible stand-in.
QString standInOf(const char* family) {
    const std::pair<const char*, const char*> standIns[] = {
        {"MS Sans Serif", "Liberation Sans"},
        {"Courier New", "Liberation Mono"},
        {"Times New Roman", "Liberation Serif"},
    };
    for (const auto& [designed, standIn] : standIns) {
        // Comparing through string_view compares the characters. Two const char* would compare
        // addresses, which may differ for equal names.
        if (std::string_view(family) == designed) {
            return standIn;
        }
    }
    // A family without an entry is expected to be shown under its own name.
    return family;
}

// One expected row, matched with the live control by object name. The table's row order matters as
// well: it is the order in which the controls are laid on top of each other.
struct Designed {
    const char* name;
    // Position and size within the controls' common parent, not within the window. For labels just
    // the top-left corner is compared.
    QRect geometry;
    const char* family;
    // Compared with the font's pixel size, so the expectation does not change with the screen's
    // resolution as a point size would.
    int pixelSize;
    bool bold;
    bool italic;
    const char* text; // as shown once the window is created
    int tabOrder;     // -1: takes no focus
};

// The design as given, written out independently of the window's own table, in the order the
// controls are laid: a wrong row in the window's table shows as a difference here.
const Designed design[] = {
    {"Lop", {136, 16, 31, 29}, "MS Sans Serif", 23, true, false, "op", -1},
    {"Leq", {312, 16, 16, 29}, "MS Sans Serif", 23, true, false, "=", -1},
    {"wynik", {312, 168, 166, 166}, "Times New Roman", 64, true, true, "", -1},
    {"Label1", {224, 256, 40, 20}, "MS Sans Serif", 16, false, false, "pytań", -1},
    {"Label2", {216, 288, 83, 20}, "MS Sans Serif", 16, false, false, "odpowiedzi", -1},
    {"Label3", {424, 120, 23, 13}, "MS Sans Serif", 11, false, false, "Czas", -1},
    {"B0", {8, 192, 121, 41}, "MS Sans Serif", 23, true, false, "0", 0},
    {"B1", {8, 152, 41, 41}, "MS Sans Serif", 23, true, false, "1", 1},
    {"B2", {48, 152, 41, 41}, "MS Sans Serif", 23, true, false, "2", 2},
    {"B3", {88, 152, 41, 41}, "MS Sans Serif", 23, true, false, "3", 3},
    {"B4", {8, 112, 41, 41}, "MS Sans Serif", 23, true, false, "4", 4},
    {"B5", {48, 112, 41, 41}, "MS Sans Serif", 23, true, false, "5", 5},
    {"B6", {88, 112, 41, 41}, "MS Sans Serif", 23, true, false, "6", 6},
    {"B7", {8, 72, 41, 41}, "MS Sans Serif", 23, true, false, "7", 7},
    {"B8", {48, 72, 41, 41}, "MS Sans Serif", 23, true, false, "8", 8},
    {"B9", {88, 72, 41, 41}, "MS Sans Serif", 23, true, false, "9", 9},
    {"BStart", {208, 144, 57, 33}, "MS Sans Serif", 11, false, false, "Start", 10},
    {"ECzas", {408, 72, 65, 45}, "MS Sans Serif", 32, false, false, "", 11},
    {"EA", {8, 8, 121, 48}, "Courier New", 35, true, false, "a", 12},
    {"EB", {184, 8, 121, 48}, "Courier New", 35, true, false, "b", 13},
    {"EC", {344, 8, 121, 48}, "Courier New", 35, true, false, "c", 14},
    {"BEnter", {128, 112, 49, 121}, "MS Sans Serif", 19, true, false, "=", 15},
    {"Epyt", {128, 240, 81, 37}, "MS Sans Serif", 23, false, false, "Epyt", 16},
    {"Eodpok", {128, 280, 81, 37}, "MS Sans Serif", 23, false, false, "Eodpok", 17},
    {"Bksp", {128, 72, 49, 41}, "MS Sans Serif", 19, true, false, "<-", 18},
    {"Cdo", {24, 240, 97, 17}, "MS Sans Serif", 11, false, false, "dodawanie", 19},
    {"Cod", {24, 256, 97, 17}, "MS Sans Serif", 11, false, false, "odejmowanie", 20},
    {"Cmn", {24, 272, 97, 17}, "MS Sans Serif", 11, false, false, "mnożenie", 21},
    {"Cdz", {24, 288, 97, 17}, "MS Sans Serif", 11, false, false, "dzielenie", 22},
    {"czas", {192, 72, 209, 41}, "MS Sans Serif", 11, false, false, "", -1},
    {"Memo1", {480, 8, 225, 401}, "Courier New", 13, false, false, "", 24},
    {"Bpauza", {272, 144, 57, 33}, "MS Sans Serif", 11, false, false, "Pauza", 25},
    {"BKoniec", {328, 368, 120, 30}, "MS Sans Serif", 13, true, false, "Koniec", 26},
    {"Bdruk", {176, 368, 120, 30}, "MS Sans Serif", 13, true, false, "Drukuj i koniec", 27},
    {"Bzapisz", {24, 368, 120, 30}, "MS Sans Serif", 13, true, false, "Zapisz i koniec", 28},
    {"CzasMax", {416, 136, 49, 25}, "MS Sans Serif", 11, false, false, "20", 29},
};

// Tries the kinds of control that carry text. QAbstractButton covers push buttons and check boxes
// alike. Any other kind, such as the pie gauge, gives an empty string, which is what its row in
// the table holds.
QString shownText(const QWidget& widget) {
    if (auto* label = qobject_cast<const QLabel*>(&widget)) {
        return label->text();
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        return button->text();
    }
    if (auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
        return edit->text();
    }
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(&widget)) {
        return memo->toPlainText();
    }
    return "";
}

using LayoutTest = FormTest;

TEST_F(LayoutTest, EveryControlIsPlacedFontedAndCaptionedAsDesigned) {
    SKIP_UNLESS_PRESENT(support::missingDesignFonts());
    const QWidget* area = widget("Lop")->parentWidget();
    for (const Designed& row : design) {
        SCOPED_TRACE(row.name);
        QWidget* shown = widget(row.name);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->parentWidget(), area);
        // Labels size themselves to their caption from their designed top-left corner.
        if (qobject_cast<QLabel*>(shown)) {
            EXPECT_EQ(shown->pos(), row.geometry.topLeft());
            EXPECT_EQ(shown->size(), shown->sizeHint());
        } else {
            EXPECT_EQ(shown->geometry(), row.geometry);
        }
        EXPECT_EQ(QFontInfo(shown->font()).family(), standInOf(row.family));
        EXPECT_EQ(shown->font().pixelSize(), row.pixelSize);
        EXPECT_EQ(shown->font().bold(), row.bold);
        EXPECT_EQ(shown->font().italic(), row.italic);
        EXPECT_EQ(shownText(*shown), QString::fromUtf8(row.text));
        EXPECT_FALSE(shown->accessibleName().isEmpty());
    }
    // Nothing else is laid there.
    EXPECT_EQ(area->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(),
              std::size(design));
}

// The keypad's buttons and the check boxes overlap their neighbours by a pixel, "Pauza" the
// gauge's square: there the later in the design lies on top.
TEST_F(LayoutTest, WhereDesignedControlsOverlapTheLaterLiesOnTop) {
    const QList<QWidget*> laid = widget("Lop")->parentWidget()->findChildren<QWidget*>(
        QString(), Qt::FindDirectChildrenOnly);
    int overlaps = 0;
    for (std::size_t lower = 0; lower < std::size(design); ++lower) {
        for (std::size_t upper = lower + 1; upper < std::size(design); ++upper) {
            if (!design[lower].geometry.intersects(design[upper].geometry)) {
                continue;
            }
            ++overlaps;
            // Children are kept in their stacking order, the lowest first.
            EXPECT_LT(laid.indexOf(widget(design[lower].name)),
                      laid.indexOf(widget(design[upper].name)))
                << design[upper].name << " over " << design[lower].name;
        }
    }
    EXPECT_GT(overlaps, 0);
}

TEST_F(LayoutTest, TheDesignsFontsHaveCloseStandIns) {
    SKIP_UNLESS_PRESENT(support::missingDesignFonts());
    for (const char* family : {"MS Sans Serif", "Courier New", "Times New Roman"}) {
        EXPECT_EQ(QFontInfo(window::designFont({family, 13})).family(), standInOf(family))
            << family;
    }
}

TEST_F(LayoutTest, TabOrderIsTheDesignsAndOnlyItsControlsTakeTheFocus) {
    std::vector<const Designed*> expected;
    for (const Designed& row : design) {
        // Rows with -1 are left out. The remaining numbers serve just as sort keys and may have
        // gaps: 23 does not occur, since czas, which lies between 22 and 24, takes no focus.
        if (row.tabOrder >= 0) {
            expected.push_back(&row);
        }
    }
    std::sort(expected.begin(), expected.end(),
              [](const Designed* x, const Designed* y) { return x->tabOrder < y->tabOrder; });
    std::vector<std::string> chain;
    // Qt's focus chain is a ring through the window's widgets, so the walk ends when it is back at
    // the form.
    for (QWidget* w = form.nextInFocusChain(); w != &form; w = w->nextInFocusChain()) {
        // The ring also holds labels and inner widgets that Tab does not stop at, and the policy
        // filters them out. Disabled controls keep their policy, so they are still listed,
        // although a real Tab would skip them before the drill starts.
        if (w->focusPolicy() & Qt::TabFocus) {
            chain.push_back(w->objectName().toStdString());
        }
    }
    // Checked before the names, because the loop below uses one index for both lists.
    ASSERT_EQ(chain.size(), expected.size());
    for (std::size_t i = 0; i < chain.size(); ++i) {
        EXPECT_EQ(chain[i], expected[i]->name);
    }
}

TEST_F(LayoutTest, TheWindowIsCaptionedPlacedAndScrollsWhenTooSmallForItsControls) {
    EXPECT_EQ(form.windowTitle(), "Tarvelio");
    EXPECT_EQ(form.pos(), QPoint(143, 103));
    auto* scroll = form.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    // The controls reach 705 across (480 + 225) and 409 down (8 + 401), both set by Memo1, so a
    // window of 400 by 300 needs both scroll bars.
    form.resize(400, 300);
    // The resize takes effect through events, so the first bar is waited for. Once it is visible
    // the second is expected without a further wait.
    EXPECT_TRUE(waitUntil([&] { return scroll->horizontalScrollBar()->isVisible(); }));
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    // The controls keep their places and sizes.
    EXPECT_EQ(widget("Memo1")->geometry(), QRect(480, 8, 225, 401));
}

TEST_F(LayoutTest, AtStartThePlaceholdersShowGreyedAndTheFocusIsOnStart) {
    // The controls usable before the first question. A row missing from this list must be
    // disabled, so a newly designed control is expected to start disabled unless it is named here.
    const char* enabled[] = {"Label3", "BStart", "BKoniec", "Bdruk", "Bzapisz",
                             "Cdo",    "Cod",    "Cmn",     "Cdz",   "CzasMax"};
    for (const Designed& row : design) {
        const bool isEnabled = std::any_of(std::begin(enabled), std::end(enabled), [&](auto name) {
            // One side is made a std::string so that names are compared by content and not by
            // address.
            return std::string(name) == row.name;
        });
        EXPECT_EQ(widget(row.name)->isEnabled(), isEnabled) << row.name;
    }
    EXPECT_EQ(widget<window::PieGauge>("wynik")->percent(), 0);
    EXPECT_EQ(focusedName(), "BStart");
}

} // namespace
