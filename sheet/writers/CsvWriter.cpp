// CSV as RFC 4180 has it: comma delimiter, CRLF line ends, fields holding a
// comma, a quote or a line break quoted with quotes doubled, UTF-8 without a
// byte order mark. A number is written as its cell shows it (through the
// number format), so the file holds the figures of the printed table.
#include "FormatWriters.h"
#include "SheetSource.h"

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

Bytes WriteCsv(const sheet::Worksheet &sheet) {
    const SheetSource source(sheet, sheet::MaxRows, sheet::MaxColumns);
    std::string out;
    // Only cells with values count: a border-only column would add empty fields to every record.
    const auto values = sheet.valueRange();
    if (values) {
        for (int row = 0; row <= values->lastRow; ++row) {
            for (int col = 0; col <= values->lastCol; ++col) {
                if (col > 0)
                    out += ',';
                AppendField(source.displayText(row, col), out);
            }
            out += "\r\n";
        }
    }
    return Bytes(out.begin(), out.end());
}

} // namespace tess::sheetio
