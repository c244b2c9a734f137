#pragma once

#include "window/design.h"

#include <QFont>

namespace window {

// Maps the design's fonts to close stand-ins where this system lacks them; fontconfig already
// maps "Courier New" and "Times New Roman" to metric-compatible families.
void installFontSubstitutes();

// The font of the design: its family, a character height of pixelSize pixels, its style.
QFont designFont(const FontDesign& font);

} // namespace window
