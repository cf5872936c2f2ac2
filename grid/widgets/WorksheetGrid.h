// The worksheet grid control: a table view that shows and edits a worksheet
// it owns, painting each cell's format (font, colours, borders per side,
// alignment, word wrap, number format) and merged ranges, with column letters
// and row numbers that can be switched off. The input grid and the
// computation table build on it.
//
// Cells are addressed (Col, Row) from 0 in the operations named after the
// grid's hooks, and (row, col) by the worksheet, as everywhere in sheet/.
#pragma once

#include "grid/widgets/TextFit.h"
#include "grid/widgets/WorksheetModel.h"
#include "sheet/Worksheet.h"
#include "widgets/DisplayScale.h"

#include <QAbstractItemDelegate>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>

#include <array>
#include <cstdint>
#include <utility>
#include <optional>
#include <string>
#include <vector>

class QHeaderView;
class QPainter;

namespace tess::grid {

class CellDelegate;

// The text an in-cell editor may hand to a cell: each run of TABs and line
// breaks becomes one space (a cell of the stored table can hold neither).
QString CellTextFromEditor(const QString &text);

class WorksheetGrid : public QTableView {
    Q_OBJECT
public:
    // A grid of 0 rows and 0 columns over an empty sheet. scaleRatio > 0
    // multiplies the sheet's sizes (pixels at 96 dpi) on screen.
    explicit WorksheetGrid(QWidget *parent = nullptr, double scaleRatio = ComputeRatio());
    ~WorksheetGrid() override;

    sheet::Worksheet &worksheet() { return sheet_; }
    const sheet::Worksheet &worksheet() const { return sheet_; }
    WorksheetModel *sheetModel() const { return model_; }

    // Changes made to the sheet between these are shown once, at the
    // outermost endUpdate. Calls nest.
    void beginUpdate() { sheet_.beginUpdate(); }
    void endUpdate();

    // beginUpdate for the life of the object, endUpdate however it ends
    // (an exception included).
    class UpdateBlock {
    public:
        explicit UpdateBlock(WorksheetGrid &grid) : grid_(grid) { grid_.beginUpdate(); }
        ~UpdateBlock() { grid_.endUpdate(); }
        UpdateBlock(const UpdateBlock &) = delete;
        UpdateBlock &operator=(const UpdateBlock &) = delete;

    private:
        WorksheetGrid &grid_;
    };

    // The values the grid shows: the worksheet's own unless the grid shows
    // a store of its own (showValuesOf).
    const CellValues &cellValues() const { return sheetModel()->values(); }
    // A cell as the grid displays it: a number through its number format.
    std::string displayText(int row, int col) const { return sheetModel()->displayText(row, col); }

    // The grid's own row and column counts (the sheet may hold more or less).
    int gridRowCount() const { return model_->rowCount(); }
    int gridColumnCount() const { return model_->columnCount(); }
    void setGridSize(int rows, int columns);
    void setGridRowCount(int rows) { setGridSize(rows, gridColumnCount()); }

    double scaleRatio() const { return scaleRatio_; }
    // A size in pixels at 96 dpi as the grid shows it.
    int scaled(int px) const;

    // The column letters and row numbers around the sheet.
    void setShowHeaders(bool show);
    bool showsHeaders() const;

    // Cell editing on or off; an open editor is closed (keeping what was typed).
    void setEditingEnabled(bool enabled);
    bool isEditingEnabled() const { return model_->isEditable(); }

    // The current cell; -1 when there is none.
    int Col() const;
    int Row() const;
    // Makes (Col, Row) the current cell; false, and nothing moves, when the
    // cell is outside the grid or SelectCell refuses it. With extend the
    // selection grows from its anchor instead of starting over.
    bool MoveTo(int Col, int Row, bool extend = false);
    void SetCol(int Col) { MoveTo(Col, Row()); }
    void SetRow(int Row) { MoveTo(Col(), Row); }
    // The first row shown at the top of the view.
    int TopRow() const;

    // The rectangle of a cell on the viewport, a merged range as a whole.
    QRect cellRect(int Col, int Row) const;
    // The open in-cell editor, or none.
    QWidget *cellEditor() const { return openEditor_.data(); }
    // Closes an open editor keeping what was typed (as Enter does), so a
    // command that reads the sheet sees it; nothing when no editor is open.
    void commitEditor();

