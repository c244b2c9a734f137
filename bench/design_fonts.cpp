// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of the design's fonts alone: a Qt program that sets up a font engine for each distinct
// font of the window's design, the window's own font first, and draws nothing. With
// TARVELIO_STEP_TIMES set it prints its steps, so that callgrind can count each apart: the font
// database, which any window pays for its first font, the first engine, and the others.
#include "window/application/step_times.h"
#include "window/design.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

bool sameFont(const window::FontDesign& a, const window::FontDesign& b) {
    const bool sameFamily = a.family == nullptr || b.family == nullptr
                                ? a.family == b.family
                                : std::strcmp(a.family, b.family) == 0;
    return sameFamily && a.pixelSize == b.pixelSize && a.bold == b.bold && a.italic == b.italic;
}

// The window's font, then every other font a control of the design names, each once.
std::vector<window::FontDesign> distinctFonts() {
    std::vector<window::FontDesign> fonts{window::formFont};
    for (const window::ControlDesign& control : window::formDesign) {
        const window::FontDesign font = control.font.family ? control.font : window::formFont;
        if (std::none_of(fonts.begin(), fonts.end(), [&font](const window::FontDesign& seen) {
                return sameFont(seen, font);
            })) {
            fonts.push_back(font);
        }
    }
    return fonts;
}

} // namespace

int main(int, char** argv) {
    window::StepTimes steps;
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    steps.note("application object");
    (void)QFontDatabase::families();
    steps.note("font database");
    const std::vector<window::FontDesign> fonts = distinctFonts();
    int height = QFontMetrics(window::designFont(fonts.front())).height();
    steps.note("the first font's engine");
    for (auto font = fonts.begin() + 1; font != fonts.end(); ++font) {
        height = std::max(height, QFontMetrics(window::designFont(*font)).height());
    }
    steps.note("the other fonts' engines");
    steps.noteFigure("distinct fonts", static_cast<double>(fonts.size()));
    steps.finish();
    return height > 0 ? 0 : 1;
}
