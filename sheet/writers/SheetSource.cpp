#include "sheet/writers/SheetSource.h"

#include "sheet/writers/TextEncoding.h"

#include <algorithm>
#include <cmath>

namespace tess::sheetio {

using sheet::CellRange;

namespace {

// Pixels at 96 dpi that lines of text in a font of sizePt need, with a
// little room above and below.
int LinesHeightPx(int lines, double sizePt) {
    return static_cast<int>(std::ceil(lines * sizePt * 96.0 / 72.0 * 1.25)) + 4;
}

} // namespace

SheetSource::SheetSource(const sheet::Worksheet &sheet, int maxRows, int maxColumns, MergeHandling merges)
    : sheet_(sheet), maxRows_(maxRows), maxColumns_(maxColumns) {
    if (const auto used = sheet.usedRange()) {
        rowCount_ = std::min(used->lastRow + 1, maxRows);
        columnCount_ = std::min(used->lastCol + 1, maxColumns);
    }
    formats_ = sheet.formats().formats();
    const sheet::Font &base = sheet.defaultFont();
    for (sheet::CellFormat &format : formats_) {
        if (format.font.name.empty())
            format.font.name = base.name;
        if (format.font.sizePt <= 0)
            format.font.sizePt = base.sizePt;
    }
    const auto inside = [&](const CellRange &r) { return r.lastRow < maxRows && r.lastCol < maxColumns; };
    for (const CellRange &merge : sheet.merges()) {
        if (inside(merge))
            merges_.push_back(merge);
    }
    centredAcross_.assign(formats_.size(), false);
    if (merges == MergeHandling::Flatten) {
        std::map<sheet::FormatIndex, sheet::FormatIndex> across; // format -> its centred-across copy
        for (const CellRange &merge : merges_) {
            const sheet::CellFormat &first = formats_[sheet.formatIndex(merge.firstRow, merge.firstCol)];
            if (merge.rowCount() == 1 && first.horizontalAlignment == sheet::HorizontalAlignment::Center) {
                for (int col = merge.firstCol; col <= merge.lastCol; ++col) {
                    const sheet::FormatIndex own = sheet.formatIndex(merge.firstRow, col);
                    auto it = across.find(own);
                    if (it == across.end()) {
                        sheet::CellFormat copy = formats_[own];
                        copy.horizontalAlignment = sheet::HorizontalAlignment::Center;
                        formats_.push_back(copy);
                        centredAcross_.push_back(true);
                        it = across.emplace(own, static_cast<sheet::FormatIndex>(formats_.size() - 1)).first;
                    }
                    formatOverrides_[{merge.firstRow, col}] = it->second;
                }
            }
            if (merge.rowCount() > 1 && sheet.kind(merge.firstRow, merge.firstCol) == sheet::CellKind::Text) {
                const std::string &text = sheet.cell(merge.firstRow, merge.firstCol).text();
                const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
                const int needed = LinesHeightPx(lines, first.font.sizePt);
                int &height = rowHeights_[merge.firstRow];
                height = std::max({height, needed, sheet.rowHeight(merge.firstRow)});
            }
        }
        merges_.clear();
    }
    layout_ = sheet.pageLayout();
    std::vector<CellRange> ranges;
    for (const CellRange &range : layout_.printRanges) {
        const CellRange r = range.normalized();
        if (r.firstRow < maxRows && r.firstCol < maxColumns)
            ranges.push_back({r.firstRow, r.firstCol, std::min(r.lastRow, maxRows - 1),
                              std::min(r.lastCol, maxColumns - 1)});
    }
    layout_.printRanges = ranges;
    if (layout_.repeatedRows) {
        if (layout_.repeatedRows->first >= maxRows)
            layout_.repeatedRows.reset();
        else
            layout_.repeatedRows->last = std::min(layout_.repeatedRows->last, maxRows - 1);
    }
    if (layout_.repeatedColumns) {
        if (layout_.repeatedColumns->first >= maxColumns)
            layout_.repeatedColumns.reset();
        else
            layout_.repeatedColumns->last = std::min(layout_.repeatedColumns->last, maxColumns - 1);
    }
}

sheet::FormatIndex SheetSource::formatIndex(int row, int col) const {
    if (!formatOverrides_.empty()) {
        if (const auto it = formatOverrides_.find({row, col}); it != formatOverrides_.end())
            return it->second;
    }
    return sheet_.formatIndex(row, col);
}

int SheetSource::rowHeightPx(int row) const {
    if (const auto it = rowHeights_.find(row); it != rowHeights_.end())
        return it->second;
    return sheet_.rowHeight(row);
}

int SheetSource::rowEnd(int row) const {
    return row < rowCount_ ? std::min(sheet_.storedColumnCount(row), columnCount_) : 0;
}

SheetSource::Value SheetSource::value(int row, int col) const {
    const sheet::Cell &cell = sheet_.cell(row, col);
    switch (cell.kind()) {
    case sheet::CellKind::Empty:
        return Value::Empty;
    case sheet::CellKind::Text:
        return Value::Text;
    case sheet::CellKind::Number:
        return std::isfinite(cell.number()) ? Value::Number : Value::Text;
    }
    return Value::Empty;
}

std::string SheetSource::text(int row, int col) const {
    const sheet::Cell &cell = sheet_.cell(row, col);
    return cell.kind() == sheet::CellKind::Number ? sheet_.displayText(row, col) : ValidUtf8(cell.text());
}

std::string SheetSource::displayText(int row, int col) const {
    return ValidUtf8(sheet_.displayText(row, col));
}

int SheetSource::sizedColumnEnd() const {
    return std::min(sheet_.sizedColumnEnd(), maxColumns_);
}
int SheetSource::sizedRowEnd() const {
    return std::min(sheet_.sizedRowEnd(), maxRows_);
}

double PixelsToWidthUnits(int px) {
    return px <= 0 ? 0.0 : px / 7.0;
}

int PixelsToCharacters(int px) {
    return px <= 5 ? 0 : (px - 5) / 7;
}

int ExcelLineStyle(sheet::LineStyle style) {
    using sheet::LineStyle;
    switch (style) {
    case LineStyle::None:
        return 0;
    case LineStyle::Thin:
        return 1;
    case LineStyle::Medium:
        return 2;
    case LineStyle::Dashed:
        return 3;
    case LineStyle::Dotted:
        return 4;
    case LineStyle::Thick:
        return 5;
    case LineStyle::Double:
        return 6;
    case LineStyle::Hair:
        return 7;
    case LineStyle::MediumDashed:
        return 8;
    case LineStyle::DashDot:
        return 9;
    case LineStyle::MediumDashDot:
        return 10;
    case LineStyle::DashDotDot:
        return 11;
    case LineStyle::MediumDashDotDot:
        return 12;
    case LineStyle::SlantDashDot:
        return 13;
    }
    return 0;
}

} // namespace tess::sheetio
