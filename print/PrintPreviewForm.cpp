#include "print/PrintPreviewForm.h"

#include "print/PageSetupForm.h"
#include "print/PreviewIcons.h"
#include "print/PrintPrompts.h"
#include "print/ReportOutput.h"
#include "widgets/DisplayScale.h"
#include "widgets/RememberedPlaces.h"
#include "widgets/SaveFailure.h"
#include "widgets/ToolbarIcons.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <memory>

namespace tess {

namespace {

constexpr std::array<int, 7> ZoomPercents = {200, 150, 100, 75, 50, 25, 10};
const QColor ShadowColour(75, 75, 75); // 4934475
const char *const WindowCaption = QT_TRANSLATE_NOOP("tess::TPrintPreviewForm", "Traverse Computation Result");
// The status text a control shows while the pointer is over it.
const char *const StatusHintProperty = "statusHint";

// The busy cursor for as long as the report is laid out.
struct TBusyCursor {
    TBusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

TPanelPlacement PlacePagePanel(int scaleIndex, const QString &typed, QSize client, const TPageGeometry &page,
                               int screenPPI) {
    const qint64 pw = std::max(page.Width, 1), ph = std::max(page.Height, 1);
    TPanelPlacement placement;
    if (scaleIndex == ScalePageWidth) {
        const int width = client.width() - 33;
        const int height = static_cast<int>(width * ph / pw);
        placement.Panel = QRect(8, 8, width, height);
        placement.ScrollRange = QSize(0, height + 16);
        return placement;
    }
    if (scaleIndex == ScaleWholePage) {
        int height = client.height() - 16;
        int width = static_cast<int>(height * pw / ph);
        if (client.width() - 16 < width) {
            width = client.width() - 16;
            height = static_cast<int>(width * ph / pw);
        }
        placement.Panel = QRect((client.width() - width) / 2, (client.height() - height) / 2, width, height);
        placement.ScrollRange = QSize(0, 0);
        return placement;
    }
    qint64 zoom = 100;
    if (scaleIndex >= 0 && scaleIndex < int(ZoomPercents.size())) {
        zoom = ZoomPercents[std::size_t(scaleIndex)];
    } else {
        bool ok = false;
        const int value = typed.toInt(&ok);
        zoom = ok ? value : 100;
    }
    zoom = std::clamp<qint64>(zoom, MinTypedZoom, MaxTypedZoom);
    const int width = static_cast<int>(zoom * pw * screenPPI / std::max(page.XDPI, 1) / 100);
    const int height = static_cast<int>(zoom * ph * screenPPI / std::max(page.YDPI, 1) / 100);
    placement.Panel = QRect(8, 8, width, height);
    placement.ScrollRange = QSize(width + 16, height + 16);
    return placement;
}

TDrawPanel::TDrawPanel(TPrintPreviewForm &owner, QWidget *parent) : QWidget(parent), FOwner(owner) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setFocusPolicy(Qt::StrongFocus);
}

void TDrawPanel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    FOwner.DisplayPage(painter, rect(), FOwner.FCurrPage - 1);
}

void TDrawPanel::wheelEvent(QWheelEvent *event) {
    FOwner.sbxMainMouseWheel(event);
}

TPrintPreviewForm::TPrintPreviewForm(QWidget *parent, const QString &settingsPath)
    : QDialog(parent), FSettingsPath(settingsPath) {
    setWindowTitle(tr(WindowCaption));
    setFont(QFont(QStringLiteral("Arial")));
    if (QGuiApplication::primaryScreen())
        FScreenPPI = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch());

