// The computation table on the main window's "Computation table" tab: the
// worksheet of TComputationSheet shown with column letters and row numbers.
#pragma once

#include "grid/model/TravTable.h"
#include "grid/widgets/TravWorkSheetGrid.h"
#include "results/ComputationSheet.h"

#include <QFont>

#include <optional>
#include <string>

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

    // Empties the sheet; the grid keeps its size.
    void ClearContents();
    // The table of one computation as TComputationSheet::Fill writes it, in
    // one update; the grid then holds the rows the sheet needs and its
    // columns and one more (it never loses columns).
    void Fill(const TComputationResult &Result);

    // The field splitter of the body lines (as the input table splits its rows).
    static std::string RemoveFirstWord(char Separator, std::string &Text) {
        return tess::RemoveFirstWord(Separator, Text);
    }

    TComputationSheet &ComputationSheet() { return FSheet; }
    const TComputationSheet &ComputationSheet() const { return FSheet; }
    int SectionCount() const { return FSheet.SectionCount(); }
    double ScaleRatio() const { return scaleRatio(); }

private:
    void FitGridToSheet();
    void ShowSheetFont();

    TComputationSheet FSheet;
    // The font last given to the widget: giving even the same one again lays
    // out every header section anew, a third of a refill.
    std::optional<QFont> FShownFont;
};

} // namespace tess
