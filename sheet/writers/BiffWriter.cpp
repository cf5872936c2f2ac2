// xls in BIFF8 (Excel 97-2003) and BIFF5 (Excel 5): our own records in an OLE2
// compound file written by libgsf, stream "Workbook" for BIFF8 and "Book" for
// BIFF5.
//
// BIFF8 carries everything the worksheet has; texts go to the shared string
// table as UTF-16. BIFF5 has no merged cells (the values stay in their
// cells; a centred one-row merge becomes "centred across selection" and the
// first row of a taller merge is raised to fit its text), texts of at most 255 bytes, and single-byte texts: code page 874 when any text of the
// sheet holds Thai, else Latin-1 (code page 1252); the CODEPAGE record says
// which. Code page 874 has no degree sign: angles show "d" in its place.
#include "sheet/writers/BiffRecords.h"
#include "sheet/writers/FormatWriters.h"
#include "sheet/writers/GsfSupport.h"
#include "sheet/writers/SheetSource.h"
#include "sheet/writers/TextEncoding.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>
#include <tuple>

namespace tess::sheetio {

namespace {

using biff::Data;
using biff::Stream;

enum class Version { Biff5, Biff8 };

namespace id {
constexpr std::uint16_t BOF = 0x0809, EOF_ = 0x000A, CODEPAGE = 0x0042, WINDOW1 = 0x003D, FONT = 0x0031,
                        FORMAT = 0x041E, XF = 0x00E0, STYLE = 0x0293, PALETTE = 0x0092, BOUNDSHEET = 0x0085,
                        SUPBOOK = 0x01AE, EXTERNSHEET = 0x0017, NAME = 0x0018, SST = 0x00FC,
                        DEFAULTROWHEIGHT = 0x0225, WSBOOL = 0x0081, HEADER = 0x0014, FOOTER = 0x0015,
                        LEFTMARGIN = 0x0026, RIGHTMARGIN = 0x0027, TOPMARGIN = 0x0028, BOTTOMMARGIN = 0x0029,
                        SETUP = 0x00A1, DEFCOLWIDTH = 0x0055, COLINFO = 0x007D, DIMENSIONS = 0x0200,
                        ROW = 0x0208, NUMBER = 0x0203, LABELSST = 0x00FD, LABEL = 0x0204, BLANK = 0x0201,
                        WINDOW2 = 0x023E, MERGECELLS = 0x00E5, EXTSST = 0x00FF, EXTERNCOUNT = 0x0016;
} // namespace id

// Excel keeps 15 style formats in front of the cell formats.
constexpr unsigned StyleXfCount = 15;
constexpr unsigned FirstCustomFormat = 164;
constexpr unsigned FirstPaletteIndex = 8;
constexpr unsigned PaletteSize = 56;
constexpr unsigned AutomaticColor = 0x7FFF;
constexpr std::size_t MaxXfCount = 4000;

struct FontKey {
    sheet::Font font;
    friend bool operator<(const FontKey &a, const FontKey &b) {
        const auto key = [](const sheet::Font &f) {
            return std::tuple(f.name, f.sizePt, f.style.bold, f.style.italic, f.style.underline,
                              f.style.strikeOut, f.color.rgb());
        };
        return key(a.font) < key(b.font);
    }
};

// Fonts, colours, number formats and cell formats of the workbook globals.
struct Tables {
    std::vector<sheet::Font> fonts;         // record order; index 4 is skipped on reference
    std::vector<unsigned> fontOfFormat;     // format index -> font index as referenced
    std::vector<sheet::Color> palette;      // slots 8 ..
    std::vector<std::string> numberFormats; // FORMAT records from index 164
    std::vector<unsigned> numberFormatOf;   // format index -> FORMAT index (0: General)

