#include "core/BlunderFinder.h"

#include "core/PlaneGeometry.h"

#include <cmath>
#include <limits>
#include <map>

namespace tess {

namespace {

// A section that misses by more than this many allowances holds a blunder
// rather than the ordinary errors of the work.
constexpr double kAngleBlunderFactor = 3.0;
// The forward and backward runs must meet at the suspect station at least
// this much closer than at any other station.
constexpr double kMeetingRatio = 0.5;
// The suspect leg must point within this many degrees of the misclosure…
constexpr double kLegMaxOffDeg = 5.0;
// …and every other leg this many degrees further away.
constexpr double kLegClearMarginDeg = 10.0;

double Normalized(double azimuth) {
    double az = std::fmod(azimuth, 360.0);
    return az < 0.0 ? az + 360.0 : az;
}

// The azimuth of every link carried with the observed angles from the
// control azimuth on link `from`, forward and backward.
std::map<int, double> ObservedAzimuths(const TCalcList &list, int from) {
    std::map<int, double> az;
    az[from] = list.LinkAt(from)->FixedAzimuth;
    for (int i = from + 2; i < list.Count(); i += 2)
        az[i] = FindNextAzimuth(az[i - 2], list.StationAt(i - 1)->HozAngle);
    for (int i = from - 2; i >= 1; i -= 2)
        az[i] = Normalized(az[i + 2] - list.StationAt(i + 1)->HozAngle + 180.0);
    return az;
}

std::optional<TBlunder> FindAngleBlunder(const TCalcList &list, const TStandardCheck &check,
                                         const TTraverseFrame &frame) {
    const std::map<int, double> forwardAz = ObservedAzimuths(list, frame.ControlAzimuthIndexes.front());
    const std::map<int, double> backwardAz = ObservedAzimuths(list, frame.ControlAzimuthIndexes.back());
    const int first = frame.FirstIndex;
    const int closed = frame.ClosedIndex;
    std::map<int, std::pair<double, double>> forward, backward;
    const TCalcStation *start = list.StationAt(first);
    forward[first] = {start->FixedNorthing, start->FixedEasting};
    for (int s = first + 2; s <= closed; s += 2) {
        const double d = list.LinkAt(s - 1)->ReducedDist;
        const double az = forwardAz.at(s - 1);
        const TLatDep leg = FindLatDep(az, d);
        forward[s] = {forward[s - 2].first + leg.Latitude, forward[s - 2].second + leg.Departure};
    }
    const TCalcStation *end = list.StationAt(closed);
    backward[closed] = {end->FixedNorthing, end->FixedEasting};
    for (int s = closed - 2; s >= first; s -= 2) {
        const double d = list.LinkAt(s + 1)->ReducedDist;
        const double az = backwardAz.at(s + 1);
        const TLatDep leg = FindLatDep(az, d);
        backward[s] = {backward[s + 2].first - leg.Latitude, backward[s + 2].second - leg.Departure};
    }
    std::map<int, double> gaps;
    int best = -1;
    for (int s = first; s <= closed; s += 2) {
        if (!list.StationAt(s)->HasHozAngle)
            continue;
        gaps[s] = std::hypot(forward[s].first - backward[s].first, forward[s].second - backward[s].second);
        if (best < 0 || gaps[s] < gaps[best])
            best = s;
    }
    if (best < 0)
        return std::nullopt;
    // A loop lists its first station again at the end: the same station,
    // not a rival.
    double nextGap = std::numeric_limits<double>::infinity();
    for (const auto &[s, gap] : gaps) {
        if (list.StationAt(s)->Name != list.StationAt(best)->Name)
            nextGap = std::min(nextGap, gap);
    }
    if (!(gaps[best] <= kMeetingRatio * nextGap))
        return std::nullopt;
    TBlunder blunder;
    blunder.Kind = TBlunderKind::Angle;
    blunder.Station = list.StationAt(best)->Name;
    blunder.StationIndex = best;
    // The size of the misclosure of the station's own section.
    for (std::size_t k = 0; k + 1 < frame.ControlAzimuthIndexes.size() && k < check.Sections.size(); ++k) {
        if (best > frame.ControlAzimuthIndexes[k] && best < frame.ControlAzimuthIndexes[k + 1])
            blunder.Size = std::fabs(check.Sections[k].ErrorSeconds);
    }
    if (blunder.Size == 0.0) {
        for (const TSectionCheck &section : check.Sections)
            blunder.Size = std::max(blunder.Size, std::fabs(section.ErrorSeconds));
    }
    return blunder;
}

std::optional<TBlunder> FindDistanceBlunder(const TCalcList &list, const TSummaryResult &summary,
                                            const TTraverseFrame &frame) {
    const double bearing = FindAzimuth(0.0, 0.0, summary.ErrorNorthing, summary.ErrorEasting);
    int best = -1;
    double bestOff = std::numeric_limits<double>::infinity();
    double nextOff = std::numeric_limits<double>::infinity();
    for (int i = frame.FirstIndex + 1; i < frame.ClosedIndex; i += 2) {
        const TCalcLink *link = list.LinkAt(i);
        if (link == nullptr || !link->IsTraverseLeg || link->ReducedDist <= 0.0)
            continue;
        // A leg too long or too short moves the end along the leg, one way
        // or the other.
        double off = std::fmod(std::fabs(link->AdjAzimuth - bearing), 180.0);
        if (off > 90.0)
            off = 180.0 - off;
        if (off < bestOff) {
            nextOff = bestOff;
            bestOff = off;
            best = i;
        } else if (off < nextOff) {
            nextOff = off;
        }
    }
    if (best < 0 || bestOff > kLegMaxOffDeg || nextOff < bestOff + kLegClearMarginDeg)
        return std::nullopt;
    const TCalcLink *link = list.LinkAt(best);
    TBlunder blunder;
    blunder.Kind = TBlunderKind::Distance;
    blunder.From = link->FromStation;
    blunder.To = link->ToStation;
    blunder.LinkIndex = best;
    blunder.Size = summary.Misclosure;
    return blunder;
}

} // namespace

std::optional<TBlunder> FindBlunder(const TCalcList &list, const TSummaryResult &summary,
                                    const TStandardCheck &check, const TTraverseFrame &frame) {
    if (!check.Failed() || frame.ClosedIndex <= frame.FirstIndex || frame.ClosedIndex >= list.Count())
        return std::nullopt;
    bool angleBlunder = false;
    for (const TSectionCheck &section : check.Sections)
        angleBlunder =
            angleBlunder || std::fabs(section.ErrorSeconds) > kAngleBlunderFactor * section.AllowanceSeconds;
    if (angleBlunder) {
        // The backward run starts from the closing station's fixed position.
        if (!summary.HasClosure || frame.ControlAzimuthIndexes.size() < 2)
            return std::nullopt;
        return FindAngleBlunder(list, check, frame);
    }
    if (check.AnglePassed == true && check.RatioPassed == false && summary.Misclosure > 0.0)
        return FindDistanceBlunder(list, summary, frame);
    return std::nullopt;
}

} // namespace tess
