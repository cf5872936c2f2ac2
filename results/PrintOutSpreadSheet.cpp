#include "PrintOutSpreadSheet.h"

namespace tess {

TPrintOutSpreadSheet::TPrintOutSpreadSheet(QWidget *parent, double scaleRatio)
    : TsTravWorkSheetGrid(parent, scaleRatio), FSheet(worksheet()) {
    setGridSize(InitialRowCount, InitialColCount);
    setEditingEnabled(false);
    setShowHeaders(true);
}

void TPrintOutSpreadSheet::ClearContents() {
    beginUpdate();
    FSheet.ClearContents();
    endUpdate();
}

void TPrintOutSpreadSheet::SetSummaryResult(const TSummaryResult &Summary) {
    FSheet.SetSummaryResult(Summary);
    setGridRowCount(FSheet.RowCountNeeded());
}

void TPrintOutSpreadSheet::SetRowStrings(const std::vector<std::string> &Lines) {
    beginUpdate();
    try {
        FSheet.SetRowStrings(Lines, gridColumnCount());
    } catch (...) {
        endUpdate();
        throw;
    }
    endUpdate();
}

void TPrintOutSpreadSheet::FillAndFormatHeaders() {
    beginUpdate();
    FSheet.FillAndFormatHeaders();
    endUpdate();
    setFont(grid::ToQFont(worksheet().defaultFont()));
}

} // namespace tess
