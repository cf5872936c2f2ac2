// Time and memory of the largest traverse the table holds (999 stations),
// from table text to result lines, in-process.
#include "core/Computation.h"
#include "grid/model/TableComputation.h"

#include "bench/LargestTraverse.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cmath>
#include <string>

namespace {

long PeakRssKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_TableTextToResultLines(benchmark::State &state) {
    const std::string text = tess::bench::LargestTraverseText();
    std::size_t lines = 0;
    for (auto _ : state) {
        tess::TTravTable table;
        table.FillUnselectedCell();
        // As the command line reads a table file.
        table.LoadText(text);
        tess::TComputationSettings settings;
        settings.FileName = "bench.trv";
        const tess::TComputationSnapshot result = tess::ComputeTable(table, settings);
        if (!result->Success)
            state.SkipWithError("computation refused");
        lines = result->CalcStrings.size();
        benchmark::DoNotOptimize(result->CalcStrings.data());
    }
    state.counters["result_lines"] = static_cast<double>(lines);
    state.counters["peak_rss_KiB"] = static_cast<double>(PeakRssKiB());
}
BENCHMARK(BM_TableTextToResultLines)->Unit(benchmark::kMillisecond);

// The engine alone with each adjustment method (argument: the method).
void BM_ComputeOnly(benchmark::State &state) {
    const std::string text = tess::bench::LargestTraverseText();
    tess::TTravTable reader;
    reader.FillUnselectedCell();
    reader.PasteText(text);
    reader.Clear();
    const tess::TInputList &list = reader.ReadInputData();
    const auto method = static_cast<tess::TAdjustmentMethod>(state.range(0));
    state.SetLabel(tess::AdjustmentMethodName(method));
    for (auto _ : state) {
        tess::TComputation engine;
        engine.InputList = &list;
        engine.IsOpenTraverse = reader.OpenTraverse() == 1;
        engine.Adjustment.Method = method;
        if (!engine.Compute())
            state.SkipWithError("computation refused");
    }
}
BENCHMARK(BM_ComputeOnly)
    ->Arg(static_cast<int>(tess::TAdjustmentMethod::Compass))
    ->Arg(static_cast<int>(tess::TAdjustmentMethod::Transit))
    ->Arg(static_cast<int>(tess::TAdjustmentMethod::Crandall))
    ->Arg(static_cast<int>(tess::TAdjustmentMethod::LeastSquares))
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
