// Cell formats of a worksheet and the table that keeps each distinct format
// once, so that thousands of cells share a handful of formats.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tess::sheet {

// An sRGB colour, 8 bits per channel.
struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    // 0xRRGGBB, the form xlsx and ods colours are written in.
    constexpr std::uint32_t rgb() const { return (red << 16) | (green << 8) | blue; }
    friend constexpr bool operator==(Color, Color) = default;
};

inline constexpr Color Black{0, 0, 0};
inline constexpr Color White{255, 255, 255};
// The named colours of the desktop palette that the tables use.
inline constexpr Color Navy{0, 0, 128};
inline constexpr Color Maroon{128, 0, 0};
inline constexpr Color Blue{0, 0, 255};
inline constexpr Color Green{0, 128, 0};
inline constexpr Color Purple{128, 0, 128};
inline constexpr Color Teal{0, 128, 128};
inline constexpr Color Silver{192, 192, 192};

// Line styles of a cell border; the names follow the xlsx border styles.
enum class LineStyle : std::uint8_t {
    None,
    Thin,
    Medium,
    Thick,
    Dashed,
    Dotted,
    Double,
    Hair,
    MediumDashed,
    DashDot,
    MediumDashDot,
    DashDotDot,
    MediumDashDotDot,
    SlantDashDot,
};

// One side of a cell's border. A side with LineStyle::None is not drawn.
struct BorderLine {
    LineStyle style = LineStyle::None;
    Color color = Black;

    friend bool operator==(const BorderLine &, const BorderLine &) = default;
};

// Top is the north side, Bottom the south, Left the west, Right the east.
enum class BorderSide : std::uint8_t { Top = 0, Bottom = 1, Left = 2, Right = 3 };

// A set of border sides.
class BorderSides {
public:
    constexpr BorderSides() = default;
    constexpr BorderSides(BorderSide side) : bits_(bit(side)) {}
    constexpr BorderSides(std::initializer_list<BorderSide> sides) {
        for (BorderSide side : sides)
            bits_ |= bit(side);
    }
    static constexpr BorderSides all() {
        return {BorderSide::Top, BorderSide::Bottom, BorderSide::Left, BorderSide::Right};
    }

    constexpr bool contains(BorderSide side) const { return (bits_ & bit(side)) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    friend constexpr BorderSides operator|(BorderSides a, BorderSides b) {
        BorderSides result;
        result.bits_ = a.bits_ | b.bits_;
        return result;
    }
    friend constexpr bool operator==(BorderSides, BorderSides) = default;

private:
    static constexpr std::uint8_t bit(BorderSide side) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(side));
    }
    std::uint8_t bits_ = 0;
};

constexpr BorderSides operator|(BorderSide a, BorderSide b) {
    return BorderSides(a) | BorderSides(b);
}

struct FontStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    friend bool operator==(const FontStyle &, const FontStyle &) = default;
};

struct Font {
    std::string name;  // empty: the worksheet's default font
    double sizePt = 0; // points; 0: the worksheet's default size
    FontStyle style;
    Color color = Black;

    friend bool operator==(const Font &, const Font &) = default;
};

enum class HorizontalAlignment : std::uint8_t { Default, Left, Center, Right };
enum class VerticalAlignment : std::uint8_t { Default, Top, Center, Bottom };

// Everything that decides how one cell looks. A default-constructed format is
// the format of a cell nobody formatted.
struct CellFormat {
    Font font;
    std::optional<Color> background;   // none: no fill
    std::array<BorderLine, 4> borders; // indexed by BorderSide
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Default;
    VerticalAlignment verticalAlignment = VerticalAlignment::Default;
    bool wordWrap = false;
    std::string numberFormat; // Excel pattern such as "#,##0.000"; empty is "General"

    const BorderLine &border(BorderSide side) const { return borders[static_cast<std::size_t>(side)]; }
    BorderLine &border(BorderSide side) { return borders[static_cast<std::size_t>(side)]; }

    friend bool operator==(const CellFormat &, const CellFormat &) = default;
};

struct CellFormatHash {
    std::size_t operator()(const CellFormat &format) const noexcept;
};

// Index of a format in a FormatTable.
using FormatIndex = std::uint32_t;

// The distinct formats of a worksheet. A format once interned keeps its
// index for the life of the table; index 0 is always the default format.
class FormatTable {
public:
    static constexpr FormatIndex DefaultIndex = 0;

    FormatTable();

    // The index of a format equal to `format`, adding it when it is new. A
    // font size that is negative, infinite or NaN is kept as 0 (default size).
    FormatIndex intern(const CellFormat &format);

    // The format at `index`; std::out_of_range for an index never handed out.
    const CellFormat &at(FormatIndex index) const { return formats_.at(index); }
    const CellFormat &operator[](FormatIndex index) const { return formats_[index]; }

    bool contains(FormatIndex index) const { return index < formats_.size(); }
    std::size_t size() const { return formats_.size(); }
    // All formats in index order, for writers that build a style table.
    const std::vector<CellFormat> &formats() const { return formats_; }

    // Back to the default format alone; every index but 0 becomes invalid.
    void clear();

private:
    std::vector<CellFormat> formats_;
    std::unordered_map<CellFormat, FormatIndex, CellFormatHash> indexOf_;
};

} // namespace tess::sheet
