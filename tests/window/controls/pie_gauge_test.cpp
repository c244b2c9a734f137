// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/need.h"
#include "tests/window/form_fixture.h"
#include "window/controls/pie_gauge.h"
#include "window/controls/pie_geometry.h"

#include <QImage>
#include <QPixmap>
#include <cmath>

namespace {

// Checks the gauge first as numbers, then as pixels of the drawn window. Angles follow Qt: they
// count from three o'clock and grow counter-clockwise, so twelve o'clock is 90 and a clockwise
// sector has a negative span. The pixel tests set the drill's counts, take the gauge's part of the
// window as an image and compare colours at chosen angles.
TEST(PieGeometry, TheSectorGrowsClockwiseFromTwelveOverThePercentage) {
    const struct {
        const char* name;
        QSize size;
        int percent;
        // The disc is the largest centred square, drawn in by half a pixel on each side to leave
        // room for the outline. In 200 by 100 the square has side 100 and starts at 50, which
        // gives 50.5 and a width of 99.
        QRectF disc;
        // Each percent is 3.6 degrees: 66 gives -237.6.
        qreal span;
    } cases[] = {
        {"empty", {166, 166}, 0, {0.5, 0.5, 165, 165}, 0},
        {"a quarter", {166, 166}, 25, {0.5, 0.5, 165, 165}, -90},
        {"two of three", {166, 166}, 66, {0.5, 0.5, 165, 165}, -237.6},
        {"full", {166, 166}, 100, {0.5, 0.5, 165, 165}, -360},
        {"wide: centred square", {200, 100}, 50, {50.5, 0.5, 99, 99}, -180},
        {"tall: centred square", {100, 200}, 50, {0.5, 50.5, 99, 99}, -180},
    };
    for (const auto& row : cases) {
        const window::PieGeometry geometry = window::pieGeometry(row.size, row.percent);
        EXPECT_EQ(geometry.disc, row.disc) << row.name;
        EXPECT_EQ(geometry.startDegrees, 90) << row.name;
        EXPECT_NEAR(geometry.spanDegrees, row.span, 1e-9) << row.name;
    }
}

class PieGaugeTest : public FormTest {
  protected:
    // The gauge as drawn on the window, after the drill set it to progress of max.
    QImage drawn(std::int32_t progress, std::int32_t max) {
        form.model.wynik.setMaxValue(max);
        form.model.wynik.setProgress(progress);
        const QWidget* gauge = widget("wynik");
        // The form is grabbed, not the gauge alone, so the window's background and controls lying
        // over the gauge are in the image too.
        return form.grab(QRect(gauge->mapTo(&form, QPoint()), gauge->size())).toImage();
    }
    // The colour at a radius of 60 px, degrees clockwise from twelve o'clock.
    static QColor at(const QImage& image, double degrees) {
        const double radians = degrees * M_PI / 180;
        // The sine goes across and the cosine up, subtracted because y grows downwards. From the
        // centre at 83, 90 degrees gives the pixel (143, 83).
        return image.pixelColor(83 + static_cast<int>(std::lround(60 * std::sin(radians))),
                                83 - static_cast<int>(std::lround(60 * std::cos(radians))));
    }
    static int count(const QImage& image, QColor colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Counts exact matches; pixels blended at the edges of letters are left out.
                n += image.pixelColor(x, y) == colour;
            }
        }
        return n;
    }
};

const QColor green = window::PieGauge::moneyGreen;
const QColor red = Qt::red;

TEST_F(PieGaugeTest, AnEmptyGaugeIsAGreenDiscOnTheWindowsBackground) {
    // No questions yet: 0 of 0 must draw as 0 percent.
    const QImage image = drawn(0, 0);
    for (double degrees : {10.0, 100.0, 200.0, 300.0}) {
        EXPECT_EQ(at(image, degrees), green) << degrees;
    }
    const QColor background = form.palette().color(QPalette::Button);
    // The top-left corner lies under "Pauza".
    EXPECT_EQ(image.pixelColor(164, 1), background);
    EXPECT_EQ(image.pixelColor(1, 164), background);
    const QColor outline = image.pixelColor(83, 0);
    // The outline may be blended with its surroundings, so nearly pure red is enough.
    EXPECT_GT(outline.red(), 250);
    EXPECT_LT(outline.green(), 10);
}

