#include "grid/widgets/WorksheetGrid.h"

#include "sheet/NumberFormat.h"
#include "widgets/FontSubstitutes.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tess::grid {

namespace {

// Grid lines where a cell has no border of its own.
const QColor GridLineColor(208, 208, 208);

constexpr int WheelNotch = 120;

int LineWidth(sheet::LineStyle style) {
    switch (style) {
    case sheet::LineStyle::None:
        return 0;
    case sheet::LineStyle::Medium:
    case sheet::LineStyle::MediumDashed:
    case sheet::LineStyle::MediumDashDot:
    case sheet::LineStyle::MediumDashDotDot:
    case sheet::LineStyle::SlantDashDot:
        return 2;
    case sheet::LineStyle::Thick:
    case sheet::LineStyle::Double:
        return 3;
    default:
        return 1;
    }
}

Qt::PenStyle PenStyle(sheet::LineStyle style) {
    switch (style) {
    case sheet::LineStyle::Dashed:
    case sheet::LineStyle::MediumDashed:
        return Qt::DashLine;
    case sheet::LineStyle::Dotted:
    case sheet::LineStyle::Hair:
        return Qt::DotLine;
    case sheet::LineStyle::DashDot:
    case sheet::LineStyle::MediumDashDot:
    case sheet::LineStyle::SlantDashDot:
        return Qt::DashDotLine;
    case sheet::LineStyle::DashDotDot:
    case sheet::LineStyle::MediumDashDotDot:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

// The line of a shared edge: the cell's own side, else its neighbour's.
const sheet::BorderLine &EdgeLine(const sheet::BorderLine &own, const sheet::BorderLine &neighbour) {
    return own.style != sheet::LineStyle::None ? own : neighbour;
}

const char *const EditorTypedProperty = "tessTyped";
const char *const EditorLoadedProperty = "tessLoaded";
// The editor's last text that was fit for a cell.
const char *const EditorAcceptedProperty = "tessAccepted";

// A character that ends a cell or a row in the stored table text (TAB, line
// breaks): a cell can never hold one.
bool IsCellBreak(QChar ch) {
    const char16_t code = ch.unicode();
    return code == u'\t' || code == u'\n' || code == u'\r' || code == u'\v' || code == u'\f' ||
           code == 0x2028 || code == 0x2029;
}

// pattern without its thousands separators: a "," followed by a digit
// placeholder, outside quoted text, escapes and [tags]. A "," after the last
// placeholder (which divides by 1000) stays.
std::string PatternWithoutGrouping(const std::string &pattern) {
    std::string plain;
    plain.reserve(pattern.size());
    bool quoted = false;
    bool tag = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (quoted) {
            quoted = c != '"';
        } else if (tag) {
            tag = c != ']';
        } else if (c == '"') {
            quoted = true;
        } else if (c == '[') {
            tag = true;
        } else if ((c == '\\' || c == '_' || c == '*') && i + 1 < pattern.size()) {
            plain += c;
            plain += pattern[++i];
            continue;
        } else if (c == ',' && i + 1 < pattern.size() &&
                   (pattern[i + 1] == '0' || pattern[i + 1] == '#' || pattern[i + 1] == '?')) {
            continue;
        }
        plain += c;
    }
    return plain;
}

// Room around a cell's text: DrawCellText's text rectangle is the cell less
// 3 pixels on the left and 4 on the right.
constexpr int CellTextPadding = 7;

} // namespace

// The rows a sheet repeats on each printed page, drawn over the top of the
// cells once the view is scrolled past them. It takes the clicks on it (the
// cells under it are hidden) and passes the wheel on to the grid.
class RepeatedRowsBand : public QWidget {
public:
    explicit RepeatedRowsBand(WorksheetGrid *grid) : QWidget(grid), grid_(grid) {
        setObjectName(QStringLiteral("repeatedRowsBand"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        grid_->paintRepeatedRows(painter);
    }
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent *event) override { event->accept(); }
    void wheelEvent(QWheelEvent *event) override { event->ignore(); }

private:
    WorksheetGrid *grid_;
};

QString CellTextFromEditor(const QString &text) {
    QString clean;
    clean.reserve(text.size());
    bool inBreak = false;
    for (const QChar ch : text) {
        if (IsCellBreak(ch)) {
            if (!inBreak)
                clean += QLatin1Char(' ');
            inBreak = true;
            continue;
        }
        inBreak = false;
        clean += ch;
    }
    return clean;
}

// Paints through the grid and edits with a line editor that writes into the
// cell as the user types.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(WorksheetGrid *grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        grid_->paintCell(painter, option, index);
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override {
        auto *editor = new QLineEdit(parent);
        editor->setFrame(false);
        const int col = index.column();
        const int row = index.row();
        editor->setFont(grid_->cellFont(row, col));
        const sheet::CellFormat &format = grid_->worksheet().format(row, col);
        editor->setAlignment(
            (CellAlignment(format, grid_->cellValues().kind(row, col)) & Qt::AlignHorizontal_Mask) |
            Qt::AlignVCenter);
        WorksheetGrid *grid = grid_;
        QObject::connect(editor, &QLineEdit::textEdited, grid, [grid, editor, col, row](const QString &text) {
            editor->setProperty(EditorTypedProperty, true);
            // Typing cannot bring a TAB, line break or NUL, pasting and
            // dropping can: a cell must never hold one.
            const QString accepted = editor->property(EditorAcceptedProperty).toString();
            if (text.contains(QChar(0))) {
                editor->setText(accepted);
                // Said once the editor's paste is over: a message box takes
                // the focus, which closes the editor, and the editor would
                // then return into its paste after being deleted.
                QMetaObject::invokeMethod(
                    grid,
                    [grid] { grid->EditorTextRefused("a NUL character, which no table cell can keep"); },
                    Qt::QueuedConnection);
                return;
            }
            const QString clean = CellTextFromEditor(text);
            if (clean != text) {
                const int fromEnd = text.size() - editor->cursorPosition();
                editor->setText(clean);
                editor->setCursorPosition(std::max(0, static_cast<int>(clean.size()) - fromEnd));
            }
            editor->setProperty(EditorAcceptedProperty, clean);
            grid->editorTextEdited(col, row, clean);
        });
        grid_->editorOpened(editor, col, row);
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override {
        // Loaded once: while the user types, the cell follows the editor, and
        // the view's refresh of the changed cell must not reset the editor.
        if (editor->property(EditorLoadedProperty).toBool())
            return;
        editor->setProperty(EditorLoadedProperty, true);
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            line->setText(index.data(Qt::EditRole).toString());
            editor->setProperty(EditorAcceptedProperty, line->text());
        }
    }

