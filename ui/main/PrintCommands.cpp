// The main window's print commands: print preview of the last computation's
// report and printer setup.
#include "MainWindow.h"

namespace tess {

void TfrmMain::TbtPrintPreviewClick() {
    MnuFilePrintPreviewClick();
}

// The report is not part of this program yet: these commands do nothing.
void TfrmMain::MnuFilePrintPreviewClick() {}

void TfrmMain::TbtPrinterSetupClick() {}

} // namespace tess
