// The print preview window: the recorded report pages at a chosen zoom, page
// by page, with page setup, printer setup, printing and saving as PDF.
#pragma once

#include "print/PageSettings.h"
#include "print/ReportLayout.h"

#include <QDialog>
#include <QPageLayout>

class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QStatusBar;
class QToolBar;
class QToolButton;
class QWheelEvent;

namespace tess {

// Where the page panel goes in the scroll box and how far the box scrolls.
struct TPanelPlacement {
    QRect Panel;
    QSize ScrollRange; // size of the scrolled area; 0 for no scrolling
};

// The zoom choices of the zoom box, in order.
inline constexpr int ScaleWholePage = 8;
inline constexpr int ScalePageWidth = 7;
inline constexpr int ScaleTyped = -1;
// The range a typed zoom is held to, in percent.
inline constexpr int MinTypedZoom = 1;
inline constexpr int MaxTypedZoom = 1000;

// The panel for zoom choice scaleIndex (0..6: 200 % .. 10 %, 7 page width,
// 8 whole page, -1 the typed text read as a whole percentage, 100 when it is
// not one, held to MinTypedZoom..MaxTypedZoom) in a scroll box whose client area is client, for a page of
// geometry on a screen of screenPPI pixels per inch.
TPanelPlacement PlacePagePanel(int scaleIndex, const QString &typed, QSize client, const TPageGeometry &page,
                               int screenPPI);

class TPrintPreviewForm;

// The white page shown; paints the current page through its owner.
class TDrawPanel : public QWidget {
public:
    explicit TDrawPanel(TPrintPreviewForm &owner, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    TPrintPreviewForm &FOwner;
};

class TPrintPreviewForm : public QDialog {
    Q_OBJECT
public:
    // settingsPath: the page settings file, applied at once.
    explicit TPrintPreviewForm(QWidget *parent = nullptr,
                               const QString &settingsPath = DefaultPageSettingsPath());
    ~TPrintPreviewForm() override;

    // The report side: data, drawing options and pages.
    TReportLayout FReport;

    // Lays the report of result out on the printer's page, with the page
    // settings stored now.
    void Preview(const TComputationResult &result);
    // The stored page settings, as they were last applied.
    TPageSettings FSettings;
    void GeneratePages();

    void SetPageCount(int count);
    void SetCurrPage(int page);
    void UpdatePageSetup();
    void UpdatePreview();
    // Paints page pageIndex (0-based) into rect of painter: frame, white
    // sheet, the page stretched over it. Nothing outside the page list.
    void DisplayPage(QPainter &painter, const QRect &rect, int pageIndex);
    // Prints pages first..last (1-based) on printer; nothing outside the
    // report. True when the job was written.
    bool PrintRange(QPrinter &printer, int first, int last);
    bool DoPrint(QPrinter &printer) { return PrintRange(printer, 1, FPageCount); }

    // Commands of the toolbar.
    void tbtPageSetupClick();
    void tbtPrinterSetupDialogClick();
    void tbtPrintDialogClick();
    void tbtSavePdfClick();
    void tbtPrevPageClick() { SetCurrPage(FCurrPage - 1); }
    void tbtNextPageClick() { SetCurrPage(FCurrPage + 1); }
    void mniScaleClick(int index);
    void sbxMainMouseWheel(QWheelEvent *event);

    int FScaleIndex = ScaleWholePage;
    int FPageCount = 1;
    int FCurrPage = 1;
    int FPrintFromPage = 1;
    // Pixels per inch of the screen the panel is sized for.
    int FScreenPPI = 96;

    QToolBar *tbrMain;
    QToolButton *tbtPageSetup, *tbtPrinterSetupDialog, *tbtPrintDialog, *tbtPrevPage, *tbtNextPage,
        *btnRefresh, *tbtExit, *tbtSavePdf;
    QComboBox *cbxScale;
    QScrollArea *sbxMain;
    QWidget *FContent;
    TDrawPanel *FDrawPanel;
    QWidget *pnlShadow;
    QStatusBar *stbMain;
    QLabel *FStatusText; // the hint of the control under the pointer
    QLabel *FPageText;   // "Page n of m"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void ShowPageState();
    QPageLayout ReportSheet() const;
    void ApplyStoredSettings();
    QString FSettingsPath;
};

// What the main window calls. Shows the report of result in the preview
// window, modally, over parent; returns when the window has closed.
void ShowReportPreview(QWidget *parent, const TComputationSnapshot &result);

// The printer setup seeded from the page settings stored in settingsPath;
// what was changed there is stored (the later choice wins). False when the
// dialog was cancelled.
bool PrinterSetupWithSettings(QWidget *parent, const QString &settingsPath);

// The printer setup of the main window: the paper of the printer the
// report is printed on. False when the dialog was cancelled or the system
// has no printer (the main window then says "Not found printer.").
bool ShowPrinterSetup(QWidget *parent);

} // namespace tess
