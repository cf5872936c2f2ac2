// The main window: owner of the open traverse document (input table and the
// document's records), of the last computation's results and of the
// recent-files list. Every command of the program starts from its menu, its
// toolbar or its own events. The window is built in MainWindow.cpp; its
// commands live by kind in DocumentCommands.cpp, TraverseCommands.cpp and
// one file per result view.
#pragma once

#include "core/ComputationResult.h"
#include "files/TraverseDocument.h"
#include "ui/main/NetworkMembers.h"
#include "ui/main/UserPrompts.h"
#include "widgets/DisplayScale.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QDoubleSpinBox;
class QPushButton;
class QTreeWidget;
class QDragEnterEvent;
class QDropEvent;
class QMenu;
class QMimeData;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QTemporaryDir;
class QToolButton;
class QUrl;

namespace tess {

class TCalcMemoBox;
class TNetworkPlotWindow;
class TNetworkResultsWindow;
class TReductionReportWindow;
class TConfigurations;
struct TInputKind;
class TMRUMenuManager;
class TPrintOutSpreadSheet;
class TProgressBar3D;
class TStatusPanel;
class TTravGrid;
class TfrmAboutBox;
class TfrmProjInfo;
class TfrmSummary;
class TfrmUTM;
class TfrmAdjustment;

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    // The toolbar's button list holds buttons and separators in the order
    // they were added, which is not their order on screen.
    static constexpr int ButtonListCount = 17;
    // Positions of the result commands in that list (log, summary, plot,
    // print preview, send to Excel, printer setup, save to spreadsheet and
    // the separators between them).
    static constexpr int FirstResultCommand = 8;
    static constexpr int LastResultCommand = 16;
    static constexpr int StatusPanelCount = 3;

    // The application title the captions start with.
    static constexpr const char *AppTitle = "Tessarovinda";

    // Builds the window (FormCreate). scaleRatio is the display scale ratio
    // that chooses the toolbar's image list and scales the layout.
    explicit TfrmMain(QWidget *parent = nullptr, double scaleRatio = ComputeRatio());
    ~TfrmMain() override;

    // Questions, messages, file dialogs and modal windows go through prompts
    // (not owned; it must outlive the window). Null restores the Qt dialogs.
    void SetUserPrompts(TUserPrompts *prompts);
    // The first command-line argument; opened on the first activation when
    // it names an existing file.
    void SetStartFile(const QString &path) { FStartFile = path; }
    // The application's about box (not owned). Without one, the window makes
    // its own on first use.
    void SetAboutBox(TfrmAboutBox *box);
    // The program's settings (not owned); computations take their closure
    // standard from them. Without them the default standard is used.
    void SetConfigurations(TConfigurations *configurations) { FConfigurations = configurations; }

    // Window events.
    void FormCreate();
    void FormActivate();
    // The close prompt: true when the window may close.
    bool FormClose();

    // Document commands.
    void InitializeNewInstance();
    void TbtMainOpenClick();
    // Loads the file at Path with the reader the registry chooses for it
    // (files/InputKinds.h: by its name, else by its content); true on
    // success. A traverse document becomes the document; table text fills
    // the input table of a new unnamed document, marked changed. A file no
    // kind takes, or one that cannot be read or checked, is refused with a
    // message and leaves the document as it was.
    bool ProcessOpenTravFile(const QString &Path);
    void OpenFile(const QString &Path);
    void MnuOpenRecent(TMRUMenuManager *Sender, const QString &FileName);
    // File -> Import field data...: a total station's file reduced into the
    // input table of a new unnamed document, marked changed, with the
    // reduction report in its window and the warnings in the status bar.
    void MnuFileImportFieldClick();
    // The import of the file at path once chosen; true when the table was
    // filled. A file that cannot be read or forms no traverse is refused
    // with a message and leaves the document as it was.
    bool ImportFieldFile(const QString &path);
    // The reduction report window; null until a field file was imported.
    TReductionReportWindow *ReductionReport() const;
    // Save and Save As; true when the document was written.
    bool TbtMainSaveClick();
    bool MnuFileSaveAsClick();

