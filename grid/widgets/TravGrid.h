// The traverse input grid: the table on the "Input table" tab in which the
// user types a traverse. It is the worksheet grid control showing the input
// table model it holds (Table()): the cells live in the table alone, the
// grid's worksheet keeps their formats, and every edit goes to the table,
// which the reading of the traverse, the stored rows and the clipboard text
// take in place.
//
// Cells that take no input hold the marker text; they are painted as solid
// sky-blue blocks and can never become the current cell.
#pragma once

#include "grid/model/TravTable.h"
#include "grid/widgets/TravWorkSheetGrid.h"

#include <QString>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

class QAction;
class QMenu;

namespace tess {

class TTravGrid : public TsTravWorkSheetGrid {
    Q_OBJECT
public:
    // Border of every cell of columns 0 to 6: a thin silver line.
    static constexpr sheet::BorderLine THIN_BORDER{sheet::LineStyle::Thin, sheet::Silver};
    // Background of the caption row and of the station-number column.
    static constexpr sheet::Color CaptionColor{9, 109, 178};
    // The colour a marked cell is painted in.
    static constexpr sheet::Color MarkedCellColor{166, 202, 240};
    // The colour of a cell whose text cannot be read (see CellFault).
    static constexpr sheet::Color FaultCellColor{255, 160, 160};
    // Font of the captions and of the control; the name is kept in the
    // worksheet as it is, the screen shows a look-alike where it is missing.
    static constexpr const char *ControlFontName = "Tahoma";

    // The empty 2000 x 8 table with its column widths and row heights, the
    // library headers off, editing on and (1, 1) current. scaleRatio
    // multiplies the sizes (pixels at 96 dpi); by default the screen's.
    explicit TTravGrid(QWidget *parent = nullptr, double scaleRatio = ComputeRatio());
    ~TTravGrid() override;

    // The table the grid shows. It may be written directly (a paste, a
    // file's rows): the grid shows every cell written. Every cell keeps the
    // text typed into it (231.200 shows, saves and opens again as 231.200);
    // an angle typed in degrees, minutes and seconds takes the packed form
    // when the edit ends (TTravTable::PackAngleCell).
    TTravTable &Table() { return FTable; }
    const TTravTable &Table() const { return FTable; }

    // Lays out and formats the empty table and writes the captions, station
    // numbers and markers. Shown at once (call it between beginUpdate and
    // endUpdate when more follows).
    void FillUnselectedCell();
    // Empties the input cells and restores their markers (rows 1 to 1997;
    // column 0, the spare column and the last two rows stay). Raises no
    // OnContentChange.
    void ClearContents();
    // Empties every input cell and forgets the undo steps: the table of a
    // new document, or of one about to be read. Raises no OnContentChange.
    void ResetDocumentTable();

    // Cell editing on or off, with the check mark of Item (may be null).
    void ToggleGridEditable(QAction *Item);
    // The click handler of every context-menu item, by its position.
    void PopupHandler(QAction *Sender);

    // Keyboard walks over the marked cells; each move goes through
    // SelectCell and is dropped when refused.
    void WalkHomeOrigin();
    void WalkHome();
    void WalkEnd();
    void WalkPrevRow();
    void WalkNextRow();
    void WalkPrevColumn();
    void WalkNextColumn();

    // The whole table as text on the system clipboard (plain text).
    void CopyTextToClipboard();
    // Copies the whole table, empties it (ClearContents) and raises OnContentChange.
    void CutTextToClipboard();
    // Writes the clipboard's plain text into the table from row 1 and raises
    // OnContentChange; an empty clipboard or one without text does nothing.
    // Text that PasteFault refuses is not pasted at all (OnPasteRefused says
    // why).
    void PasteTextFromClipboard();
    // The context menu's "Paste whole table": as PasteTextFromClipboard,
    // once OnConfirm agreed to replace the table.
    void PasteWholeTable();

    // The commands of the Edit menu, on the selected cells (the current cell
    // when nothing is selected). Each ends cell editing first, is one undo
    // step and raises OnContentChange when it changed a cell.
    TCellBlock SelectedBlock() const;
    void CopySelectedCells();
    void CutSelectedCells();
    // Pastes the clipboard's text at the top-left selected cell; text that
    // PasteCellsFault refuses is not pasted at all (OnPasteRefused says why).
    void PasteIntoSelectedCells();
    void ClearSelectedCells();
    void UndoEdit();
    void RedoEdit();
    // Inserts or deletes the station of the current cell (its station row
    // and the link row after it); false when the table refused. Deleting
    // station 1 drops the angle of the station that moves up into row 1
    // (the first station has none): OnConfirm is asked first.
    bool InsertStationAtCurrent();
    bool DeleteStationAtCurrent();