    explicit Tables(const SheetSource &source) {
        sheet::Font base = source.sheet().defaultFont();
        std::map<FontKey, unsigned> fontIndex;
        const auto addFont = [&](const sheet::Font &font) {
            auto [it, added] = fontIndex.emplace(FontKey{font}, static_cast<unsigned>(fonts.size()));
            if (added)
                fonts.push_back(font);
            const unsigned k = it->second;
            return k < 4 ? k : k + 1;
        };
        for (int k = 0; k < 4; ++k) // the four fonts Excel expects in front
            fonts.push_back(base);
        for (int k = 0; k < 4; ++k)
            fontIndex.emplace(FontKey{base}, 0);
        std::map<std::string, unsigned> formatIndex;
        for (const sheet::CellFormat &f : source.formats()) {
            fontOfFormat.push_back(addFont(f.font));
            color(f.font.color);
            if (f.background)
                color(*f.background);
            for (const sheet::BorderLine &line : f.borders)
                color(line.color);
            if (f.numberFormat.empty() || f.numberFormat == "General") {
                numberFormatOf.push_back(0);
                continue;
            }
            auto [it, added] = formatIndex.emplace(f.numberFormat, FirstCustomFormat + numberFormats.size());
            if (added)
                numberFormats.push_back(f.numberFormat);
            numberFormatOf.push_back(it->second);
        }
    }

    // The palette index of a colour, adding it while slots are free; else
    // the nearest colour of the palette.
    unsigned color(sheet::Color c) {
        for (std::size_t k = 0; k < palette.size(); ++k) {
            if (palette[k] == c)
                return FirstPaletteIndex + static_cast<unsigned>(k);
        }
        if (palette.size() < PaletteSize) {
            palette.push_back(c);
            return FirstPaletteIndex + static_cast<unsigned>(palette.size() - 1);
        }
        std::size_t best = 0;
        long bestDistance = -1;
        for (std::size_t k = 0; k < palette.size(); ++k) {
            const long dr = palette[k].red - c.red, dg = palette[k].green - c.green,
                       db = palette[k].blue - c.blue;
            const long d = dr * dr + dg * dg + db * db;
            if (bestDistance < 0 || d < bestDistance)
                best = k, bestDistance = d;
        }
        return FirstPaletteIndex + static_cast<unsigned>(best);
    }
};

unsigned HorizontalCode(sheet::HorizontalAlignment a) {
    switch (a) {
    case sheet::HorizontalAlignment::Left:
        return 1;
    case sheet::HorizontalAlignment::Center:
        return 2;
    case sheet::HorizontalAlignment::Right:
        return 3;
    case sheet::HorizontalAlignment::Default:
        return 0;
    }
    return 0;
}

unsigned VerticalCode(sheet::VerticalAlignment a) {
    switch (a) {
    case sheet::VerticalAlignment::Top:
        return 0;
    case sheet::VerticalAlignment::Center:
        return 1;
    case sheet::VerticalAlignment::Bottom:
    case sheet::VerticalAlignment::Default:
        return 2;
    }
    return 2;
}

// BIFF5 has the first eight line styles only; the dashed variants become dashed.
unsigned Biff5LineStyle(sheet::LineStyle style) {
    const int code = ExcelLineStyle(style);
    return code <= 7 ? static_cast<unsigned>(code) : 3u;
}

class Writer {
public:
    Writer(const sheet::Worksheet &sheet, Version version)
        : version_(version), source_(sheet, version == Version::Biff8 ? 65536 : 16384, 256,
                  version == Version::Biff8 ? MergeHandling::Keep : MergeHandling::Flatten),
          tables_(source_) {
        if (version_ == Version::Biff5)
            codePage_ = SheetHoldsThai() ? CodePage::Thai : CodePage::Latin1;
    }

    Bytes write() {
        // The sheet first: its cells fill the shared string table of the globals.
        Stream sheet;
        writeSheet(sheet);
        Stream globals;
        std::size_t sheetOffsetAt = 0;
        writeGlobals(globals, sheetOffsetAt);
        globals.patch32(sheetOffsetAt, static_cast<std::uint32_t>(globals.size()));
        globals.append(sheet);
        return std::move(globals.bytes());
    }

private:
    bool biff8() const { return version_ == Version::Biff8; }

    bool SheetHoldsThai() const {
        for (int row = 0; row < source_.rowCount(); ++row)
            for (int col = 0, end = source_.rowEnd(row); col < end; ++col)
                if (source_.value(row, col) == SheetSource::Value::Text && HoldsThai(source_.text(row, col)))
                    return true;
        return HoldsThai(source_.pageLayout().header) || HoldsThai(source_.pageLayout().footer);
    }

