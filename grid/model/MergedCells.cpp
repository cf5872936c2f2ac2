#include "grid/model/MergedCells.h"

namespace tess {

void WriteMergedCells(sheet::Worksheet &Sheet, const std::string &Text, const sheet::CellRange &Range,
                      sheet::HorizontalAlignment HorzAlign, sheet::VerticalAlignment VertAlign,
                      sheet::Color Background, sheet::Color TextColor, const sheet::Font &Font,
                      sheet::BorderLine BorderStyle, sheet::BorderSides Sides) {
    const sheet::CellRange range = Range.normalized();
    const int row = range.firstRow;
    const int col = range.firstCol;
    Sheet.setText(row, col, Text);
    if (!range.isSingleCell())
        Sheet.addMerge(range);
    Sheet.setHorizontalAlignment(row, col, HorzAlign);
    Sheet.setBorders(range, Sides, BorderStyle);
    Sheet.setBackground(range, Background);
    Sheet.setFontColor(row, col, TextColor);
    Sheet.setFontStyle(row, col, Font.style);
    Sheet.setFontName(row, col, Font.name);
    Sheet.setFontSize(row, col, Font.sizePt);
    Sheet.setVerticalAlignment(row, col, VertAlign);
}

} // namespace tess
