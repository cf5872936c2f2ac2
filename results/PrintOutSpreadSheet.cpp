#include "results/PrintOutSpreadSheet.h"

#include <algorithm>

namespace tess {

TPrintOutSpreadSheet::TPrintOutSpreadSheet(QWidget *parent, double scaleRatio)
    : TsTravWorkSheetGrid(parent, scaleRatio), FSheet(worksheet()) {
    setGridSize(InitialRowCount, InitialColCount);
    setEditingEnabled(false);
    setShowHeaders(true);
    // Long station names show whole; the column captions stay in view.
    setColumnsWidenToText(true);
    setKeepRepeatedRowsInView(true);
}

void TPrintOutSpreadSheet::ClearContents() {
    const UpdateBlock update(*this);
    FSheet.ClearContents();
}

void TPrintOutSpreadSheet::Fill(const TComputationResult &Result) {
    {
        const UpdateBlock update(*this);
        FSheet.Fill(Result);
        FitGridToSheet();
    }
    ShowSheetFont();
}

void TPrintOutSpreadSheet::FitGridToSheet() {
    setGridSize(FSheet.RowCountNeeded(), std::max(gridColumnCount(), FSheet.ColumnCountNeeded() + 1));
}

void TPrintOutSpreadSheet::ShowSheetFont() {
    const QFont font = grid::ToQFont(worksheet().defaultFont());
    if (FShownFont != font) {
        setFont(font);
        FShownFont = font;
    }
}

} // namespace tess
