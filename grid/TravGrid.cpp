#include "TravGrid.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace tess {

namespace {

using sheet::CellRange;
using sheet::Color;
using sheet::Navy;
using sheet::Maroon;
using sheet::Blue;
using sheet::Purple;
using sheet::Green;
using sheet::HorizontalAlignment;
using sheet::VerticalAlignment;


constexpr int CaptionRowHeight = 35;
constexpr int DataRowHeight = 25;
constexpr std::array<int, 7> ColumnWidths = {80, 140, 120, 120, 120, 140, 140};

constexpr std::array<const char *, 7> MenuCaptions = {
    "&Grid editable", "-", "Cut", "&Copy", "&Paste", "-", "Com&pute Azimuht/Dist from fixed Control..."};

} // namespace

TTravGrid::TTravGrid(QWidget *parent, double scaleRatio)
    : TsTravWorkSheetGrid(parent, scaleRatio), FScaleRatio(this->scaleRatio()) {
    FFixedControlOK = false;
    FColCount = DefaultColCount;
    FRowCount = DefaultRowCount;
    FFillGrid.assign(static_cast<std::size_t>(FColCount),
                     std::vector<std::string>(static_cast<std::size_t>(FRowCount)));

    // Opened by MouseDown itself, never as the automatic context menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
    FPopupMenu = new QMenu(this);
    for (std::size_t i = 0; i < FMenuItems.size(); ++i) {
        FMenuSpec[i] = QString::fromUtf8(MenuCaptions[i]);
        auto *item = new QAction(FMenuSpec[i], FPopupMenu);
        if (FMenuSpec[i] == QLatin1String("-"))
            item->setSeparator(true);
        connect(item, &QAction::triggered, this, [this, item] { PopupHandler(item); });
        FMenuItems[i] = item;
        FPopupMenu->addAction(item);
    }
    FMenuItems[0]->setCheckable(true);
    FMenuItems[0]->setChecked(true);

    sheet::Worksheet &sheet = worksheet();
    sheet.setDefaultFont(ControlFontName, 10);
    setFont(QFont(QString::fromLatin1(ControlFontName), 10));

    {
        const UpdateBlock update(*this);
        setGridSize(FRowCount, FColCount);
        // One default height for the 1999 data rows: the view sizes them in one step.
        sheet.setDefaultRowHeight(DataRowHeight);
        sheet.setRowHeight(0, CaptionRowHeight);
        for (int col = 0; col < static_cast<int>(ColumnWidths.size()); ++col)
            sheet.setColumnWidth(col, ColumnWidths[col]);
    }

    setShowHeaders(false);
    MoveTo(colStation, 1);
}

TTravGrid::~TTravGrid() = default;

std::string TTravGrid::CellText(int col, int row) const {
    if (col < 0 || row < 0 || col >= FColCount || row >= FRowCount)
        return std::string();
    return worksheet().cellText(row, col);
}

void TTravGrid::SetCellText(int col, int row, const std::string &text) {
    if (col < 0 || row < 0 || col >= FColCount || row >= FRowCount)
        return;
    worksheet().setText(row, col, text);
}

bool TTravGrid::IsMarked(int col, int row) const {
    const sheet::Cell &cell = worksheet().cell(row, col);
    return cell.kind() == sheet::CellKind::Text && cell.text() == FUnselectedMark;
}

void TTravGrid::FillUnselectedCell() {
    sheet::Worksheet &sheet = worksheet();
    const int lastRow = FRowCount - 1;
    const int lastCol = FColCount - 1;
    const UpdateBlock update(*this);

    const sheet::Font captionFont{ControlFontName, 10, sheet::FontStyle{true, false, false, false},
                                  sheet::Black};
    for (int i = 0; i < static_cast<int>(Captions().size()); ++i) {
        WriteMergedCells(Captions()[i], sheet::CellRange::cell(0, i), HorizontalAlignment::Center, VerticalAlignment::Center,
                         CaptionColor, sheet::White, captionFont, THIN_BORDER, sheet::BorderSides::all());
        sheet.setWordWrap(0, i, true);
    }

    // Captions, station numbers and markers.
    TTravTable::FillUnselectedCell();

    sheet.setBorders(CellRange{0, 0, lastRow, lastCol - 1}, sheet::BorderSides::all(), THIN_BORDER);

    const auto column = [lastRow](int col) { return CellRange{1, col, lastRow, col}; };
    sheet.setFontColor(column(colNo), sheet::White);
    sheet.setFontColor(column(colStation), Navy);
    sheet.setFontColor(column(colHozAngle), Maroon);
    sheet.setFontColor(column(colAzimuth), Blue);
    sheet.setFontColor(column(colHozDist), Green);
    sheet.setFontColor(CellRange{1, colNorthing, lastRow, colEasting}, Purple);
    sheet.setBackground(column(colNo), CaptionColor);

    sheet.setVerticalAlignment(CellRange{0, 0, lastRow, lastCol}, VerticalAlignment::Center);
    sheet.setHorizontalAlignment(CellRange{1, colNo, lastRow, colStation}, HorizontalAlignment::Center);
    sheet.setHorizontalAlignment(CellRange{1, colHozAngle, lastRow, lastCol}, HorizontalAlignment::Right);

    sheet.setNumberFormat(CellRange{1, colHozAngle, lastRow, colAzimuth}, "#0.000000");
    sheet.setNumberFormat(column(colHozDist), "#0.0000");
    sheet.setNumberFormat(CellRange{1, colNorthing, lastRow, colEasting}, "#0.000");
}