    // Short string: 8-bit length, then (BIFF8) a flags byte and UTF-16.
    void shortString(Data &d, const std::string &text) {
        if (biff8()) {
            const std::u16string units = ToUtf16(CutCodePoints(text, 255));
            d.u8(static_cast<unsigned>(std::min<std::size_t>(units.size(), 255)))
                .u8(1)
                .utf16(units.substr(0, 255));
        } else {
            const std::string bytes = ToCodePage(text, codePage_).substr(0, 255);
            d.u8(static_cast<unsigned>(bytes.size())).bytes(bytes);
        }
    }
    // Long string: 16-bit length (BIFF8, with flags and UTF-16) or 8-bit (BIFF5).
    void longString(Data &d, const std::string &text, std::size_t maxUnits) {
        if (biff8()) {
            std::u16string units = ToUtf16(text);
            units.resize(std::min(units.size(), maxUnits));
            d.u16(static_cast<unsigned>(units.size())).u8(1).utf16(units);
        } else {
            shortString(d, text);
        }
    }

    void bof(Stream &s, unsigned type) {
        Data d;
        if (biff8())
            d.u16(0x0600).u16(type).u16(0x0DBB).u16(0x07CC).u32(0).u32(0x06);
        else
            d.u16(0x0500).u16(type).u16(0x0DBB).u16(0x07CC);
        s.record(id::BOF, d);
    }

    void writeGlobals(Stream &s, std::size_t &sheetOffsetAt) {
        bof(s, 0x0005);
        s.record(id::CODEPAGE, Data().u16(biff8() ? 1200 : static_cast<unsigned>(codePage_)));
        s.record(id::WINDOW1,
                 Data().u16(0).u16(0).u16(0x3000).u16(0x2000).u16(0x0038).u16(0).u16(0).u16(1).u16(0x0258));
        for (const sheet::Font &font : tables_.fonts) {
            Data d;
            d.u16(static_cast<unsigned>(std::lround(font.sizePt * 20)));
            // Bit 0 repeats the weight for readers that look there for bold.
            d.u16((font.style.bold ? 0x01 : 0) | (font.style.italic ? 0x02 : 0) |
                  (font.style.strikeOut ? 0x08 : 0));
            d.u16(font.color == sheet::Black ? AutomaticColor : tables_.color(font.color));
            d.u16(font.style.bold ? 700 : 400).u16(0).u8(font.style.underline ? 1 : 0).u8(0);
            d.u8(codePage_ == CodePage::Thai ? 222 : 0).u8(0);
            shortString(d, font.name);
            s.record(id::FONT, d);
        }
        for (std::size_t k = 0; k < tables_.numberFormats.size(); ++k) {
            Data d;
            d.u16(FirstCustomFormat + static_cast<unsigned>(k));
            longString(d, ValidUtf8(tables_.numberFormats[k]), 255);
            s.record(id::FORMAT, d);
        }
        for (unsigned k = 0; k < StyleXfCount; ++k)
            s.record(id::XF, styleXf());
        const std::size_t xfCount = std::min(source_.formats().size(), MaxXfCount);
        for (std::size_t k = 0; k < xfCount; ++k)
            s.record(id::XF, cellXf(k));
        s.record(id::STYLE, Data().u16(0x8000).u8(0).u8(0xFF));
        Data palette;
        palette.u16(PaletteSize);
        for (unsigned k = 0; k < PaletteSize; ++k) {
            const sheet::Color c = k < tables_.palette.size() ? tables_.palette[k] : sheet::White;
            palette.u8(c.red).u8(c.green).u8(c.blue).u8(0);
        }
        s.record(id::PALETTE, palette);
        Data sheetRecord;
        sheetRecord.u32(0).u16(0);
        shortString(sheetRecord, SheetName());
        sheetOffsetAt = s.size() + 4;
        s.record(id::BOUNDSHEET, sheetRecord);
        writeNames(s);
        if (biff8())
            writeSharedStrings(s);
        s.record(id::EOF_);
    }

