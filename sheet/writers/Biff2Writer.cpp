// xls in BIFF2 (Excel 2.1): a bare record stream, no container. It keeps
// values, number formats, up to four fonts (name, size, bold, italic,
// underline, strike-out), horizontal alignment, thin borders per side,
// column widths, row heights, margins and header/footer. The format has no
// merges (a centred one-row merge becomes "centred across selection", the
// first row of a taller one is raised to fit its text), font or fill colours (a fill would only be a grey dot pattern),
// vertical alignment, wrap, line styles other than thin, page orientation,
// fitting, print area or repeated rows: those are dropped. Texts hold at most
// 255 bytes, in code page 874 when the sheet holds Thai, else Latin-1.
#include "sheet/writers/BiffRecords.h"
#include "sheet/writers/FormatWriters.h"
#include "sheet/writers/SheetSource.h"
#include "sheet/writers/TextEncoding.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace tess::sheetio {

namespace {

using biff::Data;
using biff::Stream;

namespace id {
constexpr std::uint16_t DIMENSIONS = 0x0000, BLANK = 0x0001, NUMBER = 0x0003, LABEL = 0x0004, ROW = 0x0008,
                        BOF = 0x0009, EOF_ = 0x000A, HEADER = 0x0014, FOOTER = 0x0015, FORMAT = 0x001E,
                        COLWIDTH = 0x0024, DEFAULTROWHEIGHT = 0x0025, LEFTMARGIN = 0x0026,
                        RIGHTMARGIN = 0x0027, TOPMARGIN = 0x0028, BOTTOMMARGIN = 0x0029, FONT = 0x0031,
                        CODEPAGE = 0x0042, XF = 0x0043, DEFCOLWIDTH = 0x0055;
} // namespace id

constexpr std::size_t MaxFonts = 4;    // two bits of the cell attributes
constexpr std::size_t MaxFormats = 64; // six bits
constexpr std::size_t MaxXfs = 63;     // six bits, 63 itself meaning "look elsewhere"

struct Attributes {
    unsigned font = 0;
    unsigned format = 0;
    unsigned alignmentAndBorders = 0;
    unsigned xf = 0;

    auto key() const { return std::tuple(font, format, alignmentAndBorders); }
};

std::string FontKey(const sheet::Font &f) {
    return f.name + "|" + std::to_string(f.sizePt) + "|" + std::to_string(f.style.bold) +
           std::to_string(f.style.italic) + std::to_string(f.style.underline) +
           std::to_string(f.style.strikeOut);
}

} // namespace

