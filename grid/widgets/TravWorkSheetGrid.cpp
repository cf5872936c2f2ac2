#include "grid/widgets/TravWorkSheetGrid.h"

namespace tess {

TsTravWorkSheetGrid::TsTravWorkSheetGrid(QWidget *parent, double scaleRatio)
    : grid::WorksheetGrid(parent, scaleRatio) {}

void TsTravWorkSheetGrid::WriteMergedCells(const std::string &Text, const sheet::CellRange &Range,
                                           sheet::HorizontalAlignment HorzAlign,
                                           sheet::VerticalAlignment VertAlign, sheet::Color Background,
                                           sheet::Color TextColor, const sheet::Font &Font,
                                           sheet::BorderLine BorderStyle, sheet::BorderSides Sides) {
    tess::WriteMergedCells(worksheet(), Text, Range, HorzAlign, VertAlign, Background, TextColor, Font,
                           BorderStyle, Sides);
}

} // namespace tess
