#include "sheet/CellFormat.h"

#include <functional>
#include <limits>

namespace tess::sheet {

namespace {

// boost::hash_combine's mixing step (golden-ratio constant).
void combine(std::size_t &seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

std::size_t colorKey(Color color) {
    return color.rgb();
}

} // namespace

std::size_t CellFormatHash::operator()(const CellFormat &format) const noexcept {
    std::size_t seed = std::hash<std::string>{}(format.font.name);
    combine(seed, std::hash<double>{}(format.font.sizePt));
    const FontStyle &style = format.font.style;
    combine(seed, (style.bold ? 1u : 0u) | (style.italic ? 2u : 0u) | (style.underline ? 4u : 0u) |
                      (style.strikeOut ? 8u : 0u));
    combine(seed, colorKey(format.font.color));
    combine(seed, format.background ? colorKey(*format.background) : std::size_t{1} << 24);
    for (const BorderLine &line : format.borders)
        combine(seed, (static_cast<std::size_t>(line.style) << 24) | colorKey(line.color));
    combine(seed, (static_cast<std::size_t>(format.horizontalAlignment) << 8) |
                      (static_cast<std::size_t>(format.verticalAlignment) << 4) |
                      (format.wordWrap ? 1u : 0u));
    combine(seed, std::hash<std::string>{}(format.numberFormat));
    return seed;
}

FormatTable::FormatTable() {
    clear();
}

FormatIndex FormatTable::intern(const CellFormat &format) {
    // A NaN size would never compare equal to itself and defeat the sharing.
    if (!(format.font.sizePt >= 0 && format.font.sizePt <= std::numeric_limits<double>::max())) {
        CellFormat sane = format;
        sane.font.sizePt = 0;
        return intern(sane);
    }
    const auto found = indexOf_.find(format);
    if (found != indexOf_.end())
        return found->second;
    const auto index = static_cast<FormatIndex>(formats_.size());
    formats_.push_back(format);
    indexOf_.emplace(format, index);
    return index;
}

void FormatTable::clear() {
    formats_.assign(1, CellFormat{});
    indexOf_.clear();
    indexOf_.emplace(formats_.front(), DefaultIndex);
}

} // namespace tess::sheet
