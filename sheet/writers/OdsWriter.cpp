// OpenDocument spreadsheet: a zip container written with libgsf, the
// "mimetype" entry first and stored, then content.xml, styles.xml, meta.xml
// and META-INF/manifest.xml, all written with libgsf's escaping XML writer.
// Number formats become number styles (first section of the pattern), the
// print range and the rows repeated at the top go on the table, the footer
// code becomes footer regions with page number and page count fields.
#include "sheet/NumberFormat.h"
#include "sheet/writers/FormatWriters.h"
#include "sheet/writers/GsfSupport.h"
#include "sheet/writers/SheetSource.h"
#include "sheet/writers/TextEncoding.h"
#include "TessVersion.h"

#include <cstdio>
#include <map>
#include <memory>
#include <optional>

namespace tess::sheetio {

namespace {

constexpr const char *MimeType = "application/vnd.oasis.opendocument.spreadsheet";

// Element nesting over GsfXMLOut, which escapes attribute values and text.
class Xml {
public:
    explicit Xml(GsfOutput *out) : xml_(gsf_xml_out_new(out)) {
        // Mixed content of text:p must not gain indentation.
        gsf_xml_out_set_pretty_print(xml_.get(), FALSE);
    }
    Xml &start(const char *name) {
        gsf_xml_out_start_element(xml_.get(), name);
        return *this;
    }
    Xml &attr(const char *name, const std::string &value) {
        gsf_xml_out_add_cstr(xml_.get(), name, value.c_str());
        return *this;
    }
    Xml &attr(const char *name, int value) {
        gsf_xml_out_add_int(xml_.get(), name, value);
        return *this;
    }
    Xml &text(const std::string &value) {
        gsf_xml_out_add_cstr(xml_.get(), nullptr, value.c_str());
        return *this;
    }
    Xml &end() {
        gsf_xml_out_end_element(xml_.get());
        return *this;
    }
    Xml &empty(const char *name) { return start(name).end(); }

private:
    GsfRef<GsfXMLOut> xml_;
};

std::string Hex(sheet::Color color) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06x", static_cast<unsigned>(color.rgb()));
    return buf;
}

std::string Inches(double inches) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4fin", inches);
    return buf;
}

std::string Mm(double mm) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2fmm", mm);
    return buf;
}

std::string Points(double pt) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%gpt", pt);
    return buf;
}

