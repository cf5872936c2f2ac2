#include "TravWorkSheetGrid.h"

namespace tess {

TsTravWorkSheetGrid::TsTravWorkSheetGrid(QWidget *parent, double scaleRatio)
    : grid::WorksheetGrid(parent, scaleRatio) {}

void TsTravWorkSheetGrid::WriteMergedCells(const std::string &Text, int FirstCol, int LastCol, int FirstRow,
                                           int LastRow, sheet::HorizontalAlignment HorzAlign,
                                           sheet::VerticalAlignment VertAlign, sheet::Color Background,
                                           sheet::Color TextColor, const sheet::Font &Font,
                                           sheet::BorderLine BorderStyle, sheet::BorderSides Sides) {
    tess::WriteMergedCells(worksheet(), Text, FirstCol, LastCol, FirstRow, LastRow, HorzAlign, VertAlign,
                           Background, TextColor, Font, BorderStyle, Sides);
}

} // namespace tess
