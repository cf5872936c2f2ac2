#include "grid/widgets/TravGrid.h"

#include "core/AngleText.h"
#include "sheet/NumberFormat.h"
#include "widgets/FontSubstitutes.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QToolTip>

#include <algorithm>
#include <charconv>
#include <optional>

namespace tess {

using enum TTableLayout::TColumn;

namespace {

using sheet::Blue;
using sheet::CellRange;
using sheet::Color;
using sheet::Green;
using sheet::HorizontalAlignment;
using sheet::Maroon;
using sheet::Navy;
using sheet::Purple;
using sheet::VerticalAlignment;

constexpr int CaptionRowHeight = 35;
constexpr int DataRowHeight = 25;
constexpr std::array<int, 7> ColumnWidths = {80, 140, 120, 120, 120, 140, 140};
constexpr int HeightColumnWidth = 160;

constexpr std::array<const char *, TTravGrid::MenuItemCount> MenuCaptions = {
    QT_TRANSLATE_NOOP("tess::TTravGrid", "&Grid editable"),
    "-",
    QT_TRANSLATE_NOOP("tess::TTravGrid", "Cut"),
    QT_TRANSLATE_NOOP("tess::TTravGrid", "&Copy"),
    QT_TRANSLATE_NOOP("tess::TTravGrid", "&Paste whole table"),
    "-",
    QT_TRANSLATE_NOOP("tess::TTravGrid", "Com&pute Azimuht/Dist from fixed Control..."),
    "-",
    QT_TRANSLATE_NOOP("tess::TTravGrid", "&Insert station"),
    QT_TRANSLATE_NOOP("tess::TTravGrid", "&Delete station")};

// A menu caption in the language in force; a separator's "-" stays.
QString MenuText(const char *caption) {
    return std::string_view(caption) == "-" ? QString::fromLatin1(caption)
                                            : QCoreApplication::translate("tess::TTravGrid", caption);
}

} // namespace

// The column header of the input grid: the caption row itself, shown while
// the table is scrolled so the captions stay above their columns.
class TTravGrid::TCaptionHeader : public QHeaderView {
public:
    explicit TCaptionHeader(TTravGrid *grid) : QHeaderView(Qt::Horizontal, grid), FGrid(grid) {
        setSectionsClickable(false);
    }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override {
        if (!rect.isValid())
            return;
        painter->save();
        QStyleOptionViewItem option;
        option.initFrom(this);
        option.rect = rect;
        option.state &= ~QStyle::State_Selected;
        FGrid->DrawCell(painter, logicalIndex, 0, rect, option);
        painter->restore();
    }

private:
    TTravGrid *FGrid;
};

// The table's cells as worksheet values. Whatever is typed is kept as its
// text: "231.200" stays 231.200 on screen, in the document and when it is
// opened again, as a station name "007" stays 007. The reading takes the
// number from the text.
class TTravGrid::TTableValues final : public grid::CellValues {
public:
    explicit TTableValues(TTravTable &table) : FTable(table) {}
    sheet::CellKind kind(int row, int col) const override {
        if (FTable.IsNumberCell(col, row))
            return sheet::CellKind::Number;
        return FTable.Cell(col, row).empty() ? sheet::CellKind::Empty : sheet::CellKind::Text;
    }
    std::string cellText(int row, int col) const override { return FTable.CellText(col, row); }
    double number(int row, int col) const override {
        if (!FTable.IsNumberCell(col, row))
            return 0.0;
        const std::string_view text = FTable.Cell(col, row);
        double value = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    }
    void setText(int row, int col, const std::string &text) override { FTable.SetCellText(col, row, text); }
    void setNumber(int row, int col, double value) override {
        FTable.PutCellValue(col, row, TCellValue{sheet::shortestText(value), true});
    }
    void setCellFromTyped(int row, int col, const std::string &text) override { setText(row, col, text); }

private:
    TTravTable &FTable;
};

TTravGrid::TTravGrid(QWidget *parent, double scaleRatio)
    : TsTravWorkSheetGrid(parent, scaleRatio), FTable(TTableLayout::DefaultRowCount),
      FValues(std::make_unique<TTableValues>(FTable)), FScaleRatio(this->scaleRatio()) {
    showValuesOf(*FValues);
    FTable.SetCellListener([this](int col, int row) {
        valuesChanged(sheet::CellRange::cell(row, col));
        CheckCell(col, row);
    });

    // Opened by MouseDown itself, never as the automatic context menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
    FPopupMenu = new QMenu(this);
    for (std::size_t i = 0; i < FMenuItems.size(); ++i) {
        FMenuSpec[i] = MenuText(MenuCaptions[i]);
        const bool separator = FMenuSpec[i] == QLatin1String("-");
        // A separator keeps no caption: some styles would print it.
        auto *item = new QAction(separator ? QString() : FMenuSpec[i], FPopupMenu);
        item->setSeparator(separator);
        connect(item, &QAction::triggered, this, [this, item] { PopupHandler(item); });
        FMenuItems[i] = item;
        FPopupMenu->addAction(item);
    }
    FMenuItems[0]->setCheckable(true);
    FMenuItems[0]->setChecked(true);

    sheet::Worksheet &sheet = worksheet();
    sheet.setDefaultFont(ControlFontName, 10);
    setFont(WithShownFamilies(QFont(QString::fromLatin1(ControlFontName), 10)));

    // The grid draws its own captions and row numbers. Hidden before the
    // grid gets its 2000 rows: a visible row header would measure the
    // number text of its rows to size itself.
    setShowHeaders(false);
    {
        const UpdateBlock update(*this);
        setGridSize(FTable.RowCount(), FTable.ColCount());
        // One default height for the 1999 data rows: the view sizes them in one step.
        sheet.setDefaultRowHeight(DataRowHeight);
        sheet.setRowHeight(0, CaptionRowHeight);
        for (int col = 0; col < static_cast<int>(ColumnWidths.size()); ++col)
            sheet.setColumnWidth(col, ColumnWidths[col]);
        sheet.setColumnWidth(colHeight, HeightColumnWidth);
    }

    FCaptionHeader = new TCaptionHeader(this);
    replaceHorizontalHeader(FCaptionHeader);
    FCaptionHeader->setFixedHeight(scaled(CaptionRowHeight));
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { UpdateCaptionHeader(); });
    MoveTo(colStation, 1);
}