    std::string SheetName() const {
        std::string name = CutCodePoints(ValidUtf8(source_.name()), 31);
        for (char &c : name)
            if (std::string_view("[]:*?/\\").find(c) != std::string_view::npos)
                c = '_';
        return name.empty() ? "Sheet1" : name;
    }

    Data styleXf() const {
        Data d;
        d.u16(0).u16(0).u16(0xFFF5);
        if (biff8())
            d.u8(0x20).u8(0).u8(0).u8(0).u32(0).u32(0).u16(64 | (65 << 7));
        else
            d.u8(0x20).u8(0).u32(64 | (65 << 7)).u32(0);
        return d;
    }

    Data cellXf(std::size_t index) {
        const sheet::CellFormat &f = source_.formats()[index];
        Data d;
        d.u16(tables_.fontOfFormat[index]).u16(tables_.numberFormatOf[index]).u16(0x0001);
        const unsigned horizontal = source_.centredAcross(static_cast<sheet::FormatIndex>(index)) ? 6u : HorizontalCode(f.horizontalAlignment);
        const unsigned align = horizontal | (f.wordWrap ? 0x08 : 0) |
                               (VerticalCode(f.verticalAlignment) << 4);
        const unsigned fore = f.background ? tables_.color(*f.background) : 64;
        const unsigned back = 65;
        const unsigned pattern = f.background ? 1 : 0;
        using sheet::BorderSide;
        const auto lineColor = [&](BorderSide side) {
            const sheet::BorderLine &line = f.border(side);
            return line.style == sheet::LineStyle::None ? 0u : tables_.color(line.color);
        };
        if (biff8()) {
            const auto style = [&](BorderSide side) {
                return static_cast<std::uint32_t>(ExcelLineStyle(f.border(side).style));
            };
            d.u8(align).u8(0).u8(0).u8(0xFC);
            d.u32(style(BorderSide::Left) | (style(BorderSide::Right) << 4) | (style(BorderSide::Top) << 8) |
                  (style(BorderSide::Bottom) << 12) | (lineColor(BorderSide::Left) << 16) |
                  (lineColor(BorderSide::Right) << 23));
            d.u32(lineColor(BorderSide::Top) | (lineColor(BorderSide::Bottom) << 7) | (pattern << 26));
            d.u16(fore | (back << 7));
        } else {
            const auto style = [&](BorderSide side) {
                return static_cast<std::uint32_t>(Biff5LineStyle(f.border(side).style));
            };
            d.u8(align).u8(0xFC);
            d.u32(fore | (back << 7) | (pattern << 16) | (style(BorderSide::Bottom) << 22) |
                  (lineColor(BorderSide::Bottom) << 25));
            d.u32(style(BorderSide::Top) | (style(BorderSide::Left) << 3) | (style(BorderSide::Right) << 6) |
                  (lineColor(BorderSide::Top) << 9) | (lineColor(BorderSide::Left) << 16) |
                  (lineColor(BorderSide::Right) << 23));
        }
        return d;
    }