    tbrMain = new QToolBar(this);
    const int iconSize = ChooseToolbarIconSize(ComputeRatio());
    tbrMain->setIconSize(QSize(32, 32));
    tbrMain->setFixedHeight(44);
    auto button = [this, iconSize](int icon, const QString &hint, auto handler) {
        auto *b = new QToolButton(tbrMain);
        b->setIcon(PreviewIcon(icon, iconSize));
        b->setToolTip(hint);
        b->setFixedSize(40, 40);
        b->setIconSize(QSize(32, 32));
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, handler);
        tbrMain->addWidget(b);
        b->installEventFilter(this);
        return b;
    };
    tbtPageSetup =
        button(piPageSetup, tr("Page Setup..."), &TPrintPreviewForm::tbtPageSetupClick);
    tbtPrinterSetupDialog =
        button(piPrinterSetup, tr("Print Setup"), &TPrintPreviewForm::tbtPrinterSetupDialogClick);
    tbtPrintDialog = button(piPrint, tr("Print dialog"), &TPrintPreviewForm::tbtPrintDialogClick);
    tbtSavePdf = button(piSavePdf, tr("Save as PDF..."), &TPrintPreviewForm::tbtSavePdfClick);
    tbrMain->addSeparator();
    tbtPrevPage = button(piPrevPage, tr("Previous Page"), &TPrintPreviewForm::tbtPrevPageClick);
    tbtNextPage = button(piNextPage, tr("Next Page"), &TPrintPreviewForm::tbtNextPageClick);
    tbrMain->addSeparator();
    cbxScale = new QComboBox(tbrMain);
    cbxScale->setToolTip(tr("View mode"));
    cbxScale->addItems({"200%", "150%", "100%", "75%", "50%", "25%", "10%", tr("Page Width"), tr("Whole Page")});
    cbxScale->setEditable(true);
    cbxScale->setInsertPolicy(QComboBox::NoInsert);
    // A typed number is the percentage as typed: no completion to an item
    // ("15" would become "150%").
    cbxScale->setCompleter(nullptr);
    cbxScale->setCurrentIndex(ScaleWholePage);
    QFont zoomFont = cbxScale->font();
    zoomFont.setPointSize(9);
    cbxScale->setFont(zoomFont);
    cbxScale->setFixedSize(138, 22);
    cbxScale->installEventFilter(this);
    cbxScale->lineEdit()->installEventFilter(this);
    connect(cbxScale, &QComboBox::activated, this, &TPrintPreviewForm::mniScaleClick);
    connect(cbxScale->lineEdit(), &QLineEdit::textEdited, this, [this] { mniScaleClick(ScaleTyped); });
    connect(cbxScale->lineEdit(), &QLineEdit::returnPressed, this, &TPrintPreviewForm::UpdatePageSetup);
    tbrMain->addWidget(cbxScale);
    tbrMain->addSeparator();
    btnRefresh = button(piRefresh, tr("Refresh"), [this] {
        UpdatePageSetup();
        sbxMain->viewport()->update();
    });
    tbtExit = button(piExit, tr("Close"), &QDialog::close);

    const std::pair<QWidget *, const char *> hints[] = {
        {tbtNextPage, QT_TR_NOOP("ไปหน้าถัดไป")},
        {tbtPageSetup, QT_TR_NOOP("ตั้งหน้ากระดาษเครื่องพิมพ์")},
        {tbtPrevPage, QT_TR_NOOP("ไปหน้าก่อนหน้านี้")},
        {btnRefresh, QT_TR_NOOP("วาดใหม่")},
        {cbxScale, QT_TR_NOOP("เลือกขนาดการแสดงผล")},
        {tbtPrintDialog, QT_TR_NOOP("พิมพ์ออกเครื่องพิมพ์")},
        {tbtPrinterSetupDialog, QT_TR_NOOP("ตั้งค่าเครื่องพิมพ์")},
        {tbtSavePdf, QT_TR_NOOP("บันทึกผลลัพธ์เป็นไฟล์ PDF")},
    };
    for (const auto &[widget, hint] : hints) {
        widget->setProperty(StatusHintProperty, tr(hint));
        if (widget == cbxScale)
            cbxScale->lineEdit()->setProperty(StatusHintProperty, tr(hint));
    }

    sbxMain = new QScrollArea(this);
    sbxMain->setBackgroundRole(QPalette::Dark);
    QPalette grey = sbxMain->palette();
    grey.setColor(QPalette::Dark, QColor(0xa0, 0xa0, 0xa0));
    sbxMain->setPalette(grey);
    sbxMain->setWidgetResizable(false);
    FContent = new QWidget;
    sbxMain->setWidget(FContent);
    sbxMain->viewport()->installEventFilter(this);
    sbxMain->installEventFilter(this);
    pnlShadow = new QWidget(FContent);
    pnlShadow->setAutoFillBackground(true);
    // Its own role: inherited from the scroll box it would be that box's grey.
    pnlShadow->setBackgroundRole(QPalette::Window);
    QPalette shadow = pnlShadow->palette();
    shadow.setColor(QPalette::Window, ShadowColour);
    pnlShadow->setPalette(shadow);
    pnlShadow->setEnabled(false);
    FDrawPanel = new TDrawPanel(*this, FContent);
    FDrawPanel->move(8, 8);
    FDrawPanel->hide();

    stbMain = new QStatusBar(this);
    stbMain->setSizeGripEnabled(false);
    FStatusText = new QLabel(stbMain);
    FStatusText->setFixedWidth(450);
    QFont statusFont(QStringLiteral("Sans"));
    statusFont.setPointSize(9);
    FStatusText->setFont(statusFont);
    FPageText = new QLabel(stbMain);
    stbMain->addWidget(FStatusText);
    stbMain->addPermanentWidget(FPageText);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tbrMain);
    layout->addWidget(sbxMain, 1);
    layout->addWidget(stbMain);
    resize(954, 689);

    // The stored page settings apply from the start, as on the command line.
    ApplyStoredSettings();
    FReport.OnPageCount = [this](int count) { SetPageCount(count); };
    FReport.OnCurrPage = [this](int page) { SetCurrPage(page); };
    SetPageCount(0);
    SetCurrPage(0);
}

