// The network adjustment at scale: a square grid of points (distances and
// angles to their neighbours, the four corners fixed, numbered at random,
// approximate coordinates a few centimetres off) adjusted with every
// statistic; and the 999-station traverse by the network engine beside the
// banded traverse adjustment it replaced, in the same run.
// Run: build/bench/bench_network [--benchmark_filter=Grid/10000]
#include "core/Computation.h"
#include "core/LeastSquares.h"
#include "core/network/NetworkAdjustment.h"
#include "grid/model/TableComputation.h"

#include "bench/LargestTraverse.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace tess::test {
bool BandedLeastSquares(TCalcList &list, int firstIndex, int closedIndex, const TAdjustmentSettings &settings,
                        TAdjustmentResult &result, std::string &failure);
}

namespace {

using namespace tess::network;

long PeakRssKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TNetwork Grid(int points) {
    const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(points))));
    const int count = side * side;
    std::mt19937 random(7);
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), random);
    std::normal_distribution<double> offM(0.0, 0.05), angleNoise(0.0, 2.0 / 206264.806), distanceNoise(0.0, 0.002);
    auto id = [&](int i, int j) { return order[i * side + j]; };
    TNetwork net;
    net.Points.resize(count);
    std::vector<double> n(count), e(count);
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) {
            const int p = id(i, j);
            n[p] = 1000.0 + 100.0 * i + 3.0 * std::sin(j);
            e[p] = 5000.0 + 100.0 * j + 3.0 * std::cos(i);
            const bool corner = (i == 0 || i == side - 1) && (j == 0 || j == side - 1);
            TNetworkPoint &pt = net.Points[p];
            pt.Name = "P" + std::to_string(p);
            pt.Kind = corner ? TPointKind::Fixed : TPointKind::Free;
            pt.HasCoordinates = true;
            pt.Northing = n[p] + (corner ? 0.0 : offM(random));
            pt.Easting = e[p] + (corner ? 0.0 : offM(random));
        }
    }
    auto azimuth = [&](int a, int b) { return std::atan2(e[b] - e[a], n[b] - n[a]); };
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) {
            const int p = id(i, j);
            std::vector<int> around; // clockwise: north, east, south, west
            if (i + 1 < side)
                around.push_back(id(i + 1, j));
            if (j + 1 < side)
                around.push_back(id(i, j + 1));
            if (i > 0)
                around.push_back(id(i - 1, j));
            if (j > 0)
                around.push_back(id(i, j - 1));
            for (int q : around) {
                if (q > p)
                    net.Observations.push_back({TObservationKind::Distance, p, -1, q,
                                                std::hypot(n[q] - n[p], e[q] - e[p]) + distanceNoise(random),
                                                0.002 + 2e-6 * 100.0, -1, false, -1});
            }
            for (std::size_t k = 0; k + 1 < around.size(); ++k) {
                const int from = around[k], to = around[k + 1];
                net.Observations.push_back({TObservationKind::Angle, p, from, to,
                                            std::remainder(azimuth(p, to) - azimuth(p, from), 2 * M_PI) +
                                                angleNoise(random),
                                            2.0 / 206264.806, -1, false, -1});
            }
        }
    }
    return net;
}

void BM_Grid(benchmark::State &state) {
    const TNetwork net = Grid(static_cast<int>(state.range(0)));
    TNetworkResult result;
    for (auto _ : state) {
        result = Adjust(net, {});
        if (!result.Success)
            state.SkipWithError(result.Failure.c_str());
        benchmark::DoNotOptimize(result.Points.data());
    }
    state.counters["points"] = static_cast<double>(net.Points.size());
    state.counters["observations"] = static_cast<double>(net.Observations.size());
    state.counters["iterations"] = result.Iterations;
    state.counters["variance_factor"] = result.VarianceFactor;
    state.counters["peak_rss_KiB"] = static_cast<double>(PeakRssKiB());
}
BENCHMARK(BM_Grid)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The 999-station traverse's least squares alone: the network engine
// (argument 0) and the banded adjustment it replaced (1), each from the
// coordinates the compass rule carries (the compass computation before them
// is not timed).
void BM_LargestTraverseLeastSquares(benchmark::State &state) {
    const std::string text = tess::bench::LargestTraverseText();
    tess::TTravTable reader;
    reader.FillUnselectedCell();
    reader.PasteText(text);
    const tess::TInputList &list = reader.ReadInputData();
    const bool banded = state.range(0) == 1;
    state.SetLabel(banded ? "banded (before)" : "network engine");
    for (auto _ : state) {
        tess::TComputation engine;
        engine.InputList = &list;
        engine.IsOpenTraverse = reader.OpenTraverse() == 1;
        state.PauseTiming();
        if (!engine.Compute())
            state.SkipWithError("computation refused");
        tess::TCalcList &list = *engine.CalcList;
        state.ResumeTiming();
        tess::TAdjustmentResult result;
        std::string failure;
        const bool done = banded ? tess::test::BandedLeastSquares(list, engine.FirstIndex, engine.ClosedIndex,
                                                                  engine.Adjustment, result, failure)
                                 : tess::AdjustByLeastSquares(list, engine.FirstIndex, engine.ClosedIndex,
                                                              engine.Adjustment, result, failure);
        if (!done)
            state.SkipWithError(failure.c_str());
    }
}
BENCHMARK(BM_LargestTraverseLeastSquares)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