void TTravGrid::UpdateCaptionHeader() {
    // Shown exactly while row 0 is out of sight; the rows then start below
    // the header where they started below row 0, so nothing jumps. While the
    // grid is not on screen it waits for the grid's next show: a header shown
    // measures its captions, which the window's start would pay for nothing.
    if (!isVisible())
        return;
    const bool scrolled = verticalScrollBar()->value() > 0;
    if (FCaptionHeader->isHidden() == scrolled)
        FCaptionHeader->setVisible(scrolled);
}

TTravGrid::~TTravGrid() {
    FTable.SetCellListener({});
}

bool TTravGrid::IsMarked(int col, int row) const {
    return FTable.IsUnselectedCell(col, row);
}

std::string TTravGrid::CellFault(int col, int row) const {
    const auto found = FCellFaults.find({row, col});
    return found == FCellFaults.end() ? std::string() : found->second;
}

void TTravGrid::CheckCell(int col, int row) {
    // The cell being typed into is looked at when the edit ends: half a
    // value ("125 0" on the way to "125 06 52") is no fault.
    if (row < 1 || (FEditing && col == FEditCol && row == FEditRow))
        return; // row 0 holds the captions
    std::string fault = CellTextFault(col, FTable.Cell(col, row));
    if (!fault.empty())
        FCellFaults.insert_or_assign({row, col}, std::move(fault));
    else if (!FCellFaults.empty())
        FCellFaults.erase({row, col});
}

