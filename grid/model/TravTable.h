// The traverse input table without its widget: the 2000 x 8 cell texts of the
// input grid and the commands that fill, read, copy, paste and edit them.
// The reading itself (TraverseReading.h), the table's layout
// (TableLayout.h), the undo history (TableEdits.h) and the text helpers
// (TableText.h) are units of their own; the stored rows, clipboard and paste
// commands are in TravTableText.cpp.
//
// The table is the one store of its cells: the window's input grid shows
// and edits them here (it is told of every cell written, see
// SetCellListener), and a reading takes them in place, in the window as on
// the command line.
#pragma once

#include "core/TraverseModel.h"
#include "grid/model/TableEdits.h"
#include "grid/model/TableLayout.h"
#include "grid/model/TableText.h"
#include "grid/model/TraverseReading.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tess {

class TTravTable : public TTableLayout {
public:
    // A table of rowCount rows, an even number of at least 4 (the caption
    // row, station and link rows in pairs, the spare last row); a window's
    // table has the default 2000.
    explicit TTravTable(int rowCount = DefaultRowCount);
    TTravTable(const TTravTable &) = delete;
    TTravTable &operator=(const TTravTable &) = delete;

    // Text of a cell (UTF-8); a cell without value, or one outside the
    // table, reads as empty text.
    std::string CellText(int col, int row) const { return std::string(Cell(col, row)); }
    // The same in place, valid until the table is next written.
    std::string_view Cell(int col, int row) const {
        const std::size_t i = Index(col, row);
        if (i == NoCell)
            return {};
        const std::uint32_t slot = FSlots[i];
        if (slot == EmptySlot)
            return {};
        return slot == MarkSlot ? std::string_view(FUnselectedMark)
                                : std::string_view(FTexts[(slot & ~NumberBit) - FirstTextSlot]);
    }
    // The text of a cell as CellText gives it, into out's own storage.
    void CopyCellText(int col, int row, std::string &out) const { out.assign(Cell(col, row)); }
    // Writes the text of a cell as text; cells outside the table are ignored.
    void SetCellText(int col, int row, const std::string &text) { WriteCell(col, row, text, false); }

    // An angle or azimuth cell written in degrees, minutes and seconds
    // ("125 06 52", see ReadDmsText) is rewritten in the packed form
    // DDD.MMSSss, so that the table, its documents and its copies keep one
    // form; any other cell, and a text ReadDmsText refuses, stays as it is.
    // Pastes do the same for every field they write. True when the cell
    // changed.
    bool PackAngleCell(int col, int row);

    int RowCount() const { return FRowCount; }
    int ColCount() const { return FColCount; }

    // The value of a cell as undo keeps it, and its restoring. A number is
    // kept as its shortest exact text with IsNumber set: the window shows
    // such a cell through its column's number format (the program's own
    // writing and a paste give text cells).
    TCellValue GetCellValue(int col, int row) const {
        return TCellValue{CellText(col, row), IsNumberCell(col, row)};
    }
    void PutCellValue(int col, int row, const TCellValue &value) {
        WriteCell(col, row, value.Text, value.IsNumber);
    }
    bool IsNumberCell(int col, int row) const {
        const std::size_t i = Index(col, row);
        return i != NoCell && (FSlots[i] & NumberBit) != 0;
    }

    // Told of every cell written, (col, row), whether its value changed or
    // not: the grid that shows the table repaints it. One listener; empty
    // for none.
    void SetCellListener(std::function<void(int col, int row)> listener) {
        FCellListener = std::move(listener);
    }

    const std::string &UnselectedMark() const { return FUnselectedMark; }
    const std::string &OldUnselectedMark() const { return FOldUnselectedMark; }
    // Whether the cells of col from firstRow to lastRow (clipped to the
    // table) hold no text at all, marker or value.
    bool IsColumnEmpty(int col, int firstRow, int lastRow) const;
    bool IsUnselectedCell(int col, int row) const {
        const std::size_t i = Index(col, row);
        return i != NoCell && FSlots[i] == MarkSlot;
    }

    // Writes captions, station numbers and markers into the empty table.
    void FillUnselectedCell();
    // Writes the caption row in the language in force (core/Translation.h).
    void WriteCaptions();
    // Empties the input cells of rows 1 to 1997, heights included, and
    // restores their markers; column 0, the spare column 7 and rows 1998 and
    // 1999 stay as they are.
    void ClearContents();
    // Empties every input cell, the spare column and the last two rows
    // included, and restores the markers: the table of a new document.
    void ClearAllInput();
    // Replaces the input list by a new empty one (earlier references to it
    // become invalid); true.
    bool Clear();

