// Whether a cell's text fits its width, told without shaping the text:
// measuring a text shapes it as drawing it does again, and a table's repaint
// measured every cell.
#pragma once

#include <QFont>
#include <QString>

#include <array>
#include <cstddef>
#include <string_view>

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

    // The bound surelyFits compares for UTF-8 text, in pixels, where a
    // character of two bytes outside ASCII (°, ±, ², Latin letters) counts as
    // other(codePoint) pixels, which must not be less than its advance
    // rounded up; -1 for control characters, longer sequences, or when the
    // font's widths could not be read.
    template <class OtherAdvance> int boundUtf8(std::string_view text, OtherAdvance &&other) const {
        if (!usable_)
            return -1;
        int total = widest_;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            if (c >= 0x20 && c < 0x7F) {
                total += advance_[c - 0x20u];
            } else if (c >= 0xC2 && c <= 0xDF && i + 1 < text.size() &&
                       (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
                total += other(static_cast<char32_t>(((c & 0x1Fu) << 6) |
                                                     (static_cast<unsigned char>(text[i + 1]) & 0x3Fu)));
                ++i;
            } else {
                return -1;
            }
        }
        return total;
    }

private:
    QFont font_;
    std::array<int, 0x5F> advance_{}; // U+0020 to U+007E
    int widest_ = 0;
    bool usable_ = false;
};

} // namespace tess::grid