    // Enter, Return and Tab end the editing as the grid's own keys do, so a
    // grid can move on from the cell after them.
    bool eventFilter(QObject *object, QEvent *event) override {
        if (event->type() == QEvent::KeyPress && object == grid_->cellEditor() &&
            grid_->editorKey(static_cast<QKeyEvent *>(event)))
            return true;
        return QStyledItemDelegate::eventFilter(object, event);
    }

    // The cell already holds what was typed (SetEditText).
    void setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const override {}

    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &) const override {
        editor->setGeometry(option.rect.adjusted(1, 1, -2, -2));
    }

private:
    WorksheetGrid *grid_;
};

WorksheetGrid::WorksheetGrid(QWidget *parent, double scaleRatio)
    : QTableView(parent), scaleRatio_(scaleRatio > 0 && std::isfinite(scaleRatio) ? scaleRatio : 1.0) {
    InstallFontSubstitutes();
    model_ = new WorksheetModel(sheet_, this);
    delegate_ = new CellDelegate(this);
    setItemDelegate(delegate_);
    setModel(model_);
    // The cells draw their own grid lines under their borders.
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        header->setMinimumSectionSize(1);
        header->setSectionResizeMode(QHeaderView::Interactive);
        header->setHighlightSections(false);
        header->setDefaultAlignment(Qt::AlignCenter);
    }
    sheet_.setChangeListener([this](const sheet::SheetChange &change) { sheetChanged(change); });
    applySizes();
}

WorksheetGrid::~WorksheetGrid() {
    sheet_.setChangeListener({});
}

int WorksheetGrid::scaled(int px) const {
    return ScalePixels(px, scaleRatio_);
}

void WorksheetGrid::setGridSize(int rows, int columns) {
    const int oldCol = Col();
    const int oldRow = Row();
    model_->setDimensions(rows, columns);
    sizedRowsShown_ = 0;
    applySizes();
    applySpans();
    if (oldCol >= 0 && oldRow >= 0)
        MoveTo(std::min(oldCol, gridColumnCount() - 1), std::min(oldRow, gridRowCount() - 1));
}

void WorksheetGrid::replaceHorizontalHeader(QHeaderView *header) {
    const bool hidden = horizontalHeader()->isHidden();
    header->setMinimumSectionSize(1);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignCenter);
    setHorizontalHeader(header);
    header->setHidden(hidden);
    // The new header starts with default sizes: every column is sized again.
    header->setDefaultSectionSize(std::max(scaled(sheet_.defaultColumnWidth()), 1));
    applySizes();
}

void WorksheetGrid::setShowHeaders(bool show) {
    horizontalHeader()->setVisible(show);
    verticalHeader()->setVisible(show);
}

bool WorksheetGrid::showsHeaders() const {
    return !horizontalHeader()->isHidden();
}

void WorksheetGrid::setEditingEnabled(bool enabled) {
    if (!enabled && openEditor_) {
        QWidget *editor = openEditor_.data();
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    model_->setEditable(enabled);
    setEditTriggers(enabled ? (QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed)
                            : QAbstractItemView::NoEditTriggers);
}

int WorksheetGrid::Col() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : -1;
}

int WorksheetGrid::Row() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

bool WorksheetGrid::MoveTo(int Col, int Row, bool extend) {
    if (Col < 0 || Row < 0 || Col >= gridColumnCount() || Row >= gridRowCount())
        return false;
    if (!SelectCell(Col, Row))
        return false;
    const QModelIndex target = model_->index(Row, Col);
    QItemSelectionModel *selection = selectionModel();
    if (extend && anchor_.isValid()) {
        selection->setCurrentIndex(target, QItemSelectionModel::NoUpdate);
        selection->select(QItemSelection(anchor_, target), QItemSelectionModel::ClearAndSelect);
    } else {
        selection->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
        anchor_ = target;
    }
    scrollTo(target);
    return true;
}

int WorksheetGrid::TopRow() const {
    const int row = rowAt(0);
    return row < 0 ? 0 : row;
}

QRect WorksheetGrid::cellRect(int Col, int Row) const {
    return visualRect(model_->index(Row, Col));
}

bool WorksheetGrid::SelectCell(int Col, int Row) {
    return Col >= 0 && Row >= 0 && Col < gridColumnCount() && Row < gridRowCount();
}

// ---- Painting

void WorksheetGrid::paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) {
    painter->save();
    DrawCell(painter, index.column(), index.row(), option.rect, option);
    painter->restore();
}

void WorksheetGrid::DrawCell(QPainter *Canvas, int Col, int Row, const QRect &Rect,
                             const QStyleOptionViewItem &State) {
    FillCellBackground(Canvas, Col, Row, Rect, State);
    DrawCellGrid(Canvas, Col, Row, Rect);
    DrawCellText(Canvas, Col, Row, Rect);
    DrawCellFocus(Canvas, Col, Row, Rect);
}

