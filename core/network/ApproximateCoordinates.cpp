/*
 * Finds starting coordinates for points that have none, so that an iterative adjustment has
 * somewhere to begin. ApproximateCoordinates returns the given coordinates untouched when every
 * point has them, and otherwise hands the network to a builder that spreads outwards from the
 * known points. The builder works through a queue: a newly placed point may orient direction sets
 * and puts its unknown neighbours back in the queue, and resection is tried only once the queue
 * has run dry. Known flags, set orientations and the queue are the state these steps share.
 */
#include "core/network/ApproximateCoordinates.h"

#include "core/PlaneGeometry.h"

#include <cmath>
#include <deque>
#include <map>

namespace tess::network {

namespace {

constexpr double kTwoPi = 2.0 * PI;

// Brings an angle in radians into one turn from 0: fmod keeps the sign of its argument, so a
// negative remainder gets a full turn added, and −0.5 becomes about 5.783.
double Wrap2Pi(double a) {
    a = std::fmod(a, kTwoPi);
    return a < 0.0 ? a + kTwoPi : a;
}

// Places points one at a time from those already known. The constructor copies the given
// coordinates and indexes the observations by point; Build then does the placing on that state.
class TBuilder {
public:
    TBuilder(const TNetwork &net, bool free) : FNet(net) {
        const std::size_t count = net.Points.size();
        R.Northing.assign(count, 0.0);
        R.Easting.assign(count, 0.0);
        R.Known.assign(count, false);
        FTouching.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            if (net.Points[i].HasCoordinates) {
                R.Northing[i] = net.Points[i].Northing;
                R.Easting[i] = net.Points[i].Easting;
                R.Known[i] = true;
            }
        }
        bool anyKnown = false;
        for (std::size_t k = 0; k < net.Observations.size(); ++k) {
            const TNetworkObservation &o = net.Observations[k];
            for (int p : {o.At, o.From, o.To}) {
                if (p >= 0)
                    FTouching[p].push_back(static_cast<int>(k));
            }
        }
        for (bool known : R.Known)
            anyKnown = anyKnown || known;
        if (free && !anyKnown)
            Seed();
    }

    TApproximate Build() {
        for (std::size_t k = 0; k < FNet.Observations.size(); ++k)
            Orient(static_cast<int>(k));
        // Every point is queued once at the start, known ones included, since the test at the pop
        // passes over those. The same test lets a point stand in the queue more than once.
        for (std::size_t p = 0; p < R.Known.size(); ++p)
            FQueue.push_back(static_cast<int>(p));
        for (;;) {
            while (!FQueue.empty()) {
                const int p = FQueue.front();
                FQueue.pop_front();
                if (!R.Known[p] && TryPolarOrIntersection(p))
                    Placed(p);
            }
            // Resection comes last, over the points still unknown. A placed point may refill the
            // queue, so the outer loop goes round again; it ends when a round places none, which
            // must come because each further round needs a new known point.
            bool placed = false;
            for (std::size_t p = 0; p < R.Known.size(); ++p) {
                if (!R.Known[p] && TryResection(static_cast<int>(p))) {
                    Placed(static_cast<int>(p));
                    placed = true;
                }
            }
            if (!placed)
                break;
        }
        return R;
    }

private:
    double Azimuth(int a, int b) const {
        return Wrap2Pi(std::atan2(R.Easting[b] - R.Easting[a], R.Northing[b] - R.Northing[a]));
    }

    void Seed() {
        for (const TNetworkObservation &o : FNet.Observations) {
            if (o.Kind == TObservationKind::Distance && o.At != o.To) {
                R.Known[o.At] = R.Known[o.To] = true;
                R.Northing[o.To] = o.Observed;
                return;
            }
        }
        // Without any distance the scale is free as well: one unit apart.
        for (const TNetworkObservation &o : FNet.Observations) {
            if (o.At >= 0 && o.To >= 0 && o.At != o.To) {
                R.Known[o.At] = R.Known[o.To] = true;
                R.Northing[o.To] = 1000.0;
                return;
            }
        }
    }

