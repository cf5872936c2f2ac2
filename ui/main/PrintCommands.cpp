// The main window's print commands: print preview of the last computation's
// report and printer setup.
#include "ui/main/MainWindow.h"

#include "print/PrintPreviewForm.h"

namespace tess {

void TfrmMain::TbtPrintPreviewClick() {
    MnuFilePrintPreviewClick();
}

void TfrmMain::MnuFilePrintPreviewClick() {
    ShowReportPreview(this, FResult);
}

void TfrmMain::TbtPrinterSetupClick() {
    if (!ShowPrinterSetup(this))
        Prompts().ShowMessage(this, QStringLiteral("Not found printer."));
}

} // namespace tess
