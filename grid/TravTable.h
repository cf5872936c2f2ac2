// The traverse input table without its widget: the 2000 x 8 cell texts of the
// input grid, the reading of a traverse out of them, the stored row texts of a
// traverse file and the clipboard text.
//
// Every operation reads and writes cells only through CellText/SetCellText, so
// a widget can keep the texts in its own worksheet by overriding those two.
#pragma once

#include "AngleText.h"
#include "TraverseModel.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tess {

// The most table text that is read or written (16 MiB). The table holds 1999
// rows of seven cells; a real traverse takes a few kilobytes, and reading
// takes several times the text's size in memory, so a text this large is
// refused before it is read in full.
inline constexpr std::size_t kMaxTableTextBytes = 16u * 1024u * 1024u;

// Why a table text cannot be read, or empty when it can: larger than
// kMaxTableTextBytes, or holding a NUL byte (named by its line, from 1), which
// would end its cell early when the table is saved.
std::string TableTextFault(std::string_view text);

// Outside text fit for a one-line message, in quotes: at most maxBytes of it
// (cut at a character boundary, "..." marking the cut), control characters
// and backslashes escaped (\n, \t, \xNN), so that neither a huge field nor a
// terminal escape sequence reaches the message whole.
std::string QuoteForMessage(std::string_view text, std::size_t maxBytes = 40);

// A number cell of the table whose text is given but does not read as a
// number. Row is the table row as displayed (row 0 is the caption row).
class TTableInputError : public std::runtime_error {
public:
    TTableInputError(int row, int column, const std::string &text);
    int Row() const { return FRow; }
    int Column() const { return FColumn; }
    const std::string &Text() const { return FText; }

private:
    int FRow;
    int FColumn;
    std::string FText;
};

// Snapshot of the cell texts, indexed [column][row].
using TFillGrid = std::vector<std::vector<std::string>>;

class TTravTable {
public:
    static constexpr int DefaultRowCount = 2000;
    static constexpr int DefaultColCount = 8;
    static constexpr const char *UnselectedMarkText = "#**=#=*=#=**=#*=";
    static constexpr const char *OldUnselectedMarkText = "=**=#=*=#=**=#*=";

    // Column numbers of the table.
    enum TColumn {
        colNo = 0,
        colStation = 1,
        colHozAngle = 2,
        colAzimuth = 3,
        colHozDist = 4,
        colNorthing = 5,
        colEasting = 6,
        colSpare = 7
    };

    TTravTable();
    virtual ~TTravTable() = default;
    TTravTable(const TTravTable &) = delete;
    TTravTable &operator=(const TTravTable &) = delete;

    // Text of a cell (UTF-8); a cell without value, or one outside the
    // table, reads as empty text.
    virtual std::string CellText(int col, int row) const;
    // Writes the text of a cell; cells outside the table are ignored.
    virtual void SetCellText(int col, int row, const std::string &text);

    int RowCount() const { return FRowCount; }
    int ColCount() const { return FColCount; }

    // Layout facts of a freshly filled table, for a widget's formats.
    // The captions of row 0, columns 0 to 6.
    static const std::array<std::string, 7> &Captions();
    // The caption of a column; empty for the spare column and beyond.
    static std::string ColumnCaption(int col);
    // True when (col, row) holds the marker after FillUnselectedCell.
    static bool IsMarkedCell(int col, int row);
    // The station number that FillUnselectedCell writes into column 0 of
    // row, or 0 when the row holds none (link rows, rows 0 and 1999).
    static int StationNumber(int row);

    const std::string &UnselectedMark() const { return FUnselectedMark; }
    const std::string &OldUnselectedMark() const { return FOldUnselectedMark; }
    bool IsUnselectedCell(int col, int row) const { return CellText(col, row) == FUnselectedMark; }

