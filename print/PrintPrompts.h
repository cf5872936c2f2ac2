// The dialogs the print preview and the page setup open, behind one
// interface so that offscreen tests can answer them. TQtPrintPrompts shows
// the real Qt dialogs.
#pragma once

#include <QFont>
#include <QString>

#include <optional>

class QPrinter;
class QWidget;

namespace tess {

class TPageSetupForm;
struct TPageSettings;

// The pages the print dialog was left with (1-based, inclusive).
struct TPrintChoice {
    int FromPage = 1;
    int ToPage = 1;
};

class TPrintPrompts {
public:
    virtual ~TPrintPrompts() = default;
    // The paper and orientation of printer; true when confirmed.
    virtual bool PrinterSetup(QWidget *parent, QPrinter &printer) = 0;
    // The print dialog preset to fromPage..maxPage; nothing when cancelled.
    virtual std::optional<TPrintChoice> PrintDialog(QWidget *parent, QPrinter &printer, int maxPage,
                                                    int fromPage) = 0;
    // The page setup dialog, modal; its result (QDialog::Accepted or Rejected).
    virtual int ExecPageSetup(TPageSetupForm &form) = 0;
    // A font dialog started at font; nothing when cancelled.
    virtual std::optional<QFont> ChooseFont(QWidget *parent, const QFont &font) = 0;
    // The path of a new PDF, empty when cancelled.
    virtual QString SavePdfFileName(QWidget *parent, const QString &suggested) = 0;
    virtual void ShowMessage(QWidget *parent, const QString &text) = 0;
    // A confirmation that something was done.
    virtual void Inform(QWidget *parent, const QString &text) = 0;
};

class TQtPrintPrompts : public TPrintPrompts {
public:
    bool PrinterSetup(QWidget *parent, QPrinter &printer) override;
    std::optional<TPrintChoice> PrintDialog(QWidget *parent, QPrinter &printer, int maxPage,
                                            int fromPage) override;
    int ExecPageSetup(TPageSetupForm &form) override;
    std::optional<QFont> ChooseFont(QWidget *parent, const QFont &font) override;
    QString SavePdfFileName(QWidget *parent, const QString &suggested) override;
    void ShowMessage(QWidget *parent, const QString &text) override;
    void Inform(QWidget *parent, const QString &text) override;
};

// The printer the report is printed on, shared by the main window's printer
// setup and the preview: the default printer, or, on a machine without one,
// a PDF printer on A4 at 600 dots per inch. Made on first use.
QPrinter &ReportPrinter();
// Whether the system has any printer.
bool PrinterAvailable();

// The printer setup on the report printer, opened with the paper lying and
// the margins as settings has them, so that both dialogs show one page
// setup. After OK what was changed there (orientation, margins) is written
// into settings: the later choice wins. False when cancelled.
bool RunPrinterSetup(QWidget *parent, TPageSettings &settings);

// The prompts of the running program (TQtPrintPrompts unless replaced).
TPrintPrompts &PrintPrompts();
// Replaces them (tests); null restores the Qt dialogs.
void SetPrintPrompts(TPrintPrompts *prompts);

} // namespace tess