    // Reads the table into the input list and returns it (see ReadTraverse);
    // the list stays owned by the table. A cell that cannot be read raises
    // TTableInputError, with the list left empty and the table as it was.
    TInputList &ReadInputData();
    // After ReadInputData, before a computation: see the free function.
    void CheckObservationsGiven() const;

    TInputList &InputList() { return *FInputList; }
    bool FixedControlOK() const { return FFixedControlOK; }
    // 1 when the last reading found an open traverse, else 0.
    int OpenTraverse() const { return FOpenTraverse; }
    // What the last reading left out without refusing the traverse.
    const std::vector<std::string> &Warnings() const { return FWarnings; }

    // Rows 1 to 1999 as the trimmed texts of columns 1 to 7 joined by TAB, as
    // a traverse file stores them, and the row's height as an eighth field
    // only where it has one: a table without heights gives the rows it
    // always gave. The list stays owned by the table.
    const std::vector<std::string> &GetRowStrings();
    // Writes stored rows into the table (after ClearContents when a file is
    // opened); marked cells are left alone. A row of seven fields, as every
    // row without a height is stored, empties the heights cell.
    void AssignLineStrings(const std::vector<std::string> &Lines);
    void SetRowStrings(const std::vector<std::string> &Lines);
    const std::vector<std::string> &RowStrings() const { return FRowStrings; }

    // Clipboard text: rows 1 to 1999 of columns 1 to 7 joined by TAB, marked
    // cells empty, the height as an eighth field where the row has one, each
    // row closed by a carriage return.
    void GetContainerStrings();
    // Writes FTransferText into the table from row 1: lines ended by CR, LF
    // or CR LF, blank lines skipped.
    void ScanClipboardText();
    const std::string &TransferText() const { return FTransferText; }
    void SetTransferText(const std::string &text) { FTransferText = text; }
    // The text a copy puts on the clipboard.
    std::string CopyText();
    // Copies the whole table, then empties it as ClearContents does; one
    // undo step.
    std::string CutText();
    // Pastes text into the table from row 1 (lines ended by CR, LF or CR LF);
    // empty text changes nothing; one undo step. Text that TableTextFault
    // refuses changes nothing either and gives false.
    bool PasteText(const std::string &text);
    // The same without an undo step: a table read from a file, which has
    // nothing to take back.
    bool LoadText(const std::string &text);

    // The rows a traverse may use: station rows are read from row 1 to row
    // RowCount - 3, so the last two rows never take part in one.
    int TraverseRowCount() const { return FRowCount - 3; }
    // Why text cannot be pasted, empty when it can. PasteFault: the whole
    // table from row 1, as PasteText reads it (blank lines skipped);
    // PasteCellsFault: at (Col, Row), as PasteCells reads it. Refused: text
    // that TableTextFault refuses, a line beyond the traverse's rows ("line
    // N does not fit"), and a field that holds a value but would land on a
    // marked cell or outside the table. Lines are counted from 1 in text.
    std::string PasteFault(const std::string &text) const;
    std::string PasteCellsFault(int Col, int Row, const std::string &Text) const;

    // ---- Editing commands of the selected cells, each one undoable step.

    // The cells of Block as text: fields joined by TAB, each row ended by a
    // line feed; marked cells give empty fields.
    std::string CopyCells(const TCellBlock &Block) const;
    // Empties the input cells of Block (marked cells stay); true when a cell
    // changed.
    bool ClearCells(const TCellBlock &Block);
    // Copies Block, then empties its input cells.
    std::string CutCells(const TCellBlock &Block);
    // Writes Text from (Col, Row) on: one line per row down, one TAB
    // separated field per column right; rows end with CR, LF or CR LF. A
    // field aimed at a marked cell or outside the table is dropped. Returns
    // the block written (empty text: nothing, and a block of one cell).
    TCellBlock PasteCells(int Col, int Row, const std::string &Text);
    // Inserts an empty station (its station row and the link row after it)
    // before the station of Row (a link row counts as its station's); the
    // rows below move down by two. False, changing nothing, when the last
    // station row or its link row holds input that would fall off the table.
    bool InsertStation(int Row);
    // Deletes the station of Row with the link row after it; the rows below
    // move up by two and the last two rows become empty. False for a row
    // outside the stations.
    bool DeleteStation(int Row);