    // Traverse commands.
    void TbtMainCalcClick();
    void TbtMainInfoClick();
    void TbtUTMClick();
    void MnuAdjustmentClick();
    void TbtMemoClick();
    void TbtSummaryClick();
    void TbtViewPlotClick();
    void TbtPrintPreviewClick();
    void MnuFilePrintPreviewClick();
    void MnuFilePrintClick();
    void TbtPrinterSetupClick();
    void MnuSaveAsSpreadSheetClick();
    void TbtSavespreadsheetClick();
    // "Export points..." and "Geographic coordinates ...": the adjusted
    // stations of the last computation (PointsCommands.cpp).
    void MnuExportPointsClick();
    void MnuGeographicClick();
    // "Open result in spreadsheet program": the computation table written
    // as a workbook into a temporary folder (removed when the program ends)
    // and handed to OpenUrl.
    void MnuProjectLinkExcelClick();
    // Opens a file with the desktop's default application; true when one
    // was started. QDesktopServices::openUrl unless set otherwise.
    std::function<bool(const QUrl &url)> OpenUrl;
    void MnuHelpAboutClick();
    // The Edit menu works on the selected cells of the input table (the
    // current cell when nothing is selected), only while the input table is
    // the page on screen.
    void MnuEditUndoClick();
    void MnuEditRedoClick();
    void MnuEditCutClick();
    // On the computation table, Copy puts its selected cells on the
    // clipboard as the table shows them.
    void MnuEditCopyClick();
    void MnuEditPasteClick();
    // Ends typing in the input table, keeping the text (it then counts as a
    // change): every command that reads, saves or replaces the table starts
    // here.
    void EndCellEditing();

    // Network commands (NetworkCommands.cpp): the project of files adjusted
    // together, its page and its results.
    void MnuNewNetworkClick();
    void MnuOpenNetworkClick();
    // Save network; true when the project was written (Save As when unnamed).
    bool MnuSaveNetworkClick();
    // Opens the project at path: its members are read and listed, those
    // missing or unreadable named in one message (and kept in the project).
    // False when the project file itself cannot be read.
    bool OpenNetworkProject(const QString &path);
    // The Network page's commands.
    void NetworkAddOpenDocumentClick();
    void NetworkAddFilesClick();
    void NetworkRemoveClick();
    // Adds files (absolute paths) as members; one already listed is skipped.
    void AddNetworkMembers(const QStringList &paths);
    // Adjust network (F10): the members as one network, the results in
    // their window. A member that cannot be used is named and nothing shown.
    void AdjustNetworkClick();
    // Opens the member at path (saving the open document first when asked)
    // with the input table's cell at row and column current.
    void OpenObservationSource(const std::string &path, int row, int column);
    // The open project, its file ("" while unnamed), its members as read.
    const TNetworkProject &NetworkProject() const { return FNetworkProject; }
    QString NetworkFileName() const { return FNetworkPath; }
    bool NetworkModified() const { return FNetworkModified; }
    const std::vector<TNetworkMember> &NetworkMembers() const { return FNetworkMembers; }
    // The results and plot windows of the last adjustment; null until one.
    TNetworkResultsWindow *NetworkResults() const;
    TNetworkPlotWindow *NetworkPlot() const;
    void ShowNetworkPlot();
    // Before a command replaces a modified project: asks whether to save it.
    bool SaveNetworkChangesFirst();

    // The input grid changed under the user's hand.
    void GridContentChange();
    // Paints a status panel that has text (the panel's own bevel is drawn
    // by the panel).
    void StatusBar1DrawPanel(QPainter &Canvas, TStatusPanel &Panel, const QRect &Rect);

    // Enables or disables positions 8 to 16 of the button list.
    void SetResultCommandsEnabled(bool enabled);
    // The text of status panel 0, 1 or 2.
    QString PanelText(int index) const;
    void SetPanelText(int index, const QString &text);

    // The caption shown, without the window-modified placeholder "[*]" that
    // every caption carries (the desktop marks unsaved changes there).
    QString Caption() const;
    // The three caption forms.
    QString PlainCaption() const;
    QString DashCaption(const QString &path) const;
    QString SpaceCaption(const QString &path) const;