void WorksheetGrid::FillCellBackground(QPainter *Canvas, int Col, int Row, const QRect &Rect,
                                       const QStyleOptionViewItem &State) {
    const auto &background = sheet_.format(Row, Col).background;
    QColor color = background ? ToQColor(*background) : palette().color(QPalette::Base);
    const bool current = Col == this->Col() && Row == this->Row();
    if ((State.state & QStyle::State_Selected) && !current) {
        // A grey shade rather than the highlight colour: the sheet's own
        // colours stay recognisable and a selection cannot be taken for a
        // coloured (for example sky-blue) cell.
        color = color.darker(118);
    }
    Canvas->fillRect(Rect, color);
}

void WorksheetGrid::drawEdge(QPainter *painter, const sheet::BorderLine &line, const QRect &rect,
                             sheet::BorderSide side) const {
    const int width = LineWidth(line.style);
    QColor color = ToQColor(line.color);
    Qt::PenStyle style = PenStyle(line.style);
    int count = width;
    if (width == 0) {
        color = GridLineColor;
        style = Qt::SolidLine;
        count = 1;
    }
    QPen pen(color, 1, style);
    pen.setCapStyle(Qt::FlatCap);
    if (painter->pen() != pen)
        painter->setPen(pen);
    // A solid line is filled as a one-pixel rectangle, covering what the
    // flat-capped line covers (its end point excluded): the raster engine
    // draws a line pixel by pixel, which took most of a table's repaint.
    const bool solid = style == Qt::SolidLine;
    const auto across = [&](int left, int right, int y) {
        if (solid && right > left)
            painter->fillRect(QRect(left, y, right - left, 1), color);
        else
            painter->drawLine(left, y, right, y);
    };
    const auto down = [&](int x, int top, int bottom) {
        if (solid && bottom > top)
            painter->fillRect(QRect(x, top, 1, bottom - top), color);
        else
            painter->drawLine(x, top, x, bottom);
    };
    for (int i = 0; i < count; ++i) {
        if (line.style == sheet::LineStyle::Double && i == 1)
            continue; // the gap between the two lines
        switch (side) {
        case sheet::BorderSide::Bottom:
            across(rect.left(), rect.right(), rect.bottom() - i);
            break;
        case sheet::BorderSide::Top:
            across(rect.left(), rect.right(), rect.top() + i);
            break;
        case sheet::BorderSide::Right:
            down(rect.right() - i, rect.top(), rect.bottom());
            break;
        case sheet::BorderSide::Left:
            down(rect.left() + i, rect.top(), rect.bottom());
            break;
        }
    }
}

void WorksheetGrid::DrawCellGrid(QPainter *Canvas, int Col, int Row, const QRect &Rect) {
    // Each shared edge is drawn once, by the cell left of it or above it, on
    // that cell's last pixel column or row; so a border set on either of the
    // two cells shows, and the next cell's fill cannot hide it.
    const int lastRow = Row + std::max(rowSpan(Row, Col), 1) - 1;
    const int lastCol = Col + std::max(columnSpan(Row, Col), 1) - 1;
    using sheet::BorderSide;
    const sheet::CellFormat &own = sheet_.format(Row, Col);
    const sheet::CellFormat &bottomCell = sheet_.format(lastRow, Col);
    const sheet::CellFormat &rightCell = sheet_.format(Row, lastCol);
    drawEdge(Canvas,
             EdgeLine(bottomCell.border(BorderSide::Bottom),
                      sheet_.format(lastRow + 1, Col).border(BorderSide::Top)),
             Rect, BorderSide::Bottom);
    drawEdge(Canvas,
             EdgeLine(rightCell.border(BorderSide::Right),
                      sheet_.format(Row, lastCol + 1).border(BorderSide::Left)),
             Rect, BorderSide::Right);
    if (Row == 0 && own.border(BorderSide::Top).style != sheet::LineStyle::None)
        drawEdge(Canvas, own.border(BorderSide::Top), Rect, BorderSide::Top);
    if (Col == 0 && own.border(BorderSide::Left).style != sheet::LineStyle::None)
        drawEdge(Canvas, own.border(BorderSide::Left), Rect, BorderSide::Left);
}

std::size_t WorksheetGrid::asciiWidthsIndex(const QFont &font) {
    const auto known = std::find_if(asciiWidths_.begin(), asciiWidths_.end(),
                                    [&](const AsciiWidths &widths) { return widths.font() == font; });
    if (known != asciiWidths_.end())
        return static_cast<std::size_t>(known - asciiWidths_.begin());
    asciiWidths_.emplace_back(font);
    return asciiWidths_.size() - 1;
}

bool WorksheetGrid::textSurelyFits(const QFont &font, const QString &text, int width) {
    return asciiWidths_[asciiWidthsIndex(font)].surelyFits(text, width);
}

const QFont &WorksheetGrid::cellFont(int row, int col) {
    const sheet::FormatIndex index = sheet_.formatIndex(row, col);
    if (fonts_.size() <= index)
        fonts_.resize(index + 1);
    sheet::Font font = sheet_.effectiveFont(row, col);
    std::optional<FontEntry> &entry = fonts_[index];
    if (!entry || entry->font != font)
        entry = FontEntry{font, WithShownFamilies(ToQFont(font))};
    return entry->qfont;
}

