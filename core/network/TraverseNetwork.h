// A traverse as observations of the network model: one point per
// positioned station of the calculation list, its measured angles and
// distances, and each control azimuth between two positioned stations held
// as a very sharp azimuth. An angle whose sight has no coordinates but a
// control azimuth is the azimuth of its other sight.
#pragma once

#include "core/Adjustment.h"
#include "core/TraverseModel.h"
#include "core/network/NetworkModel.h"

#include <string>
#include <utility>
#include <vector>

namespace tess::network {

// A held control azimuth enters as an azimuth observed 10⁴ times more
// sharply than an angle: what it gives way is below a millionth of the
// misfit, and the normal equations keep their precision.
inline constexpr double kHeldAzimuthSharpness = 1e-4;

class TTraverseNetwork {
public:
    // What a network observation is in the list: the item it came from and
    // the sign that turns its residual into the item's.
    struct TOrigin {
        int Item = -1;
        bool Angle = false;
        double Sign = 1.0;
    };

    // The stations between firstIndex and closedIndex are adjusted (free,
    // with the list's coordinates as approximate ones); those with fixed
    // coordinates are held. Sigmas from settings.
    TTraverseNetwork(const TCalcList &list, int firstIndex, int closedIndex, const TAdjustmentSettings &settings);

    TNetwork Net;
    std::vector<TOrigin> Origins; // one per observation of Net
    int UnknownCount = 0;

    // The point of a station of the list, -1 when it has none.
    int Point(int station) const { return FPoint[station]; }

private:
    bool Adjusted(int point) const { return Net.Points[point].Kind != TPointKind::Fixed; }
    void Add(TObservationKind kind, int at, int from, int to, double observed, double sigma, TOrigin origin);
    bool Sight(int at, int neighbour, int &point, double &fixedRad) const;

    const TCalcList &FList;
    std::vector<int> FPoint;
};

// The first and the last station of a computed traverse that have
// coordinates, the span its network adjusts; -1, -1 when none has.
std::pair<int, int> CoordinateSpan(const TCalcList &list);

// Adds part to into: a name is one point across both; a point fixed in one
// is fixed in the result; part's direction sets are numbered after into's.
// False, with conflict naming the point, when both fix a name at coordinates
// (or elevations) more than toleranceM apart.
bool MergeNetwork(TNetwork &into, const TNetwork &part, double toleranceM, std::string &conflict);

} // namespace tess::network
