#include "grid/model/TraverseReading.h"

#include "core/AngleText.h"
#include "core/PlaneGeometry.h"
#include "grid/model/TableText.h"

#include <cctype>
#include <cmath>
#include <iterator>
#include <memory>

namespace tess {

namespace {

// Read in place: the reading looks at each cell several times, and a copy
// of every marked cell would need storage of its own.
std::string_view TrimmedCell(const TCellTexts &cells, int col, int row) {
    return TrimmedView(cells.Cell(col, row));
}

// A number text counts as not given when it is blank or a lone full stop.
bool IsGiven(std::string_view trimmedText) {
    return !trimmedText.empty() && trimmedText != ".";
}

// StrToFloatEx of a cell's text: null with value set, or why it is no
// number.
const char *NumberFault(std::string_view text, double &value) {
    try {
        value = StrToFloatEx(std::string(text));
        return nullptr;
    } catch (const TConversionError &e) {
        return e.OutOfRange() ? "is out of range" : "is not a number";
    }
}

// StrToFloatEx, with the failure reported by the cell it came from.
double CellNumber(std::string_view text, int row, int col) {
    double value = 0.0;
    if (const char *fault = NumberFault(text, value)) [[unlikely]]
        throw TTableInputError(row, col, Trim(std::string(text)), fault);
    return value;
}

// The packed text of an angle cell: the text itself, or the packed form of
// degrees, minutes and seconds (ReadDmsText) written out.
std::string AnglePackedText(std::string_view text, std::string &fault) {
    TDmsText dms = ReadDmsText(text);
    fault = std::move(dms.Fault);
    return dms.Matched ? std::move(dms.Packed) : std::string(text);
}

// The packed value of an angle cell whose text is no number: the value of
// its degrees, minutes and seconds, or why it is no angle.
std::string DmsCellFault(std::string_view text, const char *numberFault, double &packed) {
    TDmsText dms = ReadDmsText(text);
    if (!dms.Matched)
        return numberFault;
    if (!dms.Fault.empty())
        return std::move(dms.Fault);
    numberFault = NumberFault(dms.Packed, packed);
    return numberFault != nullptr ? numberFault : std::string();
}

// An angle DDD.MMSSss of a cell in decimal degrees: empty with degrees set,
// or why the text is no angle. DMSToDegree reads only 0 to below 1000, and
// minutes or seconds of 60 or more are a typing error (a distance in the
// azimuth column, a slipped digit), never an angle.
std::string AngleFault(std::string_view text, double &degrees) {
    // No text in degrees, minutes and seconds reads as a number: the packed
    // form, in nearly every cell, is read first and costs nothing more.
    double packed = 0.0;
    if (const char *fault = NumberFault(text, packed)) [[unlikely]] {
        if (std::string dmsFault = DmsCellFault(text, fault, packed); !dmsFault.empty())
            return dmsFault;
    }
    std::string fault = PackedAngleFault(packed);
    if (fault.empty())
        degrees = DMSToDegree(packed);
    return fault;
}

// AngleFault, with the failure reported by the cell it came from; the
// steps are the same, spelled out so that the reading of a packed angle
// costs what it always has.
double CellAngle(std::string_view text, int row, int col) {
    double packed = 0.0;
    if (const char *numberFault = NumberFault(text, packed)) [[unlikely]] {
        if (const std::string fault = DmsCellFault(text, numberFault, packed); !fault.empty())
            throw TTableInputError(row, col, Trim(std::string(text)), fault);
    }
    if (const std::string fault = PackedAngleFault(packed); !fault.empty())
        throw TTableInputError(row, col, Trim(std::string(text)), fault);
    return DMSToDegree(packed);
}

constexpr const char *NotADistance = "is not a distance: a distance is greater than 0";

// The figure of a heights cell (metres): any finite number.
double CellHeight(std::string_view text, int row) {
    const double value = CellNumber(text, row, TTableLayout::colHeight);
    if (!std::isfinite(value)) [[unlikely]]
        throw TTableInputError(row, TTableLayout::colHeight, std::string(text), "is out of range");
    return value;
}

// Name and fixed coordinates of one of the first two or last two stations.
// Coordinates come in pairs: one of them alone would fix the station on an
// axis.
void ReadEndStation(const TCellTexts &Cells, int row, TInputStation &station) {
    station.Name = TrimmedCell(Cells, TTableLayout::colStation, row);
    const std::string_view northing = TrimmedCell(Cells, TTableLayout::colNorthing, row);
    const std::string_view easting = TrimmedCell(Cells, TTableLayout::colEasting, row);
    station.HasFixedCoor = false;
    station.HasCoor = false;
    station.FixedNorthing = 0.0;
    station.FixedEasting = 0.0;
    if (IsGiven(northing) || IsGiven(easting)) {
        station.FixedNorthing = CellNumber(northing, row, TTableLayout::colNorthing);
        station.FixedEasting = CellNumber(easting, row, TTableLayout::colEasting);
        if (!IsGiven(northing) || !IsGiven(easting)) {
            const bool northingMissing = !IsGiven(northing);
            throw TTableInputError(
                row, northingMissing ? TTableLayout::colNorthing : TTableLayout::colEasting, "",
                std::string("no ") + (northingMissing ? "Northing" : "Easting") + " for " +
                    QuoteForMessage(station.Name) + ", whose " + (northingMissing ? "Easting" : "Northing") +
                    " is given: type both coordinates or neither");
        }
        station.HasFixedCoor = true;
        station.HasCoor = true;
    }
}

// Whether link j (from station j to j + 1 of n, counted before the links
// are in the list) is a measured leg that needs its distance: every link
// between the second and the second-to-last station, the first one when the
// traverse starts on the first station, the last one when it closes on the
// last station. Elsewhere a link is a sight, or its distance comes from the
// fixed coordinates.
bool IsMeasuredLeg(int j, int n, const TInputStation &a, const TInputStation &b, const TInputStation &y,
                   const TInputStation &z) {
    if (j == 0)
        return a.HasFixedCoor && !b.HasFixedCoor;
    if (j == n - 2)
        return z.HasFixedCoor && !y.HasFixedCoor;
    return true;
}

// Two fixed stations of one end at the same point give no direction: the
// azimuth between them would be 0 and turn the whole traverse.
void CheckDistinctControls(const TInputStation &first, int firstRow, const TInputStation &second,
                           int secondRow) {
    if (!first.HasFixedCoor || !second.HasFixedCoor || first.FixedNorthing != second.FixedNorthing ||
        first.FixedEasting != second.FixedEasting)
        return;
    throw TTableInputError(secondRow, TTableLayout::colNorthing, "",
                           QuoteForMessage(second.Name) + " has the coordinates of " +
                               QuoteForMessage(first.Name) + " (Station No " +
                               std::to_string(TTableLayout::StationNumber(firstRow)) +
                               "): two control stations at one point give no direction");
}

// The flags of the first or last link from the fixed coordinates of its two
// stations; `occupied` is the station of the pair that carries an angle.
void SetEndLinkFlags(TInputLink &link, const TInputStation &reference, const TInputStation &occupied,
                     const TInputStation &from, const TInputStation &to) {
    if (reference.HasFixedCoor && occupied.HasFixedCoor) {
        link.HasHozDist = true;
        link.HozDist = FindDistance(from.FixedNorthing, from.FixedEasting, to.FixedNorthing, to.FixedEasting);
        link.ShowHozDist = true;
        link.IsTraverseLeg = false;
    } else if (occupied.HasFixedCoor) {
        link.HasHozDist = false;
        link.ShowHozDist = false;
        link.IsTraverseLeg = false;
    } else if (reference.HasFixedCoor) {
        link.HasHozDist = true;
        link.ShowHozDist = true;
        link.IsTraverseLeg = true;
    }
}

bool CheckFixedControl(const TCellTexts &Cells, int &LastRow) {
    const int rows = Cells.RowCount();
    if (rows < 2) {
        LastRow = -1;
        return false;
    }
    // Link rows hold the marker in the Station column, so the scan runs over
    // them and stops at the first station row without a name.
    int i = 0;
    bool blank = false;
    do {
        ++i;
        blank = TrimmedCell(Cells, TTableLayout::colStation, i).empty();
    } while (!blank && i != rows - 1);
    LastRow = i - 2;
    // Four named stations at least: with fewer the first and the last pair
    // of stations would overlap. A run that ends on a link row can only come
    // from a damaged marker and would make a station of it.
    return LastRow >= 7 && LastRow % 2 == 1;
}
// Input at (c, r) after the traverse that ends at LastRow: why it is refused.
[[noreturn, gnu::noinline]] void RefuseInputAfterTheEnd(const TCellTexts &Cells, int LastRow, int r, int c,
                                                        std::string_view text) {
    const int endRow = LastRow + 2;
    if (!TrimmedCell(Cells, TTableLayout::colStation, endRow).empty())
        throw TTableInputError(endRow, TTableLayout::colStation, std::string(text),
                               "lies beyond the last row a traverse may use (Station No " +
                                   std::to_string(TTableLayout::StationNumber(LastRow)) + ")");
    if (r == endRow)
        throw TTableInputError(endRow, TTableLayout::colStation, "",
                               "no station name, though the row holds input; a blank Station cell "
                               "ends the traverse");
    std::string place = TTableInputError::CellPlaceText(r, c);
    place[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(place[0])));
    throw TTableInputError(endRow, TTableLayout::colStation, "",
                           "blank, which ends the traverse, but input follows in " + place);
}
void CheckNothingAfterTheEnd(const TCellTexts &Cells, int LastRow) {
    // The first station row that is not part of the traverse: its Station
    // cell is blank, or it lies beyond the rows a traverse may use.
    const int endRow = LastRow + 2;
    if (endRow < 1 || endRow % 2 == 0)
        return;
    const int rows = Cells.RowCount();
    // The heights column is looked at only where it holds something, so
    // that a table without heights is checked as fast as ever; the cells
    // are looked at row by row, so the first one found is named.
    const bool heights = !Cells.ColumnEmpty(TTableLayout::colHeight, endRow, rows - 1);
    const auto isInput = [](std::string_view text) {
        return !text.empty() && text != TTableLayout::UnselectedMarkText && text != TTableLayout::OldUnselectedMarkText;
    };
    for (int r = endRow; r < rows; ++r) {
        for (int c = TTableLayout::colStation; c <= TTableLayout::colEasting; ++c) {
            if (const std::string_view text = TrimmedCell(Cells, c, r); isInput(text)) [[unlikely]]
                RefuseInputAfterTheEnd(Cells, LastRow, r, c, text);
        }
        if (heights) {
            if (const std::string_view text = TrimmedCell(Cells, TTableLayout::colHeight, r); isInput(text))
                RefuseInputAfterTheEnd(Cells, LastRow, r, TTableLayout::colHeight, text);
        }
    }
}
void AssignFirstFixedControls(const TCellTexts &Cells, TInputList &List) {
    auto a = std::make_unique<TInputStation>();
    auto b = std::make_unique<TInputStation>();
    ReadEndStation(Cells, 3, *b);
    b->HasHozAngle = true;
    b->IsEndControl = b->HasFixedCoor;
    ReadEndStation(Cells, 1, *a);
    a->HasHozAngle = false;
    a->IsEndControl = a->HasFixedCoor && !b->HasFixedCoor;
    CheckDistinctControls(*a, 1, *b, 3);
    List.AddStation(std::move(a));
    List.AddStation(std::move(b));
}
void AssignLastFixedControls(const TCellTexts &Cells, int LastRow, TInputList &List) {
    auto y = std::make_unique<TInputStation>();
    auto z = std::make_unique<TInputStation>();
    ReadEndStation(Cells, LastRow - 2, *y);
    y->HasHozAngle = true;
    y->IsEndControl = y->HasFixedCoor;
    ReadEndStation(Cells, LastRow, *z);
    z->HasHozAngle = false;
    z->IsEndControl = z->HasFixedCoor && !y->HasFixedCoor;
    CheckDistinctControls(*y, LastRow - 2, *z, LastRow);
    List.AddStation(std::move(y));
    List.AddStation(std::move(z));
}
void AssignStation(const TCellTexts &Cells, int LastRow, TInputList &List,
                   std::vector<std::string> &Warnings) {
    // Each insertion lands just before the last two stations, so only those
    // two move: the whole step stays linear.
    int position = 2;
    for (int r = 5; r <= LastRow - 4; r += 2) {
        auto station = std::make_unique<TInputStation>();
        station->Name = TrimmedCell(Cells, TTableLayout::colStation, r);
        station->HasFixedCoor = false;
        // Only the two stations at either end are fixed; coordinates typed
        // for a station between them are left out, and the user is told.
        if (IsGiven(TrimmedCell(Cells, TTableLayout::colNorthing, r)) ||
            IsGiven(TrimmedCell(Cells, TTableLayout::colEasting, r)))
            Warnings.push_back(TTableInputError::CellPlaceText(r, TTableLayout::colNorthing) +
                               ": the coordinates typed for " + QuoteForMessage(station->Name) +
                               " are not used; only the first two and the last two stations are fixed.");
        List.InsertStation(position++, std::move(station));
    }
}
void AssignHozAngle(const TCellTexts &Cells, int LastRow, TInputList &List) {
    for (int r = 3, k = 1; r == 3 || r < LastRow - 1; r += 2, ++k) {
        if (k >= List.Count())
            break;
        TInputStation *station = List.StationAt(k);
        if (station == nullptr)
            break;
        const std::string_view text = TrimmedCell(Cells, TTableLayout::colHozAngle, r);
        station->HozAngle = IsGiven(text) ? CellAngle(text, r, TTableLayout::colHozAngle) : 0.0;
        station->HasHozAngle = true;
    }
}
void CheckAssignHozDist(const TCellTexts &Cells, int LastRow, TInputList &List) {
    // Link j joins stations j and j + 1 and comes from link row 2j + 2. The
    // list is rebuilt once with the links in place rather than inserting each
    // link into the middle of the list, which is quadratic for long traverses.
    const int stationCount = List.Count();
    std::vector<std::unique_ptr<TInputLink>> links;
    for (int r = 2, j = 0; r == 2 || r < LastRow; r += 2, ++j) {
        if (j + 1 >= stationCount)
            break;
        const TInputStation *from = List.StationAt(j);
        const TInputStation *to = List.StationAt(j + 1);
        if (from == nullptr || to == nullptr)
            break;
        auto link = std::make_unique<TInputLink>();
        link->HasHozDist = true;
        link->ShowHozDist = true;
        link->IsTraverseLeg = true;
        const std::string_view text = TrimmedCell(Cells, TTableLayout::colHozDist, r);
        link->HozDist = IsGiven(text) ? CellNumber(text, r, TTableLayout::colHozDist) : 0.0;
        link->FromStation = from->Name;
        link->ToStation = to->Name;
        if (IsGiven(text) && !(link->HozDist > 0.0))
            throw TTableInputError(r, TTableLayout::colHozDist, std::string(text), NotADistance);
        links.push_back(std::move(link));
    }

    TInputList built;
    for (int j = 0; j < stationCount; ++j) {
        built.AddStation(std::make_unique<TInputStation>(*List.StationAt(j)));
        if (j < static_cast<int>(links.size()))
            built.AddLink(std::move(links[j]));
    }

    const int count = built.Count();
    if (count >= 3 && built.LinkAt(1) && built.StationAt(2)) {
        const TInputStation &first = *built.StationAt(0);
        const TInputStation &second = *built.StationAt(2);
        SetEndLinkFlags(*built.LinkAt(1), first, second, first, second);
    }
    if (count >= 3 && built.LinkAt(count - 2) && built.StationAt(count - 3) && built.StationAt(count - 1)) {
        const TInputStation &beforeLast = *built.StationAt(count - 3);
        const TInputStation &last = *built.StationAt(count - 1);
        SetEndLinkFlags(*built.LinkAt(count - 2), last, beforeLast, beforeLast, last);
    }
    List = std::move(built);
}
// How far a typed packed angle may lie from the true one and still be that
// angle rounded, in seconds: half a unit of its last decimal (5' for
// 214.1, 30" for 214.17, 0.5" for 214.1648), and never below 0.5", the
// rounding of an angle typed to the second.
double PackedRoundingSec(std::string_view text) {
    static constexpr double unitSec[] = {3600.0, 600.0, 60.0, 10.0, 1.0};
    const std::size_t point = text.find('.');
    std::size_t decimals = 0;
    if (point != std::string_view::npos)
        while (point + 1 + decimals < text.size() &&
               std::isdigit(static_cast<unsigned char>(text[point + 1 + decimals])))
            ++decimals;
    return decimals < std::size(unitSec) ? unitSec[decimals] / 2.0 : 0.5;
}

// An azimuth typed in the row of a link between two fixed stations is not
// used: their coordinates decide. When it is not the coordinates' azimuth
// as far as its rounding allows (or is no angle at all), the user is told,
// with both azimuths.
void CheckTypedAzimuth(std::string_view text, int row, const TInputStation &from, const TInputStation &to,
                       double fixedAzimuth, std::vector<std::string> &Warnings) {
    if (!IsGiven(text))
        return;
    std::string typed;
    try {
        const double azimuth = CellAngle(text, row, TTableLayout::colAzimuth);
        double differenceSec = std::fmod((azimuth - fixedAzimuth) * 3600.0, 1296000.0);
        if (differenceSec > 648000.0)
            differenceSec -= 1296000.0;
        else if (differenceSec <= -648000.0)
            differenceSec += 1296000.0;
        // A hair above the rounding for the binary form of the typed figure.
        std::string fault;
        if (std::abs(differenceSec) <= PackedRoundingSec(AnglePackedText(text, fault)) + 1e-6)
            return;
        typed = DegreeToDMSUtf8(TSeparatorType::stDegree, azimuth);
    } catch (const TTableInputError &) {
        typed = QuoteForMessage(text);
    }
    Warnings.push_back(TTableInputError::CellPlaceText(row, TTableLayout::colAzimuth) + ": the azimuth " +
                       typed + " typed from " + QuoteForMessage(from.Name) + " to " +
                       QuoteForMessage(to.Name) + " is not used; their fixed coordinates give " +
                       DegreeToDMSUtf8(TSeparatorType::stDegree, fixedAzimuth) + ".");
}

bool CheckAssignFixedAzimuth(const TCellTexts &Cells, int LastRow, TInputList &List,
                             std::vector<std::string> &Warnings) {
    for (int k = 0, r = 2; k == 0 || k < LastRow - 1; k += 2, r += 2) {
        if (k + 2 >= List.Count())
            break;
        const TInputStation *p = List.StationAt(k);
        TInputLink *link = List.LinkAt(k + 1);
        const TInputStation *q = List.StationAt(k + 2);
        if (p == nullptr || link == nullptr || q == nullptr)
            break;
        if (p->HasFixedCoor && q->HasFixedCoor) {
            // The fixed stations decide; a typed azimuth that disagrees is named.
            link->FixedAzimuth =
                FindAzimuth(p->FixedNorthing, p->FixedEasting, q->FixedNorthing, q->FixedEasting);
            link->HasFixedAzimuth = true;
            CheckTypedAzimuth(TrimmedCell(Cells, TTableLayout::colAzimuth, r), r, *p, *q, link->FixedAzimuth,
                              Warnings);
        } else {
            const std::string_view text = TrimmedCell(Cells, TTableLayout::colAzimuth, r);
            if (IsGiven(text)) {
                link->FixedAzimuth = CellAngle(text, r, TTableLayout::colAzimuth);
                link->HasFixedAzimuth = true;
            } else {
                link->HasFixedAzimuth = false;
            }
        }
        link->ShowAzimuth = true;
    }

    // Open: nothing fixes the closing end.
    const int count = List.Count();
    if (count < 3)
        return false;
    const TInputStation *y = List.StationAt(count - 3);
    const TInputLink *lastLink = List.LinkAt(count - 2);
    const TInputStation *z = List.StationAt(count - 1);
    return y != nullptr && lastLink != nullptr && z != nullptr && !y->HasFixedCoor && !z->HasFixedCoor &&
           !lastLink->HasFixedAzimuth;
}
// The heights column of every item: item i of the list stands on row
// i + 1, an elevation on a station's row, a height difference on a link's.
void AssignHeights(const TCellTexts &Cells, TInputList &List) {
    const int count = List.Count();
    if (Cells.ColumnEmpty(TTableLayout::colHeight, 1, count))
        return;
    for (int i = 0; i < count; ++i) {
        const int row = i + 1;
        const std::string_view text = TrimmedCell(Cells, TTableLayout::colHeight, row);
        if (!IsGiven(text))
            continue;
        const double value = CellHeight(text, row);
        if (TInputStation *station = List.StationAt(i)) {
            station->HasFixedElevation = true;
            station->FixedElevation = value;
        } else if (TInputLink *link = List.LinkAt(i)) {
            link->HasHeightDifference = true;
            link->HeightDifference = value;
        }
    }
}
} // namespace

