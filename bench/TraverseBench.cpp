// Time and memory of the largest traverse the table holds (999 stations),
// from table text to result lines, in-process.
#include "Computation.h"
#include "TableComputation.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cmath>
#include <string>

namespace {

// A link traverse of 999 stations zig-zagging east, fixed at both ends.
std::string LargestTable() {
    const int stations = 999;
    std::string text;
    double n = 1500000.0, e = 600000.0;
    const double legM = 150.0;
    auto fixed = [](double n, double e) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "\t\t\t%.3f\t%.3f", n, e);
        return std::string(buf);
    };
    text += "BM1" + fixed(n, e - 200.0) + "\n\t\n"; // backsight due west
    for (int i = 1; i < stations - 1; ++i) {
        // Alternate 30 degrees left and right of east.
        const double angle = i == 1 ? 210.0 : (i % 2 == 0 ? 120.0 : 240.0);
        std::string packed = std::to_string(static_cast<int>(angle)) + ".0003";
        text += "S" + std::to_string(i) + "\t" + packed;
        if (i == 1)
            text += fixed(n, e);
        text += "\n";
        const double az = (i % 2 == 1 ? 60.0 : 120.0) * M_PI / 180.0;
        if (i < stations - 2) {
            text += "\t\t\t" + std::to_string(legM) + "\n";
            n += legM * std::cos(az);
            e += legM * std::sin(az);
        }
    }
    text += "\t\t90\nBM2\n";
    return text;
}

long PeakRssKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_TableTextToResultLines(benchmark::State &state) {
    const std::string text = LargestTable();
    std::size_t lines = 0;
    for (auto _ : state) {
        tess::TTravTable table;
        table.FillUnselectedCell();
        table.PasteText(text);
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

void BM_ComputeOnly(benchmark::State &state) {
    const std::string text = LargestTable();
    tess::TTravTable reader;
    reader.FillUnselectedCell();
    reader.PasteText(text);
    reader.Clear();
    const tess::TInputList &list = reader.ReadInputData();
    for (auto _ : state) {
        tess::TComputation engine;
        engine.InputList = &list;
        engine.IsOpenTraverse = reader.OpenTraverse() == 1;
        benchmark::DoNotOptimize(engine.Compute());
    }
}
BENCHMARK(BM_ComputeOnly)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
