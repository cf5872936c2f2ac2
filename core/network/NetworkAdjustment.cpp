/*
 * Adjusts a plane survey network by least squares and merges in its heights. Adjust splits off the
 * height differences, runs the engine on the rest, then has AdjustHeights add its part and looks
 * for the worst standardised residual over both. The engine goes through checks, approximate
 * coordinates, numbering of unknowns, iteration and statistics, handing results on in its fields.
 * Unknowns carry two numberings, a total one and a reduced one without the coordinates a free
 * network holds for its datum. A failure in a stage is thrown as text and becomes a failed result.
 */
#include "core/network/NetworkAdjustment.h"

#include "core/Adjustment.h"
#include "core/PlaneGeometry.h"
#include "core/network/ApproximateCoordinates.h"
#include "core/network/HeightNetwork.h"
#include "core/network/SparseFactor.h"

#include <Eigen/Eigenvalues>
#include <Eigen/Dense>
#include <Eigen/SparseCore>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <limits>
#include <numeric>
#include <set>

namespace tess::network {

namespace {

constexpr double kRadPerDeg = PI / 180.0;
// Iterate until no coordinate moves by more than this, in metres (an
// orientation by this over a kilometre).
constexpr double kConvergedM = 1e-5;
constexpr double kConvergedRad = kConvergedM / 1000.0;
// A pivot this small beside the largest diagonal term of the normal
// equations means an unknown the observations do not fix.
constexpr double kSingularPivot = 1e-13;
// Below this redundancy number an observation is not checked by any other.
constexpr double kUncheckedRedundancy = 1e-9;

// Points that observations join only to near neighbours in the list (a
// traverse) give banded normal equations without fill in their own order;
// any other network is put in a fill-reducing order first.
// The widest reach between the points of one observation, in list places,
// that keeps the list's own order.
constexpr int kBandedReach = 4;

// remainder takes off the nearest whole number of turns, so the result lies between −π and π: a
// difference of 6.27 becomes about −0.013.
double Wrap(double radians) {
    return std::remainder(radians, 2.0 * PI);
}

// One row of the observation equations: an observation, or a weighted
// point's coordinate.
struct TRow {
    int Observation = -1; // index, or -1 for a coordinate
    int Point = -1;       // the coordinate's point
    int Axis = 0;         // 0 northing, 1 easting
    // Radians for an angular observation, metres for a distance or a coordinate. Sigma shares the
    // unit, which lets p = 1/σ² weigh them in one sum.
    double Observed = 0.0;
    double Sigma = 0.0;
};

// A row linearised at the current coordinates: up to three points, each
// with its two partials, an orientation column, and the row's second
// derivatives over the points' six coordinates.
struct TLinear {
    // Slot 0 is At, slot 1 To and slot 2 the From of an angle; a coordinate row uses slot 0 alone.
    // Partials sit at 2·slot + axis, in Gradient and in Hessian alike.
    int Points[3] = {-1, -1, -1};
    double Gradient[6] = {};
    int Orientation = -1; // column; its partial is −1
    bool HasHessian = false;
    double Hessian[6][6]; // set only when HasHessian
    double Computed = 0.0;
};

// Thrown from any depth of the engine and caught only in Run, which turns the text into the
// result's Failure.
struct TFailure {
    std::string Text;
};

// Carries one network through one adjustment. The fields pass results from stage to stage and
// nothing resets them, so an instance serves a single Run. Network and settings are held by
// reference and have to outlive it.
class TEngine {
public:
    TEngine(const TNetwork &net, const TNetworkSettings &settings, bool banded)
        : FNet(net), FSettings(settings), FFactor(banded ? MakeBandedFactor() : MakeFillReducingFactor()) {}

    // The order matters: Check makes the indices good for the rest, Approximate supplies the
    // coordinates by which Columns chooses the held ones, Iterate leaves the converged factor and
    // misfits, and Statistics reads both.
    TNetworkResult Run() {
        TNetworkResult result;
        result.FreeDatum = FSettings.Free;
        try {
            Check();
            Approximate();
            Columns();
            Iterate(result);
            Statistics(result);
            result.Success = true;
        } catch (const TFailure &f) {
            TNetworkResult failed;
            failed.FreeDatum = FSettings.Free;
            failed.Failure = f.Text;
            return failed;
        }
        return result;
    }

private:
    const std::string &Name(int p) const { return FNet.Points[p].Name; }

    static std::string Quoted(const std::string &name) { return "\"" + name + "\""; }

    // Check calls this before the point indices are known to be in range, so an index outside
    // prints as a question mark. Observations are counted from 1 in messages, and the kinds table
    // has to keep the order of the enumeration.
    std::string ObservationName(int k) const {
        static const char *const kinds[] = {"direction", "angle", "distance", "azimuth", "height difference"};
        const TNetworkObservation &o = FNet.Observations[k];
        std::string text = std::string(kinds[static_cast<int>(o.Kind)]) + " " + std::to_string(k + 1);
        auto name = [&](int p) {
            return p >= 0 && p < static_cast<int>(FNet.Points.size()) ? Quoted(Name(p)) : std::string("?");
        };
        if (o.Kind == TObservationKind::Angle)
            text += " (at " + name(o.At) + " from " + name(o.From) + " to " + name(o.To) + ")";
        else
            text += " (" + name(o.At) + " to " + name(o.To) + ")";
        return text;
    }

    bool Adjusted(int p) const { return FSettings.Free || FNet.Points[p].Kind != TPointKind::Fixed; }