void WorksheetGrid::DrawCellText(QPainter *Canvas, int Col, int Row, const QRect &Rect) {
    const sheet::CellKind kind = cellValues().kind(Row, Col);
    if (kind == sheet::CellKind::Empty)
        return;
    const QString text = ShownText(displayText(Row, Col));
    if (text.isEmpty())
        return;
    const sheet::CellFormat &format = sheet_.format(Row, Col);
    int flags = static_cast<int>(CellAlignment(format, kind));
    const QRect textRect = Rect.adjusted(3, 1, -4, -2);
    const QFont &font = cellFont(Row, Col);
    if (format.wordWrap) {
        flags |= Qt::TextWordWrap;
    } else if (!textSurelyFits(font, text, textRect.width()) &&
               QFontMetrics(font).horizontalAdvance(text) > textRect.width()) {
        // A text wider than its cell shows its start (the whole of it is in
        // the cell's tooltip).
        flags = (flags & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
    }
    // Text stays inside its cell; the view's own clip (around merged
    // ranges) must survive for the cells painted after this one.
    Canvas->save();
    Canvas->setClipRect(Rect.adjusted(0, 0, -1, -1), Qt::IntersectClip);
    Canvas->setFont(font);
    Canvas->setPen(ToQColor(sheet_.effectiveFont(Row, Col).color));
    Canvas->drawText(textRect, flags, text);
    Canvas->restore();
}

void WorksheetGrid::DrawCellFocus(QPainter *Canvas, int Col, int Row, const QRect &Rect) {
    if (Col != this->Col() || Row != this->Row())
        return;
    QPen pen(palette().color(QPalette::Highlight), 2);
    pen.setJoinStyle(Qt::MiterJoin);
    Canvas->setPen(pen);
    Canvas->setBrush(Qt::NoBrush);
    Canvas->drawRect(QRectF(Rect).adjusted(1, 1, -1.5, -1.5));
}

bool WorksheetGrid::TextIsCut(int Col, int Row) {
    if (Col < 0 || Row < 0 || Col >= gridColumnCount() || Row >= gridRowCount())
        return false;
    if (cellValues().kind(Row, Col) == sheet::CellKind::Empty || sheet_.format(Row, Col).wordWrap)
        return false;
    const QString text = ShownText(displayText(Row, Col));
    return QFontMetrics(cellFont(Row, Col)).horizontalAdvance(text) > cellRect(Col, Row).width() - 7;
}

bool WorksheetGrid::viewportEvent(QEvent *event) {
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid() && TextIsCut(index.column(), index.row())) {
            QToolTip::showText(help->globalPos(), ShownText(displayText(index.row(), index.column())),
                               viewport(), visualRect(index));
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QTableView::viewportEvent(event);
}

QString WorksheetGrid::selectedCellsText(CopiedNumbers numbers) const {
    int firstCol = Col(), firstRow = Row(), lastCol = firstCol, lastRow = firstRow;
    const QItemSelection selection = selectionModel() ? selectionModel()->selection() : QItemSelection();
    if (!selection.isEmpty()) {
        firstCol = firstRow = std::numeric_limits<int>::max();
        lastCol = lastRow = -1;
        for (const QItemSelectionRange &range : selection) {
            firstCol = std::min(firstCol, range.left());
            firstRow = std::min(firstRow, range.top());
            lastCol = std::max(lastCol, range.right());
            lastRow = std::max(lastRow, range.bottom());
        }
    }
    if (firstCol < 0 || firstRow < 0)
        return {};
    QString text;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int col = firstCol; col <= lastCol; ++col) {
            if (col != firstCol)
                text += QLatin1Char('\t');
            // As the cell shows it (a merged range's text is its top-left cell's).
            const sheet::CellKind kind = cellValues().kind(row, col);
            if (kind == sheet::CellKind::Number && numbers == CopiedNumbers::Plain)
                text += QString::fromStdString(sheet::formatNumber(
                    cellValues().number(row, col), PatternWithoutGrouping(sheet_.format(row, col).numberFormat)));
            else if (kind != sheet::CellKind::Empty)
                text += CellTextFromEditor(ShownText(displayText(row, col)));
        }
        text += QLatin1Char('\n');
    }
    return text;
}

// ---- Sheet changes

void WorksheetGrid::endUpdate() {
    sheet_.endUpdate();
    if (!sheet_.isUpdating() && changedValues_) {
        const sheet::CellRange range = *changedValues_;
        changedValues_.reset();
        model_->cellsChanged(range);
    }
}

void WorksheetGrid::showValuesOf(CellValues &values) {
    model_->setValues(values);
    // The reset dropped the spans and the current cell.
    applySpans();
}

void WorksheetGrid::valuesChanged(const sheet::CellRange &range) {
    if (sheet_.isUpdating())
        changedValues_ = changedValues_ ? changedValues_->united(range) : range;
    else
        model_->cellsChanged(range);
}

void WorksheetGrid::sheetChanged(const sheet::SheetChange &change) {
    if (change.cells)
        model_->cellsChanged(*change.cells);
    if (change.sizes || (widenToText_ && (change.cells || change.merges)))
        applySizes();
    if (change.merges)
        applySpans();
    if (repeatedRowsBand_)
        updateRepeatedRowsBand();
}

void WorksheetGrid::applySizes() {
    QHeaderView *columns = horizontalHeader();
    QHeaderView *rows = verticalHeader();
    const int defaultWidth = std::max(scaled(sheet_.defaultColumnWidth()), 1);
    if (columns->defaultSectionSize() != defaultWidth)
        columns->setDefaultSectionSize(defaultWidth);
    if (!widenToText_)
        textWidths_.clear();
    else if (!sheet_.isUpdating())
        textWidths_ = textWidths();
    for (int col = 0; col < gridColumnCount(); ++col) {
        int width = std::max(scaled(sheet_.columnWidth(col)), 1);
        if (static_cast<std::size_t>(col) < textWidths_.size())
            width = std::max(width, textWidths_[static_cast<std::size_t>(col)]);
        if (columns->sectionSize(col) != width)
            columns->resizeSection(col, width);
    }
    // Rows take the default size in one step; only the rows with a size of
    // their own are visited one by one.
    const int defaultHeight = std::max(scaled(sheet_.defaultRowHeight()), 1);
    if (rows->defaultSectionSize() != defaultHeight)
        rows->setDefaultSectionSize(defaultHeight);
    const int end = std::min(gridRowCount(), std::max(sheet_.sizedRowEnd(), sizedRowsShown_));
    // A header with updates on works out where each resized row now stands
    // on screen, a walk over every row before it: thousands of rows cost
    // millions of steps. With updates held it only records the sizes, and is
    // repainted once when they come back on; the table repaints the rows
    // from the resize signals as before.
    const bool headerUpdates = rows->updatesEnabled();
    if (headerUpdates && end > 0)
        rows->setUpdatesEnabled(false);
    for (int row = 0; row < end; ++row) {
        const int height =
            sheet_.hasRowHeight(row) ? std::max(scaled(sheet_.rowHeight(row)), 1) : defaultHeight;
        if (rows->sectionSize(row) != height)
            rows->resizeSection(row, height);
    }
    if (headerUpdates && end > 0)
        rows->setUpdatesEnabled(true);
    sizedRowsShown_ = std::min(gridRowCount(), sheet_.sizedRowEnd());
}

