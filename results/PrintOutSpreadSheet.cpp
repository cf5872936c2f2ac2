#include "PrintOutSpreadSheet.h"

namespace tess {

TPrintOutSpreadSheet::TPrintOutSpreadSheet(QWidget *parent, double scaleRatio)
    : TsTravWorkSheetGrid(parent, scaleRatio), FSheet(worksheet()) {
    setGridSize(InitialRowCount, InitialColCount);
    setEditingEnabled(false);
    setShowHeaders(true);
}

void TPrintOutSpreadSheet::ClearContents() {
    const UpdateBlock update(*this);
    FSheet.ClearContents();
}

void TPrintOutSpreadSheet::Fill(const TComputationResult &Result) {
    {
        const UpdateBlock update(*this);
        ClearContents();
        SetUTMProjection(Result.Settings.UTMProjection);
        SetInfoHeader(Result.Settings.InfoHeader);
        SetSummaryResult(Result.SummaryResult);
        SetRowStrings(Result.CalcStrings);
    }
    FillAndFormatHeaders();
}

void TPrintOutSpreadSheet::SetSummaryResult(const TSummaryResult &Summary) {
    FSheet.SetSummaryResult(Summary);
    setGridRowCount(FSheet.RowCountNeeded());
}

void TPrintOutSpreadSheet::SetRowStrings(const std::vector<std::string> &Lines) {
    const UpdateBlock update(*this);
    FSheet.SetRowStrings(Lines, gridColumnCount());
}

void TPrintOutSpreadSheet::FillAndFormatHeaders() {
    {
        const UpdateBlock update(*this);
        FSheet.FillAndFormatHeaders();
    }
    setFont(grid::ToQFont(worksheet().defaultFont()));
}

} // namespace tess