TPrintPreviewForm::~TPrintPreviewForm() {
    FReport.OnPageCount = nullptr;
    FReport.OnCurrPage = nullptr;
}

QPageLayout TPrintPreviewForm::ReportSheet() const {
    return ReportPageLayout(ReportPrinter().pageLayout().pageSize(), FReport.Orientation());
}

void TPrintPreviewForm::ApplyStoredSettings() {
    FSettings = TPageSettings::Load(FSettingsPath);
    FSettings.ApplyTo(FReport.FDrawOptions);
}

void TPrintPreviewForm::Preview(const TComputationResult &result) {
    // The window is kept between previews: what was stored since (a page
    // setup elsewhere, a printer's orientation) applies now.
    ApplyStoredSettings();
    FReport.SetResult(result);
    GeneratePages();
}

void TPrintPreviewForm::GeneratePages() {
    QPrinter &printer = ReportPrinter();
    // Margins that do not fit this paper (a stored file written by hand, or
    // another paper chosen since) would give a blank page or thousands.
    const QSizeF sheet = SheetSizeCm(printer.pageLayout().pageSize(), FReport.FDrawOptions.Orientation);
    const QString problem = MarginProblem(FReport.FDrawOptions, sheet.width(), sheet.height());
    if (!problem.isEmpty()) {
        FSettings.ResetMargins();
        FSettings.ApplyTo(FReport.FDrawOptions);
        PrintPrompts().ShowMessage(this, problem + tr(" The default margins are used."));
    }
    TBusyCursor busy;
    FReport.GeneratePages(PageGeometry(
        ReportPageLayout(printer.pageLayout().pageSize(), FReport.FDrawOptions.Orientation), printer.resolution()));
    // The printer's paper lies as the pages do: as the page setup says, or
    // turned for a wide table.
    printer.setPageOrientation(FReport.Orientation() == poLandscape ? QPageLayout::Landscape
                                                                    : QPageLayout::Portrait);
    const QString note = FReport.FitNote();
    setWindowTitle(note.isEmpty() ? tr(WindowCaption) : tr(WindowCaption) + QStringLiteral(" \u2014 ") + note);
    SetPageCount(FReport.PageCount());
    UpdatePreview();
}

void TPrintPreviewForm::SetPageCount(int count) {
    count = std::max(count, 1);
    FPageCount = count;
    if (FCurrPage > FPageCount)
        FCurrPage = FPageCount;
    // The form grows or shrinks with the status bar, so the page area keeps
    // its size.
    const bool show = FPageCount > 1;
    if (show != stbMain->isVisibleTo(this)) {
        const int barHeight = stbMain->sizeHint().height();
        stbMain->setVisible(show);
        resize(width(), height() + (show ? barHeight : -barHeight));
    }
    ShowPageState();
    UpdatePageSetup();
}