void WorksheetGrid::applySpans() {
    clearSpans();
    const int rows = gridRowCount();
    const int columns = gridColumnCount();
    for (const sheet::CellRange &merge : sheet_.merges()) {
        if (merge.firstRow >= rows || merge.firstCol >= columns)
            continue;
        const int rowSpanCount = std::min(merge.lastRow, rows - 1) - merge.firstRow + 1;
        const int colSpanCount = std::min(merge.lastCol, columns - 1) - merge.firstCol + 1;
        if (rowSpanCount > 1 || colSpanCount > 1)
            setSpan(merge.firstRow, merge.firstCol, rowSpanCount, colSpanCount);
    }
}

WorksheetGrid::TextFontFacts &WorksheetGrid::textFontFacts(const QFont &font) {
    for (TextFontFacts &facts : textFontFacts_)
        if (facts.font == font)
            return facts;
    TextFontFacts facts;
    facts.font = font;
    facts.widthsIndex = asciiWidthsIndex(font);
    const QFontMetricsF metrics(font);
    facts.tabularDigits = true;
    for (char16_t digit = u'1'; digit <= u'9'; ++digit)
        facts.tabularDigits =
            facts.tabularDigits && metrics.horizontalAdvance(QChar(digit)) == metrics.horizontalAdvance(QChar(u'0'));
    textFontFacts_.push_back(std::move(facts));
    return textFontFacts_.back();
}

std::vector<int> WorksheetGrid::textWidths() {
    const int columns = gridColumnCount();
    std::vector<int> widths(static_cast<std::size_t>(std::max(columns, 0)), 0);
    // What each format needs to judge its texts, found once per format.
    struct FormatFit {
        bool known = false;
        bool wrap = false;
        std::size_t facts = 0; // in textFontFacts_
    };
    std::vector<FormatFit> fits(sheet_.formats().size());
    const auto fitOf = [&](int row, int col, sheet::FormatIndex index) -> FormatFit & {
        if (fits.size() <= index)
            fits.resize(index + 1);
        FormatFit &fit = fits[index];
        if (!fit.known) {
            fit.known = true;
            fit.wrap = sheet_.format(row, col).wordWrap;
            const TextFontFacts &facts = textFontFacts(cellFont(row, col));
            fit.facts = static_cast<std::size_t>(&facts - textFontFacts_.data());
        }
        return fit;
    };
    const auto measured = [](const TextFontFacts &facts, const std::string &text) {
        const QFontMetrics metrics(facts.font);
        int widest = 0;
        for (const QString &line : ShownText(text).split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        return widest;
    };
    // A text shown over several columns, or hidden under a merge, needs no
    // wider column.
    const auto mergedAway = [this](int row, int col) {
        const std::optional<sheet::CellRange> merge = sheet_.mergeAt(row, col);
        return merge && (merge->lastCol > merge->firstCol || merge->firstRow != row || merge->firstCol != col);
    };
    // The width text needs in (row, col), or a bound of it no greater than
    // room; 0 for a text merged away. Texts that differ only in their digits
    // (angles, numbered names) are as wide where the font's digits are:
    // each such shape is bounded or measured once for the font, with a pixel
    // to spare for kerning around the digits.
    const auto widthOf = [&](TextFontFacts &facts, int row, int col, const std::string &text, int room) {
        const auto other = [&facts](char32_t codePoint) {
            for (const auto &[known, advance] : facts.others)
                if (known == codePoint)
                    return advance;
            const int advance =
                static_cast<int>(std::ceil(QFontMetricsF(facts.font).horizontalAdvance(QChar(codePoint))));
            facts.others.emplace_back(codePoint, advance);
            return advance;
        };
        const AsciiWidths &ascii = asciiWidths_[facts.widthsIndex];
        if (!facts.tabularDigits || text.size() > TextShape{}.text.size()) {
            const int bound = ascii.boundUtf8(text, other);
            if (bound >= 0 && bound <= room)
                return bound;
            return mergedAway(row, col) ? 0 : measured(facts, text);
        }
        TextShape shape{};
        shape.size = static_cast<std::uint8_t>(text.size());
        for (std::size_t i = 0; i < text.size(); ++i)
            shape.text[i] = text[i] >= '1' && text[i] <= '9' ? '0' : text[i];
        TextShape *known = nullptr;
        for (TextShape &seen : facts.shapes) {
            if (seen.size == shape.size && std::equal(seen.text.begin(), seen.text.begin() + seen.size,
                                                      shape.text.begin())) {
                known = &seen;
                break;
            }
        }
        if (known != nullptr && (known->exact || known->width <= room))
            return known->width;
        if (known == nullptr) {
            const int bound = ascii.boundUtf8(text, other);
            if (bound >= 0 && bound <= room) {
                shape.width = bound;
                if (facts.shapes.size() < MaxTextShapes)
                    facts.shapes.push_back(shape);
                return bound;
            }
        }
        if (mergedAway(row, col))
            return 0;
        const int width = measured(facts, text) + 1;
        if (known == nullptr && facts.shapes.size() < MaxTextShapes)
            known = &facts.shapes.emplace_back(shape);
        if (known != nullptr) {
            known->width = width;
            known->exact = true;
        }
        return width;
    };
    // Row by row, as the sheet stores its cells. Down a column the texts
    // mostly repeat the shape of the one above (angles, numbered names):
    // such a text needs what that one needed.
    struct ColumnScan {
        int base = 0; // the sheet's width, pixels
        sheet::FormatIndex index = 0;
        const FormatFit *fit = nullptr;
        std::array<char, 31> shape{};
        std::size_t shapeSize = 0; // 0: no text above
        int needed = 0;
    };
    std::vector<ColumnScan> scans(widths.size());
    for (int col = 0; col < columns; ++col)
        scans[static_cast<std::size_t>(col)].base = std::max(scaled(sheet_.columnWidth(col)), 1);
    const auto widen = [&](int row, int col, sheet::FormatIndex index, const std::string &text) {
        ColumnScan &scan = scans[static_cast<std::size_t>(col)];
        if (scan.fit == nullptr || index != scan.index) {
            scan.fit = &fitOf(row, col, index);
            scan.index = index;
            scan.shapeSize = 0;
        }
        if (scan.fit->wrap)
            return;
        TextFontFacts &facts = textFontFacts_[scan.fit->facts];
        const bool shaped = facts.tabularDigits && !text.empty() && text.size() <= scan.shape.size();
        if (shaped && text.size() == scan.shapeSize) {
            const char *typed = text.data();
            const char *above = scan.shape.data();
            const char *const end = typed + text.size();
            while (typed != end && *above == (*typed >= '1' && *typed <= '9' ? '0' : *typed)) {
                ++typed;
                ++above;
            }
            if (typed == end)
                return; // as wide as the one above, which is counted
        }
        int &width = widths[static_cast<std::size_t>(col)];
        const int room = std::max(scan.base, width);
        const int needed = widthOf(facts, row, col, text, room - CellTextPadding) + CellTextPadding;
        if (needed > room)
            width = needed;
        if (shaped && needed > CellTextPadding) {
            for (std::size_t i = 0; i < text.size(); ++i)
                scan.shape[i] = text[i] >= '1' && text[i] <= '9' ? '0' : text[i];
            scan.shapeSize = text.size();
        } else {
            scan.shapeSize = 0;
        }
    };
    const int rows = gridRowCount();
    if (dynamic_cast<const SheetCellValues *>(&cellValues()) != nullptr) {
        // The sheet's own cells, read in place.
        for (int row = 0; row < std::min(rows, sheet_.storedRowCount()); ++row) {
            const int end = std::min(columns, sheet_.storedColumnCount(row));
            for (int col = 0; col < end; ++col) {
                const sheet::Cell &cell = sheet_.cell(row, col);
                if (cell.kind() == sheet::CellKind::Text && !cell.text().empty())
                    widen(row, col, cell.formatIndex(), cell.text());
            }
        }
        return widths;
    }
    const CellValues &values = cellValues();
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col)
            if (values.kind(row, col) == sheet::CellKind::Text)
                widen(row, col, sheet_.formatIndex(row, col), values.cellText(row, col));
    return widths;
}