    // A set's orientation from a direction of it between two known points.
    void Orient(int k) {
        const TNetworkObservation &o = FNet.Observations[k];
        // The first sight that qualifies fixes the set; later ones leave it alone. With a known
        // azimuth of 1.2 and a reading of 0.5 the orientation is 0.7, and Ray adds it to the set's
        // other readings to get their azimuths.
        if (o.Kind != TObservationKind::Direction || FOrientation.count(o.Set) || !R.Known[o.At] ||
            !R.Known[o.To] || o.At == o.To)
            return;
        FOrientation[o.Set] = Azimuth(o.At, o.To) - o.Observed;
    }

    // Known must be set before Orient runs, because Orient takes only sights between two known
    // points. Then the unknown points that share an observation with p are queued, as they may now
    // have a ray or a distance they lacked.
    void Placed(int p) {
        R.Known[p] = true;
        for (int k : FTouching[p])
            Orient(k);
        for (int k : FTouching[p]) {
            const TNetworkObservation &o = FNet.Observations[k];
            for (int q : {o.At, o.From, o.To}) {
                if (q >= 0 && !R.Known[q])
                    FQueue.push_back(q);
            }
        }
    }

    // The azimuth from the known point at to p that observation k gives; false
    // when it gives none.
    bool Ray(int k, int p, int &at, double &azimuth) const {
        const TNetworkObservation &o = FNet.Observations[k];
        switch (o.Kind) {
        case TObservationKind::Azimuth:
            if (o.To == p && R.Known[o.At]) {
                at = o.At;
                azimuth = o.Observed;
                return true;
            }
            // Seen from the other end the line points the opposite way, hence the half turn; the
            // result may pass 2π, which makes no difference to the sines and cosines taken of it.
            if (o.At == p && R.Known[o.To]) {
                at = o.To;
                azimuth = o.Observed + PI;
                return true;
            }
            return false;
        case TObservationKind::Direction: {
            const auto it = FOrientation.find(o.Set);
            if (o.To != p || !R.Known[o.At] || it == FOrientation.end())
                return false;
            at = o.At;
            azimuth = it->second + o.Observed;
            return true;
        }
        case TObservationKind::Angle:
            if (!R.Known[o.At] || o.At == p)
                return false;
            if (o.To == p && o.From != p && R.Known[o.From] && o.From != o.At) {
                at = o.At;
                azimuth = Azimuth(o.At, o.From) + o.Observed;
                return true;
            }
            if (o.From == p && o.To != p && R.Known[o.To] && o.To != o.At) {
                at = o.At;
                azimuth = Azimuth(o.At, o.To) - o.Observed;
                return true;
            }
            return false;
        default:
            return false;
        }
    }

    bool TryPolarOrIntersection(int p) {
        std::map<int, double> rays;      // known point → azimuth to p
        std::map<int, double> distances; // known point → distance to p
        for (int k : FTouching[p]) {
            const TNetworkObservation &o = FNet.Observations[k];
            int at = -1;
            double azimuth = 0.0;
            // emplace keeps the first entry for a known point, so a repeated observation of the
            // same line is not averaged here.
            if (Ray(k, p, at, azimuth))
                rays.emplace(at, azimuth);
            if (o.Kind == TObservationKind::Distance) {
                const int other = o.At == p ? o.To : o.At;
                if (other != p && R.Known[other])
                    distances.emplace(other, o.Observed);
            }
        }
        // A ray and a distance from the same known point settle p at once; the map's order makes
        // the lowest such point index win.
        for (const auto &[at, azimuth] : rays) {
            if (const auto d = distances.find(at); d != distances.end()) {
                R.Northing[p] = R.Northing[at] + d->second * std::cos(azimuth);
                R.Easting[p] = R.Easting[at] + d->second * std::sin(azimuth);
                return true;
            }
        }
        // Two rays at least 10 degrees apart.
        for (auto a = rays.begin(); a != rays.end(); ++a) {
            for (auto b = std::next(a); b != rays.end(); ++b) {
                const double ca = std::cos(a->second), sa = std::sin(a->second);
                const double cb = std::cos(b->second), sb = std::sin(b->second);
                const double det = sa * cb - ca * sb;
                if (std::abs(det) < std::sin(10.0 * PI / 180.0))
                    continue;
                // Eliminating s from the equation below gives t. With a at (0, 0) looking north
                // (ca 1, sa 0) and b at (100, 100) looking west (cb 0, sb −1), det is 1 and t is
                // 100, so p lands at northing 100, easting 0.
                const double dn = R.Northing[b->first] - R.Northing[a->first];
                const double de = R.Easting[b->first] - R.Easting[a->first];
                // a + t·(ca, sa) = b + s·(cb, sb)
                const double t = (de * cb - dn * sb) / det;
                R.Northing[p] = R.Northing[a->first] + t * ca;
                R.Easting[p] = R.Easting[a->first] + t * sa;
                return true;
            }
        }
        return false;
    }

