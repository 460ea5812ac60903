#include "wizard/window_font.h"

namespace dbb {

QFont LayoutFont(const QString& family, int pixelHeight, bool bold) {
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    // Every text the windows show is GB2312, which the Song and Kai faces cover whole, so the
    // search for fallback faces is skipped; the small sizes draw from the faces' own bitmaps, so
    // hinting only slowed the start down without changing a pixel.
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont WindowFont() {
    return LayoutFont(kSongFamily, 12);
}

}  // namespace dbb