    // Runs first because what follows indexes points and divides by σ without testing again. The
    // connectivity test at the end in turn needs the index test above it.
    void Check() {
        const int count = static_cast<int>(FNet.Points.size());
        for (int p = 0; p < count; ++p) {
            const TNetworkPoint &pt = FNet.Points[p];
            // The negated comparisons also catch NaN, which is not greater than anything. In a
            // free network the σ of a point go unused, so they are not looked at.
            if (pt.Kind == TPointKind::Weighted && !FSettings.Free &&
                (!(pt.SigmaNorthingM > 0.0) || !(pt.SigmaEastingM > 0.0) || !std::isfinite(pt.SigmaNorthingM) ||
                 !std::isfinite(pt.SigmaEastingM)))
                throw TFailure{"the standard deviation of the point " + Quoted(pt.Name) + " is not positive."};
            if (pt.Kind != TPointKind::Free && !pt.HasCoordinates)
                throw TFailure{"the point " + Quoted(pt.Name) + " is held but has no coordinates."};
        }
        for (std::size_t k = 0; k < FNet.Observations.size(); ++k) {
            const TNetworkObservation &o = FNet.Observations[k];
            const int i = static_cast<int>(k);
            const bool angle = o.Kind == TObservationKind::Angle;
            for (int p : {o.At, o.To, angle ? o.From : 0}) {
                if (p < 0 || p >= count)
                    throw TFailure{"the " + ObservationName(i) + " is to a point the network does not have."};
            }
            if (o.At == o.To || (angle && (o.From == o.At || o.From == o.To)))
                throw TFailure{"the " + ObservationName(i) + " joins a point to itself."};
            if (!(o.Sigma > 0.0) || !std::isfinite(o.Sigma))
                throw TFailure{"the standard deviation of the " + ObservationName(i) + " is not positive."};
            if (!std::isfinite(o.Observed) || (o.Kind == TObservationKind::Distance && !(o.Observed > 0.0)))
                throw TFailure{"the " + ObservationName(i) + " has no usable value."};
        }
        // One connected network: a part that shares no observation with
        // another is a network of its own.
        std::vector<int> parent(count);
        std::iota(parent.begin(), parent.end(), 0);
        // Union-find: each point leads to the root of its group, and the walk shortens the chain
        // as it goes by pointing p at its grandparent.
        auto root = [&](int p) {
            while (parent[p] != p)
                p = parent[p] = parent[parent[p]];
            return p;
        };
        std::vector<bool> observed(count, false);
        for (const TNetworkObservation &o : FNet.Observations) {
            for (int p : {o.From, o.To}) {
                if (p >= 0)
                    parent[root(p)] = root(o.At);
            }
            observed[o.At] = observed[o.To] = true;
            if (o.From >= 0)
                observed[o.From] = true;
        }
        // The first observed point represents the whole; one with another root lies in a separate
        // part. Unobserved points are left for the loop below, which lets pass only those without
        // unknowns.
        int first = -1;
        for (int p = 0; p < count; ++p) {
            if (!observed[p])
                continue;
            if (first < 0)
                first = p;
            else if (root(p) != root(first))
                throw TFailure{"the network falls into unconnected parts: no observation joins " +
                               Quoted(Name(first)) + " and " + Quoted(Name(p)) + "."};
        }
        if (first < 0)
            throw TFailure{"the network has no observation."};
        for (int p = 0; p < count; ++p) {
            if (!observed[p] && Adjusted(p))
                throw TFailure{"no observation reaches the point " + Quoted(Name(p)) + "."};
        }
    }

    // Does not return: it throws with up to ten names, so twelve points give ten of them and then
    // "and 2 more".
    void NotFixed(const std::vector<int> &points) const {
        std::string names;
        for (std::size_t i = 0; i < points.size() && i < 10; ++i)
            names += (i ? ", " : "") + Quoted(Name(points[i]));
        if (points.size() > 10)
            names += " and " + std::to_string(points.size() - 10) + " more";
        throw TFailure{std::string("the observations do not fix the point") + (points.size() > 1 ? "s " : " ") +
                       names + "."};
    }

    void Approximate() {
        const TApproximate a = ApproximateCoordinates(FNet, FSettings.Free);
        std::vector<int> unknown;
        for (std::size_t p = 0; p < a.Known.size(); ++p) {
            if (!a.Known[p])
                unknown.push_back(static_cast<int>(p));
        }
        if (!unknown.empty())
            NotFixed(unknown);
        FN = a.Northing;
        FE = a.Easting;
        FN0 = FN;
        FE0 = FE;
    }

    // Unknowns: two coordinates per adjusted point and one orientation per
    // direction set. A free network holds, for the iteration, the fewest
    // coordinates that fix its datum; the inner constraints replace them
    // after (an S-transformation).
    void Columns() {
        const int count = static_cast<int>(FNet.Points.size());
        bool distances = false, azimuths = false;
        for (const TNetworkObservation &o : FNet.Observations) {
            distances = distances || o.Kind == TObservationKind::Distance;
            azimuths = azimuths || o.Kind == TObservationKind::Azimuth;
        }
        std::vector<std::pair<int, int>> held; // (point, axis) held for the free datum
        if (FSettings.Free) {
            // A kind of observation that is absent leaves a motion free: without an azimuth the
            // network can turn, without a distance it can grow. One with distances and directions
            // only has a defect of 3, two shifts and a rotation, and holds three coordinates.
            FDefect.Translation = true;
            FDefect.Rotation = !azimuths;
            FDefect.Scale = !distances;
            const int a = FNet.Observations.front().At, b = FNet.Observations.front().To;
            held.emplace_back(a, 0);
            held.emplace_back(a, 1);
            // A turn about a moves b across the line between them, and a change of scale moves it
            // along the line. With b 100 m north and 10 m east of a, the rotation is stopped by
            // holding b's easting and the scale by holding its northing; the other choice would
            // fix them only weakly.
            const bool alongNorth = std::abs(FN[b] - FN[a]) >= std::abs(FE[b] - FE[a]);
            if (FDefect.Rotation)
                held.emplace_back(b, alongNorth ? 1 : 0);
            if (FDefect.Scale)
                held.emplace_back(b, alongNorth ? 0 : 1);
        }
        FTotal.assign(count * 2, -1);
        int total = 0;
        for (int p = 0; p < count; ++p) {
            if (Adjusted(p)) {
                FTotal[2 * p] = total++;
                FTotal[2 * p + 1] = total++;
            }
        }
        // Orientations are numbered after all the coordinates, one for each set at its first
        // direction, so their columns lie at the end whatever points they belong to.
        for (const TNetworkObservation &o : FNet.Observations) {
            if (o.Kind == TObservationKind::Direction && !FSetColumn.count(o.Set))
                FSetColumn[o.Set] = total++;
        }
        FTotalCount = total;
        FReduced.assign(total, -1);
        std::set<int> heldColumns;
        for (auto [p, axis] : held)
            heldColumns.insert(FTotal[2 * p + axis]);
        int reduced = 0;
        // Closes the gaps the held columns leave, so the normal equations have no row for them.
        // With columns 0, 1 and 3 held, 2 becomes 0 and 4 becomes 1.
        for (int c = 0; c < total; ++c) {
            if (!heldColumns.count(c))
                FReduced[c] = reduced++;
        }
        FReducedCount = reduced;
        FSetOrientation.assign(FSetColumn.size(), 0.0);
        // The size is read before the new key goes in, so the indices run from 0 in step with
        // FSetOrientation.
        for (auto &[set, column] : FSetColumn)
            FSetIndex[column] = static_cast<int>(FSetIndex.size());

        // Observations come first and in their own order, so FRows[k] and FMisfit[k] belong to
        // observation k; the statistics rely on it. The rows of weighted coordinates follow.
        for (std::size_t k = 0; k < FNet.Observations.size(); ++k) {
            const TNetworkObservation &o = FNet.Observations[k];
            FRows.push_back({static_cast<int>(k), -1, 0, o.Observed, o.Sigma});
        }
        if (!FSettings.Free) {
            for (int p = 0; p < count; ++p) {
                const TNetworkPoint &pt = FNet.Points[p];
                if (pt.Kind == TPointKind::Weighted) {
                    FRows.push_back({-1, p, 0, pt.Northing, pt.SigmaNorthingM});
                    FRows.push_back({-1, p, 1, pt.Easting, pt.SigmaEastingM});
                }
            }
        }
        // A point with two unknowns needs two observations at least.
        std::vector<int> seen(count, 0);
        for (const TRow &row : FRows) {
            if (row.Observation < 0) {
                ++seen[row.Point];
                continue;
            }
            const TNetworkObservation &o = FNet.Observations[row.Observation];
            for (int p : {o.At, o.From, o.To}) {
                if (p >= 0)
                    ++seen[p];
            }
        }
        std::vector<int> unfixed;
        for (int p = 0; p < count; ++p) {
            // Counting catches only the plain case early; a point with enough observations in a
            // bad layout shows up later as a failed pivot. Points with a held coordinate are
            // exempt, having one unknown or none, and a weighted point already has two from its
            // coordinate rows.
            if (FTotal[2 * p] >= 0 && FReduced[FTotal[2 * p]] >= 0 && FReduced[FTotal[2 * p + 1]] >= 0 && seen[p] < 2)
                unfixed.push_back(p);
        }
        if (!unfixed.empty())
            NotFixed(unfixed);
        // First orientation of each set from its first direction.
        for (const TNetworkObservation &o : FNet.Observations) {
            if (o.Kind != TObservationKind::Direction)
                continue;
            // Here 0.0 means not yet set. Should a set's orientation come out as exactly that, the
            // next direction sets it again, which is just as good a start for the iteration.
            double &orientation = FSetOrientation[FSetIndex[FSetColumn[o.Set]]];
            if (orientation == 0.0)
                orientation = Wrap(std::atan2(FE[o.To] - FE[o.At], FN[o.To] - FN[o.At]) - o.Observed);
        }
    }

