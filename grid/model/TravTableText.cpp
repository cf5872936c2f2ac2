// The table's text exchange: stored rows of a traverse file, the clipboard
// text of the whole table, and pastes with the faults that refuse them.
#include "grid/model/TravTable.h"

#include "core/AngleText.h"

#include <algorithm>

namespace tess {

namespace {

// A field as a paste writes it into column col: an angle in degrees,
// minutes and seconds in its packed form (kept in packed), any other text
// as it is.
[[gnu::noinline]] std::string_view PackedField(std::string_view text, std::string &packed) {
    TDmsText dms = ReadDmsText(text);
    if (!dms.Matched || !dms.Fault.empty())
        return text;
    packed = std::move(dms.Packed);
    return packed;
}

// Inline: it runs for every field of every paste and table text.
inline std::string_view PastedField(int col, std::string_view text, std::string &packed) {
    if ((col != TTableLayout::colHozAngle && col != TTableLayout::colAzimuth) || !MayBeDmsText(text))
        return text;
    return PackedField(text, packed);
}

} // namespace

bool TTravTable::PackAngleCell(int col, int row) {
    if (IsUnselectedCell(col, row))
        return false;
    std::string packed;
    const std::string_view text = Cell(col, row);
    if (PastedField(col, text, packed).data() == text.data())
        return false;
    SetCellText(col, row, packed);
    return true;
}

const std::vector<std::string> &TTravTable::GetRowStrings() {
    FRowStrings.clear();
    FRowStrings.reserve(FRowCount > 1 ? FRowCount - 1 : 0);
    // Most tables hold no height: one pass over the column says so.
    const bool heights = !IsColumnEmpty(colHeight, 1, FRowCount - 1);
    // Each row is put together in reused storage and copied once at its
    // size, instead of growing a fresh string field by field.
    for (int r = 1; r <= FRowCount - 1; ++r) {
        FFieldScratch.clear();
        for (int c = colStation; c <= colSpare; ++c) {
            if (c != colStation)
                FFieldScratch += '\t';
            FFieldScratch += TrimmedView(Cell(c, r));
        }
        // Only a row with a height gets its eighth field, so that a document
        // without heights is stored as it always was.
        if (const std::string_view height = heights ? TrimmedView(Cell(colHeight, r)) : std::string_view();
            !height.empty()) {
            FFieldScratch += '\t';
            FFieldScratch += height;
        }
        FRowStrings.push_back(FFieldScratch);
    }
    return FRowStrings;
}

void TTravTable::AssignLineStrings(const std::vector<std::string> &Lines) {
    std::vector<std::string> copy(Lines);
    FRowStrings = std::move(copy);
    SetRowStrings(FRowStrings);
}

void TTravTable::SetRowStrings(const std::vector<std::string> &Lines) {
    FBrokenCells.clear();
    const std::size_t n = std::min(Lines.size(), static_cast<std::size_t>(std::max(RowCount() - 1, 0)));
    for (std::size_t i = 0; i < n; ++i)
        WriteLineFields(Lines[i], static_cast<int>(i) + 1, true);
}

void TTravTable::WriteLineFields(std::string_view line, int row, bool storedRow) {
    // Fields are taken off the front as RemoveFirstWord takes them: a field
    // ends at a TAB, an empty one reads as the TAB itself and empties its
    // cell; what follows the last TAB is dealt with below. Read in place:
    // this runs for every row of every opened file and paste.
    const int lastCol = FColCount - 1;
    // A stored row of seven fields has no height: it empties the heights
    // cell, as its empty fields empty theirs.
    const auto clearHeight = [this, row, storedRow](int lastWritten) {
        if (storedRow && lastWritten >= colSpare && lastWritten < colHeight && !Cell(colHeight, row).empty())
            SetCellText(colHeight, row, std::string());
    };
    int c = 1;
    while (line != "\t") {
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            break;
        if (!IsUnselectedCell(c, row)) {
            std::string_view text = line.substr(0, tab);
            if (storedRow) {
                if (text == FOldUnselectedMark)
                    text = FUnselectedMark;
                else if (const std::size_t lf = text.find('\n'); lf != std::string_view::npos)
                    text.remove_prefix(lf + 1);
                WriteStoredCell(c, row, text);
            } else {
                // A pasted text was split at its line breaks (WithLineFeeds
                // made every break a line feed first).
                WriteOneLineCell(c, row, PastedField(c, text, FPackedScratch), false);
            }
        }
        line.remove_prefix(tab + 1);
        if (++c > lastCol)
            return;
    }

    if (line == "\t") {
        // What is left is two empty fields. A stored row writes both, so that
        // opening a file never keeps the spare column of the previous table;
        // a paste leaves those cells alone.
        if (storedRow) {
            for (int col = c; col <= std::min(c + 1, lastCol); ++col) {
                if (!IsUnselectedCell(col, row))
                    SetCellText(col, row, std::string());
            }
        }
        clearHeight(std::min(c + 1, lastCol));
        return;
    }
    std::string text(line);
    if (storedRow) {
        text = Trim(text);
        if (text == FOldUnselectedMark)
            text = FUnselectedMark;
    }
    clearHeight(c);
    if (IsUnselectedCell(c, row))
        return;
    if (storedRow)
        WriteStoredCell(c, row, text);
    else
        WriteOneLineCell(c, row, PastedField(c, text, FPackedScratch), false);
}

void TTravTable::WriteStoredCell(int col, int row, std::string_view text) {
    WriteCell(col, row, text, false);
    if (text.find_first_of("\r\n") != std::string_view::npos)
        FBrokenCells.push_back({col, row, std::string(Cell(col, row))});
}

void TTravTable::GetContainerStrings() {
    FTransferText.clear();
    const bool heights = !IsColumnEmpty(colHeight, 1, RowCount() - 1);
    for (int r = 1; r <= RowCount() - 1; ++r) {
        for (int c = 1; c <= colSpare; ++c) {
            if (c != 1)
                FTransferText += '\t';
            if (!IsUnselectedCell(c, r))
                FTransferText += Cell(c, r);
        }
        // As the stored rows: the height only where the row has one.
        if (const std::string_view height = heights ? Cell(colHeight, r) : std::string_view(); !height.empty()) {
            FTransferText += '\t';
            FTransferText += height;
        }
        FTransferText += '\r';
    }
}

void TTravTable::ScanClipboardText() {
    TGetTokens tokens;
    tokens.Source = WithLineFeeds(FTransferText);
    tokens.Delimiter = "\n";
    tokens.MaxTokens = RowCount();
    const std::vector<std::string> &lines = tokens.GetAllTokens();
    const std::size_t n = std::min(lines.size(), static_cast<std::size_t>(std::max(RowCount() - 1, 0)));
    for (std::size_t i = 0; i < n; ++i)
        WriteLineFields(lines[i], static_cast<int>(i) + 1, false);
}

std::string TTravTable::CopyText() {
    GetContainerStrings();
    return FTransferText;
}

std::string TTravTable::CutText() {
    std::string text = CopyText();
    Recorded("Cut", InputArea(), [this] { ClearContents(); });
    return text;
}

bool TTravTable::PasteText(const std::string &text) {
    if (!TableTextFault(text).empty())
        return false;
    if (text.empty())
        return true;
    FTransferText = text;
    Recorded("Paste", InputArea(), [this] { ScanClipboardText(); });
    return true;
}

bool TTravTable::LoadText(const std::string &text) {
    if (!TableTextFault(text).empty())
        return false;
    FTransferText = text;
    ScanClipboardText();
    return true;
}

namespace {

// ---- Refusing a paste

// A field that fills no cell: blank, or the marker of a cell that takes no
// input (stored rows and table copies carry it).
bool IsBlankField(const std::string &field) {
    const std::string text = Trim(field);
    return text.empty() || text == TTravTable::UnselectedMarkText ||
           text == TTravTable::OldUnselectedMarkText;
}

bool IsBlankTableLine(const std::string &line) {
    for (const std::string &field : SplitAt(line, '\t')) {
        if (!IsBlankField(field))
            return false;
    }
    return true;
}

} // namespace

std::string TTravTable::RowsDoNotFit(std::size_t lineNo) const {
    const int fits = TraverseRowCount();
    return "line " + std::to_string(lineNo) + " does not fit: the input table holds " + std::to_string(fits) +
           " rows (" + std::to_string((fits + 1) / 2) + " stations)";
}

std::string TTravTable::LineFieldsFault(const std::string &line, std::size_t lineNo, int row, int col) const {
    const std::vector<std::string> fields = SplitAt(line, '\t');
    for (std::size_t j = 0; j < fields.size(); ++j) {
        if (IsBlankField(fields[j]))
            continue;
        const int c = col + static_cast<int>(j);
        const std::string field = "line " + std::to_string(lineNo) + ", field " + std::to_string(j + 1) +
                                  " " + QuoteForMessage(fields[j]);
        if (c > FColCount - 1)
            return field + " falls outside the table, which has " + std::to_string(FColCount - 1) +
                   " columns";
        if (IsUnselectedCell(c, row))
            return field + " would land on " + TTableInputError::CellPlaceText(row, c) +
                   ", which takes no input";
    }
    return std::string();
}

std::string TTravTable::PasteFault(const std::string &text) const {
    std::string fault = TableTextFault(text);
    if (!fault.empty())
        return fault;
    // As ScanClipboardText reads the text: blank lines take no row; blank
    // lines at the end (the last rows of a copied table) are no fault.
    std::vector<std::pair<std::size_t, std::string>> lines;
    std::size_t lineNo = 0;
    for (const std::string &line : SplitAt(WithLineFeeds(text), '\n')) {
        ++lineNo;
        if (!line.empty())
            lines.emplace_back(lineNo, line);
    }
    while (!lines.empty() && IsBlankTableLine(lines.back().second))
        lines.pop_back();
    const std::size_t fits = static_cast<std::size_t>(TraverseRowCount());
    if (lines.size() > fits)
        return RowsDoNotFit(lines[fits].first);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        fault = LineFieldsFault(lines[i].second, lines[i].first, static_cast<int>(i) + 1, colStation);
        if (!fault.empty())
            return fault;
    }
    return std::string();
}

std::string TTravTable::PasteCellsFault(int Col, int Row, const std::string &Text) const {
    std::string fault = TableTextFault(Text);
    if (!fault.empty() || Text.empty())
        return fault;
    std::string text = WithLineFeeds(Text);
    if (text.back() == '\n')
        text.pop_back();
    const std::vector<std::string> lines = SplitAt(text, '\n');
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int row = Row + static_cast<int>(i);
        if (row > TraverseRowCount()) {
            if (IsBlankTableLine(lines[i]))
                continue;
            return RowsDoNotFit(i + 1);
        }
        fault = LineFieldsFault(lines[i], i + 1, row, Col);
        if (!fault.empty())
            return fault;
    }
    return std::string();
}

} // namespace tess
