#include "print/PrintPrompts.h"

#include "print/PageSetupForm.h"
#include "print/PageSettings.h"

#include "widgets/RememberedPlaces.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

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
    QFileDialog dialog(parent, QCoreApplication::translate("tess::TPrintPrompts", "Save report as PDF"), suggested,
                       QCoreApplication::translate("tess::TPrintPrompts", "PDF documents (*.pdf);;All files (*)"));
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

bool RunPrinterSetup(QWidget *parent, TPageSettings &settings) {
    QPrinter &printer = ReportPrinter();
    // The dialog shows the margins in the unit of the page layout: inches,
    // or millimetres for centimetres (the layout has no centimetre).
    const bool inches = settings.MarginUnit == muInches;
    const QPageLayout::Unit unit = inches ? QPageLayout::Inch : QPageLayout::Millimeter;
    const double perSettingsUnit = inches ? 1.0 : 10.0;
    TDrawOptions options;
    settings.ApplyTo(options);
    const QMarginsF seeded(options.MarginLeft * perSettingsUnit, options.MarginTop * perSettingsUnit,
                           options.MarginRight * perSettingsUnit, options.MarginBottom * perSettingsUnit);
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(unit);
    layout.setOrientation(settings.Orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The report draws its own margins on the whole sheet: a printer's
    // least margins do not bound what the user may type.
    layout.setMode(QPageLayout::FullPageMode);
    layout.setMargins(seeded);
    printer.setPageLayout(layout);
    if (!PrintPrompts().PrinterSetup(parent, printer))
        return false;
    const QPageLayout chosen = printer.pageLayout();
    settings.Orientation = chosen.orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
    const QMarginsF margins = chosen.margins(unit);
    // Only a margin changed there is taken, so a typed "2" stays "2".
    const std::pair<double, QString TPageSettings::*> adopted[] = {
        {margins.left() - seeded.left(), &TPageSettings::LeftEdit},
        {margins.top() - seeded.top(), &TPageSettings::TopEdit},
        {margins.right() - seeded.right(), &TPageSettings::RightEdit},
        {margins.bottom() - seeded.bottom(), &TPageSettings::BotEdit},
    };
    const double now[] = {margins.left(), margins.top(), margins.right(), margins.bottom()};
    for (std::size_t k = 0; k < 4; ++k)
        if (std::abs(adopted[k].first) > 1e-6)
            settings.*adopted[k].second =
                QString::number(std::round(now[k] / perSettingsUnit * 1000.0) / 1000.0);
    return true;
}

TPrintPrompts &PrintPrompts() {
    static TQtPrintPrompts qtPrompts;
    return CurrentPrompts ? *CurrentPrompts : qtPrompts;
}

void SetPrintPrompts(TPrintPrompts *prompts) {
    CurrentPrompts = prompts;
}

} // namespace tess
