#include "sheet/Worksheet.h"

#include "sheet/NumberFormat.h"

#include <stdexcept>

namespace tess::sheet {

namespace {

const Cell EmptyCell{};
const std::string EmptyText;

bool isValidCell(int row, int col) {
    return row >= 0 && row < MaxRows && col >= 0 && col < MaxColumns;
}

} // namespace

const std::string &Cell::text() const {
    return kind_ == CellKind::Text ? *text_ : EmptyText;
}

Worksheet::Worksheet(std::string name) : name_(std::move(name)) {}

void Worksheet::checkCell(int row, int col) {
    if (!isValidCell(row, col))
        throw std::out_of_range("cell (" + std::to_string(row) + ", " + std::to_string(col) +
                                ") is outside the worksheet");
}

CellRange Worksheet::checkedRange(const CellRange &range) {
    const CellRange area = range.normalized();
    checkCell(area.firstRow, area.firstCol);
    checkCell(area.lastRow, area.lastCol);
    return area;
}

const std::string *Worksheet::intern(std::string &&text) {
    if (spareTexts_.empty())
        return &*texts_.insert(std::move(text)).first;
    auto node = std::move(spareTexts_.back());
    spareTexts_.pop_back();
    node.value().assign(text);
    auto inserted = texts_.insert(std::move(node));
    if (!inserted.inserted)
        spareTexts_.push_back(std::move(inserted.node));
    return &*inserted.position;
}

std::vector<Cell> &Worksheet::touchRow(int row, int lastCol) {
    while (row >= static_cast<int>(rows_.size())) {
        if (spareRows_.empty()) {
            rows_.resize(static_cast<std::size_t>(row) + 1);
        } else {
            rows_.push_back(std::move(spareRows_.back()));
            spareRows_.pop_back();
        }
    }
    std::vector<Cell> &cells = rows_[static_cast<std::size_t>(row)];
    if (lastCol >= static_cast<int>(cells.size()))
        cells.resize(static_cast<std::size_t>(lastCol) + 1);
    return cells;
}

Cell &Worksheet::touch(int row, int col) {
    checkCell(row, col);
    return touchRow(row, col)[static_cast<std::size_t>(col)];
}

void Worksheet::notify(const SheetChange &change) {
    if (!listener_ && updateDepth_ == 0)
        return;
    if (updateDepth_ > 0) {
        if (!pending_) {
            pending_ = change;
            return;
        }
        if (change.cells)
            pending_->cells = pending_->cells ? pending_->cells->united(*change.cells) : change.cells;
        pending_->merges = pending_->merges || change.merges;
        pending_->sizes = pending_->sizes || change.sizes;
        return;
    }
    listener_(change);
}

void Worksheet::endUpdate() {
    if (updateDepth_ == 0 || --updateDepth_ > 0)
        return;
    if (!pending_)
        return;
    const SheetChange change = *pending_;
    pending_.reset();
    if (listener_)
        listener_(change);
}

// ---- Values

const Cell &Worksheet::cell(int row, int col) const {
    if (row < 0 || col < 0 || row >= static_cast<int>(rows_.size()))
        return EmptyCell;
    const std::vector<Cell> &cells = rows_[static_cast<std::size_t>(row)];
    return col < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(col)] : EmptyCell;
}

void Worksheet::setText(int row, int col, std::string text) {
    setText(row, col, std::move(text), formatIndex(row, col));
}

void Worksheet::setNumber(int row, int col, double value) {
    setNumber(row, col, value, formatIndex(row, col));
}

void Worksheet::checkFormat(FormatIndex index) const {
    if (!formats_.contains(index))
        throw std::out_of_range("format index " + std::to_string(index) + " is not in the format table");
}

void Worksheet::setText(int row, int col, std::string text, FormatIndex index) {
    checkFormat(index);
    Cell &target = touch(row, col);
    if (text.empty()) {
        target.kind_ = CellKind::Empty;
    } else {
        target.text_ = intern(std::move(text));
        target.kind_ = CellKind::Text;
    }
    target.format_ = index;
    notifyCells(CellRange::cell(row, col));
}

void Worksheet::setNumber(int row, int col, double value, FormatIndex index) {
    checkFormat(index);
    Cell &target = touch(row, col);
    target.number_ = value;
    target.kind_ = CellKind::Number;
    target.format_ = index;
    notifyCells(CellRange::cell(row, col));
}