    // Print area and repeated rows are built-in names of the sheet, whose
    // formulas refer to the sheet through the link table: in BIFF8 a
    // SUPBOOK of the own workbook and one EXTERNSHEET entry, in BIFF5 one
    // EXTERNSHEET record naming the own sheet (the formula's negative index
    // points at it).
    void writeNames(Stream &s) {
        const sheet::PageLayout &layout = source_.pageLayout();
        const unsigned lastRow = biff8() ? 65535 : 16383;
        struct Name {
            unsigned code;
            sheet::CellRange range;
        };
        std::vector<Name> names;
        if (!layout.printRanges.empty())
            names.push_back({0x06, layout.printRanges.front()});
        if (layout.repeatedRows)
            names.push_back({0x07, {layout.repeatedRows->first, 0, layout.repeatedRows->last, 255}});
        else if (layout.repeatedColumns)
            names.push_back({0x07,
                             {0, layout.repeatedColumns->first, static_cast<int>(lastRow),
                              layout.repeatedColumns->last}});
        if (names.empty())
            return;
        if (biff8()) {
            s.record(id::SUPBOOK, Data().u16(1).u16(0x0401));
            s.record(id::EXTERNSHEET, Data().u16(1).u16(0).u16(0).u16(0));
        } else {
            const std::string sheetName = ToCodePage(SheetName(), codePage_).substr(0, 255);
            s.record(id::EXTERNCOUNT, Data().u16(1));
            s.record(id::EXTERNSHEET,
                     Data().u8(static_cast<unsigned>(sheetName.size())).u8(0x03).bytes(sheetName));
        }
        for (const Name &name : names) {
            const sheet::CellRange &r = name.range;
            Data d;
            d.u16(0x0020)
                .u8(0)
                .u8(1)
                .u16(biff8() ? 11 : 21)
                .u16(biff8() ? 0 : 1)
                .u16(1)
                .u8(0)
                .u8(0)
                .u8(0)
                .u8(0);
            if (biff8())
                d.u8(0); // flags of the name's characters: single bytes
            d.u8(name.code).u8(0x3B);
            if (biff8()) {
                d.u16(0).u16(static_cast<unsigned>(r.firstRow)).u16(static_cast<unsigned>(r.lastRow));
                d.u16(static_cast<unsigned>(r.firstCol)).u16(static_cast<unsigned>(r.lastCol));
            } else {
                d.u16(0xFFFF).u32(0).u32(0).u16(0).u16(0);
                d.u16(static_cast<unsigned>(r.firstRow)).u16(static_cast<unsigned>(r.lastRow));
                d.u8(static_cast<unsigned>(r.firstCol)).u8(static_cast<unsigned>(r.lastCol));
            }
            s.record(id::NAME, d);
        }
    }

    // The shared string table, split into CONTINUE records; a string cut at
    // a record end goes on after a repeated flags byte. EXTSST then points
    // at every dsst-th string, by stream position and offset in its record.
    void writeSharedStrings(Stream &s) {
        std::vector<std::vector<std::uint8_t>> records(1);
        const auto room = [&] { return biff::MaxRecordData - records.back().size(); };
        Data head;
        head.u32(static_cast<std::uint32_t>(sstTotal_)).u32(static_cast<std::uint32_t>(sst_.size()));
        records.back() = head.get();
        const std::size_t bucket = std::max<std::size_t>(8, (sstOrder_.size() + 127) / 128);
        std::vector<std::pair<std::size_t, std::size_t>> bucketStarts; // record, offset in its data
        for (std::size_t i = 0; i < sstOrder_.size(); ++i) {
            const std::u16string &text = sstOrder_[i];
            const bool wide = std::any_of(text.begin(), text.end(), [](char16_t u) { return u > 0xFF; });
            const std::size_t unit = wide ? 2 : 1;
            if (room() < 3 + unit)
                records.emplace_back();
            if (i % bucket == 0)
                bucketStarts.emplace_back(records.size() - 1, records.back().size());
            std::vector<std::uint8_t> &r0 = records.back();
            r0.push_back(static_cast<std::uint8_t>(text.size() & 0xFF));
            r0.push_back(static_cast<std::uint8_t>(text.size() >> 8));
            r0.push_back(wide ? 1 : 0);
            std::size_t done = 0;
            while (done < text.size()) {
                if (room() < unit) {
                    records.emplace_back();
                    records.back().push_back(wide ? 1 : 0);
                }
                const std::size_t n = std::min(text.size() - done, room() / unit);
                std::vector<std::uint8_t> &r = records.back();
                for (std::size_t k = done; k < done + n; ++k) {
                    r.push_back(static_cast<std::uint8_t>(text[k] & 0xFF));
                    if (wide)
                        r.push_back(static_cast<std::uint8_t>(text[k] >> 8));
                }
                done += n;
            }
        }
        std::vector<std::size_t> recordStart;
        for (std::size_t k = 0; k < records.size(); ++k) {
            recordStart.push_back(s.size());
            s.record(k == 0 ? id::SST : biff::CONTINUE, records[k]);
        }
        Data ext;
        ext.u16(static_cast<unsigned>(bucket));
        for (const auto &[record, offset] : bucketStarts)
            ext.u32(static_cast<std::uint32_t>(recordStart[record] + 4 + offset))
                .u16(static_cast<unsigned>(4 + offset))
                .u16(0);
        s.record(id::EXTSST, ext);
    }