void TTravGrid::FillUnselectedCell() {
    sheet::Worksheet &sheet = worksheet();
    const int lastRow = FTable.RowCount() - 1;
    const int lastCol = FTable.ColCount() - 1;
    const UpdateBlock update(*this);
    // First the one format every cell has: it gives each of the 2000 rows
    // all its cells at once, where the texts below would grow them cell by
    // cell.
    sheet.setVerticalAlignment(CellRange{0, 0, lastRow, lastCol}, VerticalAlignment::Center);

    const sheet::Font captionFont{ControlFontName, 10, sheet::FontStyle{true, false, false, false},
                                  sheet::Black};
    const int captionCount = static_cast<int>(TTableLayout::Captions().size());
    for (int i = 0; i <= colHeight; ++i) {
        if (i >= captionCount && i != colHeight)
            continue; // the spare column has no caption
        // The caption's text is the table's own (below): the sheet keeps no values.
        WriteMergedCells(std::string(), sheet::CellRange::cell(0, i), HorizontalAlignment::Center,
                         VerticalAlignment::Center, CaptionColor, sheet::White, captionFont, THIN_BORDER,
                         sheet::BorderSides::all());
        sheet.setWordWrap(0, i, true);
    }

    // Captions, station numbers and markers.
    FTable.FillUnselectedCell();

    sheet.setBorders(CellRange{0, 0, lastRow, colEasting}, sheet::BorderSides::all(), THIN_BORDER);
    sheet.setBorders(CellRange{0, colHeight, lastRow, colHeight}, sheet::BorderSides::all(), THIN_BORDER);

    const auto column = [lastRow](int col) { return CellRange{1, col, lastRow, col}; };
    sheet.setFontColor(column(colNo), sheet::White);
    sheet.setFontColor(column(colStation), Navy);
    sheet.setFontColor(column(colHozAngle), Maroon);
    sheet.setFontColor(column(colAzimuth), Blue);
    sheet.setFontColor(column(colHozDist), Green);
    sheet.setFontColor(CellRange{1, colNorthing, lastRow, colEasting}, Purple);
    sheet.setFontColor(column(colHeight), sheet::Teal);
    sheet.setBackground(column(colNo), CaptionColor);

    sheet.setHorizontalAlignment(CellRange{1, colNo, lastRow, colStation}, HorizontalAlignment::Center);
    sheet.setHorizontalAlignment(CellRange{1, colHozAngle, lastRow, lastCol}, HorizontalAlignment::Right);

    sheet.setNumberFormat(CellRange{1, colHozAngle, lastRow, colAzimuth}, "#0.000000");
    sheet.setNumberFormat(column(colHozDist), "#0.0000");
    sheet.setNumberFormat(CellRange{1, colNorthing, lastRow, colEasting}, "#0.000");
    sheet.setNumberFormat(column(colHeight), "#0.000");
}

void TTravGrid::ClearContents() {
    const UpdateBlock update(*this);
    FTable.ClearContents();
}

void TTravGrid::ResetDocumentTable() {
    commitEditor();
    const UpdateBlock update(*this);
    FTable.ClearAllInput();
    FTable.ClearUndo();
}

QAction *TTravGrid::MenuItem(int index) const {
    return index >= 0 && index < static_cast<int>(FMenuItems.size())
               ? FMenuItems[static_cast<std::size_t>(index)]
               : nullptr;
}

void TTravGrid::ToggleGridEditable(QAction *Item) {
    // The grid's own state decides, so a call from the program and a click
    // (which has already flipped the check mark) end up alike.
    const bool editable = !isEditingEnabled();
    setEditingEnabled(editable);
    if (Item != nullptr)
        Item->setChecked(editable);
    // A read-only table offers no command that changes it.
    for (int index : {2, 4, 8, 9})
        FMenuItems[static_cast<std::size_t>(index)]->setEnabled(editable);
}

void TTravGrid::PopupHandler(QAction *Sender) {
    switch (FPopupMenu->actions().indexOf(Sender)) {
    case 0:
        ToggleGridEditable(Sender);
        break;
    case 2:
        // The whole table goes: the user says so first.
        if (Editable() && Confirmed(tr("Cut the whole input table to the clipboard? The table will be empty.").toStdString()))
            CutTextToClipboard();
        break;
    case 3:
        CopyTextToClipboard();
        break;
    case 4:
        PasteWholeTable();
        break;
    case 8:
        InsertStationAtCurrent();
        break;
    case 9:
        DeleteStationAtCurrent();
        break;
    default:
        // The azimuth and distance between fixed stations are derived when
        // the table is read; the last item has no action of its own.
        break;
    }
}

// ---- Walks

void TTravGrid::WalkHomeOrigin() {
    // One move: from a link row, column 1 alone would be refused (marked)
    // and the walk would stay where it is.
    MoveTo(colStation, 1);
}

void TTravGrid::WalkHome() {
    const int row = Row();
    for (int c = 1; c <= FTable.ColCount() - 1; ++c) {
        if (SelectCell(c, row)) {
            SetCol(c);
            return;
        }
    }
}

