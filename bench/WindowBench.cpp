// The main window's compute command on the largest traverse the input table
// holds (999 stations), as a user meets it: from the command, with its
// confirmation answered, to the computation table refilled and both tables
// painted once. Offscreen, with a HOME of its own.
// Run: build/bench/bench_window
#include "bench/LargestTraverse.h"
#include "grid/widgets/TravGrid.h"
#include "results/PrintOutSpreadSheet.h"
#include "ui/main/MainWindow.h"
#include "ui/main/TessApplication.h"
#include "ui/main/UserPrompts.h"
#include "ui/windows/CalcMemoBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// OK to every question, the log filled as its window would be; a message
// means the command did not run as a user expects.
class TAnsweringPrompts : public tess::TQtUserPrompts {
public:
    int Messages = 0;
    bool ConfirmOKCancel(QWidget *, const QString &, const QString &) override { return true; }
    bool ConfirmOKCancel(QWidget *, const QString &, const QString &, bool &doNotAskAgain) override {
        doNotAskAgain = false;
        return true;
    }
    void ShowMessage(QWidget *, const QString &) override { ++Messages; }
    void ShowLog(tess::TCalcMemoBox &box, const std::vector<std::string> &lines) override { box.Fill(lines); }
};

// Counts the paints of a table's cells.
class TPaintCounter : public QObject {
public:
    using QObject::QObject;
    int Paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            ++Paints;
        return QObject::eventFilter(watched, event);
    }
};

tess::TTessarovindaApplication &Application() {
    static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/tess-bench-home-XXXXXX"));
    static std::unique_ptr<tess::TTessarovindaApplication> application = [] {
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit() + "/.config");
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "bench_window";
        static char *argv[] = {name, nullptr};
        return std::make_unique<tess::TTessarovindaApplication>(argc, argv);
    }();
    return *application;
}

void BM_ComputeAndRefill(benchmark::State &state) {
    Application();
    TAnsweringPrompts prompts;
    tess::TfrmMain window;
    window.SetUserPrompts(&prompts);
    window.show();
    QCoreApplication::processEvents();
    if (!window.TravGrid()->Table().PasteText(tess::bench::LargestTraverseText())) {
        state.SkipWithError("the traverse was not pasted");
        return;
    }
    QCoreApplication::processEvents();
    TPaintCounter inputPaints, resultPaints;
    window.TravGrid()->viewport()->installEventFilter(&inputPaints);
    window.PrintOutSheet()->viewport()->installEventFilter(&resultPaints);
    for (auto _ : state) {
        window.TbtMainCalcClick();
        // The computation table is on screen now: its pending paint, once.
        QCoreApplication::processEvents();
        // Back to the input table, as the user goes on typing.
        window.PageControl1->setCurrentWidget(window.TabSheet1);
        QCoreApplication::processEvents();
    }
    if (prompts.Messages != 0 || !window.Computed())
        state.SkipWithError("the compute command refused the traverse");
    if (resultPaints.Paints != state.iterations() || inputPaints.Paints != state.iterations())
        state.SkipWithError("a table was not painted exactly once in every run");
    state.counters["result_lines"] = static_cast<double>(window.CalcStrings()->size());
    state.counters["result_paints"] =
        benchmark::Counter(static_cast<double>(resultPaints.Paints), benchmark::Counter::kAvgIterations);
    state.counters["input_paints"] =
        benchmark::Counter(static_cast<double>(inputPaints.Paints), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ComputeAndRefill)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