    // ---- Undo of the editing commands (not of the program's own filling).
    bool CanUndo() const { return FHistory.CanUndo(); }
    bool CanRedo() const { return FHistory.CanRedo(); }
    // Label of the step Undo or Redo would take back or do again.
    std::string UndoLabel() const { return FHistory.UndoLabel(); }
    std::string RedoLabel() const { return FHistory.RedoLabel(); }
    bool Undo();
    bool Redo();
    // Forgets every step (a new or opened document).
    void ClearUndo() { FHistory.Clear(); }
    // Takes a step done outside these commands (the widget's typing); a step
    // without changes is dropped. Redo is cleared.
    void AddUndoStep(TTableEdit Edit) { FHistory.Add(std::move(Edit)); }
    // The most steps kept; older ones are forgotten.
    static constexpr std::size_t MaxUndoSteps = TUndoHistory::MaxSteps;

private:
    std::string FUnselectedMark;
    std::string FOldUnselectedMark;
    int FRowCount = DefaultRowCount;
    int FColCount = DefaultColCount;
    std::vector<std::string> FRowStrings;
    std::string FTransferText;
    std::unique_ptr<TInputList> FInputList;
    bool FFixedControlOK = false;
    int FOpenTraverse = 0;
    std::vector<std::string> FWarnings;
    // Cells of the stored rows last read whose text held a line break, with
    // the text they were given instead; the reading warns of each while the
    // cell still holds it.
    struct TBrokenCell {
        int Col, Row;
        std::string Text;
    };
    std::vector<TBrokenCell> FBrokenCells;
    // Writes a cell of a stored row, noting a line break it loses.
    void WriteStoredCell(int col, int row, std::string_view text);

    // Runs Change and keeps the cells of Area it changed as one undo step;
    // true when a cell changed.
    bool Recorded(const std::string &Label, const TCellBlock &Area, const std::function<void()> &Change);
    // The input area: columns 1 to 7 of rows 1 to the last.
    TCellBlock InputArea() const { return TCellBlock{colStation, 1, FColCount - 1, FRowCount - 1}; }

    // A cell's value as a snapshot keeps it: a marked cell by its flag alone.
    struct TKeptValue {
        TCellValue Value;
        bool Marked = false;
        bool operator==(const TKeptValue &) const = default;
    };
    std::vector<TKeptValue> Snapshot(const TCellBlock &Area) const;
    // Moves the input values of station rows from..to by shift rows (2 or
    // -2), re-laying every marker by the table's layout.
    void MoveRows(int FirstRow, int LastRow, int Shift);
    void ApplyEdit(const TTableEdit &Edit, bool Forward);

    TUndoHistory FHistory;

    // Why the fields of line (text line number lineNo) cannot go into row
    // from column col on; empty when they can.
    std::string LineFieldsFault(const std::string &line, std::size_t lineNo, int row, int col) const;
    std::string RowsDoNotFit(std::size_t lineNo) const;

    // Writes the fields of one line into row, columns 1 on; stored rows get
    // the old marker replaced and trailing empty fields written.
    void WriteLineFields(std::string_view line, int row, bool storedRow);

    // The cells, [col * FRowCount + row]: the slot of each cell's text, a
    // text of its own in FTexts from FirstTextSlot on, with NumberBit set
    // for a number a widget keeps (see GetCellValue). A third of the cells
    // hold the marker and most of the rest are empty: a slot each keeps the
    // 16,000 cells of a window's table in a fraction of what a string each
    // would take. A freed text keeps its storage for the next one.
    static constexpr std::uint32_t EmptySlot = 0;
    static constexpr std::uint32_t MarkSlot = 1;
    static constexpr std::uint32_t FirstTextSlot = 2;
    static constexpr std::uint32_t NumberBit = std::uint32_t{1} << 31;
    std::vector<std::uint32_t> FSlots;
    std::vector<std::string> FTexts;
    std::vector<std::uint32_t> FFreeTexts; // slots of FTexts no cell uses
    std::function<void(int col, int row)> FCellListener;
    // The table's own cells as a reading sees them, read in place.
    class TOwnCellTexts;
    // Where (col, row) is kept in FSlots; NoCell outside the table.
    static constexpr std::size_t NoCell = static_cast<std::size_t>(-1);
    std::size_t Index(int col, int row) const {
        if (col < 0 || row < 0 || col >= FColCount || row >= FRowCount)
            return NoCell;
        return static_cast<std::size_t>(col) * static_cast<std::size_t>(FRowCount) +
               static_cast<std::size_t>(row);
    }
    // Writes a cell (ignored outside the table) and tells the listener.
    void WriteCell(int col, int row, std::string_view text, bool number);
    // The same for a text known to hold no line break.
    void WriteOneLineCell(int col, int row, std::string_view text, bool number);
    std::string FFieldScratch; // a stored row on its way into FRowStrings
    std::string FPackedScratch; // a pasted angle's packed form on its way into its cell
};

} // namespace tess