std::string ColumnName(int col) {
    std::string name;
    for (int n = col + 1; n > 0; n = (n - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    return name;
}

std::string QuotedSheet(const std::string &name) {
    std::string out = "'";
    for (char c : name) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    return out + "'";
}

// Writes text as paragraphs: a line break starts a new text:p, a tab is
// text:tab, a run of spaces keeps its length through text:s; other control
// characters have no place in XML and are dropped.
void WriteParagraphs(Xml &xml, const std::string &text) {
    xml.start("text:p");
    std::string run;
    bool paragraphStart = true;
    const auto flush = [&] {
        if (!run.empty())
            xml.text(run);
        run.clear();
    };
    const auto spaces = [&](std::size_t count) {
        flush();
        xml.start("text:s");
        if (count > 1)
            xml.attr("text:c", static_cast<int>(count));
        xml.end();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            flush();
            xml.end().start("text:p");
            paragraphStart = true;
            continue;
        }
        if (c == '\t') {
            flush();
            xml.empty("text:tab");
        } else if (c == ' ') {
            // Readers collapse a run of spaces and drop one at the start of
            // a paragraph: text:s keeps them.
            std::size_t count = 1;
            while (i + count < text.size() && text[i + count] == ' ')
                ++count;
            i += count - 1;
            if (paragraphStart) {
                spaces(count);
            } else {
                run += ' ';
                if (count > 1)
                    spaces(count - 1);
            }
        } else if (static_cast<unsigned char>(c) >= 0x20) {
            run += c;
        }
        paragraphStart = false;
    }
    flush();
    xml.end();
}

// The first section of an Excel number pattern as an OpenDocument number
// style: optional literal text, digits with minimum integer digits, decimals
// and grouping, optional percent or exponent, optional literal text after.
struct NumberPattern {
    std::string prefix;
    std::string suffix;
    int minIntegerDigits = 0;
    int decimals = 0;
    bool grouping = false;
    bool percent = false;
    int exponentDigits = 0; // > 0: scientific
};

std::optional<NumberPattern> ParsePattern(const std::string &pattern) {
    std::string first = pattern.substr(0, pattern.find(';'));
    if (first.empty() || first == "General" || first == "@")
        return std::nullopt;
    NumberPattern p;
    bool inNumber = false, afterNumber = false, afterPoint = false;
    for (std::size_t i = 0; i < first.size(); ++i) {
        const char c = first[i];
        std::string literal;
        if (c == '"') {
            const std::size_t close = first.find('"', i + 1);
            literal = first.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
            i = close == std::string::npos ? first.size() : close;
        } else if (c == '\\' && i + 1 < first.size()) {
            literal = first.substr(++i, 1);
        } else if (c == '[') {
            const std::size_t close = first.find(']', i);
            i = close == std::string::npos ? first.size() : close;
            continue;
        } else if ((c == '_' || c == '*') && i + 1 < first.size()) {
            ++i;
            literal = c == '_' ? " " : "";
        } else if (!afterNumber && (c == '0' || c == '#' || c == '?')) {
            inNumber = true;
            if (afterPoint)
                ++p.decimals;
            else if (c == '0')
                ++p.minIntegerDigits;
            continue;
        } else if (inNumber && !afterNumber && c == '.') {
            afterPoint = true;
            continue;
        } else if (inNumber && !afterNumber && !afterPoint && c == ',') {
            p.grouping = true;
            continue;
        } else if (inNumber && (c == 'E' || c == 'e') && i + 1 < first.size() &&
                   (first[i + 1] == '+' || first[i + 1] == '-')) {
            i += 2;
            while (i < first.size() && first[i] == '0') {
                ++p.exponentDigits;
                ++i;
            }
            --i;
            afterNumber = true;
            continue;
        } else if (c == '%') {
            p.percent = true;
            literal = "%";
        } else {
            literal = std::string(1, c);
        }
        if (inNumber)
            afterNumber = true;
        (afterNumber ? p.suffix : p.prefix) += literal;
    }
    if (!inNumber)
        return std::nullopt;
    return p;
}

void WriteNumberStyle(Xml &xml, const std::string &name, const NumberPattern &p) {
    xml.start(p.percent ? "number:percentage-style" : "number:number-style").attr("style:name", name);
    if (!p.prefix.empty())
        xml.start("number:text").text(p.prefix).end();
    xml.start(p.exponentDigits > 0 ? "number:scientific-number" : "number:number")
        .attr("number:decimal-places", p.decimals)
        .attr("number:min-integer-digits", p.minIntegerDigits);
    if (p.grouping)
        xml.attr("number:grouping", "true");
    if (p.exponentDigits > 0)
        xml.attr("number:min-exponent-digits", p.exponentDigits);
    xml.end();
    if (!p.suffix.empty())
        xml.start("number:text").text(p.suffix).end();
    xml.end();
}

std::string BorderText(const sheet::BorderLine &line) {
    using sheet::LineStyle;
    const char *kind = "solid";
    double widthPt = 0.74;
    switch (line.style) {
    case LineStyle::None:
        return "none";
    case LineStyle::Hair:
        widthPt = 0.26;
        break;
    case LineStyle::Thin:
        break;
    case LineStyle::Medium:
        widthPt = 1.75;
        break;
    case LineStyle::Thick:
        widthPt = 2.5;
        break;
    case LineStyle::Double:
        kind = "double", widthPt = 2.01;
        break;
    case LineStyle::Dotted:
        kind = "dotted";
        break;
    case LineStyle::Dashed:
    case LineStyle::DashDot:
    case LineStyle::DashDotDot:
    case LineStyle::SlantDashDot:
        kind = "dashed";
        break;
    case LineStyle::MediumDashed:
    case LineStyle::MediumDashDot:
    case LineStyle::MediumDashDotDot:
        kind = "dashed", widthPt = 1.75;
        break;
    }
    return Points(widthPt) + " " + kind + " " + Hex(line.color);
}

void WriteTextProperties(Xml &xml, const sheet::Font &font) {
    xml.start("style:text-properties");
    // Latin, Asian and complex (Thai) scripts each carry their own font attributes.
    for (const char *script : {"", "-asian", "-complex"}) {
        const std::string s = script;
        xml.attr(("style:font-name" + s).c_str(), font.name);
        xml.attr((s.empty() ? std::string("fo:font-size") : "style:font-size" + s).c_str(),
                 Points(font.sizePt));
        xml.attr((s.empty() ? std::string("fo:font-weight") : "style:font-weight" + s).c_str(),
                 font.style.bold ? "bold" : "normal");
        xml.attr((s.empty() ? std::string("fo:font-style") : "style:font-style" + s).c_str(),
                 font.style.italic ? "italic" : "normal");
    }
    xml.attr("fo:color", Hex(font.color));
    if (font.style.underline)
        xml.attr("style:text-underline-style", "solid")
            .attr("style:text-underline-width", "auto")
            .attr("style:text-underline-color", "font-color");
    if (font.style.strikeOut)
        xml.attr("style:text-line-through-style", "solid");
    xml.end();
}

void WriteCellStyle(Xml &xml, const std::string &name, const sheet::CellFormat &f,
                    const std::string &dataStyle) {
    xml.start("style:style").attr("style:name", name).attr("style:family", "table-cell");
    xml.attr("style:parent-style-name", "Default");
    if (!dataStyle.empty())
        xml.attr("style:data-style-name", dataStyle);
    xml.start("style:table-cell-properties");
    xml.attr("fo:background-color", f.background ? Hex(*f.background) : std::string("transparent"));
    using sheet::BorderSide;
    xml.attr("fo:border-top", BorderText(f.border(BorderSide::Top)));
    xml.attr("fo:border-bottom", BorderText(f.border(BorderSide::Bottom)));
    xml.attr("fo:border-left", BorderText(f.border(BorderSide::Left)));
    xml.attr("fo:border-right", BorderText(f.border(BorderSide::Right)));
    switch (f.verticalAlignment) {
    case sheet::VerticalAlignment::Top:
        xml.attr("style:vertical-align", "top");
        break;
    case sheet::VerticalAlignment::Center:
        xml.attr("style:vertical-align", "middle");
        break;
    case sheet::VerticalAlignment::Bottom:
        xml.attr("style:vertical-align", "bottom");
        break;
    case sheet::VerticalAlignment::Default:
        break;
    }
    if (f.wordWrap)
        xml.attr("fo:wrap-option", "wrap");
    if (f.horizontalAlignment != sheet::HorizontalAlignment::Default)
        xml.attr("style:text-align-source", "fix");
    xml.end();
    if (f.horizontalAlignment != sheet::HorizontalAlignment::Default) {
        const char *align = f.horizontalAlignment == sheet::HorizontalAlignment::Left     ? "start"
                            : f.horizontalAlignment == sheet::HorizontalAlignment::Center ? "center"
                                                                                          : "end";
        xml.start("style:paragraph-properties").attr("fo:text-align", align).end();
    }
    WriteTextProperties(xml, f.font);
    xml.end();
}

// A header or footer in the xlsx code form as the three regions of a page
// style: &P page number, &N page count, &A sheet name, &D date, &T time,
// &F file name, && an ampersand; font and other codes are dropped.
void WriteHeaderFooter(Xml &xml, const char *element, const std::string &code) {
    if (code.empty())
        return;
    std::string parts[3]; // left, centre, right: the codes stay in the text for now
    int part = 1;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code[i] == '&' && i + 1 < code.size()) {
            const char next = code[i + 1];
            if (next == 'L' || next == 'C' || next == 'R') {
                part = next == 'L' ? 0 : next == 'C' ? 1 : 2;
                ++i;
                continue;
            }
        }
        parts[part] += code[i];
    }
    xml.start(element);
    const char *regions[3] = {"style:region-left", "style:region-center", "style:region-right"};
    for (int k = 0; k < 3; ++k) {
        xml.start(regions[k]).start("text:p");
        std::string run;
        const auto flush = [&] {
            if (!run.empty())
                xml.text(run);
            run.clear();
        };
        const std::string &t = parts[k];
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (t[i] != '&' || i + 1 >= t.size()) {
                run += t[i];
                continue;
            }
            const char c = t[++i];
            const char *field = nullptr;
            switch (c) {
            case '&':
                run += '&';
                break;
            case 'P':
                field = "text:page-number";
                break;
            case 'N':
                field = "text:page-count";
                break;
            case 'A':
                field = "text:sheet-name";
                break;
            case 'D':
                field = "text:date";
                break;
            case 'T':
                field = "text:time";
                break;
            case 'F':
                field = "text:file-name";
                break;
            case '"': // &"font,style": skip to the closing quote
                while (i + 1 < t.size() && t[i + 1] != '"')
                    ++i;
                ++i;
                break;
            default:
                while (i + 1 < t.size() && std::isdigit(static_cast<unsigned char>(t[i + 1])))
                    ++i;
                break;
            }
            if (field) {
                flush();
                xml.start(field).text(c == 'P' || c == 'N' ? "1" : "").end();
            }
        }
        flush();
        xml.end().end();
    }
    xml.end();
}