void TTravGrid::ClearContents() {
    const UpdateBlock update(*this);
    TTravTable::ClearContents();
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
}

void TTravGrid::PopupHandler(QAction *Sender) {
    switch (FPopupMenu->actions().indexOf(Sender)) {
    case 0:
        ToggleGridEditable(Sender);
        break;
    case 2:
        CutTextToClipboard();
        break;
    case 3:
        CopyTextToClipboard();
        break;
    case 4:
        PasteTextFromClipboard();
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
    for (int c = 1; c <= FColCount - 1; ++c) {
        if (SelectCell(c, row)) {
            SetCol(c);
            return;
        }
    }
}

void TTravGrid::WalkEnd() {
    const int row = Row();
    for (int c = FColCount - 1; c >= 1; --c) {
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
    if (r > FRowCount - 1)
        return;
    while (r < FRowCount - 1 && !SelectCell(Col(), r))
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
    if (c > FColCount - 1)
        return;
    while (c < FColCount - 1 && !SelectCell(c, Row()))
        ++c;
    SetCol(c);
}

// ---- Clipboard

void TTravGrid::CopyTextToClipboard() {
    GetContainerStrings();
    QGuiApplication::clipboard()->setText(QString::fromStdString(FTransferText));
}

void TTravGrid::CutTextToClipboard() {
    CopyTextToClipboard();
    ClearContents();
    emit OnContentChange();
}

void TTravGrid::PasteTextFromClipboard() {
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr || !data->hasText())
        return;
    const QString text = data->text();
    if (text.isEmpty())
        return;
    {
        const UpdateBlock update(*this);
        PasteText(text.toStdString());
    }
    emit OnContentChange();
}

// ---- Hooks of the worksheet grid

bool TTravGrid::SelectCell(int Col, int Row) {
    return Row != 0 && Col != 0 && !IsMarked(Col, Row) && TsTravWorkSheetGrid::SelectCell(Col, Row);
}

void TTravGrid::DrawCell(QPainter *Canvas, int Col, int Row, const QRect &Rect,
                         const QStyleOptionViewItem &State) {
    FillCellBackground(Canvas, Col, Row, Rect, State);
    DrawCellGrid(Canvas, Col, Row, Rect);
    if (!IsMarked(Col, Row)) {
        DrawCellText(Canvas, Col, Row, Rect);
        DrawCellFocus(Canvas, Col, Row, Rect);
        return;
    }
    // The marker itself is never shown.
    Canvas->fillRect(Rect, grid::ToQColor(MarkedCellColor));
}

void TTravGrid::KeyDown(int &Key, Qt::KeyboardModifiers Shift) {
    switch (Key) {
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (FEditing) {
            Key = 0;
            break;
        }
        if (Key == Qt::Key_End)
            WalkEnd();
        else if (Key == Qt::Key_Home && Shift.testFlag(Qt::ControlModifier))
            WalkHomeOrigin();
        else if (Key == Qt::Key_Home)
            WalkHome();
        else if (Key == Qt::Key_Left)
            WalkPrevColumn();
        else if (Key == Qt::Key_Up)
            WalkPrevRow();
        else if (Key == Qt::Key_Right)
            WalkNextColumn();
        else
            WalkNextRow();
        break;
    default:
        break;
    }
    TsTravWorkSheetGrid::KeyDown(Key, Shift);
}

void TTravGrid::SetEditText(int Col, int Row, const std::string &Value) {
    FEditing = true;
    TsTravWorkSheetGrid::SetEditText(Col, Row, Value);
}

void TTravGrid::EditingDone() {
    TsTravWorkSheetGrid::EditingDone();
    if (FEditing)
        emit OnContentChange();
    FEditing = false;
}

void TTravGrid::EditingCancelled() {
    // Escape put the old value back: nothing changed.
    FEditing = false;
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
    if (Row() < FRowCount - 2)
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