    // The document and the last computation, read-only.
    const TTraverseDocument &Document() const { return FDocument; }
    QString FileName() const;
    QString ShortFileName() const;
    bool Modified() const { return FDocument.Modified; }
    bool Computed() const { return FComputed; }
    // The input changed since the computation table was filled.
    bool ResultsOutOfDate() const { return FResultsOutOfDate; }
    bool SaveCancelled() const { return FSaveCancelled; }
    double FileVersion() const { return FDocument.FileVersion; }
    const TTessarovindaAppHeaderPacked &AppHeader() const { return FDocument.AppHeader; }
    const TTessarovindaAppHeaderPacked &FileAppHeader() const { return FDocument.FileAppHeader; }
    const TTessarovindaInfoHeaderPackedEx &InfoHeader() const { return FDocument.InfoHeader; }
    const TDatumInfo &DatumInfo() const { return FDocument.DatumInfo; }
    const TUTMProjectionPacked &UTMProjection() const { return FDocument.UTMProjection; }
    // The results of the last computation, shared with every view that shows
    // them; null before the first and after the document was replaced.
    const TComputationSnapshot &LastResult() const { return FResult; }
    // Parts of LastResult, empty before the first computation.
    const TSummaryResult &Summary() const;
    const std::vector<std::string> &LogLines() const;
    // The result rows of the last computation; null before the first.
    const std::vector<std::string> *CalcStrings() const { return FResult ? &FResult->CalcStrings : nullptr; }
    TTravGrid *TravGrid() const { return FTravGrid; }
    // The computation table; made on first use (its page shown, a
    // computation, or this call).
    TPrintOutSpreadSheet *PrintOutSheet() const;
    // The log window; null until a log was shown since the last New or Open.
    TCalcMemoBox *CalcMemoBox() const { return FCalcMemoBox; }
    TMRUMenuManager *RecentFiles() const { return FRecentFiles; }
    TfrmProjInfo *ProjInfoDialog() const { return FfrmProjInfo; }
    TfrmUTM *UTMDialog() const { return FfrmUTM; }
    // The adjustment method and standard deviations every computation uses;
    // the program keeps them in its settings file.
    const TAdjustmentSettings &AdjustmentSettings() const { return FAdjustment; }
    void SetAdjustmentSettings(const TAdjustmentSettings &settings) { FAdjustment = settings; }
    TfrmSummary *SummaryDialog() const { return FfrmSummary; }
    // The button or separator at a position of the button list.
    QWidget *ButtonListItem(int position) const { return FButtonList.at(position); }
    // The status text a toolbar button writes into panel 1.
    QString StatusText(const QToolButton *button) const;
    // Pixel size of the toolbar's image list (32, 49 or 65).
    int ToolbarIconSize() const { return FToolbarIconSize; }
    double ScaleRatio() const { return FScaleRatio; }

    // Menus.
    QMenu *mnuFile = nullptr;
    QAction *mnuFileNew = nullptr;
    QAction *mnuFileOpen = nullptr;
    QAction *mnuFileImportField = nullptr;
    QAction *mnuFileSave = nullptr;
    QAction *mnuFiveSaveAs = nullptr;
    QAction *mnuFilePrint = nullptr;
    QAction *mnuFilePrintPreview = nullptr;
    QMenu *mnuFileRecent = nullptr;
    QAction *mnuFileExit = nullptr;
    QMenu *mnuEdit = nullptr;
    QAction *mnuEditUndo = nullptr;
    QAction *mnuEditRedo = nullptr;
    QAction *mnuEditCut = nullptr;
    QAction *mnuEditCopy = nullptr;
    QAction *mnuEditPaste = nullptr;
    QMenu *mnuProject = nullptr;
    QAction *mnuProjectInfo = nullptr;
    QAction *mnuProjectUTM = nullptr;
    QAction *mnuProjectAdjustment = nullptr;
    QAction *mnuProjectCalc = nullptr;
    QAction *mnuProjectProjectInfo = nullptr;
    QAction *mnuProjectCalcResult = nullptr;
    QAction *mnuProjectViewPlot = nullptr;
    QAction *mnuProjectLinkExcel = nullptr;
    QAction *mnuSaveAsSpreadSheet = nullptr;
    QAction *mnuExportPoints = nullptr;
    QAction *mnuGeographic = nullptr;
    QAction *mnuFileNewNetwork = nullptr;
    QAction *mnuFileOpenNetwork = nullptr;
    QAction *mnuFileSaveNetwork = nullptr;
    QAction *mnuNetworkAdjust = nullptr;
    QMenu *mnuView = nullptr;
    QMenu *mnuViewLanguage = nullptr;
    // View -> Language: Standard, English, Thai, in that order.
    std::array<QAction *, 3> mnuViewLanguages{};
    QMenu *mnuHelp = nullptr;
    QAction *mnuHelpAbout = nullptr;
    QMenu *PopupMenu1 = nullptr;