bool TCellTexts::ColumnEmpty(int col, int firstRow, int lastRow) const {
    for (int r = firstRow; r <= lastRow; ++r) {
        if (!Cell(col, r).empty())
            return false;
    }
    return true;
}

TTraverseReading ReadTraverse(const TCellTexts &cells) {
    // Built aside so that a refused number leaves no half-read traverse
    // behind.
    TTraverseReading reading;
    int lastRow = 0;
    reading.FixedControlOK = CheckFixedControl(cells, lastRow);
    CheckNothingAfterTheEnd(cells, lastRow);
    if (!reading.FixedControlOK)
        return reading;
    TInputList &list = reading.List;
    AssignFirstFixedControls(cells, list);
    AssignLastFixedControls(cells, lastRow, list);
    AssignStation(cells, lastRow, list, reading.Warnings);
    AssignHozAngle(cells, lastRow, list);
    CheckAssignHozDist(cells, lastRow, list);
    reading.OpenTraverse = CheckAssignFixedAzimuth(cells, lastRow, list, reading.Warnings);
    AssignHeights(cells, list);
    return reading;
}

std::string CellTextFault(int col, std::string_view text) {
    const std::string_view trimmed = TrimmedView(text);
    if (!IsGiven(trimmed) || trimmed == TTableLayout::UnselectedMarkText ||
        trimmed == TTableLayout::OldUnselectedMarkText)
        return std::string();
    double value = 0.0;
    std::string fault;
    const auto number = [&] {
        const char *numberFault = NumberFault(trimmed, value);
        fault = numberFault != nullptr ? numberFault : "";
    };
    switch (col) {
    case TTableLayout::colHozAngle:
    case TTableLayout::colAzimuth:
        fault = AngleFault(trimmed, value);
        break;
    case TTableLayout::colHozDist:
        number();
        if (fault.empty() && !(value > 0.0))
            fault = NotADistance;
        break;
    case TTableLayout::colNorthing:
    case TTableLayout::colEasting:
        number();
        break;
    case TTableLayout::colHeight:
        number();
        if (fault.empty() && !std::isfinite(value))
            fault = "is out of range";
        break;
    default:
        return std::string();
    }
    if (fault.empty())
        return fault;
    // The one slip a reading cannot name for itself: the decimal comma of a
    // desktop set up for another language.
    if (fault == "is not a number" && trimmed.find(',') != std::string_view::npos)
        fault += ": type a point (.) as the decimal separator, not a comma";
    return QuoteForMessage(trimmed) + " " + fault;
}

