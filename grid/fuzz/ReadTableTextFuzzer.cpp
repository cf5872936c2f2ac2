// libFuzzer entry: any text pasted into the input table, as the command line
// reads a table text, must be refused or read without a crash, a hang, an
// unbounded message, or rows that do not read back as they were stored.
#include "grid/model/TravTable.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The rows of the table an input is pasted into. A window's table has 2000
// rows; filling, reading and storing all of them per input (three tables of
// 16,000 cells) held a sanitized run to about ten inputs a second. The code
// is the same for any size, so each input gets a table just large enough for
// its lines, give or take the few rows its first byte says: texts that fit,
// texts whose last line lands on the spare last rows, and texts that do not
// fit all occur.
int TableRows(const std::string &text) {
    const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) +
                              static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r')) + 1;
    const int spread = text.empty() ? 0 : static_cast<unsigned char>(text[0]) % 8;
    std::size_t rows = lines + static_cast<std::size_t>(spread) - 1;
    rows += rows % 2; // station and link rows pair up as in the window's table
    return static_cast<int>(std::clamp<std::size_t>(rows, 4, tess::TTravTable::DefaultRowCount));
}

// A table as a new document has it.
std::unique_ptr<tess::TTravTable> FreshTable(int rows) {
    auto table = std::make_unique<tess::TTravTable>(rows);
    table->FillUnselectedCell();
    return table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    const int rows = TableRows(text);
    std::unique_ptr<tess::TTravTable> fresh = FreshTable(rows);
    tess::TTravTable &table = *fresh;
    const bool refused = !tess::TableTextFault(text).empty();
    // As the command line loads a table file: the window's paste is the same
    // load with an undo step around it.
    if (table.LoadText(text) == refused)
        std::abort();
    try {
        table.ReadInputData();
    } catch (const tess::TTableInputError &e) {
        // The message quotes a short prefix of the cell, never the whole cell:
        // 40 bytes of it, each escaped in at most four.
        if (std::string(e.what()).size() > 300)
            std::abort();
    }
    // The rows a document stores fill a fresh table with the same rows, but
    // for a field holding the older releases' marker, which a stored row
    // turns into today's marker.
    const std::vector<std::string> stored = table.GetRowStrings();
    std::vector<std::string> expected;
    for (const std::string &row : stored) {
        std::string line;
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = row.find('\t', start);
            const std::string field = row.substr(start, end == std::string::npos ? end : end - start);
            line += field == tess::TTravTable::OldUnselectedMarkText ? tess::TTravTable::UnselectedMarkText
                                                                     : field;
            if (end == std::string::npos)
                break;
            line += '\t';
            start = end + 1;
        }
        expected.push_back(line);
    }
    std::unique_ptr<tess::TTravTable> reopened = FreshTable(rows);
    reopened->AssignLineStrings(stored);
    if (reopened->GetRowStrings() != expected)
        std::abort();
    return 0;
}