    // Toolbar.
    QToolBar *tlbMain = nullptr;
    QToolButton *tbtMainNew = nullptr;
    QToolButton *tbtMainOpen = nullptr;
    QToolButton *tbtMainSave = nullptr;
    QToolButton *tbtMainInfo = nullptr;
    QToolButton *tbtUTM = nullptr;
    QToolButton *tbtMainCalc = nullptr;
    QToolButton *tbtMemo = nullptr;
    QToolButton *tbtSummary = nullptr;
    QToolButton *tbtViewPlot = nullptr;
    QToolButton *tbtPrinterSetup = nullptr;
    QToolButton *tbtPrintPreview = nullptr;
    QToolButton *tbtSavespreadsheet = nullptr;
    QToolButton *tbtLinkExcel = nullptr;

    // Pages and status bar.
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    // The Network page: its members (file, kind, stations) and settings.
    QWidget *NetworkPage = nullptr;
    QTreeWidget *NetworkMemberList = nullptr;
    QPushButton *NetworkAddOpenButton = nullptr;
    QPushButton *NetworkAddFilesButton = nullptr;
    QPushButton *NetworkRemoveButton = nullptr;
    QPushButton *NetworkAdjustButton = nullptr;
    QPushButton *NetworkPlotButton = nullptr;
    QDoubleSpinBox *NetworkSigmaAngle = nullptr;
    QDoubleSpinBox *NetworkSigmaDistanceMm = nullptr;
    QDoubleSpinBox *NetworkSigmaDistancePpm = nullptr;
    QCheckBox *NetworkFreeDatum = nullptr;
    QDoubleSpinBox *NetworkConfidence = nullptr;
    QCheckBox *NetworkTestRelative = nullptr;
    QDoubleSpinBox *NetworkRelativeMm = nullptr;
    QDoubleSpinBox *NetworkRelativePpm = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    std::array<TStatusPanel *, StatusPanelCount> StatusPanels{};
    TProgressBar3D *ProgressBar = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    // A traverse file dropped on the window opens as Open would.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int Scaled(int pixels) const;
    void CreateMenus();
    void CreateToolbar();
    void CreatePages();
    void CreateStatusBar();
    QToolButton *AddToolButton(int icon, const char *hint, const char *statusText);
    void ConfigureRecentFiles();
    // Shows every fixed text of the window in the language in force; the
    // hidden dialogs are let go, to be made again in it when next shown.
    void RetranslateUi();
    // Sets text (a source text of this class) through setter now and again
    // at every change of language.
    template <typename Target>
    void SetTranslated(Target *target, void (Target::*setter)(const QString &), const char *text);
    // View -> Language: installs the language and keeps it in the settings.
    void ChooseLanguage(int index);
    void CreatePrintOutSheet();
    // Lets the last computation go, with its log window.
    void ClearResults();
    // The log window, made on first use.
    TCalcMemoBox &LogWindow();
    // A new or opened document: no result, table, summary or plot of the
    // previous one stays in view.
    void ClearComputation();
    // The input table from its top, the current cell on station 1.
    void ShowTableFromTop();
    void SetCaption(const QString &caption);
    // The caption's unsaved-changes mark follows the document's flag.
    void UpdateModifiedMark();
    // Puts the window wholly on its screen's free area, shrinking it if needed.
    void PlaceOnScreen();
    // The plot window lets go of its drawing when another traverse is opened.
    void ClearPlot();
    // Marks the computation table as computed from older input, or not.
    void SetResultsOutOfDate(bool outOfDate);
    // Opens a file as the Open command does once its dialog returned path.
    void OpenChosenFile(const QString &path);
    // The kind the window opens path as: by name, else by its first bytes;
    // null when no kind takes it, or (error set) when it cannot be read.
    static const TInputKind *KindToOpen(const QString &path, TFileError &error);
    // Fills the input table of a new unnamed document from table text read
    // from Path, after the checks of the command line and of a paste; a
    // refused text is reported and changes nothing.
    bool LoadTableText(const QString &Path, const std::string &text);
    // The path of the first dropped file a kind takes; empty when none.
    static QString DroppedInputFile(const QMimeData *data);
    // Runs a command; an error it lets out is shown in a message box.
    void Guarded(const std::function<void()> &command);
    // Before a command replaces a modified document: asks whether to save it.
    // True when the command may go on (saved, or the user chose No).
    bool SaveChangesFirst();
    // Writes the document to path; on failure shows why and returns false.
    bool WriteDocument(const QString &path);
    TUserPrompts &Prompts() { return FPrompts ? *FPrompts : FQtPrompts; }
    // The Network page and its commands (NetworkCommands.cpp).
    void CreateNetworkPage();
    void EnsureNetworkPage();
    void CreateNetworkMenus();
    // The Network page's and menus' texts in the language in force.
    void RetranslateNetworkPage();
    void ShowNetworkMembers();
    void ShowNetworkSettings();
    void NetworkSettingsChanged();
    void SetNetworkCaption();
    bool WriteNetwork(const QString &path);
    // The project's members read again (after the settings changed).
    void ReadNetworkMembers();