    // Asked before the context menu's Cut or Paste replaces the whole table
    // and before a delete drops a value; true to go on. Without it the
    // command goes on at once.
    std::function<bool(const std::string &question)> OnConfirm;
    // Told why text was not pasted (a NUL byte, more text than a table
    // holds, a value that would land on no input cell); the table, or the
    // cell editor, is left as it was.
    std::function<void(const std::string &reason)> OnPasteRefused;
    // Told that an edit was refused because "Grid editable" is unchecked.
    std::function<void()> OnReadOnly;
    // Told when an edit ends on a cell whose text cannot be read: its place
    // and why ("Station No 3, \"Horizontal Angle\": \"125.7000\" has 70
    // minutes: ..."), for the status bar; told "" when the edit put right a
    // cell that could not be read.
    std::function<void(const std::string &message)> OnCellFault;

    // Why the text of (col, row) cannot be read (CellTextFault), or empty.
    // Every cell written is checked, save the one being typed into, which is
    // checked when its edit ends: such a cell is painted red and shows the
    // reason as its tooltip. A computation refuses it as before.
    std::string CellFault(int col, int row) const;

    // Never the caption row, the station-number column or a marked cell.
    bool SelectCell(int Col, int Row) override;

    QMenu *PopupMenu() const { return FPopupMenu; }
    // Number of context-menu items, separators included.
    static constexpr int MenuItemCount = 10;
    // The context-menu item at index 0 to 9; separators included.
    QAction *MenuItem(int index) const;
    // True while the in-cell editor holds typed text.
    bool Editing() const { return FEditing; }
    double ScaleRatio() const { return FScaleRatio; }

signals:
    // The user changed the table: an edit written by the editor, a cut or a
    // paste. Never raised by the program's own filling and clearing.
    void OnContentChange();

protected:
    void DrawCell(QPainter *Canvas, int Col, int Row, const QRect &Rect,
                  const QStyleOptionViewItem &State) override;
    // Arrows, Home and End move straight to the nearest input cell in their
    // direction, never past one (Shift extends the selection); PageUp and
    // PageDown to the input cell of the same column nearest a page away;
    // Enter and Tab (back with Shift) to the next input cell in reading
    // order; Delete and Backspace clear the selected input cells; the Menu
    // key and Shift+F10 open the context menu at the current cell. Nothing
    // moves while a value is being typed.
    void KeyDown(int &Key, Qt::KeyboardModifiers Shift) override;
    void SetEditText(int Col, int Row, const std::string &Value) override;
    void EditingDone() override;
    void EditingCancelled() override;
    void EditorTextRefused(const std::string &reason) override;
    // Tab and Shift+Tab stay in the table, as in a spreadsheet; typing and
    // F2 in a read-only table are refused aloud (OnReadOnly).
    bool event(QEvent *event) override;
    // The tooltip of a cell that cannot be read says why.
    bool viewportEvent(QEvent *event) override;
    void MouseDown(QMouseEvent *Event) override;
    // A double click on an input cell of a read-only table is refused aloud.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool DoMouseWheelDown(Qt::KeyboardModifiers Shift, const QPoint &MousePos) override;
    bool DoMouseWheelUp(Qt::KeyboardModifiers Shift, const QPoint &MousePos) override;

private:
    class TCaptionHeader;
    friend class TCaptionHeader;
    class TTableValues;

    bool IsMarked(int col, int row) const;
    // Notes or forgets the fault of a cell just written.
    void CheckCell(int col, int row);
    // The caption row stays in sight: while the table is scrolled down, the
    // column header shows it, painted as the row itself.
    void UpdateCaptionHeader();
    // The nearest cell from (col, row) in the direction (dCol, dRow) that may
    // become current; (col, row) itself when there is none.
    std::pair<int, int> NearestInputCell(int col, int row, int dCol, int dRow);
    // Runs an editing command of the table between update calls and raises
    // OnContentChange when it changed the table.
    void RunEdit(const std::function<bool()> &edit);
    // False, after telling OnReadOnly, while cell editing is off.
    bool Editable();
    bool Confirmed(const std::string &question) const { return !OnConfirm || OnConfirm(question); }
    // False, after telling OnPasteRefused why, for a fault of a paste.
    bool Refused(const std::string &fault);
    // The next input cell of columns 1 to 6 in reading order (step 1) or
    // back (step -1), rows running on; (col, row) itself when there is none.
    std::pair<int, int> NextInReadingOrder(int col, int row, int step);
    // The input cell of col nearest to row target, looking from target away
    // from row first; (col, row) itself when there is none beyond row.
    std::pair<int, int> PageTarget(int col, int row, int target);
    void OpenPopupAtCurrent();

    TTravTable FTable;
    // The table's cells as the worksheet grid shows and edits them.
    std::unique_ptr<TTableValues> FValues;
    QMenu *FPopupMenu = nullptr;
    std::array<QString, MenuItemCount> FMenuSpec;
    std::array<QAction *, MenuItemCount> FMenuItems{};
    TCaptionHeader *FCaptionHeader = nullptr;
    double FScaleRatio = 1.0;
    bool FEditing = false;
    // The cell being typed into and what it held before, for undo.
    int FEditCol = -1;
    int FEditRow = -1;
    TCellValue FEditBefore;
    // The cells that cannot be read, by (row, col), with the reason.
    std::map<std::pair<int, int>, std::string> FCellFaults;
};

} // namespace tess