void PaperSizeMm(sheet::PaperSize size, double &widthMm, double &heightMm) {
    switch (size) {
    case sheet::PaperSize::Letter:
        widthMm = 215.9, heightMm = 279.4;
        return;
    case sheet::PaperSize::Legal:
        widthMm = 215.9, heightMm = 355.6;
        return;
    case sheet::PaperSize::A3:
        widthMm = 297, heightMm = 420;
        return;
    case sheet::PaperSize::A5:
        widthMm = 148, heightMm = 210;
        return;
    case sheet::PaperSize::A4:
        widthMm = 210, heightMm = 297;
        return;
    }
    widthMm = 210, heightMm = 297;
}

// The page layout's style:scale-to-X and style:scale-to-Y came with 1.3.
constexpr const char *OdfVersion = "1.3";

void StartDocument(Xml &xml, const char *root) {
    xml.start(root)
        .attr("xmlns:office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0")
        .attr("xmlns:style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0")
        .attr("xmlns:text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0")
        .attr("xmlns:table", "urn:oasis:names:tc:opendocument:xmlns:table:1.0")
        .attr("xmlns:fo", "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0")
        .attr("xmlns:number", "urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0")
        .attr("xmlns:svg", "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0")
        .attr("xmlns:meta", "urn:oasis:names:tc:opendocument:xmlns:meta:1.0")
        .attr("office:version", OdfVersion);
}