void TTravGrid::WalkEnd() {
    const int row = Row();
    for (int c = FTable.ColCount() - 1; c >= 1; --c) {
        if (SelectCell(c, row)) {
            SetCol(c);
            return;
        }
    }
}

void TTravGrid::WalkPrevRow() {
    int r = Row() - 1;
    if (r < 1)
        return;
    while (r > 1 && !SelectCell(Col(), r))
        --r;
    SetRow(r);
}

void TTravGrid::WalkNextRow() {
    int r = Row() + 1;
    if (r > FTable.RowCount() - 1)
        return;
    while (r < FTable.RowCount() - 1 && !SelectCell(Col(), r))
        ++r;
    SetRow(r);
}

void TTravGrid::WalkPrevColumn() {
    int c = Col() - 1;
    if (c < 1)
        return;
    while (c > 1 && !SelectCell(c, Row()))
        --c;
    SetCol(c);
}

void TTravGrid::WalkNextColumn() {
    int c = Col() + 1;
    if (c > FTable.ColCount() - 1)
        return;
    while (c < FTable.ColCount() - 1 && !SelectCell(c, Row()))
        ++c;
    SetCol(c);
}

// ---- Clipboard

namespace {

// The clipboard's plain text; empty when it holds none.
std::string ClipboardText() {
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr || !data->hasText())
        return {};
    return data->text().toStdString();
}

// F2, or a key that types a character, as an open editor would take it.
bool StartsAnEdit(const QKeyEvent &key) {
    if (key.key() == Qt::Key_F2)
        return key.modifiers() == Qt::NoModifier;
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

} // namespace

bool TTravGrid::Editable() {
    if (isEditingEnabled())
        return true;
    if (OnReadOnly)
        OnReadOnly();
    return false;
}

void TTravGrid::RunEdit(const std::function<bool()> &edit) {
    if (!Editable())
        return;
    commitEditor();
    bool changed = false;
    {
        const UpdateBlock update(*this);
        changed = edit();
    }
    if (changed)
        emit OnContentChange();
}

void TTravGrid::CopyTextToClipboard() {
    commitEditor();
    QGuiApplication::clipboard()->setText(QString::fromStdString(FTable.CopyText()));
}

void TTravGrid::CutTextToClipboard() {
    RunEdit([this] {
        QGuiApplication::clipboard()->setText(QString::fromStdString(FTable.CutText()));
        return true;
    });
}

bool TTravGrid::Refused(const std::string &fault) {
    if (fault.empty())
        return false;
    if (OnPasteRefused)
        OnPasteRefused(fault);
    return true;
}

void TTravGrid::PasteTextFromClipboard() {
    if (!Editable())
        return;
    const std::string text = ClipboardText();
    if (text.empty() || Refused(FTable.PasteFault(text)))
        return;
    RunEdit([this, &text] {
        FTable.PasteText(text);
        return true;
    });
}

void TTravGrid::PasteWholeTable() {
    if (!Editable())
        return;
    commitEditor();
    const std::string text = ClipboardText();
    if (text.empty() || Refused(FTable.PasteFault(text)))
        return;
    if (!Confirmed(tr("Replace the input table from station 1 on with the text on the clipboard?").toStdString()))
        return;
    RunEdit([this, &text] {
        FTable.PasteText(text);
        return true;
    });
}

TCellBlock TTravGrid::SelectedBlock() const {
    const QItemSelection selection = selectionModel() ? selectionModel()->selection() : QItemSelection();
    if (selection.isEmpty())
        return TCellBlock::Cell(Col(), Row());
    int firstCol = FTable.ColCount(), firstRow = FTable.RowCount(), lastCol = -1, lastRow = -1;
    for (const QItemSelectionRange &range : selection) {
        firstCol = std::min(firstCol, range.left());
        firstRow = std::min(firstRow, range.top());
        lastCol = std::max(lastCol, range.right());
        lastRow = std::max(lastRow, range.bottom());
    }
    return TCellBlock{firstCol, firstRow, lastCol, lastRow};
}

void TTravGrid::CopySelectedCells() {
    commitEditor();
    QGuiApplication::clipboard()->setText(QString::fromStdString(FTable.CopyCells(SelectedBlock())));
}

void TTravGrid::CutSelectedCells() {
    if (!Editable())
        return;
    RunEdit([this] {
        QGuiApplication::clipboard()->setText(QString::fromStdString(FTable.CutCells(SelectedBlock())));
        return true;
    });
}

