// A MediaWiki table: {| class="wikitable" ... |}, one "|-" line per row, merged
// ranges as colspan/rowspan on their top-left cell, alignment, colours and
// font style as inline CSS. Cell texts are escaped so that no character of
// the data is read as wiki markup.
#include "sheet/writers/FormatWriters.h"
#include "sheet/writers/SheetSource.h"

#include <cstdio>
#include <optional>

namespace tess::sheetio {

namespace {

std::string Hex(sheet::Color color) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(color.rgb()));
    return buf;
}

// Markup characters become numeric entities; a character that starts a line
// (list, indent, heading, table syntax) is escaped there; line breaks become <br />.
std::string EscapeWiki(const std::string &text) {
    std::string out;
    bool lineStart = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += "<br />";
            lineStart = true;
            continue;
        }
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        case '|':
            out += "&#124;";
            break;
        case '!':
            out += "&#33;";
            break;
        case '[':
            out += "&#91;";
            break;
        case ']':
            out += "&#93;";
            break;
        case '{':
            out += "&#123;";
            break;
        case '}':
            out += "&#125;";
            break;
        case '~':
            out += "&#126;";
            break;
        case '_':
            out += "&#95;";
            break;
        case '\t':
            out += "&#9;";
            break;
        case '*':
        case '#':
        case ':':
        case ';':
        case '-':
        case '=':
        case ' ':
            if (lineStart) {
                out += "&#" + std::to_string(static_cast<int>(c)) + ";";
                break;
            }
            [[fallthrough]];
        default:
            out += c;
        }
        lineStart = false;
    }
    return out;
}

std::string Style(const sheet::CellFormat &format) {
    std::string css;
    switch (format.horizontalAlignment) {
    case sheet::HorizontalAlignment::Left:
        css += "text-align:left;";
        break;
    case sheet::HorizontalAlignment::Center:
        css += "text-align:center;";
        break;
    case sheet::HorizontalAlignment::Right:
        css += "text-align:right;";
        break;
    case sheet::HorizontalAlignment::Default:
        break;
    }
    if (format.font.color != sheet::Black)
        css += "color:" + Hex(format.font.color) + ";";
    if (format.background)
        css += "background-color:" + Hex(*format.background) + ";";
    if (format.font.style.bold)
        css += "font-weight:bold;";
    if (format.font.style.italic)
        css += "font-style:italic;";
    return css;
}

} // namespace

Bytes WriteWikiTable(const sheet::Worksheet &sheet) {
    const SheetSource source(sheet, sheet::MaxRows, sheet::MaxColumns);
    std::string out = "{| class=\"wikitable\"\n";
    const auto values = sheet.valueRange();
    const int rows = source.rowCount();
    const int cols = values ? values->lastCol + 1 : 0;
    std::vector<std::string> styles;
    for (const sheet::CellFormat &format : source.formats())
        styles.push_back(Style(format));
    for (int row = 0; row < rows; ++row) {
        out += "|-\n";
        for (int col = 0; col < cols; ++col) {
            std::string attributes;
            if (const std::optional<sheet::CellRange> merge = sheet.mergeAt(row, col)) {
                if (merge->firstRow != row || merge->firstCol != col)
                    continue; // covered by the top-left cell's span
                const int colSpan = std::min(merge->lastCol, cols - 1) - col + 1;
                const int rowSpan = std::min(merge->lastRow, rows - 1) - row + 1;
                if (colSpan > 1)
                    attributes += "colspan=\"" + std::to_string(colSpan) + "\" ";
                if (rowSpan > 1)
                    attributes += "rowspan=\"" + std::to_string(rowSpan) + "\" ";
            }
            const std::string &css = styles[source.formatIndex(row, col)];
            if (!css.empty())
                attributes += "style=\"" + css + "\" ";
            out += attributes.empty() ? "| " : "| " + attributes + "| ";
            out += EscapeWiki(source.displayText(row, col));
            out += '\n';
        }
    }
    out += "|}\n";
    return Bytes(out.begin(), out.end());
}

} // namespace tess::sheetio
