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

void TfrmMain::MnuFilePrintClick() {
    if (!FResult) {
        Prompts().ShowMessage(this, tr("There is no report to print: compute the traverse first."));
        return;
    }
    // The preview's own print dialog, on the same report, without the
    // preview on screen.
    TPrintPreviewForm form(this);
    form.Preview(*FResult);
    form.tbtPrintDialogClick();
}

void TfrmMain::TbtPrinterSetupClick() {
    if (!ShowPrinterSetup(this))
        Prompts().ShowMessage(this, tr("Not found printer."));
}

} // namespace tess