void TTravGrid::PasteIntoSelectedCells() {
    if (!Editable())
        return;
    commitEditor();
    const std::string text = ClipboardText();
    const TCellBlock target = SelectedBlock().Normalized();
    if (text.empty() || Refused(FTable.PasteCellsFault(target.FirstCol, target.FirstRow, text)))
        return;
    RunEdit([this, &text, target] {
        const TCellBlock written = FTable.PasteCells(target.FirstCol, target.FirstRow, text);
        // The pasted block becomes the selection, as in a spreadsheet.
        MoveTo(written.FirstCol, written.FirstRow);
        MoveTo(written.LastCol, written.LastRow, true);
        return true;
    });
}

void TTravGrid::ClearSelectedCells() {
    RunEdit([this] { return FTable.ClearCells(SelectedBlock()); });
}

void TTravGrid::UndoEdit() {
    RunEdit([this] { return FTable.Undo(); });
}

void TTravGrid::RedoEdit() {
    RunEdit([this] { return FTable.Redo(); });
}

bool TTravGrid::InsertStationAtCurrent() {
    bool done = false;
    RunEdit([this, &done] { return done = FTable.InsertStation(Row()); });
    return done;
}

bool TTravGrid::DeleteStationAtCurrent() {
    if (!Editable())
        return false;
    commitEditor();
    bool done = false;
    const int col = Col();
    const int row = Row();
    // Station 2 moves up into row 1, whose angle cell is marked: the first
    // station of a traverse has no observed angle.
    const std::string angle = Trim(FTable.CellText(colHozAngle, 3));
    if (TTableLayout::StationRowOf(row) == 1 && !angle.empty() &&
        !Confirmed("Station 2 becomes the first station, which has no angle: its Horizontal Angle " +
                   QuoteForMessage(angle) + " will be dropped. Delete station 1?"))
        return false;
    RunEdit([this, &done] { return done = FTable.DeleteStation(Row()); });
    // The current cell stays where it was, now on the station that moved up.
    if (done && !MoveTo(col, row))
        MoveTo(colStation, TTableLayout::StationRowOf(row));
    return done;
}

// ---- Hooks of the worksheet grid

bool TTravGrid::SelectCell(int Col, int Row) {
    return Row != 0 && Col != 0 && !IsMarked(Col, Row) && TsTravWorkSheetGrid::SelectCell(Col, Row);
}

void TTravGrid::DrawCell(QPainter *Canvas, int Col, int Row, const QRect &Rect,
                         const QStyleOptionViewItem &State) {
    // Most tables hold no fault: the lookup is only made when one does.
    if (!FCellFaults.empty() && FCellFaults.contains({Row, Col})) {
        QColor color = grid::ToQColor(FaultCellColor);
        // Selected, it is shaded as every cell is (see FillCellBackground).
        if ((State.state & QStyle::State_Selected) && !(Col == this->Col() && Row == this->Row()))
            color = color.darker(118);
        Canvas->fillRect(Rect, color);
    } else {
        FillCellBackground(Canvas, Col, Row, Rect, State);
    }
    DrawCellGrid(Canvas, Col, Row, Rect);
    if (!IsMarked(Col, Row)) {
        DrawCellText(Canvas, Col, Row, Rect);
        DrawCellFocus(Canvas, Col, Row, Rect);
        return;
    }
    // The marker itself is never shown.
    Canvas->fillRect(Rect, grid::ToQColor(MarkedCellColor));
}

std::pair<int, int> TTravGrid::NearestInputCell(int col, int row, int dCol, int dRow) {
    for (int c = col + dCol, r = row + dRow;
         c >= 1 && r >= 1 && c < FTable.ColCount() && r < FTable.RowCount(); c += dCol, r += dRow) {
        if (SelectCell(c, r))
            return {c, r};
    }
    return {col, row};
}

std::pair<int, int> TTravGrid::NextInReadingOrder(int col, int row, int step) {
    // Columns 1 to 6 in reading order, so that a traverse without heights
    // is typed as it always was; the spare and the heights columns are left
    // out, and from them the walk goes on as from the end of their row.
    int c = std::min(col, static_cast<int>(colEasting) + 1);
    int r = row;
    for (;;) {
        c += step;
        if (c > colEasting) {
            c = colStation;
            ++r;
        } else if (c < colStation) {
            c = colEasting;
            --r;
        }
        if (r < 1 || r >= FTable.RowCount())
            return {col, row};
        if (SelectCell(c, r))
            return {c, r};
    }
}