    // Whether (Col, Row) may become the current cell: inside the grid.
    virtual bool SelectCell(int Col, int Row);

    // How selectedCellsText writes a number cell: as the grid shows it, or
    // with the decimals shown but no thousands separators (1498402.615), for
    // CAD programs and point lists. Text cells (angles among them) are
    // written as shown either way.
    enum class CopiedNumbers { AsShown, Plain };
    // The selected cells (the current cell when nothing is selected) as the
    // grid shows them: TAB between cells, each row ended by a line feed.
    QString selectedCellsText(CopiedNumbers numbers = CopiedNumbers::AsShown) const;

    // Each column at least as wide as the widest text in it (names, angles
    // written as text), beyond the width the sheet gives; texts merged over
    // several columns or wrapped do not count. Off by default.
    void setColumnsWidenToText(bool widen);
    bool columnsWidenToText() const { return widenToText_; }
    // The rows the sheet repeats at the top of each printed page (its page
    // layout's repeated rows) stay at the top of the view once it is
    // scrolled past them, like a spreadsheet's frozen rows. Off by default.
    void setKeepRepeatedRowsInView(bool keep);
    // The band that shows them over the top of the cells, or none while
    // they are in their own place (or the feature is off).
    const QWidget *repeatedRowsBand() const;
    // Whether the text of (Col, Row) is wider than its cell, so that only
    // its start shows (its tooltip then shows the whole).
    bool TextIsCut(int Col, int Row);

protected:
    // Paints one cell (a merged range through its top-left cell): background,
    // grid lines and borders, text, and the frame of the current cell.
    virtual void DrawCell(QPainter *Canvas, int Col, int Row, const QRect &Rect,
                          const QStyleOptionViewItem &State);
    // The parts of DrawCell, for grids that paint some cells their own way.
    void FillCellBackground(QPainter *Canvas, int Col, int Row, const QRect &Rect,
                            const QStyleOptionViewItem &State);
    void DrawCellGrid(QPainter *Canvas, int Col, int Row, const QRect &Rect);
    void DrawCellText(QPainter *Canvas, int Col, int Row, const QRect &Rect);
    void DrawCellFocus(QPainter *Canvas, int Col, int Row, const QRect &Rect);

    // Every key press passes here first. The grid's own handling of Left,
    // Right, Up, Down, Home and End moves one cell in the key's direction
    // (Home/End: first/last column; with Control the first/last row) when
    // SelectCell allows, and stays otherwise; Shift extends the selection.
    // A key set to 0 is dropped; other keys go on to the view (typing opens
    // the editor).
    virtual void KeyDown(int &Key, Qt::KeyboardModifiers Shift);
    // The editor wrote Value into (Col, Row): the text goes into the cell as
    // typed (a number text becomes a number cell). Called at each change of
    // the editor's text.
    virtual void SetEditText(int Col, int Row, const std::string &Value);
    // The editor was closed.
    virtual void EditingDone();
    // The editor was closed with Escape: the cell has its old value back.
    // Called before EditingDone.
    virtual void EditingCancelled();
    // Text put into the editor (a paste or a drop) held what no cell can
    // keep (a NUL): the editor has its text from before, reason says why.
    virtual void EditorTextRefused(const std::string &reason);
    // Return, Enter and Tab (with or without Shift) in the editor: it is
    // closed keeping what was typed, then the key goes to KeyDown. False
    // for any other key.
    bool editorKey(QKeyEvent *event);
    // A mouse button went down over the viewport; the grid's handling moves
    // the current cell unless SelectCell refuses the cell under the pointer.
    virtual void MouseDown(QMouseEvent *Event);
    // One wheel notch (120 units) towards the user / away from the user; true
    // when handled, false to let the view scroll.
    virtual bool DoMouseWheelDown(Qt::KeyboardModifiers Shift, const QPoint &MousePos);
    virtual bool DoMouseWheelUp(Qt::KeyboardModifiers Shift, const QPoint &MousePos);