    int Column(int p, int axis) const { return FTotal[2 * p + axis]; }

    // The row linearised at the current coordinates.
    TLinear Linearise(const TRow &row, bool hessian = false) const {
        TLinear l;
        if (hessian) {
            l.HasHessian = true;
            std::fill(&l.Hessian[0][0], &l.Hessian[0][0] + 36, 0.0);
        }
        if (row.Observation < 0) {
            l.Points[0] = row.Point;
            l.Gradient[row.Axis] = 1.0;
            l.Computed = row.Axis == 0 ? FN[row.Point] : FE[row.Point];
            return l;
        }
        const TNetworkObservation &o = FNet.Observations[row.Observation];
        l.Points[0] = o.At;
        l.Points[1] = o.To;
        if (o.Kind == TObservationKind::Angle)
            l.Points[2] = o.From;
        // Azimuth from At to the point in slot, its partials and second
        // derivatives added with sign.
        auto azimuth = [&](int slot, double sign) {
            const int to = l.Points[slot];
            const double dn = FN[to] - FN[o.At], de = FE[to] - FE[o.At];
            const double d2 = dn * dn + de * de, d4 = d2 * d2;
            // With To 100 m due north, g is {0, 0.01}: a metre east turns the line by 0.01 radian
            // and a metre north not at all. The sign goes only into the derivatives; the azimuth
            // is returned as it is, so the caller applies the sign to it.
            const double g[2] = {-de / d2, dn / d2};
            const double h[2][2] = {{2.0 * dn * de / d4, (de * de - dn * dn) / d4},
                                    {(de * de - dn * dn) / d4, -2.0 * dn * de / d4}};
            AddPair(l, 0, slot, g, h, sign);
            return std::atan2(de, dn);
        };
        switch (o.Kind) {
        case TObservationKind::Distance: {
            const double dn = FN[o.To] - FN[o.At], de = FE[o.To] - FE[o.At];
            const double d = std::hypot(dn, de);
            const double u[2] = {dn / d, de / d};
            const double h[2][2] = {{(1.0 - u[0] * u[0]) / d, -u[0] * u[1] / d},
                                    {-u[0] * u[1] / d, (1.0 - u[1] * u[1]) / d}};
            AddPair(l, 0, 1, u, h, 1.0);
            l.Computed = d;
            break;
        }
        case TObservationKind::Azimuth:
            l.Computed = azimuth(1, 1.0);
            break;
        case TObservationKind::Direction:
            l.Orientation = FSetColumn.at(o.Set);
            l.Computed = azimuth(1, 1.0) - FSetOrientation[FSetIndex.at(l.Orientation)];
            break;
        case TObservationKind::Angle:
            l.Computed = azimuth(1, 1.0) - azimuth(2, -1.0);
            break;
        case TObservationKind::HeightDifference:
            break;
        }
        return l;
    }

    // Adds sign × (a function of To − At): its gradient g over To (−g over
    // At) and second derivatives h (the same over At and To, −h across).
    static void AddPair(TLinear &l, int at, int to, const double g[2], const double h[2][2], double sign) {
        // A function of the difference To − At changes by opposite amounts at the two ends, hence
        // the signs. Here at and to are slots, not point indices, and the inner loop is idle
        // unless the Hessian was asked for.
        for (int i = 0; i < 2; ++i) {
            l.Gradient[2 * at + i] -= sign * g[i];
            l.Gradient[2 * to + i] += sign * g[i];
            for (int j = 0; j < 2 && l.HasHessian; ++j) {
                l.Hessian[2 * at + i][2 * at + j] += sign * h[i][j];
                l.Hessian[2 * to + i][2 * to + j] += sign * h[i][j];
                l.Hessian[2 * at + i][2 * to + j] -= sign * h[i][j];
                l.Hessian[2 * to + i][2 * at + j] -= sign * h[i][j];
            }
        }
    }

    double Misfit(const TRow &row, const TLinear &l) const {
        // Angular values may sit on either side of a full turn, and without the wrap a reading of
        // 6.28 against a computed 0.01 would be off by a turn. Lengths and coordinates must not be
        // folded.
        const double w = row.Observed - l.Computed;
        if (row.Observation < 0 || FNet.Observations[row.Observation].Kind == TObservationKind::Distance)
            return w;
        return Wrap(w);
    }

    // The reduced columns of a linearised row with their partials (6 point
    // coordinates, then the orientation).
    static int RowColumns(const TLinear &l, const TEngine &e, int columns[7], double partials[7]) {
        // A column is −1 when the point is fixed, held or absent, and callers skip it before
        // reading the partial, which is left unset for an absent slot. Slots fill from the front,
        // so clearing from count on covers the rest.
        int count = 0;
        for (int s = 0; s < 3; ++s) {
            if (l.Points[s] < 0)
                continue;
            for (int axis = 0; axis < 2; ++axis) {
                const int c = e.Column(l.Points[s], axis);
                columns[2 * s + axis] = c >= 0 ? e.FReduced[c] : -1;
                partials[2 * s + axis] = l.Gradient[2 * s + axis];
            }
            count = 2 * s + 2;
        }
        for (int i = count; i < 6; ++i)
            columns[i] = -1;
        columns[6] = l.Orientation >= 0 ? e.FReduced[l.Orientation] : -1;
        partials[6] = -1.0;
        return 7;
    }

    // The reduced columns of a row, as RowColumns gives them, from the
    // row's points alone (no coordinates needed).
    void RowPattern(const TRow &row, int columns[7]) const {
        // Must name the same columns as RowColumns for each row: Assemble writes through slots
        // laid out from here.
        int points[3] = {-1, -1, -1};
        int orientation = -1;
        if (row.Observation < 0) {
            points[0] = row.Point;
        } else {
            const TNetworkObservation &o = FNet.Observations[row.Observation];
            points[0] = o.At;
            points[1] = o.To;
            if (o.Kind == TObservationKind::Angle)
                points[2] = o.From;
            if (o.Kind == TObservationKind::Direction)
                orientation = FSetColumn.at(o.Set);
        }
        for (int s = 0; s < 3; ++s) {
            for (int axis = 0; axis < 2; ++axis) {
                const int c = points[s] >= 0 ? Column(points[s], axis) : -1;
                columns[2 * s + axis] = c >= 0 ? FReduced[c] : -1;
            }
        }
        columns[6] = orientation >= 0 ? FReduced[orientation] : -1;
    }