void WorksheetGrid::setColumnsWidenToText(bool widen) {
    if (widenToText_ == widen)
        return;
    widenToText_ = widen;
    applySizes();
}

// ---- Rows kept in view

void WorksheetGrid::setKeepRepeatedRowsInView(bool keep) {
    if (keep == (repeatedRowsBand_ != nullptr))
        return;
    if (!keep) {
        delete repeatedRowsBand_;
        repeatedRowsBand_ = nullptr;
        return;
    }
    repeatedRowsBand_ = new RepeatedRowsBand(this);
    // Row heights come back through updateGeometries once they are all
    // set: placing the band at each of a refill's thousands of row resizes
    // would lay the rows out again each time.
    connect(horizontalHeader(), &QHeaderView::sectionResized, repeatedRowsBand_,
            [this] { repeatedRowsBand_->update(); });
    updateRepeatedRowsBand();
}

const QWidget *WorksheetGrid::repeatedRowsBand() const {
    return repeatedRowsBand_ != nullptr && !repeatedRowsBand_->isHidden() ? repeatedRowsBand_ : nullptr;
}

std::optional<sheet::LineSpan> WorksheetGrid::repeatedRows() const {
    const std::optional<sheet::LineSpan> &span = sheet_.pageLayout().repeatedRows;
    if (!span)
        return std::nullopt;
    const int first = std::max(std::min(span->first, span->last), 0);
    const int last = std::min(std::max(span->first, span->last), gridRowCount() - 1);
    if (first > last)
        return std::nullopt;
    return sheet::LineSpan{first, last};
}

void WorksheetGrid::updateRepeatedRowsBand() {
    if (repeatedRowsBand_ == nullptr)
        return;
    const std::optional<sheet::LineSpan> rows = repeatedRows();
    int height = 0;
    // Shown once the first of them has gone above the top, and only where
    // it leaves room for the rows below.
    if (rows && rowViewportPosition(rows->first) < 0) {
        for (int row = rows->first; row <= rows->last; ++row)
            height += rowHeight(row);
    }
    if (height <= 0 || height >= viewport()->height() / 2) {
        repeatedRowsBand_->hide();
        return;
    }
    // Over the row numbers too, which then name the rows shown.
    const QRect area = viewport()->geometry();
    const int left = verticalHeader()->isVisible() ? verticalHeader()->x() : area.x();
    repeatedRowsBand_->setGeometry(left, area.y(), area.right() + 1 - left, height);
    repeatedRowsBand_->raise();
    repeatedRowsBand_->show();
    repeatedRowsBand_->update();
}

