// The computation table on the main window's "Computation table" tab: the
// worksheet of TComputationSheet shown with column letters and row numbers.
#pragma once

#include "grid/model/TravTable.h"
#include "grid/widgets/TravWorkSheetGrid.h"
#include "results/ComputationSheet.h"

#include <QFont>

#include <optional>
#include <string>
#include <vector>

namespace tess {

class TPrintOutSpreadSheet : public TsTravWorkSheetGrid {
    Q_OBJECT
public:
    static constexpr int InitialColCount = 16;
    static constexpr int InitialRowCount = 500;
    static constexpr sheet::BorderLine THIN_BORDER = TComputationSheet::THIN_BORDER;
    static constexpr sheet::Color DARKGREEN = TComputationSheet::DARKGREEN;
    static constexpr sheet::Color CLEARGREEN = TComputationSheet::CLEARGREEN;

    // An empty, read-only table of 16 columns and 500 rows. scaleRatio
    // multiplies the sizes (pixels at 96 dpi); by default the screen's.
    explicit TPrintOutSpreadSheet(QWidget *parent = nullptr, double scaleRatio = ComputeRatio());

    // Fill it inside one beginUpdate/endUpdate, in this order:
    // ClearContents, SetUTMProjection, SetInfoHeader, SetColumns,
    // SetSummaryResult, SetRows, FillAndFormatHeaders.
    void ClearContents();
    // All the steps above for one computation, in one update.
    void Fill(const TComputationResult &Result);
    void SetUTMProjection(const TUTMProjectionPacked &Settings) { FSheet.SetUTMProjection(Settings); }
    void SetInfoHeader(const TTessarovindaInfoHeaderPackedEx &Info) { FSheet.SetInfoHeader(Info); }
    // The columns shown; the grid grows to hold them.
    void SetColumns(std::vector<TResultColumn> Columns);
    // Also sets the row count to sections + items + 12.
    void SetSummaryResult(const TSummaryResult &Summary);
    // The body rows and the page layout.
    void SetRows(const std::vector<TResultRow> &Rows);
    void FillAndFormatHeaders();
    void SetPageLayout() { FSheet.SetPageLayout(); }

    // The field splitter of the body lines (as the input table splits its rows).
    static std::string RemoveFirstWord(char Separator, std::string &Text) {
        return tess::RemoveFirstWord(Separator, Text);
    }

    TComputationSheet &ComputationSheet() { return FSheet; }
    const TComputationSheet &ComputationSheet() const { return FSheet; }
    int SectionCount() const { return FSheet.SectionCount(); }
    double ScaleRatio() const { return scaleRatio(); }

private:
    TComputationSheet FSheet;
    // The font last given to the widget: giving even the same one again lays
    // out every header section anew, a third of a refill.
    std::optional<QFont> FShownFont;
};

} // namespace tess
