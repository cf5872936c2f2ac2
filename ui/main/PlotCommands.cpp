// The main window's plot command: the last computation drawn over the base
// drawing.
#include "ui/main/MainWindow.h"

#include "plot/PlotTraverse.h"

namespace tess {

void TfrmMain::TbtViewPlotClick() {
    if (!FResult || !FResult->CalcList)
        return;
    Prompts().ShowPlot(this, FResult);
}

void TfrmMain::ClearPlot() {
    plot::ClearTraversePlot(this);
}

} // namespace tess
