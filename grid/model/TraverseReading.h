// Reading a traverse out of the input table's cells: a pure function of the
// cell texts, so the table, the command line and the tests read alike.
#pragma once

#include "core/TraverseModel.h"
#include "grid/model/TableLayout.h"

#include <string>
#include <string_view>
#include <vector>

namespace tess {

// The cell texts a reading looks at: a table's cells, read in place. Cells
// outside the table read as empty.
class TCellTexts {
public:
    // Rows of the Station column.
    virtual int RowCount() const = 0;
    virtual std::string_view Cell(int col, int row) const = 0;
    // Whether the cells of col from row firstRow to lastRow are all empty
    // (no text at all): a reading passes over such a column, most often the
    // heights of a traverse without them. This default asks each cell.
    virtual bool ColumnEmpty(int col, int firstRow, int lastRow) const;

protected:
    ~TCellTexts() = default;
};

// What a reading gives.
struct TTraverseReading {
    // Stations and links in order; empty when fewer than four named
    // stations stand from row 1 on.
    TInputList List;
    bool FixedControlOK = false;
    // No fixed coordinates and no control azimuth at the closing end.
    bool OpenTraverse = false;
    // What the reading left out without refusing the traverse (the
    // coordinates typed for an intermediate station), one sentence each.
    std::vector<std::string> Warnings;
};

// Reads the traverse of cells. A cell that cannot be read raises
// TTableInputError: a given number text that does not read as a number, an
// angle with minutes or seconds of 60 or more (an angle is DDD.MMSSss or
// degrees, minutes and seconds as ReadDmsText reads them), a distance of 0 or less, one
// coordinate of a pair, two control stations of one end at the same point,
// and input below a blank Station cell (or beyond the rows a traverse may
// use), which would be lost, and a height (an elevation on a station's row,
// a height difference on a link's) that is not a finite number. A blank
// angle or distance reads as 0 here; see CheckObservationsGiven; a blank
// height is no height.
TTraverseReading ReadTraverse(const TCellTexts &cells);

// Why the text of one cell of column col cannot be read, as the reading
// would refuse it on its own ("\"12,5\" is not a number: type a point ..."),
// or empty: blank text, a marker, a cell the reading takes as text, and a
// readable number or angle (DDD.MMSSss or as ReadDmsText reads it). Faults
// that need other cells (a coordinate without its pair) are not looked at.
std::string CellTextFault(int col, std::string_view text);

// After ReadTraverse, before a computation: raises TTableInputError for a
// blank angle at a station from the second to the second-to-last and a blank
// distance on a measured leg (every leg between the second and the
// second-to-last station; the first when the traverse starts on the first
// station, the last when it closes on the last station). Elsewhere a link is
// a sight or takes its distance from fixed coordinates.
void CheckObservationsGiven(const TCellTexts &cells, const TInputList &list);

} // namespace tess