void WriteFontFaces(Xml &xml, const std::vector<const SheetSource *> &sources) {
    std::map<std::string, bool> names;
    for (const SheetSource *source : sources) {
        names[source->sheet().defaultFont().name] = true;
        for (const sheet::CellFormat &f : source->formats())
            names[f.font.name] = true;
    }
    xml.start("office:font-face-decls");
    for (const auto &[name, unused] : names)
        xml.start("style:font-face").attr("style:name", name).attr("svg:font-family", name).end();
    xml.end();
}

void WriteStyles(GsfOutput *out, const SheetSource &source) {
    Xml xml(out);
    StartDocument(xml, "office:document-styles");
    WriteFontFaces(xml, {&source});
    xml.start("office:styles");
    sheet::Font base = source.sheet().defaultFont();
    xml.start("style:default-style").attr("style:family", "table-cell");
    WriteTextProperties(xml, base);
    xml.end();
    xml.start("style:style").attr("style:name", "Default").attr("style:family", "table-cell").end();
    xml.end();

    const sheet::PageLayout &layout = source.pageLayout();
    double widthMm = 0, heightMm = 0;
    PaperSizeMm(layout.paperSize, widthMm, heightMm);
    const bool landscape = layout.orientation == sheet::PageOrientation::Landscape;
    xml.start("office:automatic-styles").start("style:page-layout").attr("style:name", "pm1");
    xml.start("style:page-layout-properties")
        .attr("fo:page-width", Mm(landscape ? heightMm : widthMm))
        .attr("fo:page-height", Mm(landscape ? widthMm : heightMm))
        .attr("style:print-orientation", landscape ? "landscape" : "portrait")
        .attr("fo:margin-top", Mm(layout.margins.headerMm))
        .attr("fo:margin-bottom", Mm(layout.margins.footerMm))
        .attr("fo:margin-left", Mm(layout.margins.leftMm))
        .attr("fo:margin-right", Mm(layout.margins.rightMm));
    if (layout.fitToPages) {
        if (layout.fitWidthPages > 0)
            xml.attr("style:scale-to-X", layout.fitWidthPages);
        if (layout.fitHeightPages > 0)
            xml.attr("style:scale-to-Y", layout.fitHeightPages);
    } else {
        xml.attr("style:scale-to", std::to_string(layout.scalePercent) + "%");
    }
    xml.end();
    // Header and footer sit inside the page margins; their spacing makes up
    // the distance to the body that the sheet's margins ask for.
    const auto region = [&](const char *element, double spaceMm, const char *side) {
        xml.start(element)
            .start("style:header-footer-properties")
            .attr("fo:min-height", "0mm")
            .attr(side, Mm(std::max(0.0, spaceMm)))
            .end()
            .end();
    };
    region("style:header-style", layout.margins.topMm - layout.margins.headerMm, "fo:margin-bottom");
    region("style:footer-style", layout.margins.bottomMm - layout.margins.footerMm, "fo:margin-top");
    xml.end().end();

    xml.start("office:master-styles")
        .start("style:master-page")
        .attr("style:name", "Default")
        .attr("style:page-layout-name", "pm1");
    WriteHeaderFooter(xml, "style:header", layout.header);
    WriteHeaderFooter(xml, "style:footer", layout.footer);
    xml.end().end().end();
}

