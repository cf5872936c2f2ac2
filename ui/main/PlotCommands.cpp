// The main window's plot command: the last computation drawn over the base
// drawing.
#include "MainWindow.h"

namespace tess {

// The plot window is not part of this program yet: the command does nothing.
void TfrmMain::TbtViewPlotClick() {}

} // namespace tess
