// Time of the printed report of the largest traverse the table holds (999
// stations): the layout, one page replayed on a screen-sized image at 100 %,
// and the whole report written as PDF.
#include "grid/model/TableComputation.h"
#include "print/ReportLayout.h"
#include "print/ReportOutput.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include "bench/LargestTraverse.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace {

const tess::TComputationSnapshot &LargestResult() {
    static const tess::TComputationSnapshot result = [] {
        tess::TTravTable table;
        table.FillUnselectedCell();
        table.PasteText(tess::bench::LargestTraverseText());
        tess::TComputationSettings settings;
        settings.FileName = "bench.trv";
        return tess::ComputeTable(table, settings);
    }();
    return result;
}

const tess::TPageGeometry A4At600{600, 600, 4960, 7016};

void BM_ReportLayout(benchmark::State &state) {
    tess::TReportLayout report;
    report.SetResult(*LargestResult());
    for (auto _ : state) {
        report.GeneratePages(A4At600);
        benchmark::DoNotOptimize(report.PageCount());
    }
    state.counters["pages"] = report.PageCount();
    state.counters["result_lines"] = static_cast<double>(LargestResult()->CalcStrings.size());
}
BENCHMARK(BM_ReportLayout)->Unit(benchmark::kMillisecond);

// A full page at 100 % on a 96 pixels-per-inch screen: 793 x 1122 pixels.
void BM_ReplayPageAt100(benchmark::State &state) {
    tess::TReportLayout report;
    report.SetResult(*LargestResult());
    report.GeneratePages(A4At600);
    tess::TlmfImage &page = *report.GetImage(1);
    QImage screen(1280, 1200, QImage::Format_RGB32);
    const QRect target(8, 8, 4960 * 96 / 600, 7016 * 96 / 600);
    for (auto _ : state) {
        screen.fill(Qt::white);
        QPainter painter(&screen);
        painter.setRenderHint(QPainter::Antialiasing);
        page.Draw(painter, target);
    }
    state.counters["commands"] = static_cast<double>(page.Commands().size());
}
BENCHMARK(BM_ReplayPageAt100)->Unit(benchmark::kMillisecond);

void BM_ReportPdf(benchmark::State &state) {
    tess::TReportLayout report;
    report.SetResult(*LargestResult());
    report.GeneratePages(A4At600);
    const QPageLayout sheet = tess::ReportPageLayout(QPageSize(QPageSize::A4), tess::poPortrait);
    const std::string path = QDir::temp().filePath(QStringLiteral("tess-report-bench.pdf")).toStdString();
    for (auto _ : state) {
        tess::TFileError error;
        if (!tess::SaveReportPdf(report, sheet, path, error))
            state.SkipWithError(error.Message().c_str());
    }
    std::remove(path.c_str());
    state.counters["pages"] = report.PageCount();
}
BENCHMARK(BM_ReportPdf)->Unit(benchmark::kMillisecond);

// What the report command does with a result: the layout, then the PDF.
void BM_ReportLayoutAndPdf(benchmark::State &state) {
    const QPageLayout sheet = tess::ReportPageLayout(QPageSize(QPageSize::A4), tess::poPortrait);
    const std::string path =
        QDir::temp().filePath(QStringLiteral("tess-report-bench-whole.pdf")).toStdString();
    for (auto _ : state) {
        tess::TReportLayout report;
        report.SetResult(*LargestResult());
        report.GeneratePages(A4At600);
        tess::TFileError error;
        if (!tess::SaveReportPdf(report, sheet, path, error))
            state.SkipWithError(error.Message().c_str());
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_ReportLayoutAndPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
