// CSV as RFC 4180 has it: comma delimiter, CRLF line ends, fields holding a
// comma, a quote or a line break quoted with quotes doubled, UTF-8 after a
// byte order mark: without it LibreOffice and Excel open the file as code
// page 1252 and garble the degree sign and Thai names. A number is written as its cell shows it (through the
// number format), so the file holds the figures of the printed table.
//
// A text cell that a spreadsheet would take for a formula (it begins with
// "=", "+", "-", "@", a tab or a carriage return) gets a single quote in
// front: a station named "=1+2" stays a name on the next surveyor's machine.
// Number cells are written as they are, a minus sign included.
#include "sheet/writers/FormatWriters.h"
#include "sheet/writers/SheetSource.h"

#include <string_view>

namespace tess::sheetio {

namespace {

void AppendField(const std::string &text, std::string &out) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

} // namespace

std::string NeutralisedCsvText(const std::string &text) {
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
        return '\'' + text;
    return text;
}

namespace {

void AppendSheet(const sheet::Worksheet &sheet, std::string &out) {
    const SheetSource source(sheet, sheet::MaxRows, sheet::MaxColumns);
    // Only cells with values count: a border-only column would add empty fields to every record.
    const auto values = sheet.valueRange();
    if (values) {
        for (int row = 0; row <= values->lastRow; ++row) {
            for (int col = 0; col <= values->lastCol; ++col) {
                if (col > 0)
                    out += ',';
                const std::string shown = source.displayText(row, col);
                AppendField(source.value(row, col) == SheetSource::Value::Text ? NeutralisedCsvText(shown)
                                                                                 : shown,
                            out);
            }
            out += "\r\n";
        }
    }
}

} // namespace

Bytes WriteCsv(const sheet::Worksheet &sheet) {
    std::string out = "\xEF\xBB\xBF";
    AppendSheet(sheet, out);
    return Bytes(out.begin(), out.end());
}

Bytes WriteCsvBook(const std::vector<const sheet::Worksheet *> &sheets) {
    std::string out = "\xEF\xBB\xBF";
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        if (i > 0)
            out += "\r\n";
        AppendField(NeutralisedCsvText(sheets[i]->name()), out);
        out += "\r\n";
        AppendSheet(*sheets[i], out);
    }
    return Bytes(out.begin(), out.end());
}

} // namespace tess::sheetio