    // Tienstra's resection from three directions of one set at p to known
    // points; of the two labellings of the triangle, the one that gives the
    // observed angles back.
    bool TryResection(int p) {
        std::map<int, std::vector<std::pair<int, double>>> sets;
        for (int k : FTouching[p]) {
            const TNetworkObservation &o = FNet.Observations[k];
            if (o.Kind == TObservationKind::Direction && o.At == p && o.To != p && R.Known[o.To])
                sets[o.Set].emplace_back(o.To, o.Observed);
        }
        for (const auto &[set, sights] : sets) {
            if (sights.size() < 3)
                continue;
            const int a = sights[0].first, b = sights[1].first, c = sights[2].first;
            const double ra = sights[0].second, rb = sights[1].second, rc = sights[2].second;
            if (a == b || b == c || a == c)
                continue;
            auto interior = [&](int at, int u, int v) {
                return std::abs(std::remainder(Azimuth(at, u) - Azimuth(at, v), kTwoPi));
            };
            const double ta = interior(a, b, c), tb = interior(b, c, a), tc = interior(c, a, b);
            // Which way round the triangle runs is not known beforehand, so both turnings of the
            // observed angles are tried. An angle of 240° in one sense is 120° in the other.
            for (int sense : {1, -1}) {
                const double alpha = Wrap2Pi(sense * (rc - rb)), beta = Wrap2Pi(sense * (ra - rc)),
                             gamma = Wrap2Pi(sense * (rb - ra));
                const double ka = 1.0 / (1.0 / std::tan(ta) - 1.0 / std::tan(alpha));
                const double kb = 1.0 / (1.0 / std::tan(tb) - 1.0 / std::tan(beta));
                const double kc = 1.0 / (1.0 / std::tan(tc) - 1.0 / std::tan(gamma));
                const double sum = ka + kb + kc;
                // Degenerate angles can turn the cotangents into infinities or NaN, and weights
                // that cancel would divide by almost nothing; either skips this sense.
                if (!std::isfinite(sum) || std::abs(sum) < 1e-12)
                    continue;
                const double n = (ka * R.Northing[a] + kb * R.Northing[b] + kc * R.Northing[c]) / sum;
                const double e = (ka * R.Easting[a] + kb * R.Easting[b] + kc * R.Easting[c]) / sum;
                auto azimuthFrom = [&](int to) { return std::atan2(R.Easting[to] - e, R.Northing[to] - n); };
                // Two observed angles at p are compared with those the candidate position gives,
                // in radians; only a sum under 0.001 is accepted, which is what picks between the
                // two senses.
                const double misfit =
                    std::abs(std::remainder(azimuthFrom(b) - azimuthFrom(a) - (rb - ra), kTwoPi)) +
                    std::abs(std::remainder(azimuthFrom(c) - azimuthFrom(a) - (rc - ra), kTwoPi));
                if (std::isfinite(n) && std::isfinite(e) && misfit < 1e-3) {
                    R.Northing[p] = n;
                    R.Easting[p] = e;
                    return true;
                }
            }
        }
        return false;
    }

    const TNetwork &FNet;
    TApproximate R;
    std::vector<std::vector<int>> FTouching;
    std::map<int, double> FOrientation;
    std::deque<int> FQueue;
};

} // namespace

// The builder is started at the first point without coordinates and redoes the copying itself, so
// what given holds by then is dropped. A network without points gives an empty result.
TApproximate ApproximateCoordinates(const TNetwork &network, bool free) {
    TApproximate given;
    for (const TNetworkPoint &p : network.Points) {
        if (!p.HasCoordinates)
            return TBuilder(network, free).Build();
        given.Northing.push_back(p.Northing);
        given.Easting.push_back(p.Easting);
    }
    // Every point has coordinates already: nothing to compute.
    given.Known.assign(network.Points.size(), true);
    return given;
}

} // namespace tess::network