std::pair<int, int> TTravGrid::PageTarget(int col, int row, int target) {
    const int dir = target > row ? 1 : -1;
    target = std::clamp(target, 1, FTable.RowCount() - 1);
    // From the page row on, away from the current row first, so that a page
    // never turns into a smaller step back.
    for (int r = target; r * dir > row * dir && r >= 1 && r < FTable.RowCount(); r += dir) {
        if (SelectCell(col, r))
            return {col, r};
    }
    for (int r = target - dir; r * dir > row * dir; r -= dir) {
        if (SelectCell(col, r))
            return {col, r};
    }
    return {col, row};
}

void TTravGrid::OpenPopupAtCurrent() {
    const QRect cell = cellRect(Col(), Row());
    const QPoint at =
        cell.isValid() && viewport()->rect().intersects(cell) ? cell.bottomLeft() : QPoint(0, 0);
    FPopupMenu->popup(viewport()->mapToGlobal(at));
}

void TTravGrid::mouseDoubleClickEvent(QMouseEvent *event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!isEditingEnabled() && index.isValid() && event->button() == Qt::LeftButton &&
        SelectCell(index.column(), index.row())) {
        Editable();
        event->accept();
        return;
    }
    TsTravWorkSheetGrid::mouseDoubleClickEvent(event);
}

bool TTravGrid::viewportEvent(QEvent *Event) {
    if (Event->type() == QEvent::ToolTip && !FCellFaults.empty()) {
        const auto *help = static_cast<QHelpEvent *>(Event);
        const QModelIndex index = indexAt(help->pos());
        const auto found =
            index.isValid() ? FCellFaults.find({index.row(), index.column()}) : FCellFaults.end();
        if (found != FCellFaults.end()) {
            QToolTip::showText(help->globalPos(), QString::fromStdString(found->second), viewport(),
                               visualRect(index));
            return true;
        }
    }
    return TsTravWorkSheetGrid::viewportEvent(Event);
}

bool TTravGrid::event(QEvent *Event) {
    if (Event->type() == QEvent::LanguageChange) {
        for (std::size_t i = 0; i < FMenuItems.size(); ++i) {
            FMenuSpec[i] = MenuText(MenuCaptions[i]);
            if (!FMenuItems[i]->isSeparator())
                FMenuItems[i]->setText(FMenuSpec[i]);
        }
        FTable.WriteCaptions();
        viewport()->update();
        if (FCaptionHeader)
            FCaptionHeader->viewport()->update();
    }
    if (Event->type() == QEvent::Show) {
        const bool handled = TsTravWorkSheetGrid::event(Event);
        UpdateCaptionHeader();
        return handled;
    }
    if (Event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(Event);
        // Without edit triggers the view would drop these without a word.
        if (!isEditingEnabled() && cellEditor() == nullptr && StartsAnEdit(*key)) {
            Editable();
            return true;
        }
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(key);
            return true;
        }
    }
    return TsTravWorkSheetGrid::event(Event);
}

