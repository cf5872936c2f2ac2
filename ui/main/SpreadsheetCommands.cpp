// The main window's spreadsheet command: the computation table saved as a
// workbook.
#include "MainWindow.h"

namespace tess {

// The workbook writers are not part of this program yet: the command does
// nothing.
void TfrmMain::MnuSaveAsSpreadSheetClick() {}

void TfrmMain::TbtSavespreadsheetClick() {
    MnuSaveAsSpreadSheetClick();
}

} // namespace tess