    // The pattern of the normal equations, the same at every iteration:
    // found once, with the place of each entry of each row in it, in the
    // order Assemble meets them (rows of the pattern ascending in each of
    // its columns).
    void Pattern() {
        const int n = FReducedCount;
        // At most 7·8/2 entries a row.
        std::vector<int> entryRow(FRows.size() * 28), entryColumn(FRows.size() * 28);
        std::size_t entries = 0;
        for (const TRow &row : FRows) {
            int columns[7];
            RowPattern(row, columns);
            // Assemble walks the pairs in this same order, i outside and j inside, and takes one
            // slot for each pair kept. Changing the order or the test here means changing it
            // there. Only pairs with column ≤ row enter, as the lower triangle is all that is
            // stored.
            for (int i = 0; i < 7; ++i) {
                for (int j = 0; j < 7 && columns[i] >= 0; ++j) {
                    if (columns[j] >= 0 && columns[j] <= columns[i]) {
                        entryRow[entries] = columns[i];
                        entryColumn[entries++] = columns[j];
                    }
                }
            }
        }
        // The entries by column (a counting sort).
        std::vector<int> start(n + 1, 0);
        for (std::size_t e = 0; e < entries; ++e)
            ++start[entryColumn[e] + 1];
        for (int c = 0; c < n; ++c)
            start[c + 1] += start[c];
        std::vector<int> byColumn(entries), rowByColumn(entries), next(start.begin(), start.end() - 1);
        for (std::size_t e = 0; e < entries; ++e) {
            const int b = next[entryColumn[e]]++;
            byColumn[b] = static_cast<int>(e);
            rowByColumn[b] = entryRow[e];
        }
        std::vector<int> outer(n + 1, 0), inner, mark(n, -1), place(n, 0);
        inner.reserve(entries);
        FSlots.resize(entries);
        for (int c = 0; c < n; ++c) {
            const auto first = inner.size();
            for (int b = start[c]; b < start[c + 1]; ++b) {
                const int r = rowByColumn[b];
                if (mark[r] != c) {
                    mark[r] = c;
                    inner.push_back(r);
                }
            }
            std::sort(inner.begin() + static_cast<std::ptrdiff_t>(first), inner.end());
            // place[r] is valid only for rows of this column, which are the only ones read in the
            // loop that follows. FSlots then tells, for each entry in Assemble's order, where in
            // the value array it adds.
            for (std::size_t a = first; a < inner.size(); ++a)
                place[inner[a]] = static_cast<int>(a);
            for (int b = start[c]; b < start[c + 1]; ++b)
                FSlots[byColumn[b]] = place[rowByColumn[b]];
            outer[c + 1] = static_cast<int>(inner.size());
        }
        FPattern.resize(n, n);
        FPattern.resizeNonZeros(static_cast<Eigen::Index>(inner.size()));
        std::copy(outer.begin(), outer.end(), FPattern.outerIndexPtr());
        std::copy(inner.begin(), inner.end(), FPattern.innerIndexPtr());
        std::fill_n(FPattern.valuePtr(), inner.size(), 0.0);
        FValues.resize(inner.size());
        FCorrections.resize(inner.size());
    }

    // Row k linearised at the solution, from the partials the last
    // Gauss–Newton assembly found there (the statistics need no more).
    TLinear LinearisedAtSolution(int k) const {
        const TRow &row = FRows[k];
        // FGradients is filled only once Assemble has run without a Hessian, which Iterate does at
        // the end; before that, and for coordinate rows, the row is linearised afresh. Computed
        // stays 0 on the quick path, so misfits have to come from FMisfit.
        if (FGradients.size() != 6 * FRows.size() || row.Observation < 0)
            return Linearise(row);
        TLinear l;
        const TNetworkObservation &o = FNet.Observations[row.Observation];
        l.Points[0] = o.At;
        l.Points[1] = o.To;
        if (o.Kind == TObservationKind::Angle)
            l.Points[2] = o.From;
        if (o.Kind == TObservationKind::Direction)
            l.Orientation = FSetColumn.at(o.Set);
        std::copy_n(FGradients.data() + 6 * k, 6, l.Gradient);
        return l;
    }

    // The normal equations at the current coordinates: Gauss–Newton's
    // AᵀPA, and with newton the second-order terms −Σ p·w·∇²f as well
    // (the exact Hessian of vᵀPv / 2), on one pattern.
    void Assemble(TSparse *normal, TSparse *hessian, Eigen::VectorXd &rhs, Eigen::VectorXd &misfit) {
        if (FSlots.empty())
            Pattern();
        std::fill(FValues.begin(), FValues.end(), 0.0);
        if (hessian)
            std::fill(FCorrections.begin(), FCorrections.end(), 0.0);
        double *values = FValues.data();
        double *corrections = FCorrections.data();
        const int *slot = FSlots.data();
        rhs.setZero(FReducedCount);
        misfit.resize(static_cast<Eigen::Index>(FRows.size()));
        if (!hessian)
            FGradients.resize(6 * FRows.size());
        for (std::size_t k = 0; k < FRows.size(); ++k) {
            const TRow &row = FRows[k];
            const TLinear l = Linearise(row, hessian != nullptr);
            const double w = Misfit(row, l);
            misfit[static_cast<Eigen::Index>(k)] = w;
            const double p = 1.0 / (row.Sigma * row.Sigma);
            int columns[7];
            double partials[7];
            RowColumns(l, *this, columns, partials);
            if (!hessian)
                std::copy_n(l.Gradient, 6, FGradients.data() + 6 * k);
            // The row's own columns, in the order Pattern met them.
            int used[7], count = 0;
            for (int i = 0; i < 7; ++i) {
                if (columns[i] >= 0)
                    used[count++] = i;
            }
            // With w the observed minus the computed value, a row adds p·∇f·∇fᵀ − p·w·∇²f to the
            // Hessian; pw is the factor of the second term.
            const double pw = -p * w;
            for (int a = 0; a < count; ++a) {
                const int i = used[a], ci = columns[i];
                rhs[ci] += partials[i] * p * w;
                const double pi = p * partials[i];
                if (hessian) {
                    for (int b = 0; b < count; ++b) {
                        const int j = used[b];
                        if (columns[j] > ci)
                            continue;
                        values[*slot] += pi * partials[j];
                        // The orientation, index 6, enters linearly and has no second derivatives;
                        // Hessian has only six rows, so the test also keeps the index in bounds.
                        if (i < 6 && j < 6)
                            corrections[*slot] += pw * l.Hessian[i][j];
                        // One step for each pair kept, as Pattern counted them. A slot advanced
                        // for a skipped pair would put the values after it in the wrong place.
                        ++slot;
                    }
                } else {
                    for (int b = 0; b < count; ++b) {
                        const int j = used[b];
                        if (columns[j] <= ci)
                            values[*slot++] += pi * partials[j];
                    }
                }
            }
        }
        if (normal)
            Fill(*normal, false);
        if (hessian)
            Fill(*hessian, true);
    }