    // Shows values instead of the worksheet's own (they must stay valid for
    // as long as the grid paints or edits); the store tells valuesChanged of
    // every value it changes, the worksheet still gives every format.
    void showValuesOf(CellValues &values);
    // The values of range changed in the store showValuesOf gave; between
    // beginUpdate and endUpdate the changes are gathered and shown once.
    void valuesChanged(const sheet::CellRange &range);

    // Puts header in place of the column header (the grid takes it over),
    // configured and sized as the one it replaces.
    void replaceHorizontalHeader(QHeaderView *header);

    // Drops the rest of the current press (move and release) after MouseDown
    // has dealt with it.
    void IgnoreMouseUntilRelease() { pressIgnored_ = true; }

    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    // Also keeps the cell from under the band of repeated rows.
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void keyboardSearch(const QString &search) override;

protected slots:
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class CellDelegate;
    friend class RepeatedRowsBand;

    struct FontEntry {
        sheet::Font font;
        QFont qfont;
    };

    struct CellSnapshot {
        int col = 0;
        int row = 0;
        sheet::CellKind kind = sheet::CellKind::Empty;
        std::string text;
        double number = 0;
    };

    void sheetChanged(const sheet::SheetChange &change);
    void applySizes();
    void applySpans();
    // The widest text of each column plus the cell's padding, in pixels; 0
    // for a column without text.
    std::vector<int> textWidths();
    // A text with its digits 1 to 9 read as 0, and its width in a font.
    struct TextShape {
        std::array<char, 31> text;
        std::uint8_t size;
        int width;  // pixels
        bool exact; // measured; else AsciiWidths' bound, no less than the width
    };
    static constexpr std::size_t MaxTextShapes = 32;
    // What textWidths knows of a font, kept from one fill to the next.
    struct TextFontFacts {
        QFont font;
        std::size_t widthsIndex = 0;  // in asciiWidths_
        bool tabularDigits = false;   // every digit as wide as the others
        std::vector<std::pair<char32_t, int>> others; // advances outside ASCII, rounded up
        std::vector<TextShape> shapes;
    };
    TextFontFacts &textFontFacts(const QFont &font);
    // The repeated rows clamped to the grid, or none.
    std::optional<sheet::LineSpan> repeatedRows() const;
    // Shows, places and repaints the band of repeated rows as the view stands.
    void updateRepeatedRowsBand();
    void paintRepeatedRows(QPainter &painter);
    void paintCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index);
    const QFont &cellFont(int row, int col);
    // See AsciiWidths::surelyFits; the widths of each font are read once.
    bool textSurelyFits(const QFont &font, const QString &text, int width);
    // The position of font's widths in asciiWidths_, made on first use.
    std::size_t asciiWidthsIndex(const QFont &font);
    void editorOpened(QWidget *editor, int col, int row);
    void editorTextEdited(int col, int row, const QString &text);
    bool isNavigationKey(int key) const;
    void drawEdge(QPainter *painter, const sheet::BorderLine &line, const QRect &rect,
                  sheet::BorderSide side) const;

    sheet::Worksheet sheet_;
    WorksheetModel *model_ = nullptr;
    CellDelegate *delegate_ = nullptr;
    double scaleRatio_ = 1.0;
    std::vector<std::optional<FontEntry>> fonts_; // by format index
    // By font, not by format: formats are numbered anew each time a sheet is
    // filled.
    std::vector<AsciiWidths> asciiWidths_;
    int sizedRowsShown_ = 0;                      // rows whose size the header was given one by one
    QPersistentModelIndex anchor_;
    QPointer<QWidget> openEditor_;
    std::optional<CellSnapshot> editSnapshot_;
    bool editorTyped_ = false;
    bool pressIgnored_ = false;
    int wheelRemainder_ = 0;
    bool lastWheelHandled_ = false;
    // What valuesChanged gathered during an update.
    std::optional<sheet::CellRange> changedValues_;
    bool widenToText_ = false;
    // What textWidths last found; kept while the sheet is being updated,
    // whose end brings the change that measures again.
    std::vector<int> textWidths_;
    std::vector<TextFontFacts> textFontFacts_;
    QWidget *repeatedRowsBand_ = nullptr; // a child, made when the feature is turned on
};

} // namespace tess::grid