TEST_F(PieGaugeTest, TheRedSectorCoversThePercentage) {
    // The percentage written over the disc reaches the probed radius in a wider font.
    SKIP_UNLESS_PRESENT(support::missingDesignFonts());
    const struct {
        const char* name;
        std::int32_t progress, max;
        double redUpTo, greenFrom;
    } cases[] = {
        {"1 of 4 is 25%", 1, 4, 80, 100},
        {"2 of 3 is 66%", 2, 3, 230, 245},
        {"999 of 1000 is 99%", 999, 1000, 350, 358.5},
    };
    for (const auto& row : cases) {
        const QImage image = drawn(row.progress, row.max);
        EXPECT_EQ(at(image, 5), red) << row.name;
        EXPECT_EQ(at(image, row.redUpTo), red) << row.name;
        EXPECT_EQ(at(image, row.greenFrom), green) << row.name;
    }
    EXPECT_EQ(at(drawn(3, 3), 300), red) << "all right: the full disc";
}

TEST_F(PieGaugeTest, ThePercentageIsWrittenInInvertedColours) {
    const QImage image = drawn(2, 3);
    EXPECT_EQ(widget<window::PieGauge>("wynik")->percent(), 66);
    // The text lies over both the green disc and the red sector.
    EXPECT_GT(count(image, QColor(255 - 192, 255 - 220, 255 - 192)), 100);
    // The inverse of pure red, 255, 0, 0.
    EXPECT_GT(count(image, QColor(0, 255, 255)), 100);
}

std::unique_ptr<QWidget> parentOver(const QBrush& background) {
    auto parent = std::make_unique<QWidget>();
    parent->setAutoFillBackground(true);
    QPalette colours = parent->palette();
    colours.setBrush(QPalette::Window, background);
    parent->setPalette(colours);
    parent->resize(200, 200);
    return parent;
}

// A plain colour as a texture: the gauge then draws everything anew.
QBrush texture(QColor colour) {
    QPixmap pattern(8, 8);
    pattern.fill(colour);
    return QBrush(pattern);
}

// The gauge copies its disc, drawn once over the plain colour beneath it; that copy must show what
// drawing it anew shows, which it does over a background that is no plain colour.
TEST(PieGaugeCopy, ShowsWhatDrawingTheDiscAnewShows) {
    const struct {
        const char* name;
        int percent;
        QSize size;
        QColor background;
    } steps[] = {
        {"empty", 0, {166, 166}, QColor(240, 240, 240)},
        {"1%", 1, {166, 166}, QColor(240, 240, 240)},
        {"37%", 37, {166, 166}, QColor(240, 240, 240)},
        {"99%", 99, {166, 166}, QColor(240, 240, 240)},
        {"full", 100, {166, 166}, QColor(240, 240, 240)},
        {"back to 50%", 50, {166, 166}, QColor(240, 240, 240)},
        {"resized", 50, {120, 140}, QColor(240, 240, 240)},
        {"another colour", 50, {120, 140}, Qt::darkBlue},
        {"empty again", 0, {120, 140}, Qt::darkBlue},
    };
    const auto copying = parentOver(QColor(240, 240, 240));
    const auto drawing = parentOver(texture(QColor(240, 240, 240)));
    window::PieGauge copied(copying.get());
    window::PieGauge drawn(drawing.get());
    for (const auto& step : steps) {
        for (const auto& [parent, gauge] :
             {std::pair{copying.get(), &copied}, std::pair{drawing.get(), &drawn}}) {
            QPalette colours = parent->palette();
            colours.setBrush(QPalette::Window, parent == copying.get() ? QBrush(step.background)
                                                                       : texture(step.background));
            parent->setPalette(colours);
            gauge->resize(step.size);
            gauge->setPercent(step.percent);
        }
        EXPECT_EQ(copying->grab().toImage(), drawing->grab().toImage()) << step.name;
    }
    EXPECT_TRUE(copied.testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_FALSE(drawn.testAttribute(Qt::WA_OpaquePaintEvent));
}

// A change of percentage draws the sector anew only where it changes; every change must leave
// what drawing the whole gauge shows (the arc is drawn in quarters, so the changes that start or
// end next to a quarter's end, or within one quarter, are the ones that go wrong).
TEST(PieGaugeCopy, AChangeOfPercentageShowsWhatDrawingItWholeShows) {
    const QColor grey(240, 240, 240);
    const auto copying = parentOver(grey);
    const auto drawing = parentOver(texture(grey));
    window::PieGauge changed(copying.get());
    window::PieGauge whole(drawing.get());
    changed.resize(166, 166);
    whole.resize(166, 166);
    QList<QImage> drawnWhole;
    for (int percent = 0; percent <= 100; ++percent) {
        whole.setPercent(percent);
        drawnWhole.push_back(drawing->grab().toImage());
    }
    for (int from = 0; from <= 100; ++from) {
        for (int to = 0; to <= 100; ++to) {
            changed.setPercent(from);
            (void)copying->grab();
            changed.setPercent(to);
            ASSERT_EQ(copying->grab().toImage(), drawnWhole[to]) << from << "% to " << to << '%';
        }
    }
}

} // namespace