CellKind Worksheet::setCellFromTyped(int row, int col, const std::string &text) {
    if (const std::optional<double> number = readTypedNumber(text))
        setNumber(row, col, *number);
    else
        setText(row, col, text);
    return kind(row, col);
}

void Worksheet::clearValue(int row, int col) {
    checkCell(row, col);
    if (row < static_cast<int>(rows_.size()) &&
        col < static_cast<int>(rows_[static_cast<std::size_t>(row)].size())) {
        rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].kind_ = CellKind::Empty;
        notifyCells(CellRange::cell(row, col));
    }
}

void Worksheet::clearValues(const CellRange &range) {
    const CellRange area = checkedRange(range);
    const int lastRow = std::min(area.lastRow, storedRowCount() - 1);
    for (int row = area.firstRow; row <= lastRow; ++row) {
        std::vector<Cell> &cells = rows_[static_cast<std::size_t>(row)];
        const int lastCol = std::min(area.lastCol, static_cast<int>(cells.size()) - 1);
        for (int col = area.firstCol; col <= lastCol; ++col)
            cells[static_cast<std::size_t>(col)].kind_ = CellKind::Empty;
    }
    notifyCells(area);
}

void Worksheet::clear() {
    const std::optional<CellRange> before = usedRange();
    for (std::vector<Cell> &cells : rows_) {
        cells.clear();
        spareRows_.push_back(std::move(cells));
    }
    rows_.clear();
    while (!texts_.empty())
        spareTexts_.push_back(texts_.extract(texts_.begin()));
    formats_.clear();
    merges_.clear();
    notify({before, true, false});
}

std::string Worksheet::cellText(int row, int col) const {
    const Cell &target = cell(row, col);
    switch (target.kind()) {
    case CellKind::Text:
        return target.text();
    case CellKind::Number:
        return shortestText(target.number());
    case CellKind::Empty:
        break;
    }
    return {};
}

void Worksheet::copyCellText(int row, int col, std::string &out) const {
    const Cell &target = cell(row, col);
    if (target.kind() == CellKind::Text)
        out.assign(target.text());
    else if (target.kind() == CellKind::Number)
        out = shortestText(target.number());
    else
        out.clear();
}

std::string Worksheet::displayText(int row, int col) const {
    const Cell &target = cell(row, col);
    if (target.kind() == CellKind::Number)
        return formatNumber(target.number(), formats_[target.formatIndex()].numberFormat);
    return target.text();
}

// ---- Formats

void Worksheet::setFormat(int row, int col, const CellFormat &format) {
    const FormatIndex index = formats_.intern(format);
    touch(row, col).format_ = index;
    notifyCells(CellRange::cell(row, col));
}

void Worksheet::setFormat(const CellRange &range, const CellFormat &format) {
    const CellRange area = checkedRange(range);
    const FormatIndex index = formats_.intern(format);
    for (int row = area.firstRow; row <= area.lastRow; ++row) {
        std::vector<Cell> &cells = touchRow(row, area.lastCol);
        for (int col = area.firstCol; col <= area.lastCol; ++col)
            cells[static_cast<std::size_t>(col)].format_ = index;
    }
    notifyCells(area);
}

void Worksheet::setFormatIndex(int row, int col, FormatIndex index) {
    checkFormat(index);
    touch(row, col).format_ = index;
    notifyCells(CellRange::cell(row, col));
}

// Each attribute change is one small function object, used by the cell and
// the range form alike.
namespace {

auto fontChange(const std::string &name, double sizePt, FontStyle style) {
    return [&name, sizePt, style](CellFormat &format) {
        format.font.name = name;
        format.font.sizePt = sizePt;
        format.font.style = style;
    };
}
auto fontNameChange(const std::string &name) {
    return [&name](CellFormat &format) { format.font.name = name; };
}
auto fontSizeChange(double sizePt) {
    return [sizePt](CellFormat &format) { format.font.sizePt = sizePt; };
}
auto fontStyleChange(FontStyle style) {
    return [style](CellFormat &format) { format.font.style = style; };
}
auto fontColorChange(Color color) {
    return [color](CellFormat &format) { format.font.color = color; };
}
auto backgroundChange(std::optional<Color> color) {
    return [color](CellFormat &format) { format.background = color; };
}
auto bordersChange(BorderSides sides, BorderLine line) {
    return [sides, line](CellFormat &format) {
        for (BorderSide side : {BorderSide::Top, BorderSide::Bottom, BorderSide::Left, BorderSide::Right}) {
            if (sides.contains(side))
                format.border(side) = line;
        }
    };
}
auto horizontalAlignmentChange(HorizontalAlignment alignment) {
    return [alignment](CellFormat &format) { format.horizontalAlignment = alignment; };
}
auto verticalAlignmentChange(VerticalAlignment alignment) {
    return [alignment](CellFormat &format) { format.verticalAlignment = alignment; };
}
auto wordWrapChange(bool wrap) {
    return [wrap](CellFormat &format) { format.wordWrap = wrap; };
}
auto numberFormatChange(const std::string &pattern) {
    return [&pattern](CellFormat &format) { format.numberFormat = pattern; };
}

} // namespace