// A sheet's column and row styles, as its table names them.
struct TableStyles {
    std::string prefix; // before each style name: the sheets' styles apart
    int columns = 0;
    std::vector<std::string> columnStyle, rowStyle;
};

TableStyles WriteSheetStyles(Xml &xml, const SheetSource &source, const std::string &prefix) {
    // Number styles, one per distinct pattern in use.
    std::map<std::string, std::string> dataStyles;
    for (const sheet::CellFormat &f : source.formats()) {
        if (dataStyles.count(f.numberFormat))
            continue;
        const std::optional<NumberPattern> p = ParsePattern(f.numberFormat);
        std::string name;
        if (p) {
            name = prefix + "N" + std::to_string(dataStyles.size() + 1);
            WriteNumberStyle(xml, name, *p);
        }
        dataStyles[f.numberFormat] = name;
    }
    // Only the formats cells use: the sheet's table also keeps every format
    // a cell once had.
    std::vector<bool> used(source.formats().size(), false);
    for (int row = 0; row < source.rowCount(); ++row)
        for (int col = 0; col < source.columnCount(); ++col)
            used[source.formatIndex(row, col)] = true;
    for (std::size_t i = 0; i < source.formats().size(); ++i) {
        const sheet::CellFormat &f = source.formats()[i];
        if (used[i])
            WriteCellStyle(xml, prefix + "ce" + std::to_string(i), f, dataStyles[f.numberFormat]);
    }
    // Column and row styles, one per distinct size.
    const int columns = std::max(source.columnCount(), source.sizedColumnEnd());
    std::map<int, std::string> columnStyles, rowStyles;
    const auto sizeStyle = [&](std::map<int, std::string> &styles, int px, const std::string &kind,
                               const char *family, const char *properties, const char *attribute) {
        auto [it, added] = styles.emplace(px, kind + std::to_string(styles.size() + 1));
        if (added) {
            xml.start("style:style").attr("style:name", it->second).attr("style:family", family);
            xml.start(properties).attr(attribute, Inches(px / 96.0));
            if (std::string(family) == "table-row")
                xml.attr("style:use-optimal-row-height", "false");
            xml.end().end();
        }
        return it->second;
    };
    std::vector<std::string> columnStyle(static_cast<std::size_t>(columns));
    for (int col = 0; col < columns; ++col)
        columnStyle[col] = sizeStyle(columnStyles, source.columnWidthPx(col), prefix + "co", "table-column",
                                     "style:table-column-properties", "style:column-width");
    std::vector<std::string> rowStyle(static_cast<std::size_t>(source.rowCount()));
    for (int row = 0; row < source.rowCount(); ++row)
        rowStyle[row] = sizeStyle(rowStyles, source.rowHeightPx(row), prefix + "ro", "table-row",
                                  "style:table-row-properties", "style:row-height");
    return {prefix, columns, std::move(columnStyle), std::move(rowStyle)};
}

