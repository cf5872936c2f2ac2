#include "grid/widgets/TextFit.h"

#include <QRawFont>

#include <algorithm>
#include <cmath>

namespace tess::grid {

AsciiWidths::AsciiWidths(const QFont &font) : font_(font) {
    QString ascii;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        ascii += QChar(c);
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return;
    const QList<quint32> glyphs = raw.glyphIndexesForString(ascii);
    if (glyphs.size() != ascii.size() || std::find(glyphs.begin(), glyphs.end(), 0u) != glyphs.end())
        return; // a character the font lacks comes from another font: measure
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
    if (advances.size() != glyphs.size())
        return;
    for (qsizetype i = 0; i < advances.size(); ++i) {
        advance_[static_cast<std::size_t>(i)] = static_cast<int>(std::ceil(advances[i].x()));
        widest_ = std::max(widest_, advance_[static_cast<std::size_t>(i)]);
    }
    usable_ = true;
}

bool AsciiWidths::surelyFits(const QString &text, int width) const {
    if (!usable_)
        return false;
    int total = widest_;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() >= 0x7F)
            return false;
        total += advance_[c.unicode() - 0x20u];
        if (total > width)
            return false;
    }
    return true;
}

} // namespace tess::grid
