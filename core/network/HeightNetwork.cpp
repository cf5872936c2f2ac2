/*
 * Adjusts levelled height differences by least squares, with the elevation of each point that is
 * not fixed as an unknown. After checking its input, AdjustHeights carries starting elevations
 * outwards from the fixed points, solves the normal equations once for the corrections to them,
 * and uses the same factor for the precision and reliability figures. One solution is enough
 * because a height difference is linear in the two elevations. The checks come first since the
 * later steps index points and divide by σ without looking again.
 */
#include "core/network/HeightNetwork.h"

#include "core/Adjustment.h"
#include "core/network/SparseFactor.h"

#include <Eigen/SparseCore>

#include <algorithm>
#include <cmath>
#include <deque>
#include <numeric>

namespace tess::network {

namespace {

constexpr double kSingularPivot = 1e-13;
constexpr double kUncheckedRedundancy = 1e-9;

std::string Quoted(const std::string &name) {
    return "\"" + name + "\"";
}

} // namespace

// On false, result may already hold some fixed elevations, so a caller has to discard it, as
// Adjust does. With no height difference it returns true early and leaves result.Heights as it
// was.
bool AdjustHeights(const TNetwork &net, bool fullStatistics, TNetworkResult &result, std::string &failure) {
    const int count = static_cast<int>(net.Points.size());
    std::vector<int> rows; // the height differences, by index in the network
    for (std::size_t k = 0; k < net.Observations.size(); ++k)
        if (net.Observations[k].Kind == TObservationKind::HeightDifference)
            rows.push_back(static_cast<int>(k));
    for (int p = 0; p < count; ++p) {
        if (net.Points[p].HasFixedHeight) {
            if (!std::isfinite(net.Points[p].HeightM)) {
                failure = "the elevation of the point " + Quoted(net.Points[p].Name) + " is not a finite number.";
                return false;
            }
            result.Points[p].HasHeight = true;
            result.Points[p].HeightM = net.Points[p].HeightM;
        }
    }
    if (rows.empty())
        return true;
    // Looks up both points by index, so it may be called only for an observation whose ends have
    // passed the range test; that test therefore writes its message without it.
    auto name = [&](int k) {
        const TNetworkObservation &o = net.Observations[k];
        return "height difference " + std::to_string(k + 1) + " (" + Quoted(net.Points[o.At].Name) + " to " +
               Quoted(net.Points[o.To].Name) + ")";
    };
    for (int k : rows) {
        const TNetworkObservation &o = net.Observations[k];
        if (o.At < 0 || o.At >= count || o.To < 0 || o.To >= count) {
            failure = "the height difference " + std::to_string(k + 1) + " is to a point the network does not have.";
            return false;
        }
        if (o.At == o.To) {
            failure = "the " + name(k) + " joins a point to itself.";
            return false;
        }
        // Written as a negation so that a NaN σ is refused too.
        if (!(o.Sigma > 0.0) || !std::isfinite(o.Sigma)) {
            failure = "the standard deviation of the " + name(k) + " is not positive.";
            return false;
        }
        if (!std::isfinite(o.Observed)) {
            failure = "the " + name(k) + " has no usable value.";
            return false;
        }
    }

    // Approximate elevations carried from the fixed ones along the height
    // differences; a point they do not reach is in a part without one.
    std::vector<std::vector<int>> touching(count);
    for (int k : rows) {
        touching[net.Observations[k].At].push_back(k);
        touching[net.Observations[k].To].push_back(k);
    }
    std::vector<double> h0(count, 0.0);
    std::vector<bool> reached(count, false);
    std::deque<int> queue;
    for (int p = 0; p < count; ++p) {
        if (net.Points[p].HasFixedHeight && !touching[p].empty()) {
            h0[p] = net.Points[p].HeightM;
            reached[p] = true;
            queue.push_back(p);
        }
    }
    // Breadth-first from the fixed points together; the first path to reach a point gives its
    // elevation. From 100.000 at At, an observed 1.250 gives 101.250 at To; walked the other way
    // the observation is subtracted.
    while (!queue.empty()) {
        const int p = queue.front();
        queue.pop_front();
        for (int k : touching[p]) {
            const TNetworkObservation &o = net.Observations[k];
            const int other = o.At == p ? o.To : o.At;
            if (reached[other])
                continue;
            h0[other] = o.At == p ? h0[p] + o.Observed : h0[p] - o.Observed;
            reached[other] = true;
            queue.push_back(other);
        }
    }
    for (int k : rows) {
        for (int p : {net.Observations[k].At, net.Observations[k].To}) {
            if (!reached[p]) {
                failure = "the " + name(k) + " is to the point " + Quoted(net.Points[p].Name) +
                          ", whose part of the heights holds no fixed elevation.";
                return false;
            }
        }
    }

    // One unknown per elevation that is not fixed.
    std::vector<int> column(count, -1);
    int unknowns = 0;
    // Fixed points and those without a height difference keep −1, which later reads as a zero
    // correction and a zero cofactor.
    for (int p = 0; p < count; ++p)
        if (!touching[p].empty() && !net.Points[p].HasFixedHeight)
            column[p] = unknowns++;
    std::vector<double> misfit(rows.size()); // computed − observed at h0
    Eigen::VectorXd rhs = Eigen::VectorXd::Zero(unknowns);
    std::vector<Eigen::Triplet<double>> entries;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const TNetworkObservation &o = net.Observations[rows[r]];
        const double p = 1.0 / (o.Sigma * o.Sigma);
        // The observation minus what the starting elevations give. Its partial is +1 at To and −1
        // at At, which explains the signs in rhs and the −p of the shared entry.
        const double l = o.Observed - (h0[o.To] - h0[o.At]);
        misfit[r] = -l;
        const int a = column[o.At], t = column[o.To];
        if (t >= 0) {
            entries.emplace_back(t, t, p);
            rhs[t] += p * l;
        }
        if (a >= 0) {
            entries.emplace_back(a, a, p);
            rhs[a] -= p * l;
        }
        // Only the lower triangle is filled, so the larger column is the row. Repeated triplets
        // are summed by setFromTriplets, which is how several observations add up in one entry.
        if (a >= 0 && t >= 0)
            entries.emplace_back(std::max(a, t), std::min(a, t), -p);
    }
    Eigen::VectorXd x = Eigen::VectorXd::Zero(unknowns);
    TSelectedInverse z;
    // With every observed point fixed there is nothing to solve: x and z stay empty, and the
    // helpers below answer zero without touching them.
    if (unknowns > 0) {
        TSparse lower(unknowns, unknowns);
        lower.setFromTriplets(entries.begin(), entries.end());
        const std::unique_ptr<TSparseFactor> factor = MakeFillReducingFactor();
        factor->Analyse(lower);
        if (!factor->Factorise(lower, kSingularPivot)) {
            failure = "the height differences do not fix the elevations.";
            return false;
        }
        x = factor->Solve(rhs);
        z = SelectedInverse(factor->Factor());
    }
    // Place, when not empty, gives each unknown's position in the factor's order, and Z is then
    // indexed in that order.
    auto q = [&](int a, int b) {
        if (a < 0 || b < 0)
            return 0.0;
        return z.Place.empty() ? z.Z(a, b) : z.Z(z.Place[a], z.Place[b]);
    };
    auto correction = [&](int p) { return column[p] >= 0 ? x[column[p]] : 0.0; };

