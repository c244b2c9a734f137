#include "window/fonts.h"

namespace window {

void installFontSubstitutes() {
    // Liberation Sans has the metrics of the sans serif the design was laid out with; the
    // default sans serif is much wider and would not fit the captions.
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
}

QFont designFont(const FontDesign& font) {
    QFont result(QString::fromUtf8(font.family));
    result.setPixelSize(font.pixelSize);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    return result;
}

} // namespace window
