// Whether a cell's text fits its width, told without shaping the text:
// measuring a text shapes it as drawing it does again, and a table's repaint
// measured every cell.
#pragma once

#include <QFont>
#include <QString>

#include <array>

namespace tess::grid {

class AsciiWidths {
public:
    // Measures the printable ASCII characters of font (two calls to its
    // font engine, not one per character).
    explicit AsciiWidths(const QFont &font);

    const QFont &font() const { return font_; }
    // True when text is sure to fit in width pixels: plain printable ASCII
    // whose characters' advances (each rounded up), with the widest once more
    // as a margin for kerning, add up to no more. False says nothing: the
    // text must be measured.
    bool surelyFits(const QString &text, int width) const;

private:
    QFont font_;
    std::array<int, 0x5F> advance_{}; // U+0020 to U+007E
    int widest_ = 0;
    bool usable_ = false;
};

} // namespace tess::grid