void WriteTable(Xml &xml, const SheetSource &source, const TableStyles &styles) {
    const std::string &prefix = styles.prefix;
    const int columns = styles.columns;
    const std::vector<std::string> &columnStyle = styles.columnStyle, &rowStyle = styles.rowStyle;
    const std::string sheetName = ValidUtf8(source.name());
    xml.start("table:table");
    xml.attr("table:name", sheetName).attr("table:style-name", "ta1");
    std::string ranges;
    for (const sheet::CellRange &r : source.pageLayout().printRanges) {
        const std::string q = QuotedSheet(sheetName) + ".";
        ranges += (ranges.empty() ? "" : " ") + q + ColumnName(r.firstCol) + std::to_string(r.firstRow + 1) +
                  ":" + q + ColumnName(r.lastCol) + std::to_string(r.lastRow + 1);
    }
    if (!ranges.empty())
        xml.attr("table:print-ranges", ranges);

    const auto &repeatedColumns = source.pageLayout().repeatedColumns;
    for (int col = 0; col < columns; ++col) {
        const bool header = repeatedColumns && col >= repeatedColumns->first && col <= repeatedColumns->last;
        if (header && col == repeatedColumns->first)
            xml.start("table:table-header-columns");
        xml.start("table:table-column").attr("table:style-name", columnStyle[col]);
        xml.attr("table:default-cell-style-name", "Default").end();
        if (header && col == repeatedColumns->last)
            xml.end();
    }
    if (columns == 0)
        xml.empty("table:table-column");

    // Covered cells of merges: (row, col) -> true.
    std::vector<std::vector<bool>> covered(static_cast<std::size_t>(source.rowCount()),
                                           std::vector<bool>(static_cast<std::size_t>(columns), false));
    for (const sheet::CellRange &m : source.merges()) {
        for (int r = m.firstRow; r <= m.lastRow && r < source.rowCount(); ++r)
            for (int c = m.firstCol; c <= m.lastCol && c < columns; ++c)
                covered[r][c] = r != m.firstRow || c != m.firstCol;
    }
    const auto &repeatedRows = source.pageLayout().repeatedRows;
    for (int row = 0; row < source.rowCount(); ++row) {
        const bool header = repeatedRows && row >= repeatedRows->first && row <= repeatedRows->last;
        if (header && row == repeatedRows->first)
            xml.start("table:table-header-rows");
        xml.start("table:table-row").attr("table:style-name", rowStyle[row]);
        for (int col = 0; col < columns; ++col) {
            if (covered[row][col]) {
                xml.empty("table:covered-table-cell");
                continue;
            }
            xml.start("table:table-cell")
                .attr("table:style-name", prefix + "ce" + std::to_string(source.formatIndex(row, col)));
            if (const std::optional<sheet::CellRange> m = source.sheet().mergeAt(row, col);
                m && m->lastRow < source.maxRows() && m->lastCol < source.maxColumns()) {
                xml.attr("table:number-columns-spanned", m->colCount());
                xml.attr("table:number-rows-spanned", m->rowCount());
            }
            switch (source.value(row, col)) {
            case SheetSource::Value::Number:
                xml.attr("office:value-type", "float")
                    .attr("office:value", sheet::shortestText(source.number(row, col)));
                WriteParagraphs(xml, source.displayText(row, col));
                break;
            case SheetSource::Value::Text:
                xml.attr("office:value-type", "string");
                WriteParagraphs(xml, source.text(row, col));
                break;
            case SheetSource::Value::Empty:
                break;
            }
            xml.end();
        }
        xml.end();
        if (header && row == repeatedRows->last)
            xml.end();
    }
    if (source.rowCount() == 0)
        xml.start("table:table-row").empty("table:table-cell").end();
    xml.end();
}