    // The matrix of the last Assemble: Gauss–Newton's, or with the
    // second-order terms. Its pattern is copied once; after that only the
    // values are written.
    void Fill(TSparse &matrix, bool secondOrder) const {
        if (matrix.nonZeros() != FPattern.nonZeros() || matrix.rows() != FPattern.rows())
            matrix = FPattern;
        double *out = matrix.valuePtr();
        const std::size_t count = FValues.size();
        if (secondOrder) {
            for (std::size_t a = 0; a < count; ++a)
                out[a] = FValues[a] + FCorrections[a];
        } else {
            std::copy_n(FValues.data(), count, out);
        }
    }

    // Gauss–Newton's normal matrix of the last Assemble.
    void NormalOfLastAssembly(TSparse &normal) const { Fill(normal, false); }

    bool Factorised(const TSparse &normal) { return FFactor->Factorise(normal, kSingularPivot); }

    // The points whose columns have no sound pivot in the factor just made.
    std::vector<int> UnfixedPoints() const {
        // Orientation columns keep −1 here and drop out of the list, which is why Refuse has a
        // message of its own for an empty one.
        std::vector<int> reducedToPoint(FReducedCount, -1);
        for (std::size_t c = 0; c < FTotal.size(); ++c) {
            if (FTotal[c] >= 0 && FReduced[FTotal[c]] >= 0)
                reducedToPoint[FReduced[FTotal[c]]] = static_cast<int>(c / 2);
        }
        std::set<int> points;
        for (int c : FFactor->FailedColumns()) {
            if (c >= 0 && c < FReducedCount && reducedToPoint[c] >= 0)
                points.insert(reducedToPoint[c]);
        }
        return {points.begin(), points.end()};
    }

    // Always throws. It reads the failed columns of the factor made last, so it has to follow the
    // factorisation it reports on. The matrix argument is not read.
    void Refuse(const TSparse &) const {
        std::vector<int> points = UnfixedPoints();
        if (points.empty())
            throw TFailure{"the adjustment cannot be made: the observations do not fix the orientation of a "
                           "direction set."};
        NotFixed(points);
    }

    void Move(const Eigen::VectorXd &dx) {
        const int count = static_cast<int>(FNet.Points.size());
        for (int p = 0; p < count; ++p) {
            for (int axis = 0; axis < 2; ++axis) {
                const int c = Column(p, axis);
                if (c >= 0 && FReduced[c] >= 0)
                    (axis == 0 ? FN : FE)[p] += dx[FReduced[c]];
            }
        }
        for (const auto &[set, column] : FSetColumn) {
            if (FReduced[column] >= 0)
                FSetOrientation[FSetIndex[column]] += dx[FReduced[column]];
        }
    }

    double LargestStep(const Eigen::VectorXd &dx) const {
        double step = 0.0;
        for (int c = 0; c < FTotalCount; ++c) {
            const int r = FReduced[c];
            if (r < 0)
                continue;
            // An orientation's step is turned into metres over a kilometre: 1e-8 radian counts as
            // 1e-5 m, so one limit serves both kinds.
            const double scaled = FSetIndex.count(c) ? std::abs(dx[r]) * (kConvergedM / kConvergedRad)
                                                     : std::abs(dx[r]);
            step = std::max(step, scaled);
        }
        return step;
    }

    // Newton's method on vᵀPv / 2 (quadratic convergence: Gauss–Newton leaves
    // out the residuals' second-order terms and on a long chain converges
    // only linearly); a Gauss–Newton step wherever that Hessian is not
    // positive definite (far from the solution).
    void Iterate(TNetworkResult &result) {
        TSparse normal, hessian;
        Eigen::VectorXd rhs;
        for (int iteration = 0;; ++iteration) {
            // One more pass after convergence: the factor and partials left behind must be those
            // of the Gauss–Newton matrix at the final coordinates, as the cofactors are taken from
            // its inverse. No step follows, so FMisfit too belongs to those coordinates.
            if (FConverged) {
                // The statistics need Gauss–Newton's matrix at the solution.
                Assemble(&normal, nullptr, rhs, FMisfit);
                if (!Factorised(normal))
                    Refuse(normal);
                break;
            }
            // Comes after the convergence test, so a solution reached with the last allowed step
            // is still accepted.
            if (iteration == FSettings.MaxIterations)
                throw TFailure{"the adjustment does not converge after " + std::to_string(FSettings.MaxIterations) +
                               " iterations."};
            Assemble(nullptr, &hessian, rhs, FMisfit);
            // Analysed once, because the pattern is the same for both matrices and at every
            // iteration.
            if (iteration == 0)
                FFactor->Analyse(hessian);
            // Far from the solution the second-order terms can spoil the pivots. The Gauss–Newton
            // matrix of the same assembly then takes over, with the same rhs; if it fails as well,
            // the adjustment is refused.
            if (!Factorised(hessian)) {
                NormalOfLastAssembly(normal);
                if (!Factorised(normal))
                    Refuse(normal);
            }
            const Eigen::VectorXd dx = FFactor->Solve(rhs);
            if (!dx.allFinite()) {
                NormalOfLastAssembly(normal);
                Refuse(normal);
            }
            Move(dx);
            result.Iterations = iteration + 1;
            FConverged = LargestStep(dx) < kConvergedM;
        }
    }

    void SelectedInverse() { FZ = network::SelectedInverse(FFactor->Factor()); }

    double Z(int i, int j) const { return FZ.Z(i, j); }

    // Cofactor of two total columns in the minimal datum (zero for held ones).
    double QMinimal(int a, int b) const {
        if (a < 0 || b < 0 || FReduced[a] < 0 || FReduced[b] < 0)
            return 0.0;
        if (FZ.Place.empty())
            return Z(FReduced[a], FReduced[b]);
        return Z(FZ.Place[FReduced[a]], FZ.Place[FReduced[b]]);
    }

    // The free network's datum defect: a basis of the coordinate changes the
    // observations cannot see, and what the inner constraints need of it.
    struct TDefect {
        bool Translation = false, Rotation = false, Scale = false;
    } FDefect;
    int DefectCount() const { return (FDefect.Translation ? 2 : 0) + FDefect.Rotation + FDefect.Scale; }

    // Row of a null-space basis at total column c: how column c changes
    // along each motion the observations cannot see, at the coordinates
    // (n, e) of its point. Orientations turn with a rotation; the inner
    // constraints (approximate) leave them out.
    void NullRow(int c, bool constraint, double g[4]) const {
        for (int i = 0; i < 4; ++i)
            g[i] = 0.0;
        // A set's orientation follows a rotation but not a shift or a change of scale. Rotation,
        // when present, has place 2, right after the two shifts, and scale takes the next free
        // place.
        if (FSetIndex.count(c)) {
            // (the coordinates' rotation below is by 1/FSpread radians)
            if (FDefect.Rotation && !constraint)
                g[2] = 1.0 / FSpread;
            return;
        }
        const int p = FColumnPoint[c], axis = FColumnAxis[c];
        const double n = (constraint ? FN0 : FN)[p] - FCentroidN, e = (constraint ? FE0 : FE)[p] - FCentroidE;
        g[axis] = 1.0;
        int k = 2;
        // A small turn moves a point by (−e, n), so one north of the centroid goes east, in step
        // with a growing azimuth. Dividing by FSpread keeps these entries near 1 or below, on a
        // par with the shifts, so that HᵀG is well scaled to invert.
        if (FDefect.Rotation)
            g[k++] = axis == 0 ? -e / FSpread : n / FSpread;
        if (FDefect.Scale)
            g[k++] = axis == 0 ? n / FSpread : e / FSpread;
    }
    void GRow(int c, double g[4]) const { NullRow(c, false, g); }
    void GwRow(int c, double g[4]) const { NullRow(c, true, g); }

