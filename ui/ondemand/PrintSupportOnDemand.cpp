// The functions of Qt Print Support the report's printing and printer setup
// call, opened when one is first called: the window starts without the
// library. They are C++ functions, so each is defined here under the
// library's own (mangled) name as a function taking the object as its first
// parameter, as the C++ ABI passes it; the print code calls them unchanged.
// Nothing here names the library's classes' virtual tables or type
// information, which would need the library at start.
#include "ui/ondemand/OnDemandLibrary.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace tess::ondemand {

namespace {

TOnDemandLibrary &PrintSupport() {
    static TOnDemandLibrary library(TESS_PRINTSUPPORT_SONAME, "Printing");
    return library;
}

} // namespace

#define TESS_PRINT(ret, mangled, params, call)                                                              \
    ret Forward##mangled params __asm__(#mangled);                                                         \
    ret Forward##mangled params {                                                                           \
        static const auto real = reinterpret_cast<ret(*) params>(PrintSupport().Symbol(#mangled));         \
        return real call;                                                                                   \
    }

TESS_PRINT(void, _ZN8QPrinterC1ENS_11PrinterModeE, (QPrinter * self, QPrinter::PrinterMode mode), (self, mode))
TESS_PRINT(void, _ZN8QPrinter10setDocNameERK7QString, (QPrinter * self, const QString &name), (self, name))
TESS_PRINT(void, _ZN8QPrinter11setFullPageEb, (QPrinter * self, bool full), (self, full))
TESS_PRINT(void, _ZN8QPrinter13setResolutionEi, (QPrinter * self, int dpi), (self, dpi))
TESS_PRINT(void, _ZN8QPrinter15setOutputFormatENS_12OutputFormatE, (QPrinter * self, QPrinter::OutputFormat format),
           (self, format))
TESS_PRINT(QPrinter::PrintRange, _ZNK8QPrinter10printRangeEv, (const QPrinter *self), (self))
TESS_PRINT(int, _ZNK8QPrinter10resolutionEv, (const QPrinter *self), (self))
TESS_PRINT(bool, _ZNK8QPrinter13collateCopiesEv, (const QPrinter *self), (self))
TESS_PRINT(bool, _ZNK8QPrinter22supportsMultipleCopiesEv, (const QPrinter *self), (self))
TESS_PRINT(int, _ZNK8QPrinter6toPageEv, (const QPrinter *self), (self))
TESS_PRINT(int, _ZNK8QPrinter8fromPageEv, (const QPrinter *self), (self))
TESS_PRINT(int, _ZNK8QPrinter9copyCountEv, (const QPrinter *self), (self))

TESS_PRINT(QList<QPrinterInfo>, _ZN12QPrinterInfo17availablePrintersEv, (), ())
TESS_PRINT(void, _ZN12QPrinterInfoD1Ev, (QPrinterInfo * self), (self))

TESS_PRINT(void, _ZN12QPrintDialogC1EP8QPrinterP7QWidget, (QPrintDialog * self, QPrinter *printer, QWidget *parent),
           (self, printer, parent))
TESS_PRINT(void, _ZN12QPrintDialogD1Ev, (QPrintDialog * self), (self))
TESS_PRINT(int, _ZN12QPrintDialog4execEv, (QPrintDialog * self), (self))
TESS_PRINT(void, _ZN12QPrintDialog10setOptionsE6QFlagsIN20QAbstractPrintDialog17PrintDialogOptionEE,
           (QPrintDialog * self, QAbstractPrintDialog::PrintDialogOptions options), (self, options))
TESS_PRINT(void, _ZN20QAbstractPrintDialog9setFromToEii, (QAbstractPrintDialog * self, int from, int to),
           (self, from, to))
TESS_PRINT(void, _ZN20QAbstractPrintDialog9setMinMaxEii, (QAbstractPrintDialog * self, int min, int max),
           (self, min, max))

TESS_PRINT(void, _ZN16QPageSetupDialogC1EP8QPrinterP7QWidget,
           (QPageSetupDialog * self, QPrinter *printer, QWidget *parent), (self, printer, parent))
TESS_PRINT(void, _ZN16QPageSetupDialogD1Ev, (QPageSetupDialog * self), (self))
TESS_PRINT(int, _ZN16QPageSetupDialog4execEv, (QPageSetupDialog * self), (self))

} // namespace tess::ondemand