void WorksheetGrid::paintRepeatedRows(QPainter &painter) {
    const std::optional<sheet::LineSpan> rows = repeatedRows();
    if (!rows)
        return;
    const int height = repeatedRowsBand_->height();
    painter.fillRect(QRect(0, 0, repeatedRowsBand_->width(), height), palette().color(QPalette::Base));
    // The row numbers, drawn as their header draws them.
    const int cellsLeft = viewport()->x() - repeatedRowsBand_->x();
    if (cellsLeft > 0) {
        QHeaderView *numbers = verticalHeader();
        int y = 0;
        for (int row = rows->first; row <= rows->last; ++row) {
            QStyleOptionHeader header;
            header.initFrom(numbers);
            header.rect = QRect(0, y, cellsLeft, rowHeight(row));
            header.section = row;
            header.orientation = Qt::Vertical;
            header.textAlignment = Qt::AlignCenter;
            header.text = model_->headerData(row, Qt::Vertical).toString();
            painter.save();
            painter.setFont(numbers->font());
            numbers->style()->drawControl(QStyle::CE_Header, &header, &painter, numbers);
            painter.restore();
            y += rowHeight(row);
        }
        painter.translate(cellsLeft, 0);
    }
    const int width = repeatedRowsBand_->width() - std::max(cellsLeft, 0);
    // Where each row stands in the band: the repeated rows one under the
    // other, rows of a merge reaching beyond them just outside.
    const auto rowTop = [&](int row) {
        int y = 0;
        for (int r = rows->first; r < row; ++r)
            y += rowHeight(r);
        for (int r = row; r < rows->first; ++r)
            y -= rowHeight(r);
        return y;
    };
    const int lastGridCol = gridColumnCount() - 1;
    const int firstCol = std::max(columnAt(0), 0);
    int lastCol = columnAt(width - 1);
    if (lastCol < 0)
        lastCol = lastGridCol;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    std::vector<std::pair<int, int>> drawn;
    painter.setClipRect(QRect(0, 0, width, height));
    for (int row = rows->first; row <= rows->last; ++row) {
        for (int col = firstCol; col <= lastCol; ++col) {
            if (isColumnHidden(col))
                continue;
            int top = row, left = col, bottom = row, right = col;
            if (const std::optional<sheet::CellRange> merge = sheet_.mergeAt(row, col)) {
                top = merge->firstRow;
                left = merge->firstCol;
                bottom = std::min(merge->lastRow, gridRowCount() - 1);
                right = std::min(merge->lastCol, lastGridCol);
            }
            if (std::find(drawn.begin(), drawn.end(), std::pair(top, left)) != drawn.end())
                continue;
            drawn.emplace_back(top, left);
            const int x = columnViewportPosition(left);
            const int y = rowTop(top);
            const QRect rect(x, y, columnViewportPosition(right) + columnWidth(right) - x,
                             rowTop(bottom) + rowHeight(bottom) - y);
            option.rect = rect;
            const QModelIndex index = model_->index(top, left);
            option.state.setFlag(QStyle::State_Selected,
                                 selectionModel() != nullptr && selectionModel()->isSelected(index));
            painter.save();
            DrawCell(&painter, left, top, rect, option);
            painter.restore();
        }
    }
}

void WorksheetGrid::scrollTo(const QModelIndex &index, ScrollHint hint) {
    QTableView::scrollTo(index, hint);
    if (repeatedRowsBand_ == nullptr || !index.isValid())
        return;
    updateRepeatedRowsBand();
    const std::optional<sheet::LineSpan> rows = repeatedRows();
    if (!rows || (index.row() >= rows->first && index.row() <= rows->last))
        return;
    // A cell under the band comes down below it, a row at a time: the band
    // goes once its rows are back in their own place.
    QScrollBar *bar = verticalScrollBar();
    while (!repeatedRowsBand_->isHidden() && rowViewportPosition(index.row()) < repeatedRowsBand_->height() &&
           bar->value() > bar->minimum()) {
        const int step = verticalScrollMode() == ScrollPerItem
                             ? 1
                             : repeatedRowsBand_->height() - rowViewportPosition(index.row());
        bar->setValue(bar->value() - std::max(step, 1));
    }
}

void WorksheetGrid::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    updateRepeatedRowsBand();
}

void WorksheetGrid::updateGeometries() {
    QTableView::updateGeometries();
    updateRepeatedRowsBand();
}

void WorksheetGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
    QTableView::currentChanged(current, previous);
    if (repeatedRowsBand_ != nullptr && !repeatedRowsBand_->isHidden())
        repeatedRowsBand_->update();
}

void WorksheetGrid::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) {
    QTableView::selectionChanged(selected, deselected);
    if (repeatedRowsBand_ != nullptr && !repeatedRowsBand_->isHidden())
        repeatedRowsBand_->update();
}

// ---- Editing

void WorksheetGrid::editorOpened(QWidget *editor, int col, int row) {
    openEditor_ = editor;
    editorTyped_ = false;
    const CellValues &values = cellValues();
    const sheet::CellKind kind = values.kind(row, col);
    editSnapshot_ = CellSnapshot{col, row, kind,
                                 kind == sheet::CellKind::Text ? values.cellText(row, col) : std::string(),
                                 values.number(row, col)};
}

void WorksheetGrid::editorTextEdited(int col, int row, const QString &text) {
    editorTyped_ = true;
    SetEditText(col, row, text.toStdString());
}

void WorksheetGrid::SetEditText(int Col, int Row, const std::string &Value) {
    model_->values().setCellFromTyped(Row, Col, Value);
}

void WorksheetGrid::EditingDone() {}

void WorksheetGrid::EditorTextRefused(const std::string &) {}