    // Projection S = I − G·K·Hᵀ (K = (HᵀG)⁻¹; G the null space at the
    // adjusted coordinates, H the inner constraints on the approximate ones)
    // from the minimal datum to the inner one: Q = S·Q_min·Sᵀ,
    // x = x_min − G·K·Hᵀ·(x_min − x0).
    void InnerConstraints() {
        // Point and axis of each column are filled first because NullRow looks them up; centroid
        // and spread come next for the same reason. Statistics has to copy FN and FE to the output
        // before this runs, as it only subtracts the shift.
        const int d = DefectCount();
        FColumnPoint.assign(FTotalCount, -1);
        FColumnAxis.assign(FTotalCount, 0);
        const int count = static_cast<int>(FNet.Points.size());
        for (int p = 0; p < count; ++p) {
            for (int axis = 0; axis < 2; ++axis) {
                if (const int c = Column(p, axis); c >= 0) {
                    FColumnPoint[c] = p;
                    FColumnAxis[c] = axis;
                }
            }
        }
        FCentroidN = FCentroidE = 0.0;
        for (int p = 0; p < count; ++p) {
            FCentroidN += FN0[p] / count;
            FCentroidE += FE0[p] / count;
        }
        FSpread = 0.0;
        for (int p = 0; p < count; ++p)
            FSpread = std::max(FSpread, std::hypot(FN0[p] - FCentroidN, FE0[p] - FCentroidE));
        if (!(FSpread > 0.0))
            FSpread = 1.0;
        Eigen::MatrixXd htg = Eigen::MatrixXd::Zero(d, d);
        Eigen::MatrixXd gwReduced = Eigen::MatrixXd::Zero(FReducedCount, d);
        for (int c = 0; c < FTotalCount; ++c) {
            double g[4], h[4];
            GRow(c, g);
            GwRow(c, h);
            for (int i = 0; i < d; ++i) {
                for (int j = 0; j < d; ++j)
                    htg(i, j) += h[i] * g[j];
                if (FReduced[c] >= 0)
                    gwReduced(FReduced[c], i) = h[i];
            }
        }
        FK = htg.inverse();
        FR.resize(FReducedCount, d); // Q_min·Gw on the reduced columns
        for (int i = 0; i < d; ++i)
            FR.col(i) = FFactor->Solve(gwReduced.col(i));
        FT = gwReduced.transpose() * FR;
        // The coordinates in the inner-constraint datum.
        Eigen::VectorXd delta = Eigen::VectorXd::Zero(FTotalCount);
        for (int c = 0; c < FTotalCount; ++c) {
            if (FColumnPoint[c] >= 0)
                delta[c] = (FColumnAxis[c] == 0 ? FN : FE)[FColumnPoint[c]] -
                           (FColumnAxis[c] == 0 ? FN0 : FE0)[FColumnPoint[c]];
        }
        // Hᵀ·(x_min − x0): how far the adjusted coordinates, in the datum of the held ones, break
        // the constraints. Orientations contribute nothing, since their rows in H are zero.
        Eigen::VectorXd gwDelta = Eigen::VectorXd::Zero(d);
        for (int c = 0; c < FTotalCount; ++c) {
            double g[4];
            GwRow(c, g);
            for (int i = 0; i < d; ++i)
                gwDelta[i] += g[i] * delta[c];
        }
        const Eigen::VectorXd shift = FK * gwDelta;
        // Takes that breach out along the null-space motions, which to first order leave the
        // computed observations as they were. FN and FE keep the minimal datum, to which the
        // stored misfits and partials belong.
        for (int c = 0; c < FTotalCount; ++c) {
            if (FColumnPoint[c] < 0)
                continue;
            double g[4];
            GRow(c, g);
            double s = 0.0;
            for (int i = 0; i < d; ++i)
                s += g[i] * shift[i];
            (FColumnAxis[c] == 0 ? FNOut : FEOut)[FColumnPoint[c]] -= s;
        }
    }

    // Cofactor of two total columns in the network's datum.
    double Q(int a, int b) const {
        if (a < 0 || b < 0)
            return 0.0;
        const double q = QMinimal(a, b);
        if (!FSettings.Free)
            return q;
        const int d = DefectCount();
        double ga[4], gb[4];
        GRow(a, ga);
        GRow(b, gb);
        Eigen::VectorXd va(d), vb(d), ra = Eigen::VectorXd::Zero(d), rb = Eigen::VectorXd::Zero(d);
        for (int i = 0; i < d; ++i) {
            va[i] = ga[i];
            vb[i] = gb[i];
            if (FReduced[a] >= 0)
                ra[i] = FR(FReduced[a], i);
            if (FReduced[b] >= 0)
                rb[i] = FR(FReduced[b], i);
        }
        // S·Q_min·Sᵀ multiplied out for one entry: Q_min, two cross terms and the quadratic one. A
        // column held for the datum has zero Q_min and leaves ra or rb at zero, yet still gets a
        // cofactor from what remains, so the held points have an ellipse as well.
        return q - va.dot(FK * rb) - vb.dot(FK * ra) + va.dot(FK * FT * FK.transpose() * vb);
    }

    // Total columns of a linearised row, as RowColumns gives reduced ones.
    void TotalColumns(const TLinear &l, int columns[7]) const {
        for (int s = 0; s < 3; ++s) {
            for (int axis = 0; axis < 2; ++axis)
                columns[2 * s + axis] = l.Points[s] >= 0 ? Column(l.Points[s], axis) : -1;
        }
        columns[6] = l.Orientation;
    }

    // Semi-axes are the roots of the covariance's eigenvalues, which Eigen returns in ascending
    // order, so column 1 is the major axis. For 4e-6, 0 and 1e-6 the axes are 0.002 and 0.001 m
    // with azimuth 0. Tiny negative eigenvalues from rounding are cut to 0 before the root.
    static void Ellipse(double qnn, double qne, double qee, double &major, double &minor, double &azimuthDeg) {
        Eigen::Matrix2d cov;
        cov << qnn, qne, qne, qee;
        const Eigen::SelfAdjointEigenSolver<Eigen::Matrix2d> eigen(cov);
        const Eigen::Vector2d axis = eigen.eigenvectors().col(1);
        major = std::sqrt(std::max(eigen.eigenvalues()[1], 0.0));
        minor = std::sqrt(std::max(eigen.eigenvalues()[0], 0.0));
        // The axis (N, E) has no sense of direction: its azimuth in [0, 180).
        double azimuth = std::fmod(std::atan2(axis[1], axis[0]) / kRadPerDeg + 360.0, 180.0);
        // An azimuth a hair below 180 is the same axis as 0 and is reported so. Before that, an
        // eigenvector at −30° has become fmod(330, 180) = 150.
        azimuthDeg = azimuth >= 180.0 - 1e-12 ? 0.0 : azimuth;
    }

