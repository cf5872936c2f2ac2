#include "results/PrintOutSpreadSheet.h"

#include "core/ClosureTexts.h"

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
        SetColumns(FormColumns(Result));
        FSheet.SetChecks(ResultCheckTexts(Result));
        SetSummaryResult(Result.SummaryResult);
        SetRows(Result.Rows);
    }
    FillAndFormatHeaders();
}

void TPrintOutSpreadSheet::SetColumns(std::vector<TResultColumn> Columns) {
    FSheet.SetColumns(std::move(Columns));
    if (gridColumnCount() < FSheet.ColumnCountNeeded() + 1)
        setGridSize(gridRowCount(), FSheet.ColumnCountNeeded() + 1);
}

void TPrintOutSpreadSheet::SetSummaryResult(const TSummaryResult &Summary) {
    FSheet.SetSummaryResult(Summary);
    setGridRowCount(FSheet.RowCountNeeded());
}

void TPrintOutSpreadSheet::SetRows(const std::vector<TResultRow> &Rows) {
    const UpdateBlock update(*this);
    FSheet.SetRows(Rows, gridColumnCount());
}

void TPrintOutSpreadSheet::FillAndFormatHeaders() {
    {
        const UpdateBlock update(*this);
        FSheet.FillAndFormatHeaders();
    }
    const QFont font = grid::ToQFont(worksheet().defaultFont());
    if (FShownFont != font) {
        setFont(font);
        FShownFont = font;
    }
}

} // namespace tess