Bytes WriteBiff2(const sheet::Worksheet &sheet) {
    const SheetSource source(sheet, 16384, 256, MergeHandling::Flatten);
    bool thai = HoldsThai(source.pageLayout().header) || HoldsThai(source.pageLayout().footer);
    for (int row = 0; row < source.rowCount() && !thai; ++row)
        for (int col = 0, end = source.rowEnd(row); col < end && !thai; ++col)
            thai = source.value(row, col) == SheetSource::Value::Text && HoldsThai(source.text(row, col));
    const CodePage page = thai ? CodePage::Thai : CodePage::Latin1;
    const auto encode = [&](const std::string &text) { return ToCodePage(text, page).substr(0, 255); };

    // Fonts in order of first use; once four are taken, a format gets the
    // font of the same size and weight if there is one, else the first.
    std::vector<sheet::Font> fonts{[&] {
        sheet::Font base = sheet.defaultFont();
        base.color = sheet::Black;
        return base;
    }()};
    std::map<std::string, unsigned> fontIndex{{FontKey(fonts[0]), 0}};
    std::vector<std::string> patterns{"General"};
    std::map<std::string, unsigned> patternIndex{{"", 0}, {"General", 0}};
    std::vector<Attributes> attributes;
    for (std::size_t index = 0; index < source.formats().size(); ++index) {
        const sheet::CellFormat &f = source.formats()[index];
        Attributes a;
        const std::string key = FontKey(f.font);
        if (auto it = fontIndex.find(key); it != fontIndex.end()) {
            a.font = it->second;
        } else if (fonts.size() < MaxFonts) {
            a.font = static_cast<unsigned>(fonts.size());
            fontIndex[key] = a.font;
            fonts.push_back(f.font);
        } else {
            for (std::size_t k = 0; k < fonts.size(); ++k)
                if (fonts[k].sizePt == f.font.sizePt && fonts[k].style.bold == f.font.style.bold) {
                    a.font = static_cast<unsigned>(k);
                    break;
                }
        }
        if (auto it = patternIndex.find(f.numberFormat); it != patternIndex.end()) {
            a.format = it->second;
        } else if (patterns.size() < MaxFormats) {
            a.format = static_cast<unsigned>(patterns.size());
            patternIndex[f.numberFormat] = a.format;
            patterns.push_back(f.numberFormat);
        }
        using sheet::BorderSide;
        const auto has = [&](BorderSide side) { return f.border(side).style != sheet::LineStyle::None; };
        unsigned horizontal = 0;
        switch (f.horizontalAlignment) {
        case sheet::HorizontalAlignment::Left:
            horizontal = 1;
            break;
        case sheet::HorizontalAlignment::Center:
            horizontal = 2;
            break;
        case sheet::HorizontalAlignment::Right:
            horizontal = 3;
            break;
        case sheet::HorizontalAlignment::Default:
            break;
        }
        if (source.centredAcross(static_cast<sheet::FormatIndex>(index)))
            horizontal = 6;
        a.alignmentAndBorders = horizontal | (has(BorderSide::Left) ? 0x08 : 0) |
                                (has(BorderSide::Right) ? 0x10 : 0) | (has(BorderSide::Top) ? 0x20 : 0) |
                                (has(BorderSide::Bottom) ? 0x40 : 0);
        attributes.push_back(a);
    }
    // Cells carry their attributes and also the index of an XF record that
    // repeats them; some readers go by the XF records alone.
    std::vector<const Attributes *> xfs;
    for (Attributes &a : attributes) {
        const auto same =
            std::find_if(xfs.begin(), xfs.end(), [&](const Attributes *x) { return x->key() == a.key(); });
        if (same != xfs.end()) {
            a.xf = (*same)->xf;
        } else if (xfs.size() < MaxXfs) {
            a.xf = static_cast<unsigned>(xfs.size());
            xfs.push_back(&a);
        }
    }
    const auto cellStart = [&](Data &d, int row, int col) {
        const Attributes &a = attributes[source.formatIndex(row, col)];
        d.u16(static_cast<unsigned>(row)).u16(static_cast<unsigned>(col));
        d.u8(a.xf).u8(a.format | (a.font << 6)).u8(a.alignmentAndBorders);
    };

    Stream s;
    s.record(id::BOF, Data().u16(0x0002).u16(0x0010));
    s.record(id::CODEPAGE, Data().u16(static_cast<unsigned>(page)));
    for (const sheet::Font &font : fonts) {
        Data d;
        const std::string name = encode(font.name);
        d.u16(static_cast<unsigned>(std::lround(font.sizePt * 20)));
        d.u16((font.style.bold ? 0x01 : 0) | (font.style.italic ? 0x02 : 0) |
              (font.style.underline ? 0x04 : 0) | (font.style.strikeOut ? 0x08 : 0));
        d.u8(static_cast<unsigned>(name.size())).bytes(name);
        s.record(id::FONT, d);
    }
    for (const std::string &pattern : patterns) {
        const std::string text = encode(ValidUtf8(pattern));
        s.record(id::FORMAT, Data().u8(static_cast<unsigned>(text.size())).bytes(text));
    }
    for (const Attributes *a : xfs)
        s.record(id::XF, Data().u8(a->font).u8(0).u8(a->format).u8(a->alignmentAndBorders));
    const sheet::PageLayout &layout = source.pageLayout();
    // An empty header is left out: some readers take an empty record as "use your default".
    for (auto [recordId, text] :
         {std::pair{id::HEADER, &layout.header}, std::pair{id::FOOTER, &layout.footer}}) {
        if (text->empty())
            continue;
        const std::string bytes = encode(ValidUtf8(*text));
        s.record(recordId, Data().u8(static_cast<unsigned>(bytes.size())).bytes(bytes));
    }
    constexpr double mmPerInch = 25.4;
    s.record(id::LEFTMARGIN, Data().f64(layout.margins.leftMm / mmPerInch));
    s.record(id::RIGHTMARGIN, Data().f64(layout.margins.rightMm / mmPerInch));
    s.record(id::TOPMARGIN, Data().f64(layout.margins.topMm / mmPerInch));
    s.record(id::BOTTOMMARGIN, Data().f64(layout.margins.bottomMm / mmPerInch));
    const auto twips = [](int px) { return static_cast<unsigned>(std::clamp(px, 0, 546)) * 15; };
    s.record(id::DEFAULTROWHEIGHT, Data().u16(twips(source.defaultRowHeightPx())));
    s.record(id::DEFCOLWIDTH,
             Data().u16(static_cast<unsigned>(PixelsToCharacters(source.defaultColumnWidthPx()))));
    for (int col = 0; col < source.sizedColumnEnd(); ++col) {
        if (!source.hasColumnWidth(col))
            continue;
        const auto width =
            static_cast<unsigned>(std::lround(PixelsToWidthUnits(source.columnWidthPx(col)) * 256));
        s.record(id::COLWIDTH, Data()
                                   .u8(static_cast<unsigned>(col))
                                   .u8(static_cast<unsigned>(col))
                                   .u16(std::min(width, 0xFFFFu)));
    }
    s.record(id::DIMENSIONS, Data()
                                 .u16(0)
                                 .u16(static_cast<unsigned>(source.rowCount()))
                                 .u16(0)
                                 .u16(static_cast<unsigned>(source.columnCount())));
    const int rowsWithSize = std::max(source.rowCount(), source.sizedRowEnd());
    for (int row = 0; row < rowsWithSize; ++row) {
        const int end = source.rowEnd(row);
        if (end == 0 && !source.hasRowHeight(row))
            continue;
        // Bit 15 of the height marks the default height.
        const unsigned height = source.hasRowHeight(row) ? twips(source.rowHeightPx(row))
                                                         : 0x8000 | twips(source.defaultRowHeightPx());
        s.record(id::ROW, Data()
                              .u16(static_cast<unsigned>(row))
                              .u16(0)
                              .u16(static_cast<unsigned>(end))
                              .u16(height)
                              .u16(0)
                              .u8(0)
                              .u16(0));
    }
    for (int row = 0; row < source.rowCount(); ++row) {
        for (int col = 0, end = source.rowEnd(row); col < end; ++col) {
            Data d;
            cellStart(d, row, col);
            switch (source.value(row, col)) {
            case SheetSource::Value::Number:
                s.record(id::NUMBER, d.f64(source.number(row, col)));
                break;
            case SheetSource::Value::Text: {
                const std::string bytes = encode(source.text(row, col));
                s.record(id::LABEL, d.u8(static_cast<unsigned>(bytes.size())).bytes(bytes));
                break;
            }
            case SheetSource::Value::Empty:
                if (source.formatIndex(row, col) != sheet::FormatTable::DefaultIndex)
                    s.record(id::BLANK, d);
                break;
            }
        }
    }
    s.record(id::EOF_);
    return std::move(s.bytes());
}

} // namespace tess::sheetio