void Worksheet::setFont(int row, int col, const std::string &name, double sizePt, FontStyle style) {
    changeFormat(row, col, fontChange(name, sizePt, style));
}

void Worksheet::setFont(const CellRange &range, const std::string &name, double sizePt, FontStyle style) {
    changeFormat(range, fontChange(name, sizePt, style));
}

void Worksheet::setFontName(int row, int col, const std::string &name) {
    changeFormat(row, col, fontNameChange(name));
}

void Worksheet::setFontName(const CellRange &range, const std::string &name) {
    changeFormat(range, fontNameChange(name));
}

void Worksheet::setFontSize(int row, int col, double sizePt) {
    changeFormat(row, col, fontSizeChange(sizePt));
}

void Worksheet::setFontSize(const CellRange &range, double sizePt) {
    changeFormat(range, fontSizeChange(sizePt));
}

void Worksheet::setFontStyle(int row, int col, FontStyle style) {
    changeFormat(row, col, fontStyleChange(style));
}

void Worksheet::setFontStyle(const CellRange &range, FontStyle style) {
    changeFormat(range, fontStyleChange(style));
}

void Worksheet::setFontColor(int row, int col, Color color) {
    changeFormat(row, col, fontColorChange(color));
}

void Worksheet::setFontColor(const CellRange &range, Color color) {
    changeFormat(range, fontColorChange(color));
}

void Worksheet::setBackground(int row, int col, std::optional<Color> color) {
    changeFormat(row, col, backgroundChange(color));
}

void Worksheet::setBackground(const CellRange &range, std::optional<Color> color) {
    changeFormat(range, backgroundChange(color));
}

void Worksheet::setBorders(int row, int col, BorderSides sides, BorderLine line) {
    changeFormat(row, col, bordersChange(sides, line));
}

void Worksheet::setBorders(const CellRange &range, BorderSides sides, BorderLine line) {
    changeFormat(range, bordersChange(sides, line));
}

void Worksheet::setHorizontalAlignment(int row, int col, HorizontalAlignment alignment) {
    changeFormat(row, col, horizontalAlignmentChange(alignment));
}

void Worksheet::setHorizontalAlignment(const CellRange &range, HorizontalAlignment alignment) {
    changeFormat(range, horizontalAlignmentChange(alignment));
}

void Worksheet::setVerticalAlignment(int row, int col, VerticalAlignment alignment) {
    changeFormat(row, col, verticalAlignmentChange(alignment));
}

void Worksheet::setVerticalAlignment(const CellRange &range, VerticalAlignment alignment) {
    changeFormat(range, verticalAlignmentChange(alignment));
}

void Worksheet::setWordWrap(int row, int col, bool wrap) {
    changeFormat(row, col, wordWrapChange(wrap));
}

void Worksheet::setWordWrap(const CellRange &range, bool wrap) {
    changeFormat(range, wordWrapChange(wrap));
}

void Worksheet::setNumberFormat(int row, int col, const std::string &pattern) {
    changeFormat(row, col, numberFormatChange(pattern));
}

void Worksheet::setNumberFormat(const CellRange &range, const std::string &pattern) {
    changeFormat(range, numberFormatChange(pattern));
}

void Worksheet::setDefaultFont(const std::string &name, double sizePt) {
    defaultFont_.name = name;
    defaultFont_.sizePt = sizePt;
    notify({usedRange(), false, false});
}