    unsigned xfOf(int row, int col) const {
        const sheet::FormatIndex index = source_.formatIndex(row, col);
        return StyleXfCount + (index < MaxXfCount ? index : 0);
    }

    void writeSheet(Stream &s) {
        bof(s, 0x0010);
        const int rowCount = source_.rowCount();
        const int colCount = source_.columnCount();
        s.record(id::DEFAULTROWHEIGHT, Data().u16(0).u16(Twips(source_.defaultRowHeightPx())));
        const sheet::PageLayout &layout = source_.pageLayout();
        s.record(id::WSBOOL, Data().u16(0x04C1 | (layout.fitToPages ? 0x0100 : 0)));
        // An empty header is left out: some readers take an empty record as "use your default".
        for (auto [recordId, text] :
             {std::pair{id::HEADER, &layout.header}, std::pair{id::FOOTER, &layout.footer}}) {
            if (text->empty())
                continue;
            Data d;
            longString(d, ValidUtf8(*text), 255);
            s.record(recordId, d);
        }
        constexpr double mmPerInch = 25.4;
        s.record(id::LEFTMARGIN, Data().f64(layout.margins.leftMm / mmPerInch));
        s.record(id::RIGHTMARGIN, Data().f64(layout.margins.rightMm / mmPerInch));
        s.record(id::TOPMARGIN, Data().f64(layout.margins.topMm / mmPerInch));
        s.record(id::BOTTOMMARGIN, Data().f64(layout.margins.bottomMm / mmPerInch));
        Data setup;
        setup.u16(static_cast<unsigned>(layout.paperSize))
            .u16(static_cast<unsigned>(std::clamp(layout.scalePercent, 10, 400)));
        setup.u16(1)
            .u16(static_cast<unsigned>(layout.fitWidthPages))
            .u16(static_cast<unsigned>(layout.fitHeightPages));
        setup.u16(layout.orientation == sheet::PageOrientation::Portrait ? 0x0002 : 0x0000).u16(600).u16(600);
        setup.f64(layout.margins.headerMm / mmPerInch).f64(layout.margins.footerMm / mmPerInch).u16(1);
        s.record(id::SETUP, setup);
        s.record(id::DEFCOLWIDTH,
                 Data().u16(static_cast<unsigned>(PixelsToCharacters(source_.defaultColumnWidthPx()))));
        for (int col = 0; col < source_.sizedColumnEnd(); ++col) {
            if (!source_.hasColumnWidth(col))
                continue;
            const auto width =
                static_cast<unsigned>(std::lround(PixelsToWidthUnits(source_.columnWidthPx(col)) * 256));
            s.record(id::COLINFO,
                     Data().u16(col).u16(col).u16(std::min(width, 0xFFFFu)).u16(StyleXfCount).u16(0).u16(0));
        }
        if (biff8())
            s.record(id::DIMENSIONS,
                     Data().u32(0).u32(static_cast<std::uint32_t>(rowCount)).u16(0).u16(colCount).u16(0));
        else
            s.record(id::DIMENSIONS, Data().u16(0).u16(rowCount).u16(0).u16(colCount).u16(0));

        const int rowsWithSize = std::max(rowCount, source_.sizedRowEnd());
        for (int row = 0; row < rowsWithSize; ++row) {
            const int end = source_.rowEnd(row);
            if (end == 0 && !source_.hasRowHeight(row))
                continue;
            const unsigned height = source_.hasRowHeight(row) ? Twips(source_.rowHeightPx(row))
                                                              : Twips(source_.defaultRowHeightPx());
            s.record(id::ROW, Data().u16(row).u16(0).u16(end).u16(height).u16(0).u16(0).u32(
                                  0x0100 | (source_.hasRowHeight(row) ? 0x40 : 0) | (StyleXfCount << 16)));
        }
        for (int row = 0; row < rowCount; ++row) {
            for (int col = 0, end = source_.rowEnd(row); col < end; ++col) {
                Data d;
                d.u16(row).u16(col).u16(xfOf(row, col));
                switch (source_.value(row, col)) {
                case SheetSource::Value::Number:
                    s.record(id::NUMBER, d.f64(source_.number(row, col)));
                    break;
                case SheetSource::Value::Text:
                    if (biff8()) {
                        s.record(id::LABELSST, d.u32(sharedString(source_.text(row, col))));
                    } else {
                        const std::string bytes =
                            ToCodePage(source_.text(row, col), codePage_).substr(0, 255);
                        s.record(id::LABEL, d.u16(bytes.size()).bytes(bytes));
                    }
                    break;
                case SheetSource::Value::Empty:
                    if (source_.formatIndex(row, col) != sheet::FormatTable::DefaultIndex)
                        s.record(id::BLANK, d);
                    break;
                }
            }
        }
        if (biff8())
            s.record(id::WINDOW2, Data().u16(0x06B6).u16(0).u16(0).u32(64).u16(0).u16(0).u32(0));
        else
            s.record(id::WINDOW2, Data().u16(0x06B6).u16(0).u16(0).u32(0));
        if (biff8()) {
            const auto &merges = source_.merges();
            constexpr std::size_t perRecord = 1026;
            for (std::size_t first = 0; first < merges.size(); first += perRecord) {
                const std::size_t n = std::min(perRecord, merges.size() - first);
                Data d;
                d.u16(static_cast<unsigned>(n));
                for (std::size_t k = first; k < first + n; ++k)
                    d.u16(merges[k].firstRow)
                        .u16(merges[k].lastRow)
                        .u16(merges[k].firstCol)
                        .u16(merges[k].lastCol);
                s.record(id::MERGECELLS, d);
            }
        }
        s.record(id::EOF_);
    }

