// The worksheet grid control with merged-cell captions: the base of the
// traverse input grid and of the computation table.
#pragma once

#include "grid/model/MergedCells.h"
#include "grid/widgets/WorksheetGrid.h"

#include <string>

namespace tess {

class TsTravWorkSheetGrid : public grid::WorksheetGrid {
    Q_OBJECT
public:
    explicit TsTravWorkSheetGrid(QWidget *parent = nullptr, double scaleRatio = ComputeRatio());

    // Writes a caption over (FirstCol..LastCol, FirstRow..LastRow) of the
    // grid's worksheet, merged and formatted; see tess::WriteMergedCells.
    void WriteMergedCells(const std::string &Text, const sheet::CellRange &Range,
                          sheet::HorizontalAlignment HorzAlign, sheet::VerticalAlignment VertAlign,
                          sheet::Color Background, sheet::Color TextColor, const sheet::Font &Font,
                          sheet::BorderLine BorderStyle, sheet::BorderSides Sides);
};

} // namespace tess
