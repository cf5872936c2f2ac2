/*
 * Turns a calculation list, with stations at even indices and links at odd ones, into points and
 * weighted observations for a network adjustment, and joins two such networks into one. The
 * constructor makes the points first, because the later passes over links and angles look stations
 * up in FPoint, where -1 means no point. Add appends to Net.Observations and Origins together, so
 * one index serves both. CoordinateSpan finds a span of the kind the constructor takes, and
 * MergeNetwork matches points by name and renumbers part's observations to fit.
 */
#include "core/network/TraverseNetwork.h"

#include "core/PlaneGeometry.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

namespace tess::network {

namespace {
constexpr double kRadPerDeg = PI / 180.0;
// Arc seconds in a radian, about 206265: a sigma of 5 seconds becomes 5 / 206265 = 0.0000242 rad.
constexpr double kSecPerRad = 180.0 / PI * 3600.0;
} // namespace

TTraverseNetwork::TTraverseNetwork(const TCalcList &list, int firstIndex, int closedIndex,
                                   const TAdjustmentSettings &settings)
    : FList(list), FPoint(list.Count(), -1) {
    for (int i = 0; i < list.Count(); i += 2) {
        const TCalcStation *s = list.StationAt(i);
        // A station left out keeps -1 in FPoint. A span of -1, -1 therefore leaves just the
        // stations with fixed coordinates.
        if (!s->HasFixedCoor && !(i >= firstIndex && i <= closedIndex))
            continue;
        FPoint[i] = static_cast<int>(Net.Points.size());
        TNetworkPoint p;
        p.Name = s->Name;
        p.Kind = s->HasFixedCoor ? TPointKind::Fixed : TPointKind::Free;
        p.HasCoordinates = true;
        p.Northing = s->Northing;
        p.Easting = s->Easting;
        Net.Points.push_back(p);
        if (!s->HasFixedCoor)
            UnknownCount += 2;
    }
    const double sigmaAngle = settings.SigmaAngleSec / kSecPerRad;
    for (int l = 1; l < list.Count(); l += 2) {
        const TCalcLink *link = list.LinkAt(l);
        const int a = FPoint[l - 1], b = FPoint[l + 1];
        // A link needs a point at both ends, and one between two fixed points has nothing to
        // adjust.
        if (a < 0 || b < 0 || (!Adjusted(a) && !Adjusted(b)))
            continue;
        if (link->IsTraverseLeg && link->HozDist != 0.0 && link->ReducedDist > 0.0)
            Add(TObservationKind::Distance, a, -1, b, link->ReducedDist, settings.SigmaDistanceM(link->HozDist),
                {l, false, 1.0});
        if (link->HasFixedAzimuth) {
            Add(TObservationKind::Azimuth, a, -1, b, link->FixedAzimuth * kRadPerDeg,
                sigmaAngle * kHeldAzimuthSharpness, {l, false, 1.0});
            Net.Observations.back().Held = true;
        }
    }
    // The bounds give each angle a neighbouring station on both sides.
    for (int s = 2; s + 2 < list.Count(); s += 2) {
        if (!list.StationAt(s)->HasHozAngle || FPoint[s] < 0)
            continue;
        const double angle = list.StationAt(s)->HozAngle * kRadPerDeg;
        int back = -1, fore = -1;
        double backRad = 0.0, foreRad = 0.0;
        if (!Sight(s, s - 2, back, backRad) || !Sight(s, s + 2, fore, foreRad))
            continue;
        const int at = FPoint[s];
        const bool adjusted = Adjusted(at) || (back >= 0 && Adjusted(back)) || (fore >= 0 && Adjusted(fore));
        if (!adjusted || (back < 0 && fore < 0))
            continue;
        // A sight without a point is replaced by its control direction. With the back sight at 10°
        // and an angle of 90° the fore azimuth is 100°; with the fore sight at 100° the back
        // azimuth is 100° − 90° = 10°. In that last case the angle is subtracted, so the residual
        // changes sign. Neither result is reduced to a full turn.
        if (back >= 0 && fore >= 0)
            Add(TObservationKind::Angle, at, back, fore, angle, sigmaAngle, {s, true, 1.0});
        else if (fore >= 0)
            Add(TObservationKind::Azimuth, at, -1, fore, backRad + angle, sigmaAngle, {s, true, 1.0});
        else
            Add(TObservationKind::Azimuth, at, -1, back, foreRad - angle, sigmaAngle, {s, true, -1.0});
    }
}

void TTraverseNetwork::Add(TObservationKind kind, int at, int from, int to, double observed, double sigma,
                           TOrigin origin) {
    TNetworkObservation o;
    o.Kind = kind;
    o.At = at;
    o.From = from;
    o.To = to;
    o.Observed = observed;
    o.Sigma = sigma;
    o.Tag = origin.Item;
    // Item i of the list is row i + 1 of the input table.
    o.SourceRow = origin.Item + 1;
    Net.Observations.push_back(o);
    Origins.push_back(origin);
}

// The sight from station at to its neighbour: the neighbour's point when it
// has coordinates, else the fixed direction of the control azimuth of the
// link between them. False when the sight has neither.
bool TTraverseNetwork::Sight(int at, int neighbour, int &point, double &fixedRad) const {
    if (FPoint[neighbour] >= 0) {
        point = FPoint[neighbour];
        return true;
    }
    // Stations 4 and 6 have link 5 between them.
    const TCalcLink *link = FList.LinkAt((at + neighbour) / 2);
    if (!link->HasFixedAzimuth)
        return false;
    point = -1;
    // The control azimuth runs forward along the list.
    fixedRad = (link->FixedAzimuth + (neighbour > at ? 0.0 : 180.0)) * kRadPerDeg;
    return true;
}

// On a conflict into keeps the points merged up to then.
bool MergeNetwork(TNetwork &into, const TNetwork &part, double toleranceM, std::string &conflict) {
    std::unordered_map<std::string, int> index;
    for (std::size_t i = 0; i < into.Points.size(); ++i)
        index.emplace(into.Points[i].Name, static_cast<int>(i));
    std::vector<int> map(part.Points.size(), -1);
    for (std::size_t i = 0; i < part.Points.size(); ++i) {
        const TNetworkPoint &p = part.Points[i];
        const auto found = index.find(p.Name);
        if (found == index.end()) {
            map[i] = static_cast<int>(into.Points.size());
            index.emplace(p.Name, map[i]);
            into.Points.push_back(p);
            continue;
        }
        map[i] = found->second;
        TNetworkPoint &q = into.Points[found->second];
        // A fixed elevation is kept whichever input gives it.
        const bool hadHeight = q.HasFixedHeight;
        // The assignment q = p below replaces the height as well, so q's own is saved here and put
        // back afterwards.
        const double height = q.HeightM;
        const bool pHeld = p.Kind != TPointKind::Free, qHeld = q.Kind != TPointKind::Free;
        if (pHeld && qHeld) {
            if (std::hypot(p.Northing - q.Northing, p.Easting - q.Easting) > toleranceM) {
                conflict = p.Name;
                return false;
            }
        } else if (pHeld || (!q.HasCoordinates && p.HasCoordinates)) {
            q = p;
        }
        if (hadHeight) {
            if (p.HasFixedHeight && std::abs(p.HeightM - height) > toleranceM) {
                conflict = p.Name;
                return false;
            }
            q.HasFixedHeight = true;
            q.HeightM = height;
        }
    }
    int nextSet = 0;
    for (const TNetworkObservation &o : into.Observations)
        nextSet = std::max(nextSet, o.Set + 1);
    std::map<int, int> sets;
    for (TNetworkObservation o : part.Observations) {
        // From is -1 where an observation has none; such an index stays as it is.
        for (int *p : {&o.At, &o.From, &o.To}) {
            if (*p >= 0 && *p < static_cast<int>(map.size()))
                *p = map[*p];
        }
        // The first use of a set gives it the next free number and later uses find it again: with
        // nextSet 3, part's sets 5 and 9 become 3 and 4.
        if (o.Kind == TObservationKind::Direction)
            o.Set = sets.emplace(o.Set, nextSet + static_cast<int>(sets.size())).first->second;
        into.Observations.push_back(o);
    }
    return true;
}

std::pair<int, int> CoordinateSpan(const TCalcList &list) {
    int first = -1, last = -1;
    for (int i = 0; i < list.Count(); i += 2) {
        if (list.StationAt(i)->HasCoor) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    return {first, last};
}

} // namespace tess::network