void TPrintPreviewForm::SetCurrPage(int page) {
    page = std::clamp(page, 1, FPageCount);
    if (page == FCurrPage)
        return;
    FCurrPage = page;
    ShowPageState();
    sbxMain->verticalScrollBar()->setValue(0);
    sbxMain->horizontalScrollBar()->setValue(0);
    UpdatePreview();
}

void TPrintPreviewForm::ShowPageState() {
    tbtPrevPage->setEnabled(FCurrPage > 1);
    tbtNextPage->setEnabled(FCurrPage < FPageCount);
    FPageText->setText(tr("Page %1 of %2").arg(FCurrPage).arg(FPageCount));
}

void TPrintPreviewForm::UpdatePageSetup() {
    pnlShadow->hide();
    if (!FDrawPanel)
        return;
    FDrawPanel->hide();
    const TPanelPlacement placement = PlacePagePanel(
        FScaleIndex, cbxScale->currentText(), sbxMain->maximumViewportSize(), FReport.Geometry(), FScreenPPI);
    const QSize viewport = sbxMain->maximumViewportSize();
    const int contentHeight =
        placement.ScrollRange.height() > 0 ? placement.ScrollRange.height() : viewport.height();
    // Without a horizontal range the content is as wide as what the
    // vertical scroll bar leaves, so no horizontal bar appears.
    const int barWidth =
        contentHeight > viewport.height() ? sbxMain->verticalScrollBar()->sizeHint().width() : 0;
    FContent->resize(placement.ScrollRange.width() > 0 ? placement.ScrollRange.width()
                                                       : viewport.width() - barWidth,
                     contentHeight);
    sbxMain->verticalScrollBar()->setValue(0);
    sbxMain->horizontalScrollBar()->setValue(0);
    FDrawPanel->setGeometry(placement.Panel);
    FDrawPanel->show();
    pnlShadow->setGeometry(placement.Panel.translated(4, 4));
    pnlShadow->show();
    pnlShadow->stackUnder(FDrawPanel);
}

void TPrintPreviewForm::UpdatePreview() {
    FDrawPanel->hide();
    FDrawPanel->show();
    FDrawPanel->update();
}