    // Turns the converged state into the reported figures. The inverse comes first, since the
    // cofactors are read from it, then the free datum's correction, then points, observations and
    // pairs. Residuals come from FMisfit, which the change of datum leaves alone.
    void Statistics(TNetworkResult &result) {
        SelectedInverse();
        FNOut = FN;
        FEOut = FE;
        if (FSettings.Free)
            InnerConstraints();
        const int n = static_cast<int>(FRows.size());
        // Weighted coordinates count as observations here. For the degrees of freedom the reduced
        // count is used: a free network of four points with all six distances has 8 unknowns, 3 of
        // them held, so f is 6 − 5 = 1.
        result.ObservationCount = n;
        result.UnknownCount = FTotalCount;
        result.DegreesOfFreedom = n - FReducedCount;
        const int f = result.DegreesOfFreedom;
        double vtpv = 0.0;
        for (int k = 0; k < n; ++k)
            vtpv += FMisfit[k] * FMisfit[k] / (FRows[k].Sigma * FRows[k].Sigma);
        if (f > 0) {
            result.VarianceFactor = vtpv / f;
            const auto [lower, upper] = ChiSquareInterval95(f);
            result.GlobalTestPossible = true;
            result.ChiSquareLower = lower;
            result.ChiSquareUpper = upper;
            result.GlobalTestPassed = vtpv >= lower && vtpv <= upper;
        }
        const double scale = f > 0 ? result.VarianceFactor : 1.0;
        // The square root of the chi-square quantile with two degrees of freedom; a confidence of
        // 0.95 gives about 2.448.
        result.ConfidenceFactor = std::sqrt(-2.0 * std::log(1.0 - FSettings.Confidence));

        const int count = static_cast<int>(FNet.Points.size());
        result.Points.resize(count);
        for (int p = 0; p < count; ++p) {
            TAdjustedPoint &pt = result.Points[p];
            pt.Northing = FNOut[p];
            pt.Easting = FEOut[p];
            const int cn = Column(p, 0), ce = Column(p, 1);
            if (cn < 0)
                continue;
            const double qnn = scale * Q(cn, cn), qne = scale * Q(cn, ce), qee = scale * Q(ce, ce);
            pt.SigmaNorthingM = std::sqrt(std::max(qnn, 0.0));
            pt.SigmaEastingM = std::sqrt(std::max(qee, 0.0));
            pt.CovarianceNE = qne;
            Ellipse(qnn, qne, qee, pt.EllipseMajorM, pt.EllipseMinorM, pt.EllipseAzimuthDeg);
            pt.ConfidenceMajorM = pt.EllipseMajorM * result.ConfidenceFactor;
            pt.ConfidenceMinorM = pt.EllipseMinorM * result.ConfidenceFactor;
        }

        // Per observation: r = 1 − p·a·Q·aᵀ, σ_v = σ·√r, w = v/σ_v,
        // MDB = δ0·σ/√r, and the shift an MDB causes in the observation's
        // own points, ∇x = Q·aᵀ·p·MDB.
        const int observations = static_cast<int>(FNet.Observations.size());
        result.Observations.resize(observations);
        double largest = 0.0;
        std::vector<std::pair<int, int>> pairs;
        for (int k = 0; k < observations; ++k) {
            const TNetworkObservation &o = FNet.Observations[k];
            const TLinear l = LinearisedAtSolution(k);
            int columns[7];
            TotalColumns(l, columns);
            double partials[7];
            for (int i = 0; i < 6; ++i)
                partials[i] = l.Gradient[i];
            partials[6] = -1.0;
            // The cofactors among the row's own columns, once.
            double q[7][7] = {};
            // Q adds the datum terms for each pair; without a free datum the cofactors are read
            // straight from Z, with the change of index done once per column instead of once per
            // pair. Both ways leave q symmetric, and zero where a column is missing.
            if (FSettings.Free) {
                for (int i = 0; i < 7; ++i) {
                    for (int j = 0; j <= i; ++j) {
                        if (columns[i] >= 0 && columns[j] >= 0)
                            q[i][j] = q[j][i] = Q(columns[i], columns[j]);
                    }
                }
            } else {
                // Q is Z in the factor's order; held columns have none.
                int place[7];
                for (int i = 0; i < 7; ++i) {
                    const int r = columns[i] >= 0 ? FReduced[columns[i]] : -1;
                    place[i] = r < 0 ? -1 : FZ.Place.empty() ? r : FZ.Place[r];
                }
                for (int i = 0; i < 7; ++i) {
                    for (int j = 0; j <= i && place[i] >= 0; ++j) {
                        if (place[j] >= 0)
                            q[i][j] = q[j][i] = Z(place[i], place[j]);
                    }
                }
            }
            double qll = 0.0;
            for (int i = 0; i < 7; ++i) {
                for (int j = 0; j < 7 && columns[i] >= 0; ++j) {
                    if (columns[j] >= 0)
                        qll += partials[i] * partials[j] * q[i][j];
                }
            }
            const double p = 1.0 / (o.Sigma * o.Sigma);
            TAdjustedObservation &a = result.Observations[k];
            // Misfits are observed minus computed, residuals the reverse, so that observed plus
            // residual is the adjusted value. The subscripts agree because observation rows lead
            // FRows.
            a.Residual = -FMisfit[k];
            a.Adjusted = o.Observed + a.Residual;
            a.Redundancy = std::clamp(1.0 - p * qll, 0.0, 1.0);
            a.SigmaResidual = o.Sigma * std::sqrt(a.Redundancy);
            // An observation nothing else checks has no meaningful w and an unbounded MDB, so
            // these fields keep their defaults and it cannot be the suspect. Above the limit, r
            // 0.25 and σ 0.004 give a σ_v of 0.002.
            if (a.Redundancy > kUncheckedRedundancy) {
                a.Standardised = a.Residual / a.SigmaResidual;
                a.MinimalBias = kBaardaDelta0 * o.Sigma / std::sqrt(a.Redundancy);
                for (int i = 0; i < 6 && FSettings.FullStatistics; ++i) {
                    if (columns[i] < 0)
                        continue;
                    double shift = 0.0;
                    for (int j = 0; j < 7; ++j)
                        shift += q[i][j] * partials[j];
                    a.ExternalReliabilityM =
                        std::max(a.ExternalReliabilityM, std::abs(shift * p * a.MinimalBias));
                }
                // Held observations get their statistics but are not proposed as the outlier. The
                // strict comparison keeps the first of equals.
                if (!o.Held && std::abs(a.Standardised) > largest) {
                    largest = std::abs(a.Standardised);
                    result.LargestStandardised = k;
                }
            }
            // Lower index first, so that a line observed from both ends becomes one pair once
            // sorted and made unique. A pair of two points without unknowns has no ellipse and is
            // left out.
            for (int other : {o.To, o.From}) {
                if (FSettings.FullStatistics && other >= 0 && (Column(o.At, 0) >= 0 || Column(other, 0) >= 0))
                    pairs.emplace_back(std::min(o.At, other), std::max(o.At, other));
            }
        }
        std::sort(pairs.begin(), pairs.end());
        pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
        if (largest > kSnoopingLimit) {
            result.SuspectedOutlier = result.LargestStandardised;
            result.Observations[result.SuspectedOutlier].Outlier = true;
        }

        // Relative ellipses of the observed pairs, and their test at 95 %.
        const double factor95 = std::sqrt(-2.0 * std::log(0.05));
        for (auto [a, b] : pairs) {
            const int an = Column(a, 0), ae = Column(a, 1), bn = Column(b, 0), be = Column(b, 1);
            // Covariance of the coordinate differences b − a, so errors the two points share
            // cancel. The points of a pair share an observation, which gives their columns common
            // entries in the normal equations.
            const double qnn = scale * (Q(an, an) + Q(bn, bn) - 2.0 * Q(an, bn));
            const double qee = scale * (Q(ae, ae) + Q(be, be) - 2.0 * Q(ae, be));
            const double qne = scale * (Q(an, ae) + Q(bn, be) - Q(an, be) - Q(bn, ae));
            TRelativeEllipse r;
            r.From = a;
            r.To = b;
            Ellipse(qnn, qne, qee, r.MajorM, r.MinorM, r.AzimuthDeg);
            r.DistanceM = std::hypot(FN[b] - FN[a], FE[b] - FE[a]);
            if (FSettings.TestRelative) {
                r.Tested = true;
                // A constant part in millimetres and one that grows with the distance: 10 mm and
                // 20 ppm over 500 m allow 0.010 + 0.010 = 0.020 m, against which the 95 % major
                // axis is set.
                r.AllowedM = FSettings.RelativeMm / 1000.0 + FSettings.RelativePpm * 1e-6 * r.DistanceM;
                r.Passed = r.MajorM * factor95 <= r.AllowedM;
            }
            result.RelativeEllipses.push_back(r);
        }
    }