void CheckObservationsGiven(const TCellTexts &cells, const TInputList &list) {
    const int stations = (list.Count() + 1) / 2;
    if (stations < 4)
        return;
    const int lastRow = 2 * stations - 1;
    for (int k = 1; k < stations - 1; ++k) {
        // Every angle from the second station to the second-to-last turns an
        // azimuth: a blank one is a missing observation, not 0.
        const int r = 2 * k + 1;
        if (!IsGiven(TrimmedCell(cells, TTableLayout::colHozAngle, r)))
            throw TTableInputError(r, TTableLayout::colHozAngle, "",
                                   "no angle at " + QuoteForMessage(list.StationAt(2 * k)->Name) +
                                       "; type the observed angle (an angle of 0 as 0)");
    }
    const TInputStation &a = *list.StationAt(0);
    const TInputStation &b = *list.StationAt(2);
    const TInputStation &y = *list.StationAt(list.Count() - 3);
    const TInputStation &z = *list.StationAt(list.Count() - 1);
    for (int j = 0, r = 2; r < lastRow; ++j, r += 2) {
        if (IsGiven(TrimmedCell(cells, TTableLayout::colHozDist, r)) ||
            !IsMeasuredLeg(j, stations, a, b, y, z))
            continue;
        const TInputLink &link = *list.LinkAt(2 * j + 1);
        throw TTableInputError(r, TTableLayout::colHozDist, "",
                               "no distance for the leg " + QuoteForMessage(link.FromStation) + " - " +
                                   QuoteForMessage(link.ToStation));
    }
}

} // namespace tess