void TPrintPreviewForm::DisplayPage(QPainter &painter, const QRect &rect, int pageIndex) {
    TlmfImage *image = FReport.GetImage(pageIndex);
    if (pageIndex < 0 || pageIndex >= FPageCount || !image)
        return;
    const int w = rect.width(), h = rect.height();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(0, 0, w - 1, h - 1);
    painter.fillRect(1, 1, w - 2, h - 2, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    image->Draw(painter, QRect(0, 0, w, h));
}

bool TPrintPreviewForm::PrintRange(QPrinter &printer, int first, int last) {
    if (first < 1 || first > FPageCount || last < 1 || last > FPageCount || FReport.PageCount() == 0)
        return false;
    printer.setDocName(PrintJobTitle(FReport.FFileName));
    printer.setFullPage(true);
    // Printing to a file has no copies of its own: they are painted here.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(printer.copyCount(), 1);
    return PaintPages(printer, FReport, first, last, copies, printer.collateCopies());
}

void TPrintPreviewForm::mniScaleClick(int index) {
    FScaleIndex = index;
    if (index != ScaleTyped)
        UpdatePageSetup();
}

void TPrintPreviewForm::sbxMainMouseWheel(QWheelEvent *event) {
    QScrollBar *bar = sbxMain->verticalScrollBar();
    bar->setValue(bar->value() - event->angleDelta().y());
    event->accept();
}

void TPrintPreviewForm::tbtPageSetupClick() {
    {
        TPageSetupForm setup(this, FSettingsPath);
        setup.FDrawOptions = &FReport.FDrawOptions;
        if (setup.Execute() != QDialog::Accepted)
            return; // Cancel changes nothing, the pages included
        FSettings = setup.Settings();
    }
    FReport.ClearPages();
    SetPageCount(0);
    SetCurrPage(0);
    GeneratePages();
}

void TPrintPreviewForm::tbtPrinterSetupDialogClick() {
    if (!PrinterSetupWithSettings(this, FSettingsPath))
        return;
    ApplyStoredSettings();
    // Another paper: the pages are laid out again, or they would be
    // stretched onto it.
    GeneratePages();
    UpdatePageSetup();
}

void TPrintPreviewForm::tbtPrintDialogClick() {
    FPrintFromPage = FCurrPage;
    QPrinter &printer = ReportPrinter();
    const std::optional<TPrintChoice> choice =
        PrintPrompts().PrintDialog(this, printer, FPageCount, FPrintFromPage);
    if (!choice)
        return;
    UpdatePageSetup();
    if (!PrintRange(printer, choice->FromPage, choice->ToPage))
        PrintPrompts().ShowMessage(this, tr("The report could not be printed."));
}

void TPrintPreviewForm::tbtSavePdfClick() {
    const QString documentPath = QString::fromStdString(FReport.FFileName);
    const QString suggested = FileDialogStartFolder(documentPath) + QLatin1Char('/') +
                              (documentPath.isEmpty() ? QStringLiteral("report")
                                                      : QFileInfo(documentPath).completeBaseName()) +
                              QStringLiteral(".pdf");
    const QString path = PrintPrompts().SavePdfFileName(this, suggested);
    if (path.isEmpty())
        return;
    TFileError error;
    if (SaveReportPdf(FReport, ReportSheet(), path.toStdString(), error))
        // A message, not the status bar: the bar is hidden on a one-page report.
        PrintPrompts().Inform(this, tr("File %1 has been saved completely.").arg(path));
    else
        PrintPrompts().ShowMessage(this, SaveFailedMessage(TSavedFile::ReportPdf, error));
}

bool TPrintPreviewForm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        const QVariant hint = watched->property(StatusHintProperty);
        if (hint.isValid())
            FStatusText->setText(hint.toString());
    }
    // The placement follows the scroll box's size (the status bar coming or
    // going changes it too).
    if (event->type() == QEvent::Resize && watched == sbxMain)
        UpdatePageSetup();
    if (event->type() == QEvent::Wheel && watched == sbxMain->viewport()) {
        sbxMainMouseWheel(static_cast<QWheelEvent *>(event));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TPrintPreviewForm::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    UpdatePageSetup();
}

void TPrintPreviewForm::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    UpdatePageSetup();
}

void TPrintPreviewForm::wheelEvent(QWheelEvent *event) {
    sbxMainMouseWheel(event);
}

void ShowReportPreview(QWidget *parent, const TComputationSnapshot &result) {
    if (!result)
        return;
    // One window for the run, so the zoom chosen stays for the next preview.
    TPrintPreviewForm *form =
        parent ? parent->findChild<TPrintPreviewForm *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    std::unique_ptr<TPrintPreviewForm> own;
    if (!form) {
        form = new TPrintPreviewForm(parent);
        if (!parent)
            own.reset(form);
    }
    form->Preview(*result);
    RestoreWindowPlacement(*form, QStringLiteral("PrintPreview"));
    form->exec();
    SaveWindowPlacement(*form, QStringLiteral("PrintPreview"));
}

bool PrinterSetupWithSettings(QWidget *parent, const QString &settingsPath) {
    const TPageSettings stored = TPageSettings::Load(settingsPath);
    TPageSettings settings = stored;
    if (!RunPrinterSetup(parent, settings))
        return false;
    if (settings.Orientation != stored.Orientation || settings.LeftEdit != stored.LeftEdit ||
        settings.TopEdit != stored.TopEdit || settings.RightEdit != stored.RightEdit ||
        settings.BotEdit != stored.BotEdit)
        settings.Save(settingsPath);
    return true;
}

bool ShowPrinterSetup(QWidget *parent) {
    if (!PrinterAvailable())
        return false;
    return PrinterSetupWithSettings(parent, DefaultPageSettingsPath());
}

} // namespace tess