bool WorksheetGrid::editorKey(QKeyEvent *event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        break;
    default:
        return false;
    }
    commitEditor();
    int key = event->key();
    KeyDown(key, event->modifiers());
    return true;
}

void WorksheetGrid::EditingCancelled() {}

void WorksheetGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) {
    const bool ours = editor != nullptr && editor == openEditor_.data();
    if (ours && hint == QAbstractItemDelegate::RevertModelCache && editorTyped_ && editSnapshot_) {
        const CellSnapshot &old = *editSnapshot_;
        CellValues &values = model_->values();
        switch (old.kind) {
        case sheet::CellKind::Empty:
            values.setText(old.row, old.col, std::string());
            break;
        case sheet::CellKind::Text:
            values.setText(old.row, old.col, old.text);
            break;
        case sheet::CellKind::Number:
            values.setNumber(old.row, old.col, old.number);
            break;
        }
        EditingCancelled();
    }
    // No moving on to the next cell after editing.
    if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem)
        hint = QAbstractItemDelegate::NoHint;
    QTableView::closeEditor(editor, hint);
    if (!ours)
        return;
    openEditor_.clear();
    editSnapshot_.reset();
    editorTyped_ = false;
    EditingDone();
}

void WorksheetGrid::commitEditor() {
    if (QWidget *editor = openEditor_.data())
        closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
}

bool WorksheetGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) {
    if (index.isValid() && !SelectCell(index.column(), index.row()))
        return false;
    return QTableView::edit(index, trigger, event);
}

// Typing a letter never jumps to a cell starting with it.
void WorksheetGrid::keyboardSearch(const QString &) {}

// ---- Keyboard

bool WorksheetGrid::isNavigationKey(int key) const {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

void WorksheetGrid::KeyDown(int &Key, Qt::KeyboardModifiers Shift) {
    const bool extend = Shift.testFlag(Qt::ShiftModifier);
    const bool control = Shift.testFlag(Qt::ControlModifier);
    const int col = Col();
    const int row = Row();
    if (col < 0 || row < 0)
        return;
    switch (Key) {
    case Qt::Key_Left:
        MoveTo(col - 1, row, extend);
        break;
    case Qt::Key_Right:
        MoveTo(col + 1, row, extend);
        break;
    case Qt::Key_Up:
        MoveTo(col, row - 1, extend);
        break;
    case Qt::Key_Down:
        MoveTo(col, row + 1, extend);
        break;
    case Qt::Key_Home:
        if (control)
            MoveTo(col, 0, extend);
        else
            MoveTo(0, row, extend);
        break;
    case Qt::Key_End:
        if (control)
            MoveTo(col, gridRowCount() - 1, extend);
        else
            MoveTo(gridColumnCount() - 1, row, extend);
        break;
    default:
        break;
    }
}

void WorksheetGrid::keyPressEvent(QKeyEvent *event) {
    int key = event->key();
    const bool navigation = isNavigationKey(key);
    KeyDown(key, event->modifiers());
    if (key == 0 || navigation) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

QModelIndex WorksheetGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const QModelIndex target = QTableView::moveCursor(cursorAction, modifiers);
    if (target.isValid() && !SelectCell(target.column(), target.row()))
        return currentIndex();
    return target;
}

// ---- Mouse

void WorksheetGrid::MouseDown(QMouseEvent *Event) {
    const QModelIndex index = indexAt(Event->position().toPoint());
    if (index.isValid() && !SelectCell(index.column(), index.row())) {
        IgnoreMouseUntilRelease();
        Event->accept();
        return;
    }
    QTableView::mousePressEvent(Event);
    if (currentIndex().isValid() && !Event->modifiers().testFlag(Qt::ShiftModifier))
        anchor_ = currentIndex();
}

void WorksheetGrid::mousePressEvent(QMouseEvent *event) {
    pressIgnored_ = false;
    MouseDown(event);
}

void WorksheetGrid::mouseMoveEvent(QMouseEvent *event) {
    if (pressIgnored_) {
        event->accept();
        return;
    }
    QTableView::mouseMoveEvent(event);
}

void WorksheetGrid::mouseReleaseEvent(QMouseEvent *event) {
    if (pressIgnored_) {
        pressIgnored_ = false;
        event->accept();
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

void WorksheetGrid::mouseDoubleClickEvent(QMouseEvent *event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (pressIgnored_ || (index.isValid() && !SelectCell(index.column(), index.row()))) {
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

bool WorksheetGrid::DoMouseWheelDown(Qt::KeyboardModifiers, const QPoint &) {
    return false;
}

bool WorksheetGrid::DoMouseWheelUp(Qt::KeyboardModifiers, const QPoint &) {
    return false;
}

void WorksheetGrid::wheelEvent(QWheelEvent *event) {
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        QTableView::wheelEvent(event);
        return;
    }
    // Fine-grained wheels and touch pads send fractions of a notch; the
    // hooks hear of whole notches only.
    if ((wheelRemainder_ < 0) != (delta < 0))
        wheelRemainder_ = 0;
    wheelRemainder_ += delta;
    const QPoint position = event->position().toPoint();
    bool notch = false;
    bool handled = true;
    while (wheelRemainder_ <= -WheelNotch) {
        wheelRemainder_ += WheelNotch;
        notch = true;
        handled = DoMouseWheelDown(event->modifiers(), position) && handled;
    }
    while (wheelRemainder_ >= WheelNotch) {
        wheelRemainder_ -= WheelNotch;
        notch = true;
        handled = DoMouseWheelUp(event->modifiers(), position) && handled;
    }
    if (notch)
        lastWheelHandled_ = handled;
    if (notch ? handled : lastWheelHandled_) {
        event->accept();
        return;
    }
    QTableView::wheelEvent(event);
}

} // namespace tess::grid
