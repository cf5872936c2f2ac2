#include "print/PrintPrompts.h"

#include "print/PageSetupForm.h"

#include "widgets/RememberedPlaces.h"

#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace tess {

namespace {
TPrintPrompts *CurrentPrompts = nullptr;
} // namespace

bool PrinterAvailable() {
    return !QPrinterInfo::availablePrinters().isEmpty();
}

QPrinter &ReportPrinter() {
    // Never destroyed: it must outlive every window, and the application
    // object is gone before static objects are.
    static QPrinter *const printer = [] {
        auto *made = new QPrinter(QPrinter::HighResolution);
        if (!PrinterAvailable()) {
            made->setOutputFormat(QPrinter::PdfFormat);
            made->setResolution(600);
            made->setPageSize(QPageSize(QPageSize::A4));
        }
        // The report is laid out on the whole sheet.
        made->setFullPage(true);
        return made;
    }();
    return *printer;
}

bool TQtPrintPrompts::PrinterSetup(QWidget *parent, QPrinter &printer) {
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<TPrintChoice> TQtPrintPrompts::PrintDialog(QWidget *parent, QPrinter &printer, int maxPage,
                                                         int fromPage) {
    QPrintDialog dialog(&printer, parent);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCurrentPage);
    dialog.setMinMax(1, maxPage);
    dialog.setFromTo(fromPage, maxPage);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    switch (printer.printRange()) {
    case QPrinter::PageRange:
        return TPrintChoice{printer.fromPage(), printer.toPage()};
    case QPrinter::CurrentPage:
        return TPrintChoice{fromPage, fromPage};
    default:
        return TPrintChoice{1, maxPage};
    }
}

int TQtPrintPrompts::ExecPageSetup(TPageSetupForm &form) {
    return form.exec();
}

std::optional<QFont> TQtPrintPrompts::ChooseFont(QWidget *parent, const QFont &font) {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, parent);
    if (!ok)
        return std::nullopt;
    return chosen;
}

QString TQtPrintPrompts::SavePdfFileName(QWidget *parent, const QString &suggested) {
    QFileDialog dialog(parent, QStringLiteral("Save report as PDF"), suggested,
                       QStringLiteral("PDF documents (*.pdf);;All files (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    RememberFileDialogFolder(dialog.selectedFiles().constFirst());
    return dialog.selectedFiles().constFirst();
}

void TQtPrintPrompts::ShowMessage(QWidget *parent, const QString &text) {
    QMessageBox::warning(parent, QStringLiteral("Tessarovinda"), text);
}

void TQtPrintPrompts::Inform(QWidget *parent, const QString &text) {
    QMessageBox::information(parent, QStringLiteral("Tessarovinda"), text);
}

TPrintPrompts &PrintPrompts() {
    static TQtPrintPrompts qtPrompts;
    return CurrentPrompts ? *CurrentPrompts : qtPrompts;
}

void SetPrintPrompts(TPrintPrompts *prompts) {
    CurrentPrompts = prompts;
}

} // namespace tess
