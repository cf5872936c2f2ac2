#include "core/AdjustedPoints.h"

#include "core/Translation.h"

namespace tess {

TAdjustedPoints CollectAdjustedPoints(const TComputationResult &result) {
    TAdjustedPoints points;
    points.IsUtmGrid = result.Settings.UTMProjection.UseUTM;
    if (!result.Success || !result.CalcList)
        return points;
    const TCalcList &list = *result.CalcList;
    // The point index of every station item, for the path.
    std::vector<int> pointOf(static_cast<std::size_t>(list.Count()), -1);
    for (int i = 0; i < list.Count(); ++i) {
        const TCalcStation *s = list.StationAt(i);
        if (s == nullptr || !s->HasCoor)
            continue;
        int found = -1;
        for (std::size_t k = 0; k < points.Points.size() && found < 0; ++k) {
            const TAdjustedPoint &p = points.Points[k];
            if (p.Name == s->Name && p.NorthingM == s->Northing && p.EastingM == s->Easting)
                found = static_cast<int>(k);
        }
        if (found < 0) {
            TAdjustedPoint p;
            p.Name = s->Name;
            p.NorthingM = s->Northing;
            p.EastingM = s->Easting;
            p.Fixed = s->HasFixedCoor && s->Northing == s->FixedNorthing && s->Easting == s->FixedEasting;
            points.Points.push_back(p);
            found = static_cast<int>(points.Points.size()) - 1;
        }
        pointOf[static_cast<std::size_t>(i)] = found;
    }
    // Stations sit at even indexes, links between them. The line is the
    // figure the plot draws: every link once, so a loop's second sight of
    // its first side does not run over it again.
    auto drawn = [&](int a, int b) {
        for (std::size_t k = 1; k < points.Path.size(); ++k) {
            const int p = points.Path[k - 1], q = points.Path[k];
            if ((p == a && q == b) || (p == b && q == a))
                return true;
        }
        return false;
    };
    for (int i = 1; i + 1 < list.Count(); i += 2) {
        const int from = pointOf[static_cast<std::size_t>(i - 1)];
        const int to = pointOf[static_cast<std::size_t>(i + 1)];
        if (list.LinkAt(i) == nullptr || from < 0 || to < 0 || from == to || drawn(from, to))
            continue;
        if (points.Path.empty())
            points.Path.push_back(from);
        else if (points.Path.back() != from)
            continue;
        points.Path.push_back(to);
    }
    return points;
}

void NoteZone(TAdjustedPoints &points, const TDatumInfo &datum, TUtmZone zone, const TDatumShift &shift) {
    // The converter names the shift from PROJ's own record of it. The file
    // names a conversion only once PROJ has made it for every station: a
    // damaged database or a missing grid stops the write instead.
    const TGeographicConverter converter(datum, zone, shift);
    for (const TAdjustedPoint &p : points.Points)
        converter.Convert(p.NorthingM, p.EastingM);
    points.Frame = converter.Frame();
    points.Zone = zone;
    points.IsUtmGrid = true;
}

void PlaceOnEarth(TAdjustedPoints &points, const TDatumInfo &datum, TUtmZone zone, const TDatumShift &shift) {
    const TGeographicConverter converter(datum, zone, shift);
    for (TAdjustedPoint &p : points.Points)
        p.Geographic = converter.Convert(p.NorthingM, p.EastingM);
    points.DatumShiftWarning = converter.ShiftDisagreement(GridPositions(points));
    points.Frame = converter.Frame();
    points.Zone = zone;
    points.IsUtmGrid = true;
    points.HasGeographic = true;
}

std::vector<TGridPosition> GridPositions(const TAdjustedPoints &points) {
    std::vector<TGridPosition> positions;
    for (const TAdjustedPoint &p : points.Points)
        positions.push_back({p.NorthingM, p.EastingM});
    return positions;
}

std::string PlaneGridGeographicText() {
    return TESS_TRANSLATE_NOOP(
        "tess::AdjustedPoints",
        "The traverse is computed on a plane grid, so its coordinates have no place on the "
        "Earth: compute it on the UTM grid, or give the UTM zone its coordinates belong to");
}

} // namespace tess