    // Writes captions, station numbers and markers into the empty table.
    void FillUnselectedCell();
    // Empties the input cells of rows 1 to 1997 and restores their markers;
    // column 0, the spare column 7 and rows 1998 and 1999 stay as they are.
    void ClearContents();
    // Replaces the input list by a new empty one (earlier references to it
    // become invalid); true.
    bool Clear();

    // Reads the table into the input list and returns it; the list stays
    // owned by the table. Fewer than four named stations from row 1 on leave
    // the list empty. A given number text that does not read as a number
    // raises TTableInputError, with the list left empty and the table as it was.
    TInputList &ReadInputData();
    void GetContainerArray();
    bool DataColumnAnalization(const TFillGrid &FillGrid, TInputList &List);
    bool CheckFixedControl(const TFillGrid &FillGrid, int &LastRow) const;
    void AssignFirstFixedControls(const TFillGrid &FillGrid, int LastRow, TInputList &List) const;
    void AssignLastFixedControls(const TFillGrid &FillGrid, int LastRow, TInputList &List) const;
    void AssignStation(const TFillGrid &FillGrid, int LastRow, TInputList &List) const;
    void AssignHozAngle(const TFillGrid &FillGrid, int LastRow, TInputList &List) const;
    void CheckAssignHozDist(const TFillGrid &FillGrid, int LastRow, TInputList &List) const;
    void CheckAssignFixedAzimuth(const TFillGrid &FillGrid, int LastRow, TInputList &List);

    TInputList &InputList() { return *FInputList; }
    const TFillGrid &FillGrid() const { return FFillGrid; }
    bool FixedControlOK() const { return FFixedControlOK; }
    // 1 when the last reading found an open traverse, else 0.
    int OpenTraverse() const { return FOpenTraverse; }

    // Rows 1 to 1999 as the trimmed texts of columns 1 to 7 joined by TAB, as
    // a traverse file stores them; the list stays owned by the table.
    const std::vector<std::string> &GetRowStrings();
    // Writes stored rows into the table (after ClearContents when a file is
    // opened); marked cells are left alone.
    void AssignLineStrings(const std::vector<std::string> &Lines);
    void SetRowStrings(const std::vector<std::string> &Lines);
    const std::vector<std::string> &RowStrings() const { return FRowStrings; }

    // Clipboard text: rows 1 to 1999 of columns 1 to 7 joined by TAB, marked
    // cells empty, each row closed by a carriage return.
    void GetContainerStrings();
    // Writes FTransferText into the table, line-feed separated lines from row 1.
    void ScanClipboardText();
    const std::string &TransferText() const { return FTransferText; }
    void SetTransferText(const std::string &text) { FTransferText = text; }
    // The text a copy puts on the clipboard.
    std::string CopyText();
    // Copies the whole table, then empties it as ClearContents does.
    std::string CutText();
    // Pastes text into the table; empty text changes nothing. Text that
    // TableTextFault refuses changes nothing either and gives false.
    bool PasteText(const std::string &text);

    // Takes the first field of Text up to Separator and removes it with its
    // separator from Text. An empty field gives the separator itself; no
    // separator, or Text being the separator alone, gives empty text and
    // leaves Text unchanged.
    static std::string RemoveFirstWord(char Separator, std::string &Text);
    // The text after the first Separator, or Text when it holds none.
    static std::string StripFirstWord(char Separator, const std::string &Text);

protected:
    std::string FUnselectedMark;
    std::string FOldUnselectedMark;
    int FRowCount = DefaultRowCount;
    int FColCount = DefaultColCount;
    std::vector<std::string> FRowStrings;
    TFillGrid FFillGrid;
    std::string FTransferText;
    std::unique_ptr<TInputList> FInputList;
    bool FFixedControlOK = false;
    int FOpenTraverse = 0;

private:
    // Writes the fields of one line into row, columns 1 on; stored rows get
    // the old marker replaced and trailing empty fields written.
    void WriteLineFields(std::string line, int row, bool storedRow);

    std::vector<std::string> FCells; // [col * FRowCount + row]
};

} // namespace tess
