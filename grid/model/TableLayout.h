// The layout of the input table: its size, columns and captions, which cells
// hold the marker of a cell that takes no input, and how a cell's place is
// named to the user.
#pragma once

#include "core/Translation.h"

#include <array>
#include <stdexcept>
#include <string>

namespace tess {

struct TTableLayout {
    static constexpr int DefaultRowCount = 2000;
    static constexpr int DefaultColCount = 9;
    static constexpr const char *UnselectedMarkText = "#**=#=*=#=**=#*=";
    static constexpr const char *OldUnselectedMarkText = "=**=#=*=#=**=#*=";

    // Column numbers of the table.
    enum TColumn {
        colNo = 0,
        colStation = 1,
        colHozAngle = 2,
        colAzimuth = 3,
        colHozDist = 4,
        colNorthing = 5,
        colEasting = 6,
        colSpare = 7,
        // Heights: the elevation of a station on its row, the height
        // difference from the station above to the one below on a link row.
        colHeight = 8
    };

    // The captions of row 0, columns 0 to 6.
    static const std::array<std::string, 7> &Captions();
    // The caption row's text above the heights column.
    static constexpr const char *HeightCaption =
        TESS_TRANSLATE_NOOP("tess::TTableLayout", "Elevation / Height Difference");
    // What the heights column holds on a station row and on a link row.
    static constexpr const char *ElevationCaption = "Elevation";
    static constexpr const char *HeightDifferenceCaption = "Height Difference";
    // The caption of a column (HeightCaption for the heights column); empty
    // for the spare column and beyond.
    static std::string ColumnCaption(int col);
    // True when (col, row) holds the marker in a filled table of rowCount
    // rows.
    static bool IsMarkedCell(int col, int row, int rowCount = DefaultRowCount);
    // The station number column 0 of row shows, or 0 when the row holds none
    // (link rows, rows 0 and 1999).
    static int StationNumber(int row, int rowCount = DefaultRowCount);
    // The station row of Row: Row itself for a station row, the row above
    // for a link row; 0 outside the table's stations.
    static int StationRowOf(int Row, int rowCount = DefaultRowCount);
};

// A number cell of the table whose text is given but does not read as a
// number, or reads as one outside the range the cell takes (reason says
// which). Row and Column are the cell's place in the table (row 0 is the
// caption row), so a window can move its cursor there; the message names the
// place as the table shows it (see CellPlaceText).
class TTableInputError : public std::runtime_error {
public:
    TTableInputError(int row, int column, const std::string &text,
                     const std::string &reason = "is not a number");
    // "Station No 3, \"Northing\"" for a station row, "Leg from station No 3
    // to 4, \"Horizontal Distance\"" for the link row after station 3; the
    // heights column is named "Elevation" on a station row and "Height
    // Difference" on a link row.
    static std::string CellPlaceText(int row, int column);
    int Row() const { return FRow; }
    int Column() const { return FColumn; }
    const std::string &Text() const { return FText; }

private:
    int FRow;
    int FColumn;
    std::string FText;
};

} // namespace tess
