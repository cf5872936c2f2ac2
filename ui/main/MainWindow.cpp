#include "ui/main/MainWindow.h"

#include "files/TraverseFile.h"
#include "grid/widgets/TravGrid.h"
#include "results/PrintOutSpreadSheet.h"
#include "ui/dialogs/AboutBox.h"
#include "ui/dialogs/AdjustmentDialog.h"
#include "ui/dialogs/Configurations.h"
#include "ui/dialogs/DialogSupport.h"
#include "ui/dialogs/MRUMenuManager.h"
#include "ui/dialogs/ProjInfoDialog.h"
#include "ui/dialogs/UTMDialog.h"
#include "ui/main/MainWindowTexts.h"
#include "ui/main/StatusPanels.h"
#include "ui/main/StoredToolbarImages.h"
#include "ui/main/TessApplication.h"
#include "ui/windows/CalcMemoBox.h"
#include "ui/windows/ManualWindow.h"
#include "ui/windows/SummaryForm.h"
#include "widgets/Language.h"
#include "widgets/ProgressBar3D.h"
#include "widgets/RememberedPlaces.h"
#include "widgets/ToolbarIcons.h"

#include <QActionGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace tess {

using namespace mainwindow;

TfrmMain::TfrmMain(QWidget *parent, double scaleRatio)
    : QMainWindow(parent), FScaleRatio(scaleRatio > 0.0 ? scaleRatio : 1.0) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromLatin1(AppTitle));
    CreateMenus();
    CreateToolbar();
    CreatePages();
    // The network project: its page beside the tables, its File commands.
    CreateNetworkPage();
    CreateNetworkMenus();
    CreateStatusBar();
    resize(Scaled(1030), Scaled(595));
    PlaceOnScreen();
    OpenUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    FormCreate();
}

void TfrmMain::PlaceOnScreen() {
    const QScreen *desktop = screen();
    if (desktop == nullptr)
        return;
    // A scaled window can be larger than a small or high-density screen:
    // it is shrunk to the free area and centred there, never placed off it.
    const QRect area = desktop->availableGeometry();
    const QSize frame = frameGeometry().size() - geometry().size();
    resize(std::min(width(), std::max(area.width() - frame.width(), 1)),
           std::min(height(), std::max(area.height() - frame.height(), 1)));
    move(area.x() + std::max((area.width() - width() - frame.width()) / 2, 0),
         area.y() + std::max((area.height() - height() - frame.height()) / 2, 0));
}

TfrmMain::~TfrmMain() {
    // The grids and the log window go before the results they may show; the
    // recent-files list saves itself as a child.
    delete FTravGrid;
    FTravGrid = nullptr;
    delete FPrintOutSheet;
    FPrintOutSheet = nullptr;
    delete FCalcMemoBox;
    FCalcMemoBox = nullptr;
    FResult.reset();
}

int TfrmMain::Scaled(int pixels) const {
    return ScalePixels(pixels, FScaleRatio);
}

void TfrmMain::SetUserPrompts(TUserPrompts *prompts) {
    FPrompts = prompts;
}

void TfrmMain::SetAboutBox(TfrmAboutBox *box) {
    FAboutBox = box;
}

// ---------------------------------------------------------------------------
// The form's components

