#include "grid/model/TableTextInput.h"

#include "core/AngleText.h"
#include "grid/model/TableText.h"
#include "grid/model/TravTable.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace tess {

namespace {

// A line that fills no cell: its fields are blank or the table's own marker
// of a cell that takes no input (stored rows carry it).
bool IsBlankLine(std::string_view line) {
    std::size_t start = 0;
    while (start <= line.size()) {
        const std::size_t end = std::min(line.find('\t', start), line.size());
        const std::string_view field = TrimmedView(line.substr(start, end - start));
        if (!field.empty() && field != TTravTable::UnselectedMarkText &&
            field != TTravTable::OldUnselectedMarkText)
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace

std::string TableTextRows(const std::string &path, const std::string &text, std::string &rows) {
    if (const std::string fault = TableTextFault(text); !fault.empty())
        return (path == "-" ? std::string("standard input") : path) + ": " + fault;
    // Views into text, and the blank lines at its end dropped as they are
    // met from the end: a text of millions of blank lines is never split.
    // Lines of nothing but spaces and control characters go in one sweep,
    // up to the end of the last line that holds more.
    const auto last =
        std::find_if(text.rbegin(), text.rend(), [](char c) { return static_cast<unsigned char>(c) > ' '; });
    std::string_view kept(
        text.data(),
        last == text.rend() ? 0 : std::min(text.find('\n', std::size_t(text.rend() - last)), text.size()));
    while (!kept.empty()) {
        const std::size_t lineEnd = kept.rfind('\n');
        const std::size_t lineStart = lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
        if (!IsBlankLine(kept.substr(lineStart)))
            break;
        kept = kept.substr(0, lineEnd == std::string_view::npos ? 0 : lineEnd);
    }
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; !kept.empty() && start <= kept.size();) {
        const std::size_t end = std::min(kept.find('\n', start), kept.size());
        lines.push_back(kept.substr(start, end - start));
        start = end + 1;
    }
    // Station rows are read from row 1 to row RowCount - 3: the last two
    // rows of the table are never part of a traverse.
    const std::size_t fits = static_cast<std::size_t>(TTravTable::DefaultRowCount - 3);
    if (lines.size() > fits)
        return path + ": line " + std::to_string(fits + 1) + " does not fit: the input table holds " +
               std::to_string(fits) + " rows (" + std::to_string((fits + 1) / 2) + " stations)";
    rows.clear();
    for (const std::string_view line : lines) {
        rows += TrimmedView(line).empty() ? std::string_view("\t") : line;
        rows += '\n';
    }
    return std::string();
}

std::string LinesAfterTheEndFault(const std::string &path, const std::string &rows) {
    std::vector<std::string> lines;
    std::istringstream in(rows);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    for (std::size_t i = 0; i < lines.size(); i += 2) {
        if (!Trim(lines[i].substr(0, lines[i].find('\t'))).empty())
            continue;
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            if (!IsBlankLine(lines[j]))
                return path + ": line " + std::to_string(i + 1) +
                       " leaves the Station column blank, which ends the traverse, but line " +
                       std::to_string(j + 1) + " follows it";
        }
        return std::string();
    }
    return std::string();
}

} // namespace tess