void TTravGrid::KeyDown(int &Key, Qt::KeyboardModifiers Shift) {
    const bool control = Shift.testFlag(Qt::ControlModifier);
    const bool extend = Shift.testFlag(Qt::ShiftModifier);
    const int col = Col();
    const int row = Row();
    std::pair<int, int> target{col, row};
    switch (Key) {
    case Qt::Key_Menu:
        OpenPopupAtCurrent();
        Key = 0;
        return;
    case Qt::Key_F10:
        if (Shift == Qt::ShiftModifier) {
            OpenPopupAtCurrent();
            Key = 0;
            return;
        }
        TsTravWorkSheetGrid::KeyDown(Key, Shift);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (control)
            return;
        target = NextInReadingOrder(col, row, extend || Key == Qt::Key_Backtab ? -1 : 1);
        if (!FEditing && col >= 0 && row >= 0)
            MoveTo(target.first, target.second);
        Key = 0;
        return;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp: {
        const int page = std::max(1, viewport()->height() / std::max(1, rowHeight(std::max(row, 1))) - 1);
        target = PageTarget(col, row, Key == Qt::Key_PageDown ? row + page : row - page);
        break;
    }
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        // Outside the editor these clear the selected cells, as in a spreadsheet.
        if (!FEditing && cellEditor() == nullptr && Shift == Qt::NoModifier) {
            ClearSelectedCells();
            Key = 0;
        }
        TsTravWorkSheetGrid::KeyDown(Key, Shift);
        return;
    case Qt::Key_Left:
        target = NearestInputCell(col, row, -1, 0);
        break;
    case Qt::Key_Right:
        target = NearestInputCell(col, row, 1, 0);
        break;
    case Qt::Key_Up:
        target = NearestInputCell(col, row, 0, -1);
        break;
    case Qt::Key_Down:
        target = NearestInputCell(col, row, 0, 1);
        break;
    case Qt::Key_Home:
        target = control ? std::pair{static_cast<int>(colStation), 1} : NearestInputCell(0, row, 1, 0);
        break;
    case Qt::Key_End:
        target = NearestInputCell(FTable.ColCount(), control ? FTable.RowCount() - 1 : row, -1, 0);
        break;
    default:
        TsTravWorkSheetGrid::KeyDown(Key, Shift);
        return;
    }
    // One move straight to the nearest input cell, never past one; none
    // while a value is being typed.
    if (!FEditing && col >= 0 && row >= 0)
        MoveTo(target.first, target.second, extend);
    Key = 0;
}

void TTravGrid::SetEditText(int Col, int Row, const std::string &Value) {
    if (!FEditing) {
        FEditCol = Col;
        FEditRow = Row;
        FEditBefore = FTable.GetCellValue(Col, Row);
    }
    FEditing = true;
    FTable.SetCellText(Col, Row, Value);
}

void TTravGrid::EditingDone() {
    TsTravWorkSheetGrid::EditingDone();
    const bool typed = FEditing;
    FEditing = false;
    if (!typed)
        return;
    const bool wasFaulty = FCellFaults.contains({FEditRow, FEditCol});
    // Degrees, minutes and seconds take the one form the table keeps; the
    // cell is then checked as every cell written is.
    if (!FTable.PackAngleCell(FEditCol, FEditRow))
        CheckCell(FEditCol, FEditRow);
    if (const std::string fault = CellFault(FEditCol, FEditRow); !fault.empty()) {
        if (OnCellFault)
            OnCellFault(TTableInputError::CellPlaceText(FEditRow, FEditCol) + ": " + fault);
    } else if (wasFaulty && OnCellFault) {
        OnCellFault(std::string());
    }
    TTableEdit edit;
    edit.Label = "Typing";
    edit.Changes.push_back({FEditCol, FEditRow, FEditBefore, FTable.GetCellValue(FEditCol, FEditRow)});
    if (!(edit.Changes.front().Before == edit.Changes.front().After))
        FTable.AddUndoStep(std::move(edit));
    emit OnContentChange();
}

void TTravGrid::EditingCancelled() {
    // Escape put the old value back: nothing changed.
    FEditing = false;
}

void TTravGrid::EditorTextRefused(const std::string &reason) {
    if (OnPasteRefused)
        OnPasteRefused(reason);
}

void TTravGrid::MouseDown(QMouseEvent *Event) {
    if (Event->button() == Qt::RightButton) {
        FPopupMenu->popup(Event->globalPosition().toPoint());
        IgnoreMouseUntilRelease();
        Event->accept();
        return;
    }
    TsTravWorkSheetGrid::MouseDown(Event);
}

bool TTravGrid::DoMouseWheelDown(Qt::KeyboardModifiers, const QPoint &) {
    if (Row() < FTable.RowCount() - 2)
        SetRow(Row() + 2);
    return true;
}

bool TTravGrid::DoMouseWheelUp(Qt::KeyboardModifiers, const QPoint &) {
    const int col = Col();
    const int row = Row();
    const int top = TopRow();
    const bool stationColumn =
        col == colStation || col == colHozAngle || col == colNorthing || col == colEasting;
    const bool linkColumn = col == colAzimuth || col == colHozDist;
    int target = row - 2;
    if (stationColumn && row == top)
        return true;
    if (linkColumn && row == top + 1)
        target = row - 1;
    if (target >= 1)
        SetRow(target);
    return true;
}

} // namespace tess
