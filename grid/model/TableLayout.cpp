#include "grid/model/TableLayout.h"

#include "grid/model/TableText.h"

#include "core/Translation.h"

namespace tess {

const std::array<std::string, 7> &TTableLayout::Captions() {
    static const std::array<std::string, 7> captions = {
        TESS_TRANSLATE_NOOP("tess::TTableLayout", "No"), TESS_TRANSLATE_NOOP("tess::TTableLayout", "Station"),
        TESS_TRANSLATE_NOOP("tess::TTableLayout", "Horizontal Angle"),
        TESS_TRANSLATE_NOOP("tess::TTableLayout", "Control Azimuth"),
        TESS_TRANSLATE_NOOP("tess::TTableLayout", "Horizontal Distance"),
        TESS_TRANSLATE_NOOP("tess::TTableLayout", "Northing"), TESS_TRANSLATE_NOOP("tess::TTableLayout", "Easting")};
    return captions;
}

std::string TTableLayout::ColumnCaption(int col) {
    if (col == colHeight)
        return HeightCaption;
    if (col < 0 || col >= static_cast<int>(Captions().size()))
        return std::string();
    return Captions()[col];
}

bool TTableLayout::IsMarkedCell(int col, int row, int rowCount) {
    // Markers stand in station rows 1 to 1997 and link rows 2 to 1998 (of
    // the 2000 rows a window's table has).
    if (row < 1 || row > rowCount - 2)
        return false;
    if (row % 2 == 1)
        return col == colAzimuth || col == colHozDist || (row == 1 && col == colHozAngle);
    return col == colStation || col == colHozAngle || col == colNorthing || col == colEasting;
}

int TTableLayout::StationNumber(int row, int rowCount) {
    if (row < 1 || row > rowCount - 3 || row % 2 == 0)
        return 0;
    return (row + 1) / 2;
}

int TTableLayout::StationRowOf(int Row, int rowCount) {
    if (Row < 1 || Row > rowCount - 2)
        return 0;
    return Row % 2 == 1 ? Row : Row - 1;
}

std::string TTableInputError::CellPlaceText(int row, int column) {
    // The user sees station numbers in the "No" column, never row numbers:
    // link rows are named by the two stations they join.
    std::string place;
    if (row % 2 == 1)
        place = "Station No " + std::to_string((row + 1) / 2);
    else
        place = "Leg from station No " + std::to_string(row / 2) + " to " + std::to_string(row / 2 + 1);
    const std::string caption =
        column == TTableLayout::colHeight
            ? std::string(row % 2 == 1 ? TTableLayout::ElevationCaption : TTableLayout::HeightDifferenceCaption)
            : TTableLayout::ColumnCaption(column);
    return place + ", \"" + (caption.empty() ? "column " + std::to_string(column + 1) : caption) + "\"";
}

TTableInputError::TTableInputError(int row, int column, const std::string &text, const std::string &reason)
    : std::runtime_error(CellPlaceText(row, column) + ": " +
                         (text.empty() ? reason : QuoteForMessage(text) + " " + reason)),
      FRow(row), FColumn(column), FText(text) {}

} // namespace tess
