// One full repaint of the plot of the largest traverse the table holds (999
// stations) over the base drawing, at the initial view and zoomed in ten
// times: it should stay well under one frame (16 ms) for smooth panning.
// Run: build/bench/bench_plot_paint
#include "DxfReader.h"
#include "PlotDrawing.h"
#include "QtDxfCanvas.h"
#include "TableComputation.h"
#include "TravTable.h"
#include "ZoomView.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// TraverseBench's table, a link traverse of 999 stations zig-zagging east,
// with the first station's coordinates in their own columns (one cell further
// right than there, where they land in the wrong columns and put BM1 at
// Northing 599800, Easting 0, which would plot as one 1,082 km leg).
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
    text += "BM1\t" + fixed(n, e - 200.0) + "\n\t\n";
    for (int i = 1; i < stations - 1; ++i) {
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

struct Plot {
    tess::TComputationSnapshot result;
    std::unique_ptr<tess::dxf::DXF_Object> drawing;
};

Plot &LargestPlot() {
    static Plot plot = [] {
        Plot p;
        tess::TTravTable table;
        table.FillUnselectedCell();
        table.PasteText(LargestTable());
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
