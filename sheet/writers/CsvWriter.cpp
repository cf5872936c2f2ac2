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

Bytes WriteCsv(const sheet::Worksheet &sheet) {
    const SheetSource source(sheet, sheet::MaxRows, sheet::MaxColumns);
    std::string out = "\xEF\xBB\xBF";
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
    return Bytes(out.begin(), out.end());
}

} // namespace tess::sheetio