// The sheets in order; the first one's styles keep their plain names.
void WriteContent(GsfOutput *out, const std::vector<const SheetSource *> &sources) {
    Xml xml(out);
    StartDocument(xml, "office:document-content");
    WriteFontFaces(xml, sources);
    xml.start("office:automatic-styles");
    std::vector<TableStyles> styles;
    for (std::size_t i = 0; i < sources.size(); ++i)
        styles.push_back(WriteSheetStyles(xml, *sources[i], i == 0 ? std::string() : "s" + std::to_string(i + 1)));
    xml.start("style:style").attr("style:name", "ta1").attr("style:family", "table");
    xml.attr("style:master-page-name", "Default");
    xml.start("style:table-properties").attr("table:display", "true").end().end();
    xml.end();

    xml.start("office:body").start("office:spreadsheet");
    for (std::size_t i = 0; i < sources.size(); ++i)
        WriteTable(xml, *sources[i], styles[i]);
    xml.end().end().end();
}

void WriteMeta(GsfOutput *out) {
    Xml xml(out);
    StartDocument(xml, "office:document-meta");
    xml.start("office:meta").start("meta:generator").text(std::string("Tessarovinda/") + kProgramVersionText).end().end().end();
}

void WriteManifest(GsfOutput *out) {
    Xml xml(out);
    xml.start("manifest:manifest")
        .attr("xmlns:manifest", "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0")
        .attr("manifest:version", OdfVersion);
    xml.start("manifest:file-entry").attr("manifest:full-path", "/").attr("manifest:version", OdfVersion);
    xml.attr("manifest:media-type", MimeType).end();
    for (const char *part : {"content.xml", "styles.xml", "meta.xml"})
        xml.start("manifest:file-entry")
            .attr("manifest:full-path", part)
            .attr("manifest:media-type", "text/xml")
            .end();
    xml.end();
}

} // namespace

Bytes WriteOds(const sheet::Worksheet &sheet) {
    return WriteOdsBook({&sheet});
}

Bytes WriteOdsBook(const std::vector<const sheet::Worksheet *> &sheets) {
    GsfInit();
    // The limits LibreOffice has held since version 7.4 for writing and reading.
    std::vector<std::unique_ptr<SheetSource>> owned;
    std::vector<const SheetSource *> sources;
    for (const sheet::Worksheet *sheet : sheets) {
        owned.push_back(std::make_unique<SheetSource>(*sheet, sheet::MaxRows, 16384));
        sources.push_back(owned.back().get());
    }
    const SheetSource &source = *sources.front();
    GsfRef<GsfOutput> memory(gsf_output_memory_new());
    GError *error = nullptr;
    GsfRef<GsfOutfile> zip(gsf_outfile_zip_new(memory.get(), &error));
    if (!zip) {
        const std::string reason = error ? error->message : "cannot start the zip container";
        g_clear_error(&error);
        throw WriteError("ods: " + reason);
    }
    const auto entry = [&](GsfOutfile *parent, const char *name, bool stored) {
        return gsf_outfile_new_child_full(parent, name, FALSE, "compression-level",
                                          stored ? GSF_ZIP_STORED : GSF_ZIP_DEFLATED, nullptr);
    };
    {
        // Readers recognise the format by this entry: first, uncompressed.
        GsfRef<GsfOutput> mime(entry(zip.get(), "mimetype", true));
        GsfWrite(mime.get(), MimeType, std::char_traits<char>::length(MimeType), "ods");
        GsfClose(mime.get(), "ods");
    }
    {
        GsfRef<GsfOutput> part(entry(zip.get(), "content.xml", false));
        WriteContent(part.get(), sources);
        GsfClose(part.get(), "ods");
    }
    {
        // The page's layout is the first sheet's.
        GsfRef<GsfOutput> part(entry(zip.get(), "styles.xml", false));
        WriteStyles(part.get(), source);
        GsfClose(part.get(), "ods");
    }
    {
        GsfRef<GsfOutput> part(entry(zip.get(), "meta.xml", false));
        WriteMeta(part.get());
        GsfClose(part.get(), "ods");
    }
    {
        GsfRef<GsfOutfile> folder(GSF_OUTFILE(gsf_outfile_new_child(zip.get(), "META-INF", TRUE)));
        GsfRef<GsfOutput> part(entry(folder.get(), "manifest.xml", false));
        WriteManifest(part.get());
        GsfClose(part.get(), "ods");
        GsfClose(GSF_OUTPUT(folder.get()), "ods");
    }
    GsfClose(GSF_OUTPUT(zip.get()), "ods");
    return GsfMemoryBytes(memory.get());
}

} // namespace tess::sheetio