    // The document, its table and the last computation's views.
    TTraverseDocument FDocument;
    TTravGrid *FTravGrid = nullptr;
    TPrintOutSpreadSheet *FPrintOutSheet = nullptr;
    TCalcMemoBox *FCalcMemoBox = nullptr;
    QPointer<TReductionReportWindow> FReductionReport;
    TComputationSnapshot FResult;
    TMRUMenuManager *FRecentFiles = nullptr;
    bool FFirstActivation = true;
    bool FSaveCancelled = false;
    bool FComputed = false;
    bool FResultsOutOfDate = false;

    // Dialogs made on first use, and the about box.
    TfrmProjInfo *FfrmProjInfo = nullptr;
    TfrmUTM *FfrmUTM = nullptr;
    TfrmAdjustment *FfrmAdjustment = nullptr;
    TAdjustmentSettings FAdjustment;
    TfrmSummary *FfrmSummary = nullptr;
    QPointer<TfrmAboutBox> FAboutBox;
    TConfigurations *FConfigurations = nullptr;

    double FScaleRatio = 1.0;
    int FToolbarIconSize = 32;
    std::array<QWidget *, ButtonListCount> FButtonList{};
    // Each toolbar button's status text (the untranslated source).
    std::vector<std::pair<QToolButton *, const char *>> FStatusTexts;
    // What RetranslateUi applies again.
    std::vector<std::function<void()>> FRetranslations;
    QString FStartFile;
    std::unique_ptr<QTemporaryDir> FResultFolder;
    TUserPrompts *FPrompts = nullptr;
    TQtUserPrompts FQtPrompts;

    // The network project.
    TNetworkProject FNetworkProject;
    QString FNetworkPath;
    bool FNetworkModified = false;
    bool FNetworkSettingsShown = false;
    std::vector<TNetworkMember> FNetworkMembers;
    QPointer<TNetworkResultsWindow> FNetworkResults;
    QPointer<TNetworkPlotWindow> FNetworkPlot;
};

} // namespace tess