    // Index of a text in the shared string table, adding it when new. A
    // cell holds at most 32767 characters.
    std::uint32_t sharedString(const std::string &text) {
        std::u16string units = ToUtf16(text);
        units.resize(std::min<std::size_t>(units.size(), 32767));
        ++sstTotal_;
        auto [it, added] = sst_.emplace(units, static_cast<std::uint32_t>(sst_.size()));
        if (added)
            sstOrder_.push_back(units);
        return it->second;
    }

    static unsigned Twips(int px) { return static_cast<unsigned>(std::clamp(px, 0, 546)) * 15; }

    Version version_;
    SheetSource source_;
    Tables tables_;
    CodePage codePage_ = CodePage::Latin1;
    std::map<std::u16string, std::uint32_t> sst_;
    std::vector<std::u16string> sstOrder_;
    std::size_t sstTotal_ = 0;
};

// The workbook stream inside an OLE2 compound file.
Bytes CompoundFile(Bytes stream, const char *streamName) {
    // Streams under 4096 bytes would go to the compound file's small-block
    // store, which some versions of Excel do not read for the workbook.
    if (stream.size() < 4096)
        stream.resize(4096, 0);
    GsfInit();
    GsfRef<GsfOutput> memory(gsf_output_memory_new());
    GsfRef<GsfOutfile> ole(gsf_outfile_msole_new(memory.get()));
    if (!ole)
        throw WriteError("xls: cannot start the compound file");
    {
        GsfRef<GsfOutput> child(gsf_outfile_new_child(ole.get(), streamName, FALSE));
        if (!child)
            throw WriteError("xls: cannot add the workbook stream");
        GsfWrite(child.get(), stream.data(), stream.size(), "xls");
        GsfClose(child.get(), "xls");
    }
    GsfClose(GSF_OUTPUT(ole.get()), "xls");
    return GsfMemoryBytes(memory.get());
}

} // namespace

// The record stream alone, for checks of its record sequence.
Bytes Biff8Stream(const sheet::Worksheet &sheet) {
    return Writer(sheet, Version::Biff8).write();
}
Bytes Biff5Stream(const sheet::Worksheet &sheet) {
    return Writer(sheet, Version::Biff5).write();
}

Bytes WriteBiff8(const sheet::Worksheet &sheet) {
    return CompoundFile(Biff8Stream(sheet), "Workbook");
}
Bytes WriteBiff5(const sheet::Worksheet &sheet) {
    return CompoundFile(Biff5Stream(sheet), "Book");
}

} // namespace tess::sheetio