void TfrmMain::CreateMenus() {
    QMenuBar *mnuMain = menuBar();
    auto command = [this](QMenu *menu, const char *caption, void (TfrmMain::*handler)(),
                          const QKeySequence &shortcut = {}) {
        QAction *item = menu->addAction(QString());
        SetTranslated(item, &QAction::setText, caption);
        item->setShortcut(shortcut);
        connect(item, &QAction::triggered, this,
                [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
        return item;
    };
    auto saveCommand = [this](QMenu *menu, const char *caption, bool (TfrmMain::*handler)(),
                              const QKeySequence &shortcut) {
        QAction *item = menu->addAction(QString());
        SetTranslated(item, &QAction::setText, caption);
        item->setShortcut(shortcut);
        connect(item, &QAction::triggered, this,
                [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
        return item;
    };

    mnuFile = mnuMain->addMenu(QString());
    SetTranslated(mnuFile, &QMenu::setTitle, QT_TR_NOOP("&File"));
    mnuFileNew = command(mnuFile, QT_TR_NOOP("New"), &TfrmMain::InitializeNewInstance,
                         QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuFileOpen = command(mnuFile, QT_TR_NOOP("Open..."), &TfrmMain::TbtMainOpenClick,
                          QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuFileImportField = command(mnuFile, QT_TR_NOOP("Import field data..."), &TfrmMain::MnuFileImportFieldClick);
    mnuFile->addSeparator();
    mnuFileSave = saveCommand(mnuFile, QT_TR_NOOP("Save"), &TfrmMain::TbtMainSaveClick,
                              QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuFiveSaveAs = saveCommand(mnuFile, QT_TR_NOOP("Save As..."), &TfrmMain::MnuFileSaveAsClick,
                                QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
    mnuFile->addSeparator();
    // The report's commands, as the toolbar and the preview have them.
    mnuFilePrint = command(mnuFile, QT_TR_NOOP("&Print..."), &TfrmMain::MnuFilePrintClick,
                           QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuFilePrintPreview =
        command(mnuFile, QT_TR_NOOP("Print pre&view..."), &TfrmMain::MnuFilePrintPreviewClick);
    mnuFile->addSeparator();
    mnuFileRecent = mnuFile->addMenu(QString());
    SetTranslated(mnuFileRecent, &QMenu::setTitle, QT_TR_NOOP("Recent"));
    mnuFile->addSeparator();
    mnuFileExit = mnuFile->addAction(QString());
    SetTranslated(mnuFileExit, &QAction::setText, QT_TR_NOOP("E&xit"));
    connect(mnuFileExit, &QAction::triggered, this, &QWidget::close);

    mnuEdit = mnuMain->addMenu(QString());
    SetTranslated(mnuEdit, &QMenu::setTitle, QT_TR_NOOP("&Edit"));
    mnuEditUndo = command(mnuEdit, QT_TR_NOOP("Undo"), &TfrmMain::MnuEditUndoClick,
                          QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnuEditRedo = command(mnuEdit, QT_TR_NOOP("Redo"), &TfrmMain::MnuEditRedoClick,
                          QKeySequence(Qt::CTRL | Qt::Key_Y));
    mnuEditRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    mnuEdit->addSeparator();
    mnuEditCut = command(mnuEdit, QT_TR_NOOP("Cut"), &TfrmMain::MnuEditCutClick,
                         QKeySequence(Qt::CTRL | Qt::Key_X));
    mnuEditCopy = command(mnuEdit, QT_TR_NOOP("Copy"), &TfrmMain::MnuEditCopyClick,
                          QKeySequence(Qt::CTRL | Qt::Key_C));
    mnuEditPaste = command(mnuEdit, QT_TR_NOOP("Paste"), &TfrmMain::MnuEditPasteClick,
                           QKeySequence(Qt::CTRL | Qt::Key_V));

    mnuView = mnuMain->addMenu(QString());
    SetTranslated(mnuView, &QMenu::setTitle, QT_TR_NOOP("&View"));
    mnuViewLanguage = mnuView->addMenu(QString());
    SetTranslated(mnuViewLanguage, &QMenu::setTitle, QT_TR_NOOP("&Language"));
    auto *languages = new QActionGroup(this);
    // Each language is named in itself, so that it is found whatever the
    // language in force.
    const char *const languageNames[] = {QT_TR_NOOP("Standard"), "English", "ไทย"};
    for (int index = 0; index < 3; ++index) {
        QAction *item = mnuViewLanguage->addAction(QString());
        if (index == 0)
            SetTranslated(item, &QAction::setText, languageNames[index]);
        else
            item->setText(QString::fromUtf8(languageNames[index]));
        item->setCheckable(true);
        item->setChecked(static_cast<int>(CurrentLanguage()) == index);
        languages->addAction(item);
        connect(item, &QAction::triggered, this, [this, index] { Guarded([this, index] { ChooseLanguage(index); }); });
        mnuViewLanguages[index] = item;
    }

    mnuProject = mnuMain->addMenu(QString());
    SetTranslated(mnuProject, &QMenu::setTitle, QT_TR_NOOP("&Traverse"));
    mnuProjectInfo =
        command(mnuProject, QT_TR_NOOP("Project &Information ..."), &TfrmMain::TbtMainInfoClick);
    mnuProjectUTM = command(mnuProject, QT_TR_NOOP("&UTM settings..."), &TfrmMain::TbtUTMClick);
    mnuProjectAdjustment =
        command(mnuProject, QT_TR_NOOP("&Adjustment method..."), &TfrmMain::MnuAdjustmentClick);
    mnuProject->addSeparator();
    mnuProjectCalc = command(mnuProject, QT_TR_NOOP("&Compute ..."), &TfrmMain::TbtMainCalcClick,
                             QKeySequence(Qt::Key_F9));
    mnuProjectProjectInfo =
        command(mnuProject, QT_TR_NOOP("Computation &log ..."), &TfrmMain::TbtMemoClick);
    mnuProjectCalcResult =
        command(mnuProject, QT_TR_NOOP("Computation &result ..."), &TfrmMain::TbtSummaryClick);
    mnuGeographic =
        command(mnuProject, QT_TR_NOOP("&Geographic coordinates ..."), &TfrmMain::MnuGeographicClick);
    mnuProject->addSeparator();
    mnuProjectViewPlot =
        command(mnuProject, QT_TR_NOOP("Traverse &plot ..."), &TfrmMain::TbtViewPlotClick);
    mnuProject->addSeparator();
    mnuProjectLinkExcel = command(mnuProject, QT_TR_NOOP("&Open result in spreadsheet program"),
                                  &TfrmMain::MnuProjectLinkExcelClick);
    mnuSaveAsSpreadSheet = command(mnuProject, QT_TR_NOOP("&Save result to spreadsheet..."),
                                   &TfrmMain::MnuSaveAsSpreadSheetClick);
    mnuExportPoints =
        command(mnuProject, QT_TR_NOOP("&Export points..."), &TfrmMain::MnuExportPointsClick);

    mnuHelp = mnuMain->addMenu(QString());
    SetTranslated(mnuHelp, &QMenu::setTitle, QT_TR_NOOP("&Help"));
    QAction *helpManual = mnuHelp->addAction(QString());
    SetTranslated(helpManual, &QAction::setText, QT_TR_NOOP("User manual"));
    helpManual->setShortcut(QKeySequence::HelpContents);
    connect(helpManual, &QAction::triggered, this, [this] { ShowManual(this); });
    mnuHelpAbout = command(mnuHelp, QT_TR_NOOP("About ..."), &TfrmMain::MnuHelpAboutClick);

    PopupMenu1 = new QMenu(this);
}

QToolButton *TfrmMain::AddToolButton(int icon, const char *hint, const char *statusText) {
    auto *button = new QToolButton(tlbMain);
    // The buttons show one size of the image list; on a screen of one
    // device pixel per pixel only that size is made, on a denser one every
    // size, for the icon to pick the sharpest. The pixels are those drawn
    // at build time: drawing them here was a tenth of opening the window.
    const QScreen *display = screen();
    if (display != nullptr && display->devicePixelRatio() <= 1.0)
        button->setIcon(QIcon(StoredToolbarPixmap(icon, ChooseToolbarIconSize(FScaleRatio))));
    else
        button->setIcon(StoredToolbarIcon(icon));
    SetTranslated(static_cast<QWidget *>(button), &QWidget::setToolTip, hint);
    button->setAutoRaise(true);
    button->setFixedSize(Scaled(43), Scaled(43));
    button->setAttribute(Qt::WA_Hover);
    button->installEventFilter(this);
    tlbMain->addWidget(button);
    FStatusTexts.emplace_back(button, statusText);
    return button;
}

template <typename Target>
void TfrmMain::SetTranslated(Target *target, void (Target::*setter)(const QString &), const char *text) {
    QPointer<Target> guarded(target);
    FRetranslations.push_back([guarded, setter, text] {
        if (guarded)
            (guarded.data()->*setter)(tr(text));
    });
    FRetranslations.back()();
}

void TfrmMain::RetranslateUi() {
    for (const auto &retranslate : FRetranslations)
        retranslate();
    PageControl1->setTabText(0, tr("Input table"));
    RetranslateNetworkPage();
    SetResultsOutOfDate(FResultsOutOfDate);
    // The computation table's captions and summary are written into its cells.
    if (FResult && FPrintOutSheet)
        FPrintOutSheet->Fill(*FResult);
    // The dialogs are modal, so none is open while the language changes:
    // made again when next shown, each takes the language in force then.
    // They hold no typed data of their own; each is given the document's
    // when it opens.
    auto letGo = [](auto *&dialog) {
        if (dialog != nullptr && !dialog->isVisible()) {
            delete dialog;
            dialog = nullptr;
        }
    };
    letGo(FfrmProjInfo);
    letGo(FfrmUTM);
    letGo(FfrmAdjustment);
    letGo(FfrmSummary);
    delete FCalcMemoBox;
    FCalcMemoBox = nullptr;
}

void TfrmMain::ChooseLanguage(int index) {
    const auto language = static_cast<TLanguage>(index);
    QString error;
    if (!SetLanguage(language, {}, &error)) {
        mnuViewLanguages.at(static_cast<int>(CurrentLanguage()))->setChecked(true);
        Prompts().ShowMessage(this, error);
        return;
    }
    // Kept at once: the choice outlives a run that ends without a goodbye.
    if (FConfigurations) {
        FConfigurations->Language = LanguageKey(language);
        FConfigurations->Save();
    }
}

void TfrmMain::CreateToolbar() {
    tlbMain = new QToolBar(QStringLiteral("tlbMain"), this);
    tlbMain->setObjectName(QStringLiteral("tlbMain"));
    tlbMain->setMovable(false);
    tlbMain->setFloatable(false);
    tlbMain->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, tlbMain);

    auto separator = [this] { return tlbMain->widgetForAction(tlbMain->addSeparator()); };
    auto connectButton = [this](QToolButton *button, auto handler) {
        connect(button, &QToolButton::clicked, this,
                [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
    };

    // Added in screen order; the button list keeps the order in which the
    // buttons were first made, which the result commands' positions follow.
    tbtMainNew =
        AddToolButton(tiNew, QT_TR_NOOP("Create new traverse file"), QT_TR_NOOP("สร้างไฟล์วงรอบใหม่"));
    tbtMainOpen =
        AddToolButton(tiOpen, QT_TR_NOOP("Open traverse file ..."), QT_TR_NOOP("เปิดไฟล์ข้อมูลวงรอบ..."));
    tbtMainSave =
        AddToolButton(tiSave, QT_TR_NOOP("Save traverse file"), QT_TR_NOOP("จัดเก็บข้อมูลวงรอบ..."));
    QWidget *separatorA = separator();
    tbtMainInfo =
        AddToolButton(tiProjectInfo, QT_TR_NOOP("Input project information and traverse settings..."),
                      QT_TR_NOOP("แก้ไขข้อมูลวงรอบ ชื่อโครงการ วันที่สำรวจ หมุดออกงานและหมุดบรรจบ"));
    QWidget *separatorB = separator();
    tbtUTM = AddToolButton(tiUTM, QT_TR_NOOP("UTM settings..."), QT_TR_NOOP("ตั้งค่า UTM Projection"));
    tbtMainCalc = AddToolButton(tiCompute, QT_TR_NOOP("Calculate traverse..."),
                                QT_TR_NOOP("คำนวณและปรับแก้ข้อมูลวงรอบ (ข้อควรจำ ต้องมีสถานีมากกว่า 5 สถานี)"));
    tbtMemo = AddToolButton(tiComputationLog, QT_TR_NOOP("View result of traverse computation..."),
                            QT_TR_NOOP("ตรวจสอบรายการการคำนวณวงรอบที่ผ่านมา"));
    tbtSummary = AddToolButton(tiSummary, QT_TR_NOOP("Check result and error..."),
                               QT_TR_NOOP("ตรวจสอบผลลัพธ์รายการคำนวณว่าอยู่ในเกณฑ์หรือไม่"));
    tbtViewPlot =
        AddToolButton(tiPlot, QT_TR_NOOP("Traverse plot..."), QT_TR_NOOP("สร้างแผนที่เพื่อแสดงวงรอบ"));
    QWidget *separatorC = separator();
    tbtPrinterSetup =
        AddToolButton(tiPrinterSetup, QT_TR_NOOP("Printer setup..."), QT_TR_NOOP("ตั้งค่าเครื่องพิมพ์"));
    tbtPrintPreview = AddToolButton(tiPrintPreview, QT_TR_NOOP("Print preview..."),
                                    QT_TR_NOOP("ตรวจดูผลลัพธ์ก่อนจัดพิมพ์"));
    QWidget *separatorD = separator();
    tbtSavespreadsheet = AddToolButton(tiSaveSpreadsheet, QT_TR_NOOP("Save to spread sheet"),
                                       QT_TR_NOOP("จัดเก็บไฟล์ในรูปแบบ Excel, LibreOffice หรือ  CSV"));
    tbtLinkExcel =
        AddToolButton(tiSendToExcel, QT_TR_NOOP("Open computation result in spreadsheet program"),
                      QT_TR_NOOP("เชื่อมต่อ Microsoft Excel เพื่อจัดส่งผลลัพธ์รายการคำนวณออกไปแสดงผล"));

    FButtonList = {tbtMainNew,      tbtMainOpen, tbtMainSave,  separatorA,      tbtMainInfo,       separatorB,
                   tbtUTM,          tbtMainCalc, tbtMemo,      tbtSummary,      tbtViewPlot,       separatorC,
                   tbtPrintPreview, separatorD,  tbtLinkExcel, tbtPrinterSetup, tbtSavespreadsheet};

    connectButton(tbtMainNew, &TfrmMain::InitializeNewInstance);
    connectButton(tbtMainOpen, &TfrmMain::TbtMainOpenClick);
    connectButton(tbtMainSave, &TfrmMain::TbtMainSaveClick);
    connectButton(tbtMainInfo, &TfrmMain::TbtMainInfoClick);
    connectButton(tbtUTM, &TfrmMain::TbtUTMClick);
    connectButton(tbtMainCalc, &TfrmMain::TbtMainCalcClick);
    connectButton(tbtMemo, &TfrmMain::TbtMemoClick);
    connectButton(tbtSummary, &TfrmMain::TbtSummaryClick);
    connectButton(tbtViewPlot, &TfrmMain::TbtViewPlotClick);
    connectButton(tbtPrinterSetup, &TfrmMain::TbtPrinterSetupClick);
    connectButton(tbtPrintPreview, &TfrmMain::TbtPrintPreviewClick);
    connectButton(tbtSavespreadsheet, &TfrmMain::TbtSavespreadsheetClick);
    connectButton(tbtLinkExcel, &TfrmMain::MnuProjectLinkExcelClick);
}

void TfrmMain::CreatePages() {
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet1, QString());
    PageControl1->addTab(TabSheet2, QString());
    for (QWidget *page : {TabSheet1, TabSheet2}) {
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    setCentralWidget(PageControl1);
}

void TfrmMain::CreateStatusBar() {
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setFixedHeight(Scaled(27));
    // The panels' texts are in Arial; the bar itself lays them out in the
    // application's font, so that the start, with every panel empty, loads
    // no font for the bar (the first text does).
    const QFont panelFont = DesignFont(QStringLiteral("Arial"), 9);
    for (int index = 0; index < StatusPanelCount; ++index) {
        auto *panel = new TStatusPanel(index, StatusBar1);
        panel->setFont(panelFont);
        panel->OnDrawPanel = [this](QPainter &canvas, TStatusPanel &drawn, const QRect &rect) {
            StatusBar1DrawPanel(canvas, drawn, rect);
        };
        StatusPanels[index] = panel;
    }
    StatusPanels[0]->SetRaised(true);
    // The nominal widths (1000, 1050, 50) add up to twice the window: here
    // panels 0 and 1 share the room in that proportion and panel 2, the last,
    // takes what its text needs (at least its 50 pixels).
    StatusPanels[2]->SetPanelWidth(Scaled(50));
    StatusPanels[2]->FitToText = true;
    StatusBar1->addWidget(StatusPanels[0], 1000);
    StatusBar1->addWidget(StatusPanels[1], 1050);
    StatusBar1->addPermanentWidget(StatusPanels[2], 0);
    setStatusBar(StatusBar1);
}

TPrintOutSpreadSheet *TfrmMain::PrintOutSheet() const {
    if (!FPrintOutSheet)
        const_cast<TfrmMain *>(this)->CreatePrintOutSheet();
    return FPrintOutSheet;
}

void TfrmMain::CreatePrintOutSheet() {
    FPrintOutSheet = new TPrintOutSpreadSheet(TabSheet2, FScaleRatio);
    FPrintOutSheet->setObjectName(QStringLiteral("FPrintOutSheet"));
    TabSheet2->layout()->addWidget(FPrintOutSheet);
    // On a page already on screen the layout would show it only later.
    FPrintOutSheet->show();
    // Made while the window is on screen, the table does not hand a font it
    // is given on to its row and column headers, as one made with the window
    // does; the computation gives it the sheet's font, which they follow
    // here (eventFilter).
    FPrintOutSheet->installEventFilter(this);
    // The results are copied as shown; Ctrl+C is the Edit menu's, Ctrl+A
    // the table's own.
    FPrintOutSheet->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *copyResults = new QAction(FPrintOutSheet);
    SetTranslated(copyResults, &QAction::setText, QT_TR_NOOP("&Copy"));
    connect(copyResults, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(FPrintOutSheet->selectedCellsText()); });
    // Plain numbers (no thousands separators) for CAD programs and point lists.
    auto *copyValues = new QAction(FPrintOutSheet);
    SetTranslated(copyValues, &QAction::setText, QT_TR_NOOP("Copy &values"));
    copyValues->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    copyValues->setShortcutContext(Qt::WidgetShortcut);
    connect(copyValues, &QAction::triggered, this, [this] {
        QGuiApplication::clipboard()->setText(
            FPrintOutSheet->selectedCellsText(grid::WorksheetGrid::CopiedNumbers::Plain));
    });
    auto *selectAllResults = new QAction(FPrintOutSheet);
    SetTranslated(selectAllResults, &QAction::setText, QT_TR_NOOP("Select &All"));
    connect(selectAllResults, &QAction::triggered, FPrintOutSheet, &QAbstractItemView::selectAll);
    FPrintOutSheet->addActions({copyResults, copyValues, selectAllResults});
}

void TfrmMain::ConfigureRecentFiles() {
    FRecentFiles = new TMRUMenuManager(this);
    FRecentFiles->SetMaxRecent(5);
    FRecentFiles->SetMenuItem(mnuFileRecent);
    FRecentFiles->SetPopupMenu(PopupMenu1);
    FRecentFiles->SetMaxItemLength(128);
    FRecentFiles->SetMenuCaptionMask(QStringLiteral("(%d) %s"));
    FRecentFiles->OnRecentFile = [this](TMRUMenuManager *sender, const QString &fileName) {
        Guarded([this, sender, &fileName] { MnuOpenRecent(sender, fileName); });
    };
    FRecentFiles->SetIniFileName(TMRUMenuManager::DefaultIniFileName());
}

// ---------------------------------------------------------------------------
// Window events

void TfrmMain::FormCreate() {
    FToolbarIconSize = ChooseToolbarIconSize(FScaleRatio);
    tlbMain->setIconSize(QSize(FToolbarIconSize, FToolbarIconSize));
    for (const auto &entry : FStatusTexts)
        entry.first->setIconSize(QSize(FToolbarIconSize, FToolbarIconSize));

    ConfigureRecentFiles();

    FFirstActivation = true;
    FDocument = TTraverseDocument();
    FSaveCancelled = false;

    QFont pageFont = PageControl1->font();
    pageFont.setPointSize(10);
    PageControl1->setFont(pageFont);

    FTravGrid = new TTravGrid(TabSheet1, FScaleRatio);
    FTravGrid->setObjectName(QStringLiteral("FTravGrid"));
    TabSheet1->layout()->addWidget(FTravGrid);
    {
        grid::WorksheetGrid::UpdateBlock update(*FTravGrid);
        FTravGrid->FillUnselectedCell();
    }
    // The grid placed its current cell while it had no size yet, which
    // scrolled the caption row out of view.
    FTravGrid->scrollToTop();
    // Keys typed at start go to the input table, not to the toolbar.
    FTravGrid->setFocus();
    connect(FTravGrid, &TTravGrid::OnContentChange, this, &TfrmMain::GridContentChange);
    FTravGrid->OnConfirm = [this](const std::string &question) {
        return Prompts().ConfirmOKCancel(this, InformationTitle, QString::fromStdString(question));
    };
    FTravGrid->OnPasteRefused = [this](const std::string &reason) {
        Prompts().ShowMessage(this, tr("The clipboard was not pasted: ") +
                                        QString::fromStdString(reason));
    };
    // In the status bar: a box at every key typed would be worse than the refusal.
    FTravGrid->OnReadOnly = [this] {
        SetPanelText(0, tr("The input table is read-only: check \"Grid editable\" in "
                                       "its context menu to change it."));
    };
    // Beside the red mark of a cell just typed that cannot be read.
    FTravGrid->OnCellFault = [this](const std::string &message) {
        SetPanelText(0, QString::fromStdString(message));
    };
    setAcceptDrops(true);

    // The computation table is made when its page is first shown or a
    // computation fills it.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl1->widget(index) != TabSheet2 || FPrintOutSheet)
            return;
        // The empty page took the focus the input table had; the table
        // takes it, as it would have had it been there.
        const bool focused = TabSheet2->hasFocus();
        PrintOutSheet();
        if (focused)
            FPrintOutSheet->setFocus();
    });

    QFont sheetFont = TabSheet1->font();
    sheetFont.setPointSize(24);
    TabSheet1->setFont(sheetFont);
    PageControl1->setTabText(0, tr("Input table"));
    PageControl1->setTabText(1, tr("Computation table"));
    PageControl1->setCurrentWidget(TabSheet1);

    ClearResults();
    SetResultCommandsEnabled(false);

    ProgressBar = new TProgressBar3D(this);
    ProgressBar->SetBounds(0, 0, 400, 35);
    ProgressBar->SetMinValue(0);
    ProgressBar->SetMaxValue(100);
    ProgressBar->SetProgress(0);
    ProgressBar->hide();

    StatusPanels[0]->SetPanelWidth(Scaled(1000));
    StatusPanels[1]->SetPanelWidth(Scaled(1050));

    SetCaption(PlainCaption());
}

void TfrmMain::FormActivate() {
    if (!FFirstActivation)
        return;
    FFirstActivation = false;
    if (!FStartFile.isEmpty() && QFileInfo(FStartFile).isFile()) {
        // A network project opens on its own page.
        if (FStartFile.endsWith(QStringLiteral(".trvnet"), Qt::CaseInsensitive))
            OpenNetworkProject(QFileInfo(FStartFile).absoluteFilePath());
        else
            OpenFile(FStartFile);
    }
}

bool TfrmMain::FormClose() {
    EndCellEditing();
    // The network project is asked about on its own, before the document.
    if (!SaveNetworkChangesFirst())
        return false;
    if (!FDocument.Modified)
        return true;
    switch (Prompts().AskYesNoCancel(
        this, InformationTitle,
        tr("The data has been changed. Do you want to save before exiting?"))) {
    case TPromptAnswer::No:
        return true;
    case TPromptAnswer::Yes:
        // Closes only once the document is on disk: a cancelled dialog, a
        // declined version question or a failed write all keep the window.
        if (!TbtMainSaveClick())
            return false;
        FDocument.Modified = false;
        UpdateModifiedMark();
        return true;
    case TPromptAnswer::Cancel:
        break;
    }
    return false;
}

void TfrmMain::closeEvent(QCloseEvent *event) {
    bool mayClose = false;
    Guarded([this, &mayClose] { mayClose = FormClose(); });
    if (mayClose) {
        SaveWindowPlacement(*this, QStringLiteral("MainWindow"));
        event->accept();
    } else {
        event->ignore();
    }
}

void TfrmMain::changeEvent(QEvent *event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Guarded([this] { FormActivate(); });
}

bool TfrmMain::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::FontChange && FPrintOutSheet && watched == FPrintOutSheet) {
        FPrintOutSheet->horizontalHeader()->setFont(FPrintOutSheet->font());
        FPrintOutSheet->verticalHeader()->setFont(FPrintOutSheet->font());
    }
    if (type == QEvent::Enter || type == QEvent::HoverEnter || type == QEvent::HoverMove) {
        for (const auto &[button, text] : FStatusTexts) {
            if (button == watched) {
                SetPanelText(1, tr(text));
                break;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Helpers

void TfrmMain::Guarded(const std::function<void()> &command) {
    try {
        command();
    } catch (const std::exception &error) {
        TTessarovindaApplication::RestoreAllCursors();
        Prompts().ShowMessage(this, QString::fromUtf8(error.what()));
    }
    UpdateModifiedMark();
}

void TfrmMain::UpdateModifiedMark() {
    setWindowModified(FDocument.Modified);
}

void TfrmMain::SetCaption(const QString &caption) {
    setWindowTitle(caption + QStringLiteral("[*]"));
    UpdateModifiedMark();
}

QString TfrmMain::Caption() const {
    QString caption = windowTitle();
    if (caption.endsWith(QStringLiteral("[*]")))
        caption.chop(3);
    return caption;
}

void TfrmMain::ClearComputation() {
    ClearResults();
    if (FPrintOutSheet)
        FPrintOutSheet->ClearContents();
    FComputed = false;
    ClearPlot();
}

void TfrmMain::ShowTableFromTop() {
    PageControl1->setCurrentWidget(TabSheet1);
    FTravGrid->clearSelection();
    FTravGrid->MoveTo(TTravTable::colStation, 1);
    FTravGrid->scrollToTop();
    FTravGrid->horizontalScrollBar()->setValue(0);
}

void TfrmMain::ClearResults() {
    delete FCalcMemoBox;
    FCalcMemoBox = nullptr;
    FResult.reset();
    // The next log window is made when a log is shown.
    SetResultsOutOfDate(false);
}

TCalcMemoBox &TfrmMain::LogWindow() {
    if (!FCalcMemoBox)
        FCalcMemoBox = new TCalcMemoBox(this);
    return *FCalcMemoBox;
}

void TfrmMain::SetResultsOutOfDate(bool outOfDate) {
    FResultsOutOfDate = outOfDate;
    PageControl1->setTabText(1, outOfDate ? tr("Computation table (input changed)")
                                          : tr("Computation table"));
    PageControl1->setTabToolTip(
        1, outOfDate ? tr("The input table or a setting changed after this computation: compute again.")
                     : QString());
}

void TfrmMain::EndCellEditing() {
    if (FTravGrid)
        FTravGrid->commitEditor();
}

QString TfrmMain::DroppedInputFile(const QMimeData *data) {
    if (data == nullptr || !data->hasUrls())
        return {};
    for (const QUrl &url : data->urls()) {
        const QString path = url.toLocalFile();
        TFileError error;
        if (!path.isEmpty() && QFileInfo(path).isFile() && KindToOpen(path, error) != nullptr)
            return path;
    }
    return {};
}

// A dropped file is only read: the drop is always a copy, so the program
// that dragged it never deletes it as it would after a move.
void TfrmMain::dragEnterEvent(QDragEnterEvent *event) {
    if (DroppedInputFile(event->mimeData()).isEmpty() ||
        !event->possibleActions().testFlag(Qt::CopyAction))
        return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TfrmMain::dropEvent(QDropEvent *event) {
    const QString path = DroppedInputFile(event->mimeData());
    if (path.isEmpty() || !event->possibleActions().testFlag(Qt::CopyAction))
        return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    Guarded([this, &path] {
        EndCellEditing();
        if (SaveChangesFirst())
            OpenChosenFile(path);
    });
}

const TSummaryResult &TfrmMain::Summary() const {
    static const TSummaryResult none;
    return FResult ? FResult->SummaryResult : none;
}

const std::vector<std::string> &TfrmMain::LogLines() const {
    static const std::vector<std::string> none;
    return FResult ? FResult->Log : none;
}

QString TfrmMain::FileName() const {
    return QFile::decodeName(QByteArray::fromStdString(FDocument.FileName));
}

QString TfrmMain::ShortFileName() const {
    return FDocument.FileName.empty() ? QString() : QFileInfo(FileName()).fileName();
}

void TfrmMain::SetResultCommandsEnabled(bool enabled) {
    for (int position = FirstResultCommand; position <= LastResultCommand; ++position) {
        if (QWidget *item = FButtonList[position])
            item->setEnabled(enabled);
    }
}

QString TfrmMain::PanelText(int index) const {
    return StatusPanels.at(index)->Text();
}

void TfrmMain::SetPanelText(int index, const QString &text) {
    StatusPanels.at(index)->SetText(text);
}

QString TfrmMain::StatusText(const QToolButton *button) const {
    for (const auto &[candidate, text] : FStatusTexts) {
        if (candidate == button)
            return tr(text);
    }
    return {};
}

QString TfrmMain::PlainCaption() const {
    return QString::fromLatin1(AppTitle) + QStringLiteral(" V") +
           QString::asprintf("%.2f", TTraverseDocument::ProgramVersion);
}

QString TfrmMain::DashCaption(const QString &path) const {
    return PlainCaption() + QStringLiteral(" - ") + path;
}

QString TfrmMain::SpaceCaption(const QString &path) const {
    return QStringLiteral("Tessarovinda V") + HeaderVersion(FDocument.AppHeader) + QStringLiteral(" ") + path;
}

void TfrmMain::StatusBar1DrawPanel(QPainter &Canvas, TStatusPanel &Panel, const QRect &Rect) {
    DrawStatusPanel(Canvas, Panel.Index(), Panel.Text(), Rect, Panel.font());
}

void TfrmMain::GridContentChange() {
    FDocument.Modified = true;
    UpdateModifiedMark();
    if (FResult && !FResultsOutOfDate)
        SetResultsOutOfDate(true);
}

} // namespace tess
