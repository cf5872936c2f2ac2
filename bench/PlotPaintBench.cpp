// One full repaint of the plot of the largest traverse the table holds (999
// stations) over the base drawing, at the initial view and zoomed in ten
// times: it should stay well under one frame (16 ms) for smooth panning.
// Run: build/bench/bench_plot_paint
#include "bench/LargestTraverse.h"
#include "dxf/DxfReader.h"
#include "dxf/PlotDrawing.h"
#include "grid/model/TableComputation.h"
#include "grid/model/TravTable.h"
#include "plot/QtDxfCanvas.h"
#include "plot/ZoomView.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

struct Plot {
    tess::TComputationSnapshot result;
    std::unique_ptr<tess::dxf::DXF_Object> drawing;
};

Plot &LargestPlot() {
    static Plot plot = [] {
        Plot p;
        tess::TTravTable table;
        table.FillUnselectedCell();
        table.PasteText(tess::bench::LargestTraverseText());
        tess::TComputationSettings settings;
        settings.FileName = "bench.trv";
        p.result = tess::ComputeTable(table, settings);
        tess::dxf::DxfReaderUi quiet;
        auto base = tess::dxf::DXF_Object::create_from_file(
            std::string(TESS_SOURCE_DIR) + "/resources/Drawing_bm_tbm.dxf", nullptr, quiet);
        p.drawing = tess::dxf::BuildPlotDrawing(*p.result->CalcList, base.get());
        return p;
    }();
    return plot;
}

// Arguments: area width, height, and the zoom (1 = initial view, 10 = ten
// times closer about the centre).
void BM_PlotRepaint(benchmark::State &state) {
    Plot &plot = LargestPlot();
    if (!plot.result->Success) {
        state.SkipWithError("computation refused");
        return;
    }
    const QSize size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const tess::plot::TView home = tess::plot::InitialPlotView(*plot.drawing, size);
    const tess::plot::TView view = tess::plot::ScaledView(home, 1.0 / static_cast<double>(state.range(2)));
    for (auto _ : state) {
        QImage image = tess::plot::RenderDrawing(*plot.drawing, view, size);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["stations"] = static_cast<double>((plot.result->CalcList->Count() + 1) / 2);
}
BENCHMARK(BM_PlotRepaint)
    ->ArgNames({"w", "h", "zoom"})
    ->Args({764, 314, 1})
    ->Args({764, 314, 10})
    ->Args({1600, 1000, 1})
    ->Args({1600, 1000, 10})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    // Fonts need a GUI application; the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