    const TNetwork &FNet;
    const TNetworkSettings &FSettings;
    std::vector<double> FN, FE, FN0, FE0;
    std::vector<double> FNOut, FEOut; // in the datum of the result
    std::vector<int> FTotal;   // point·2 + axis → total column, -1 when held
    std::vector<int> FReduced; // total column → column of the normal equations, -1 when held for the datum
    int FTotalCount = 0, FReducedCount = 0;
    std::map<int, int> FSetColumn; // direction set → total column
    std::map<int, int> FSetIndex;  // total column → index into FSetOrientation
    std::vector<double> FSetOrientation;
    std::vector<TRow> FRows;
    Eigen::VectorXd FMisfit;
    bool FConverged = false;
    std::unique_ptr<TSparseFactor> FFactor;
    TSparse FPattern;
    std::vector<int> FSlots;
    // Values of the Gauss–Newton part and of the second-order part on FPattern, held apart so that
    // either matrix can be had from one assembly.
    std::vector<double> FValues, FCorrections;
    TSelectedInverse FZ;
    std::vector<double> FGradients; // six partials a row, from the last Gauss–Newton assembly
    std::vector<int> FColumnPoint, FColumnAxis;
    double FCentroidN = 0.0, FCentroidE = 0.0, FSpread = 1.0;
    // K, Q_min·H and Hᵀ·Q_min·H, filled only for a free network and read by Q.
    Eigen::MatrixXd FK, FR, FT;
};

// Picks the factor by how far apart in the list the points of an observation lie: points 3 and 7
// are within reach, 3 and 8 are not. One direction is enough to rule the band out, as orientation
// columns come after all the coordinates and so couple distant columns.
TNetworkResult AdjustPlane(const TNetwork &network, const TNetworkSettings &settings) {
    const int count = static_cast<int>(network.Points.size());
    bool banded = true;
    for (const TNetworkObservation &o : network.Observations) {
        int low = o.At, high = o.At;
        for (int p : {o.From, o.To}) {
            if (p >= 0 && p < count) {
                low = std::min(low, p);
                high = std::max(high, p);
            }
        }
        if (o.Kind == TObservationKind::Direction || high - low > kBandedReach) {
            banded = false;
            break;
        }
    }
    return TEngine(network, settings, banded).Run();
}

} // namespace

// Heights and plane share no unknowns, so each is solved by itself and the results are laid
// together by observation index. If either part fails, the whole result is a failure.
TNetworkResult Adjust(const TNetwork &network, const TNetworkSettings &settings) {
    std::vector<int> plane; // the plane part's observations, by index in network
    bool heights = false;
    for (std::size_t k = 0; k < network.Observations.size(); ++k) {
        if (network.Observations[k].Kind == TObservationKind::HeightDifference)
            heights = true;
        else
            plane.push_back(static_cast<int>(k));
    }
    if (!heights)
        return AdjustPlane(network, settings);
    TNetwork planePart;
    planePart.Points = network.Points;
    planePart.Observations.reserve(plane.size());
    for (int k : plane)
        planePart.Observations.push_back(network.Observations[k]);
    TNetworkResult result = AdjustPlane(planePart, settings);
    if (!result.Success)
        return result;
    // The engine numbered the plane observations on their own; their results go back to the places
    // they have in the full network, and the gaps are for AdjustHeights to fill. With a height
    // difference at index 1, engine result 1 goes to index 2.
    std::vector<TAdjustedObservation> all(network.Observations.size());
    for (std::size_t i = 0; i < plane.size(); ++i)
        all[plane[i]] = result.Observations[i];
    result.Observations = std::move(all);
    // Translated before the heights run, so that below both indices refer to the full network; −1
    // stays −1.
    for (int *index : {&result.SuspectedOutlier, &result.LargestStandardised})
        if (*index >= 0)
            *index = plane[*index];
    std::string failure;
    if (!AdjustHeights(network, settings.FullStatistics, result, failure)) {
        TNetworkResult failed;
        failed.FreeDatum = settings.Free;
        failed.Failure = failure;
        return failed;
    }
    // Data snooping over both parts: w has no unit, so the largest |w| of
    // either is the suspect.
    double largest = result.LargestStandardised >= 0
                         ? std::abs(result.Observations[result.LargestStandardised].Standardised)
                         : 0.0;
    // The plane part's largest |w| is the mark to beat, so only a height difference that exceeds
    // it takes over; the same exemptions apply as in the engine.
    for (std::size_t k = 0; k < network.Observations.size(); ++k) {
        const TAdjustedObservation &a = result.Observations[k];
        if (network.Observations[k].Kind == TObservationKind::HeightDifference &&
            a.Redundancy > kUncheckedRedundancy && !network.Observations[k].Held &&
            std::abs(a.Standardised) > largest) {
            largest = std::abs(a.Standardised);
            result.LargestStandardised = static_cast<int>(k);
        }
    }
    // The engine may have flagged its own suspect; that flag is withdrawn first, or two
    // observations could end up marked.
    if (result.SuspectedOutlier >= 0)
        result.Observations[result.SuspectedOutlier].Outlier = false;
    result.SuspectedOutlier = -1;
    if (largest > kSnoopingLimit) {
        result.SuspectedOutlier = result.LargestStandardised;
        result.Observations[result.SuspectedOutlier].Outlier = true;
    }
    return result;
}

} // namespace tess::network