Font Worksheet::effectiveFont(int row, int col) const {
    Font font = format(row, col).font;
    if (font.name.empty())
        font.name = defaultFont_.name;
    if (font.sizePt <= 0)
        font.sizePt = defaultFont_.sizePt;
    return font;
}

// ---- Merged ranges

bool Worksheet::addMerge(const CellRange &range) {
    const CellRange area = checkedRange(range);
    if (area.isSingleCell())
        return false;
    CellRange touched = area;
    std::erase_if(merges_, [&](const CellRange &merge) {
        if (!merge.intersects(area))
            return false;
        touched = touched.united(merge);
        return true;
    });
    merges_.push_back(area);
    notify({touched, true, false});
    return true;
}

bool Worksheet::removeMerge(int row, int col) {
    for (auto it = merges_.begin(); it != merges_.end(); ++it) {
        if (it->contains(row, col)) {
            const CellRange area = *it;
            merges_.erase(it);
            notify({area, true, false});
            return true;
        }
    }
    return false;
}

std::optional<CellRange> Worksheet::mergeAt(int row, int col) const {
    for (const CellRange &merge : merges_) {
        if (merge.contains(row, col))
            return merge;
    }
    return std::nullopt;
}

// ---- Sizes

namespace {

void setSize(std::vector<int> &sizes, int index, int px) {
    if (px < 0) {
        if (index < static_cast<int>(sizes.size()))
            sizes[static_cast<std::size_t>(index)] = -1;
        while (!sizes.empty() && sizes.back() < 0)
            sizes.pop_back();
        return;
    }
    if (index >= static_cast<int>(sizes.size()))
        sizes.resize(static_cast<std::size_t>(index) + 1, -1);
    sizes[static_cast<std::size_t>(index)] = px;
}

int sizeOr(const std::vector<int> &sizes, int index, int fallback) {
    if (index < 0 || index >= static_cast<int>(sizes.size()) || sizes[static_cast<std::size_t>(index)] < 0)
        return fallback;
    return sizes[static_cast<std::size_t>(index)];
}

} // namespace

void Worksheet::setDefaultColumnWidth(int px) {
    defaultColumnWidth_ = std::max(px, 0);
    notify({std::nullopt, false, true});
}

void Worksheet::setDefaultRowHeight(int px) {
    defaultRowHeight_ = std::max(px, 0);
    notify({std::nullopt, false, true});
}

void Worksheet::setColumnWidth(int col, int px) {
    checkCell(0, col);
    setSize(columnWidths_, col, px);
    notify({std::nullopt, false, true});
}

void Worksheet::setRowHeight(int row, int px) {
    checkCell(row, 0);
    setSize(rowHeights_, row, px);
    notify({std::nullopt, false, true});
}

int Worksheet::columnWidth(int col) const {
    return sizeOr(columnWidths_, col, defaultColumnWidth_);
}
int Worksheet::rowHeight(int row) const {
    return sizeOr(rowHeights_, row, defaultRowHeight_);
}
bool Worksheet::hasColumnWidth(int col) const {
    return sizeOr(columnWidths_, col, -1) >= 0;
}
bool Worksheet::hasRowHeight(int row) const {
    return sizeOr(rowHeights_, row, -1) >= 0;
}

// ---- Extent

int Worksheet::storedColumnCount(int row) const {
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return 0;
    return static_cast<int>(rows_[static_cast<std::size_t>(row)].size());
}

namespace {

template <class Counts>
std::optional<CellRange> boundingRange(const std::vector<std::vector<Cell>> &rows, Counts counts) {
    std::optional<CellRange> range;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const std::vector<Cell> &cells = rows[row];
        for (std::size_t col = 0; col < cells.size(); ++col) {
            if (!counts(cells[col]))
                continue;
            const CellRange here = CellRange::cell(static_cast<int>(row), static_cast<int>(col));
            range = range ? range->united(here) : here;
        }
    }
    return range;
}

} // namespace

std::optional<CellRange> Worksheet::usedRange() const {
    std::optional<CellRange> range = boundingRange(
        rows_, [](const Cell &c) { return !c.isEmpty() || c.formatIndex() != FormatTable::DefaultIndex; });
    for (const CellRange &merge : merges_)
        range = range ? range->united(merge) : merge;
    return range;
}

std::optional<CellRange> Worksheet::valueRange() const {
    return boundingRange(rows_, [](const Cell &c) { return !c.isEmpty(); });
}

} // namespace tess::sheet
