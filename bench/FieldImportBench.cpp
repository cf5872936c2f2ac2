// Reading and reducing a GSI-16 field file of 10,000 observations: 625
// setups of a zigzag traverse, four sets of both faces to backsight and
// foresight each, as the import command does it (reader, then reduction
// with the table text). Run: build/bench/bench_field_import
#include "files/field/FieldReduction.h"
#include "tests/files/field/FieldGenerator.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tess;
using namespace tess::fieldtest;

const std::string &LargeGsi() {
    static const std::string text = [] {
        std::vector<TKnownPoint> points;
        for (int i = 0; i < 627; ++i)
            points.push_back({"P" + std::to_string(i), 1500000.0 + i * 180.0 + (i % 2) * 35.5,
                              600000.0 + (i % 3) * 61.25, 10.0 + (i % 7) * 0.8});
        TGeneratorSettings settings;
        settings.Sets = 4;
        settings.SideShot = false;
        return WriteGsi(GenerateField(points, settings), TGsiWidth::Gsi16);
    }();
    return text;
}

void ReadAndReduceGsi16(benchmark::State &state) {
    const std::string &text = LargeGsi();
    std::size_t observations = 0;
    for (auto _ : state) {
        TFieldData data;
        TFileError error;
        if (!ReadGsi(text, data, error))
            state.SkipWithError("not read");
        const TReduction reduction = ReduceField(data, {});
        if (!reduction.Refusal.empty())
            state.SkipWithError(reduction.Refusal.c_str());
        benchmark::DoNotOptimize(reduction.TableText.data());
        observations = 0;
        for (const TFieldSetup &s : data.Setups)
            observations += s.Observations.size();
    }
    state.counters["observations"] = static_cast<double>(observations);
}
BENCHMARK(ReadAndReduceGsi16)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