    THeightsSummary &s = result.Heights;
    s.Made = true;
    s.ObservationCount = static_cast<int>(rows.size());
    s.UnknownCount = unknowns;
    s.DegreesOfFreedom = s.ObservationCount - unknowns;
    double vtpv = 0.0;
    std::vector<double> residual(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const TNetworkObservation &o = net.Observations[rows[r]];
        // Adjusted minus observed: the difference of the two corrections plus the misfit at the
        // start.
        residual[r] = correction(o.To) - correction(o.At) + misfit[r];
        vtpv += residual[r] * residual[r] / (o.Sigma * o.Sigma);
    }
    if (s.DegreesOfFreedom > 0) {
        s.VarianceFactor = vtpv / s.DegreesOfFreedom;
        const auto [lower, upper] = ChiSquareInterval95(s.DegreesOfFreedom);
        s.GlobalTestPossible = true;
        s.ChiSquareLower = lower;
        s.ChiSquareUpper = upper;
        s.GlobalTestPassed = vtpv >= lower && vtpv <= upper;
    }
    // With no surplus observation the variance factor cannot be estimated, and the a priori σ
    // stand unscaled.
    const double scale = s.GlobalTestPossible ? s.VarianceFactor : 1.0;
    for (int p = 0; p < count; ++p) {
        if (column[p] < 0)
            continue;
        result.Points[p].HasHeight = true;
        result.Points[p].HeightM = h0[p] + x[column[p]];
        result.Points[p].SigmaHeightM = std::sqrt(scale * q(column[p], column[p]));
    }
    // Baarda's statistics, as the plane part has them: r = 1 − p·q_ll with
    // q_ll = Q_tt + Q_aa − 2·Q_at (a fixed elevation adds nothing).
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int k = rows[r];
        const TNetworkObservation &o = net.Observations[k];
        const int a = column[o.At], t = column[o.To];
        const double p = 1.0 / (o.Sigma * o.Sigma);
        // Example: a point tied by one difference to each of two fixed ones, both with σ 0.002,
        // has p 250000 and cofactor 0.000002, so r is 1 − 0.5 = 0.5 and σ_v is about 0.00141.
        const double qll = q(t, t) + q(a, a) - 2.0 * q(a, t);
        TAdjustedObservation &adj = result.Observations[k];
        adj = {};
        adj.Residual = residual[r];
        adj.Adjusted = o.Observed + adj.Residual;
        adj.Redundancy = std::clamp(1.0 - p * qll, 0.0, 1.0);
        adj.SigmaResidual = o.Sigma * std::sqrt(adj.Redundancy);
        // Below this the residual's σ is practically zero, and w and the MDB would divide by it or
        // by √r; they keep their defaults.
        if (adj.Redundancy > kUncheckedRedundancy) {
            adj.Standardised = adj.Residual / adj.SigmaResidual;
            adj.MinimalBias = kBaardaDelta0 * o.Sigma / std::sqrt(adj.Redundancy);
            // The elevations' shift by a bias of MDB: Q·aᵀ·p·MDB at its own points.
            for (int c : {a, t}) {
                if (c < 0 || !fullStatistics)
                    continue;
                const double shift = (q(c, t) - q(c, a)) * p * adj.MinimalBias;
                adj.ExternalReliabilityM = std::max(adj.ExternalReliabilityM, std::abs(shift));
            }
        }
    }
    return true;
}

} // namespace tess::network
