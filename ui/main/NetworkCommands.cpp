// The main window's network commands: the network project (New, Open, Save
// network), the Network page with its members and settings, Adjust network
// and the views of its results.
#include "ui/main/MainWindow.h"

#include "core/AngleText.h"
#include "grid/widgets/TravGrid.h"
#include "plot/NetworkPlot.h"
#include "print/NetworkReport.h"
#include "print/PrintPreviewForm.h"
#include "results/NetworkSheets.h"
#include "sheet/writers/SheetWriters.h"
#include "ui/dialogs/MRUMenuManager.h"
#include "ui/main/MainWindowTexts.h"
#include "ui/main/TessApplication.h"
#include "ui/windows/NetworkResults.h"
#include "widgets/RememberedPlaces.h"
#include "widgets/SaveFailure.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tess {

using namespace mainwindow;

namespace {

const QString NetworkFilter = QStringLiteral("Network projects (*.trvnet);;All files (*)");
const QString NetworkSuffix = QStringLiteral("trvnet");
// The network's workbook holds several sheets: the formats that keep them.
const QString WorkbookFilter = QStringLiteral(
    "Excel XML spreadsheet (*.xlsx);;LibreOffice/OpenOffice spreadsheet (*.ods);;Comma-delimited files (*.csv)");
// The order is tied to WorkbookFilter: the save dialog reports the chosen filter counting from 1,
// and that number less one is the index here. Filter 2 is the OpenOffice entry and picks element
// 1, Ods. A format added to one list must be added at the same place in the other.
constexpr sheetio::SpreadsheetFormat WorkbookFormats[] = {
    sheetio::SpreadsheetFormat::Xlsx, sheetio::SpreadsheetFormat::Ods, sheetio::SpreadsheetFormat::Csv};

const QString MemberFilter = QStringLiteral(
    "Network members (*.trv *.txt *.gsi *.sdr *.rw5 *.xml *.gkf);;Traverse documents (*.trv);;"
    "GNU Gama networks (*.gkf *.xml);;All files (*)");

// Range and decimals are set before a value is put in, and QDoubleSpinBox holds its value to both:
// with 2 decimals 1.234 becomes 1.23, and a value above the range becomes its upper end.
QDoubleSpinBox *SpinBox(QWidget *parent, double low, double high, int decimals, const QString &suffix) {
    auto *box = new QDoubleSpinBox(parent);
    box->setRange(low, high);
    box->setDecimals(decimals);
    box->setSuffix(suffix);
    // Without this valueChanged would come with each digit typed. NetworkSettingsChanged would
    // then store half-typed numbers and, for a σ, read the member files again at each key.
    box->setKeyboardTracking(false);
    return box;
}

// The plot button and the outputs beside it, usable while there is an
// adjustment to show.
void EnableNetworkOutputs(QPushButton *plotButton, bool enabled) {
    // New and Open call this before they fill the page, so on the first use of the network
    // commands there may be no buttons to switch.
    if (plotButton == nullptr) // the page not made yet
        return;
    plotButton->setEnabled(enabled);
    // These two buttons have no field in the window class and are found by object name among the
    // children of the page, the parent they share with the plot button. The names must match those
    // given in EnsureNetworkPage; a name not found is passed over without a word.
    for (const char *name : {"NetworkPreviewButton", "NetworkWorkbookButton"})
        if (auto *button = plotButton->parentWidget()->findChild<QPushButton *>(QLatin1String(name)))
            button->setEnabled(enabled);
}

} // namespace

TNetworkResultsWindow *TfrmMain::NetworkResults() const { return FNetworkResults; }
TNetworkPlotWindow *TfrmMain::NetworkPlot() const { return FNetworkPlot; }

void TfrmMain::CreateNetworkMenus() {
    // The handler's type is left open because the commands differ: MnuSaveNetworkClick returns a
    // bool, the others nothing. The result is dropped here; only SaveNetworkChangesFirst makes use
    // of it.
    auto command = [this](const QString &caption, auto handler, const QKeySequence &shortcut = {}) {
        QAction *item = new QAction(caption, this);
        item->setShortcut(shortcut);
        connect(item, &QAction::triggered, this, [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
        return item;
    };
    mnuFileNewNetwork = command(tr("New network"), &TfrmMain::MnuNewNetworkClick);
    mnuFileOpenNetwork = command(tr("Open network..."), &TfrmMain::MnuOpenNetworkClick);
    mnuFileSaveNetwork = command(tr("Save network"), &TfrmMain::MnuSaveNetworkClick);
    mnuNetworkAdjust =
        command(tr("Adjust network"), &TfrmMain::AdjustNetworkClick, QKeySequence(Qt::Key_F10));
    // After Import field data..., before the document's Save.
    const QList<QAction *> items = mnuFile->actions();
    // indexOf gives -1 for an action that is not in the menu, so 0 here means "not found". With
    // Import at index 4 the new items go in before item 5. If Import is missing or is the last
    // item, before is null and insertActions appends them at the end.
    const int at = static_cast<int>(items.indexOf(mnuFileImportField)) + 1;
    QAction *before = at > 0 && at < items.size() ? items.at(at) : nullptr;
    QAction *separator = new QAction(this);
    separator->setSeparator(true);
    mnuFile->insertActions(before, {separator, mnuFileNewNetwork, mnuFileOpenNetwork, mnuFileSaveNetwork});
    // F10 works from every page, as F9 does.
    addAction(mnuNetworkAdjust);
}

// Makes only the tab and an empty widget. The fields for the list, buttons and boxes stay null
// until EnsureNetworkPage runs, so code that touches them must call that first or test for null.
void TfrmMain::CreateNetworkPage() {
    NetworkPage = new QWidget;
    NetworkPage->setObjectName(QStringLiteral("NetworkPage"));
    PageControl1->addTab(NetworkPage, tr("Network"));
    // Its contents are made when first needed, so the window starts without
    // them (a tenth of its start-up).
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl1->widget(index) == NetworkPage)
            EnsureNetworkPage();
    });
}

// Builds the contents once; a filled NetworkMemberList is the mark that this has been done. The
// list is assigned near the top for a reason: RetranslateNetworkPage, ShowNetworkSettings and
// ShowNetworkMembers, called at the end, come back here through their own calls and must find the
// mark set, or they would build the page again without end.
void TfrmMain::EnsureNetworkPage() {
    if (NetworkMemberList != nullptr)
        return;
    auto *layout = new QHBoxLayout(NetworkPage);

    auto *left = new QVBoxLayout;
    NetworkMemberList = new QTreeWidget(NetworkPage);
    NetworkMemberList->setObjectName(QStringLiteral("NetworkMemberList"));
    NetworkMemberList->setRootIsDecorated(false);
    NetworkMemberList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    left->addWidget(NetworkMemberList);
    auto *buttons = new QHBoxLayout;
    NetworkAddOpenButton = new QPushButton(NetworkPage);
    NetworkAddFilesButton = new QPushButton(NetworkPage);
    NetworkRemoveButton = new QPushButton(NetworkPage);
    NetworkAdjustButton = new QPushButton(NetworkPage);
    NetworkPlotButton = new QPushButton(NetworkPage);
    NetworkPlotButton->setEnabled(false);
    for (QPushButton *b : {NetworkAddOpenButton, NetworkAddFilesButton, NetworkRemoveButton})
        buttons->addWidget(b);
    buttons->addStretch();
    // The adjustment and what hands it on on a second row, so the page fits
    // a narrow screen (and the longer Thai captions).
    auto *outputs = new QHBoxLayout;
    outputs->addWidget(NetworkAdjustButton);
    outputs->addStretch();
    outputs->addWidget(NetworkPlotButton);
    // The adjustment handed on: the report through the print preview, the
    // workbook of its three sheets. Usable once the network is adjusted.
    auto *previewButton = new QPushButton(NetworkPage);
    previewButton->setObjectName(QStringLiteral("NetworkPreviewButton"));
    auto *workbookButton = new QPushButton(NetworkPage);
    workbookButton->setObjectName(QStringLiteral("NetworkWorkbookButton"));
    for (QPushButton *b : {previewButton, workbookButton}) {
        b->setEnabled(false);
        outputs->addWidget(b);
    }
    left->addLayout(buttons);
    left->addLayout(outputs);
    layout->addLayout(left, 3);

    // Wraps a handler so that a click runs it through Guarded, as the menu commands do. It takes
    // handlers without a result only.
    auto guarded = [this](void (TfrmMain::*handler)()) {
        return [this, handler] { Guarded([this, handler] { (this->*handler)(); }); };
    };
    connect(NetworkAddOpenButton, &QPushButton::clicked, this, guarded(&TfrmMain::NetworkAddOpenDocumentClick));
    connect(NetworkAddFilesButton, &QPushButton::clicked, this, guarded(&TfrmMain::NetworkAddFilesClick));
    connect(NetworkRemoveButton, &QPushButton::clicked, this, guarded(&TfrmMain::NetworkRemoveClick));
    connect(NetworkAdjustButton, &QPushButton::clicked, this, guarded(&TfrmMain::AdjustNetworkClick));
    connect(NetworkPlotButton, &QPushButton::clicked, this, guarded(&TfrmMain::ShowNetworkPlot));
    // The last adjustment, with its members as the report and workbook list them.
    auto lastRun = [this]() -> TNetworkRunSnapshot {
        return FNetworkResults && FNetworkResults->Run() ? FNetworkResults->Run() : nullptr;
    };
    connect(previewButton, &QPushButton::clicked, this, [this, lastRun] {
        Guarded([&] {
            // A snapshot of its own, held while the preview is open: the report is built from the
            // run's parts, and the modal dialog goes on handling events until it is closed.
            const TNetworkRunSnapshot run = lastRun();
            if (!run)
                return;
            TPrintPreviewForm form(this);
            SetNetworkReport(form.FReport, run->Net, run->Result, run->Settings, run->Summary);
            // The pages are made after the report has its data and before the dialog is shown. The
            // placement is restored before exec and saved after it, when the user has finished
            // moving the window.
            form.GeneratePages();
            RestoreWindowPlacement(form, QStringLiteral("PrintPreview"));
            form.exec();
            SaveWindowPlacement(form, QStringLiteral("PrintPreview"));
        });
    });
    connect(workbookButton, &QPushButton::clicked, this, [this, lastRun] {
        Guarded([&] {
            const TNetworkRunSnapshot run = lastRun();
            if (!run)
                return;
            // Goes in as the filter to start with and comes back as the one chosen, counted from
            // 1.
            int filter = 1;
            QString path = Prompts().SaveFileName(
                this,
                {QStringLiteral("Export the network's workbook as"), WorkbookFilter, QStringLiteral("xlsx"), true,
                 FileDialogStartFolder(FNetworkPath.isEmpty() ? FileName() : FNetworkPath)},
                filter);
            if (path.isEmpty())
                return;
            // The clamp keeps the index inside the array whatever number the dialog hands back: 0
            // becomes 1 and gives Xlsx, 3 gives Csv, and 7 would be taken as 3.
            const sheetio::SpreadsheetFormat chosen =
                WorkbookFormats[std::clamp(filter, 1, static_cast<int>(std::size(WorkbookFormats))) - 1];
            // The extension is added before the format is worked out from the name, so a bare name
            // such as "survey" gets the chosen format's extension and that is the name written.
            if (QFileInfo(path).suffix().isEmpty())
                path += QString::fromStdString(sheetio::DefaultExtension(chosen));
            // A name ending in one of the other two formats' extensions is
            // written in that format, as the command line does; any other
            // name in the format chosen.
            const std::string local = QFile::encodeName(path).toStdString();
            std::optional<sheetio::SpreadsheetFormat> format = sheetio::FormatFromFileName(local);
            if (!format || std::find(std::begin(WorkbookFormats), std::end(WorkbookFormats), *format) ==
                               std::end(WorkbookFormats))
                format = chosen;
            TBusyCursor busy;
            const TNetworkWorkbook book = NetworkWorkbook(run->Net, run->Result, run->Settings, run->Summary);
            TFileError error;
            const bool written = sheetio::WriteWorkbook(book.Sheets(), *format, local, error);
            // The ordinary cursor comes back before a message box can open; otherwise the box
            // would wait for an answer under the busy cursor.
            busy.Restore();
            if (!written) {
                // Clears the status text, so an earlier "saved completely" does not stand beside
                // the failure message.
                SetPanelText(0, QString());
                Prompts().ShowMessage(this, SaveFailedMessage(TSavedFile::Workbook, error));
                return;
            }
            SetPanelText(0, QStringLiteral("File %1 has been saved completely.").arg(QDir::toNativeSeparators(path)));
        });
    });

    auto *settings = new QGroupBox(NetworkPage);
    auto *form = new QFormLayout(settings);
    NetworkSigmaAngle = SpinBox(settings, kMinSigmaAngleSec, kMaxSigmaAngleSec, 2, QStringLiteral(" \u2033"));
    NetworkSigmaDistanceMm = SpinBox(settings, kMinSigmaDistanceMm, kMaxSigmaDistanceMm, 2, QStringLiteral(" mm"));
    NetworkSigmaDistancePpm = SpinBox(settings, 0.0, 1000.0, 2, QStringLiteral(" ppm"));
    NetworkFreeDatum = new QCheckBox(settings);
    // Shown in per cent but kept in the project as a fraction: 95.00 in the box is 0.95 in the
    // settings. ShowNetworkSettings multiplies by 100 and NetworkSettingsChanged divides.
    NetworkConfidence = SpinBox(settings, 50.0, 99.99, 2, QStringLiteral(" %"));
    NetworkTestRelative = new QCheckBox(settings);
    NetworkRelativeMm = SpinBox(settings, 0.0, 10000.0, 1, QStringLiteral(" mm"));
    NetworkRelativePpm = SpinBox(settings, 0.0, 10000.0, 1, QStringLiteral(" ppm"));
    // The labels are made empty and get their words in RetranslateNetworkPage, which finds each
    // through the field it stands beside. The check boxes carry their own text, so their rows have
    // no label.
    form->addRow(new QLabel(settings), NetworkSigmaAngle);
    form->addRow(new QLabel(settings), NetworkSigmaDistanceMm);
    form->addRow(new QLabel(settings), NetworkSigmaDistancePpm);
    form->addRow(QString(), NetworkFreeDatum);
    form->addRow(new QLabel(settings), NetworkConfidence);
    form->addRow(QString(), NetworkTestRelative);
    form->addRow(new QLabel(settings), NetworkRelativeMm);
    form->addRow(new QLabel(settings), NetworkRelativePpm);
    layout->addWidget(settings, 1, Qt::AlignTop);
    // Connected only after the ranges are set, because setRange can itself move a value and send
    // valueChanged.
    for (QDoubleSpinBox *box : {NetworkSigmaAngle, NetworkSigmaDistanceMm, NetworkSigmaDistancePpm, NetworkConfidence,
                                NetworkRelativeMm, NetworkRelativePpm})
        connect(box, &QDoubleSpinBox::valueChanged, this, [this] { Guarded([this] { NetworkSettingsChanged(); }); });
    for (QCheckBox *box : {NetworkFreeDatum, NetworkTestRelative})
        connect(box, &QCheckBox::toggled, this, [this] { Guarded([this] { NetworkSettingsChanged(); }); });

    // Comes last because all three calls use the widgets made above: first the captions, then the
    // project's settings in the boxes, then the members in the list.
    RetranslateNetworkPage();
    ShowNetworkSettings();
    ShowNetworkMembers();
}

// Sets the captions in the language in force, at whichever stage the window has reached: without
// menus, with only the tab, or with the whole page. EnsureNetworkPage also uses it to give a new
// page its first captions, so each text is written in one place only.
void TfrmMain::RetranslateNetworkPage() {
    // The page is made before the menus, which are made in the language in force.
    if (mnuFileNewNetwork != nullptr) {
        mnuFileNewNetwork->setText(tr("New network"));
        mnuFileOpenNetwork->setText(tr("Open network..."));
        mnuFileSaveNetwork->setText(tr("Save network"));
        mnuNetworkAdjust->setText(tr("Adjust network"));
    }
    // Before the contents exist the tab's title is the only text to set. A project that has
    // neither a path nor changes is shown as plain "Network".
    if (NetworkMemberList == nullptr) {
        if (FNetworkPath.isEmpty() && !FNetworkModified)
            PageControl1->setTabText(PageControl1->indexOf(NetworkPage), tr("Network"));
        else
            SetNetworkCaption();
        return;
    }
    NetworkMemberList->setHeaderLabels({tr("File"), tr("Kind"), tr("Stations"), tr("Folder")});
    // Its kinds are words too; the columns fit the captions again.
    ShowNetworkMembers();
    NetworkAddOpenButton->setText(tr("Add the open document"));
    NetworkAddFilesButton->setText(tr("Add files..."));
    // QT_TR_NOOP only marks the words for the translation files and leaves them as they are; the
    // tr call in the loop looks them up at run time.
    for (auto [name, text] : {std::pair{"NetworkPreviewButton", QT_TR_NOOP("Print preview")},
                              std::pair{"NetworkWorkbookButton", QT_TR_NOOP("Export workbook...")}}) {
        if (auto *button = NetworkPage->findChild<QPushButton *>(QLatin1String(name)))
            button->setText(tr(text));
    }
    NetworkRemoveButton->setText(tr("Remove"));
    NetworkAdjustButton->setText(tr("Adjust network (F10)"));
    NetworkPlotButton->setText(tr("Plot network"));
    // The settings box is not kept in a field, so it is reached as the parent of one of its check
    // boxes, and the form layout through the box. Putting that check box into another container
    // would break both steps.
    auto *settings = qobject_cast<QGroupBox *>(NetworkFreeDatum->parentWidget());
    settings->setTitle(tr("Network settings"));
    NetworkFreeDatum->setText(tr("Free network (no point held)"));
    NetworkTestRelative->setText(tr("Test relative precision at 95 %"));
    auto *form = qobject_cast<QFormLayout *>(settings->layout());
    const std::pair<QWidget *, QString> labels[] = {
        {NetworkSigmaAngle, tr("σ of an angle")}, {NetworkSigmaDistanceMm, tr("σ of a distance")},
        {NetworkSigmaDistancePpm, tr("    and")}, {NetworkConfidence, tr("Confidence of ellipses")},
        {NetworkRelativeMm, tr("Allowed")},       {NetworkRelativePpm, tr("    plus")}};
    for (const auto &[field, text] : labels)
        if (auto *label = qobject_cast<QLabel *>(form->labelForField(field)))
            label->setText(text);
    // The page's caption names the project once one is opened or changed.
    if (FNetworkPath.isEmpty() && !FNetworkModified)
        PageControl1->setTabText(PageControl1->indexOf(NetworkPage), tr("Network"));
    else
        SetNetworkCaption();
}

// Copies the project's settings into the boxes, making the page first if need be. It is also how
// NetworkSettingsChanged puts the boxes back after a refused change.
void TfrmMain::ShowNetworkSettings() {
    EnsureNetworkPage();
    const TNetworkProjectSettings &s = FNetworkProject.Settings;
    // Filling the boxes is not a change of the user's.
    FNetworkSettingsShown = false;
    NetworkSigmaAngle->setValue(s.SigmaAngleSec);
    NetworkSigmaDistanceMm->setValue(s.SigmaDistanceMm);
    NetworkSigmaDistancePpm->setValue(s.SigmaDistancePpm);
    NetworkFreeDatum->setChecked(s.Free);
    NetworkConfidence->setValue(s.Confidence * 100.0);
    NetworkTestRelative->setChecked(s.TestRelative);
    NetworkRelativeMm->setValue(s.RelativeMm);
    NetworkRelativePpm->setValue(s.RelativePpm);
    // The two allowances count only while the relative test is on, so they follow its check box
    // here and in NetworkSettingsChanged.
    NetworkRelativeMm->setEnabled(s.TestRelative);
    NetworkRelativePpm->setEnabled(s.TestRelative);
    FNetworkSettingsShown = true;
}

// Takes all the boxes into the project, whichever one changed. The new values are tested as a set;
// a set with a fault is undone whole, and the project is then not marked as changed.
void TfrmMain::NetworkSettingsChanged() {
    if (!FNetworkSettingsShown)
        return;
    TNetworkProjectSettings &s = FNetworkProject.Settings;
    // A copy, not a reference: it is what the settings go back to if the new set is refused, and
    // what the σ are compared with below.
    const TNetworkProjectSettings before = s;
    s.SigmaAngleSec = NetworkSigmaAngle->value();
    s.SigmaDistanceMm = NetworkSigmaDistanceMm->value();
    s.SigmaDistancePpm = NetworkSigmaDistancePpm->value();
    s.Free = NetworkFreeDatum->isChecked();
    s.Confidence = NetworkConfidence->value() / 100.0;
    s.TestRelative = NetworkTestRelative->isChecked();
    s.RelativeMm = NetworkRelativeMm->value();
    s.RelativePpm = NetworkRelativePpm->value();
    NetworkRelativeMm->setEnabled(s.TestRelative);
    NetworkRelativePpm->setEnabled(s.TestRelative);
    // The relative test needs some allowance; a box cannot say "not both 0".
    if (!s.Fault().empty()) {
        // With the test on and both allowances at 0, say after 5 mm is set to 0 beside 0 ppm, the
        // old 5 goes back into the settings and then into the box.
        s = before;
        ShowNetworkSettings();
        return;
    }
    FNetworkModified = true;
    SetNetworkCaption();
    // The σ of the traverses' observations are taken as they are read.
    if (before.SigmaAngleSec != s.SigmaAngleSec || before.SigmaDistanceMm != s.SigmaDistanceMm ||
        before.SigmaDistancePpm != s.SigmaDistancePpm)
        ReadNetworkMembers();
}

// Rebuilds FNetworkMembers from the paths stored in the project, one entry for each and in the
// same order. NetworkRemoveClick relies on this: one row number must mean the same member in both
// lists. The project's path and settings must be in place before the call.
void TfrmMain::ReadNetworkMembers() {
    TBusyCursor busy;
    FNetworkMembers.clear();
    // Member paths are resolved against the folder of the project file. A project not yet saved
    // has none, so a file name "x" in the current folder stands in: with /data current, /data/x
    // makes /data the base. No such file is opened here. AddNetworkMembers uses the same base when
    // it stores paths, and the two must agree.
    const std::string project = LocalPath(FNetworkPath.isEmpty() ? QDir::current().filePath(QStringLiteral("x"))
                                                                 : FNetworkPath);
    const TReductionTolerances tolerances = FieldTolerances(FConfigurations);
    for (const std::string &stored : FNetworkProject.Members)
        FNetworkMembers.push_back(
            ReadNetworkMember(ResolveMemberPath(project, stored), FNetworkProject.Settings, tolerances));
    ShowNetworkMembers();
}

// Fills the list afresh, one row for each member in the order of FNetworkMembers. The row number
// is later used as an index by NetworkRemoveClick, so the list must not be sorted on its own.
void TfrmMain::ShowNetworkMembers() {
    EnsureNetworkPage();
    NetworkMemberList->clear();
    for (const TNetworkMember &m : FNetworkMembers) {
        const QFileInfo info(QString::fromStdString(m.Path));
        auto *item = new QTreeWidgetItem(NetworkMemberList);
        item->setText(0, info.fileName());
        // The kinds the reader names itself are marked for the translation.
        item->setText(1, tr(m.KindText.c_str()));
        // A member that is missing or unreadable keeps its row, in red. Its station count is left
        // blank rather than shown as 0, and the tool tip gives the fault instead of the path.
        const bool usable = m.Kind != TMemberKind::Missing && m.Kind != TMemberKind::Unreadable;
        item->setText(2, usable ? QString::number(m.StationCount) : QString());
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(3, QDir::toNativeSeparators(info.absolutePath()));
        item->setToolTip(0, usable ? QString::fromStdString(m.Path) : QString::fromStdString(m.Fault));
        if (!usable) {
            for (int c = 0; c < 4; ++c)
                item->setForeground(c, QColor(180, 0, 0));
        }
    }
    // The folder column is left out: as the last one it takes the width that remains.
    for (int c = 0; c < 3; ++c)
        NetworkMemberList->resizeColumnToContents(c);
    NetworkRemoveButton->setEnabled(!FNetworkMembers.empty());
    // This covers the button only. The F10 action stays usable with no members, so
    // AdjustNetworkClick makes the same test itself.
    NetworkAdjustButton->setEnabled(!FNetworkMembers.empty());
}

// Gives for example "Network (unsaved) *" or "Network north.trvnet". Both parts go into one arg
// call, so a "%2" within a file name is not taken for a place to fill.
void TfrmMain::SetNetworkCaption() {
    const QString name = FNetworkPath.isEmpty() ? tr("(unsaved)") : QFileInfo(FNetworkPath).fileName();
    PageControl1->setTabText(
        PageControl1->indexOf(NetworkPage),
        tr("Network %1%2").arg(name, FNetworkModified ? QStringLiteral(" *") : QString()));
}

// True means the caller may discard the project: nothing was changed, the user said No, or the
// save succeeded. Cancel gives false, and so does Yes when the save dialog is dismissed or the
// writing fails, so changes are not lost by a save that did not happen.
bool TfrmMain::SaveNetworkChangesFirst() {
    if (!FNetworkModified)
        return true;
    switch (Prompts().AskYesNoCancel(
        this, InformationTitle, tr("The network project has been changed. Do you want to save it first?"))) {
    case TPromptAnswer::No:
        return true;
    case TPromptAnswer::Yes:
        return MnuSaveNetworkClick();
    case TPromptAnswer::Cancel:
        break;
    }
    return false;
}

// Asks before anything is touched, then clears path, members and mark together and closes the
// windows of the old network's results. The outputs are switched off with them, as they would have
// no adjustment to show.
void TfrmMain::MnuNewNetworkClick() {
    if (!SaveNetworkChangesFirst())
        return;
    FNetworkProject = TNetworkProject();
    FNetworkPath.clear();
    FNetworkModified = false;
    FNetworkMembers.clear();
    if (FNetworkResults)
        FNetworkResults->close();
    if (FNetworkPlot)
        FNetworkPlot->close();
    EnableNetworkOutputs(NetworkPlotButton, false);
    ShowNetworkSettings();
    ShowNetworkMembers();
    SetNetworkCaption();
    PageControl1->setCurrentWidget(NetworkPage);
}

void TfrmMain::MnuOpenNetworkClick() {
    if (!SaveNetworkChangesFirst())
        return;
    const QString path = Prompts().OpenFileName(
        this, {tr("Open network"), NetworkFilter, NetworkSuffix, false, FileDialogStartFolder(FileName())});
    if (!path.isEmpty())
        OpenNetworkProject(QFileInfo(path).absoluteFilePath());
}

// Does not ask about unsaved changes; the caller does so first, as MnuOpenNetworkClick does. True
// means the project was loaded, even if some of its members cannot be used.
bool TfrmMain::OpenNetworkProject(const QString &path) {
    TNetworkProject project;
    TFileError error;
    // Loaded into a local project, so a file that cannot be read leaves the present network, its
    // path and its windows as they were.
    if (!LoadNetworkProject(LocalPath(path), project, error)) {
        Prompts().ShowMessage(this, QString::fromStdString(error.Message()));
        return false;
    }
    FNetworkProject = std::move(project);
    // Set before ReadNetworkMembers, which resolves the stored member paths against this file's
    // folder.
    FNetworkPath = QFileInfo(path).absoluteFilePath();
    FNetworkModified = false;
    if (FNetworkResults)
        FNetworkResults->close();
    if (FNetworkPlot)
        FNetworkPlot->close();
    EnableNetworkOutputs(NetworkPlotButton, false);
    ShowNetworkSettings();
    ReadNetworkMembers();
    SetNetworkCaption();
    PageControl1->setCurrentWidget(NetworkPage);
    FRecentFiles->AddToRecent(FNetworkPath);
    // Gathered into one message rather than one box for each file. With 2 bad members among 5 it
    // begins "2 of the 5 members", followed by the faults, one to a line.
    QStringList faults;
    for (const TNetworkMember &m : FNetworkMembers) {
        if (m.Kind == TMemberKind::Missing || m.Kind == TMemberKind::Unreadable)
            faults << QString::fromStdString(m.Fault);
    }
    if (!faults.isEmpty())
        Prompts().ShowMessage(this, tr("%1 of the %2 members of %3 cannot be used (they stay in the "
                                       "project):\n%4")
                                        .arg(faults.size())
                                        .arg(FNetworkMembers.size())
                                        .arg(QFileInfo(path).fileName(), faults.join(QLatin1Char('\n'))));
    return true;
}

// Builds the stored paths anew from the full paths in FNetworkMembers, in a copy of the project.
// The copy replaces the project only once the file is written; after a failure the path, the
// members and the changed mark are as before.
bool TfrmMain::WriteNetwork(const QString &path) {
    // Member paths are stored relative to the project's folder, which a
    // save to another folder changes.
    TNetworkProject project = FNetworkProject;
    project.Members.clear();
    for (const TNetworkMember &m : FNetworkMembers)
        project.Members.push_back(StoredMemberPath(LocalPath(path), m.Path));
    TFileError error;
    if (!SaveNetworkProject(LocalPath(path), project, error)) {
        Prompts().ShowMessage(this, QString::fromStdString(error.Message()));
        return false;
    }
    FNetworkProject = std::move(project);
    FNetworkPath = path;
    FNetworkModified = false;
    FRecentFiles->AddToRecent(path);
    SetNetworkCaption();
    SetPanelText(0, tr("Network saved as %1").arg(path));
    return true;
}

// Asks for a name only when the project has none yet. False means that nothing was saved, either
// because the dialog was dismissed or because the writing failed; SaveNetworkChangesFirst then
// stops the command that asked.
bool TfrmMain::MnuSaveNetworkClick() {
    QString path = FNetworkPath;
    if (path.isEmpty()) {
        path = Prompts().SaveFileName(this, {tr("Save network as"), NetworkFilter, NetworkSuffix, true,
                                             FileDialogStartFolder(FileName())});
        if (path.isEmpty())
            return false;
        path = QFileInfo(path).absoluteFilePath();
    }
    return WriteNetwork(path);
}

// Adds to FNetworkMembers and the project's stored paths side by side, which keeps their indexes
// equal. A file that is already a member is skipped, and if all are skipped the project is not
// marked as changed.
void TfrmMain::AddNetworkMembers(const QStringList &paths) {
    TBusyCursor busy;
    const TReductionTolerances tolerances = FieldTolerances(FConfigurations);
    const std::string project = LocalPath(FNetworkPath.isEmpty() ? QDir::current().filePath(QStringLiteral("x"))
                                                                 : FNetworkPath);
    QStringList faults;
    for (const QString &path : paths) {
        // Made absolute first because members are compared by their full path. As the list grows
        // within the loop, a file given twice in one call is also added only once.
        const std::string local = LocalPath(QFileInfo(path).absoluteFilePath());
        if (std::any_of(FNetworkMembers.begin(), FNetworkMembers.end(),
                        [&](const TNetworkMember &m) { return m.Path == local; }))
            continue;
        FNetworkMembers.push_back(ReadNetworkMember(local, FNetworkProject.Settings, tolerances));
        FNetworkProject.Members.push_back(StoredMemberPath(project, local));
        // A file with a fault is added all the same. AdjustNetworkClick reads the members again,
        // so it can be put right on disk without being added anew.
        if (!FNetworkMembers.back().Fault.empty())
            faults << QString::fromStdString(FNetworkMembers.back().Fault);
        FNetworkModified = true;
    }
    ShowNetworkMembers();
    SetNetworkCaption();
    if (!faults.isEmpty())
        Prompts().ShowMessage(this, tr("Added, but not usable until put right:\n") +
                                        faults.join(QLatin1Char('\n')));
}

void TfrmMain::NetworkAddOpenDocumentClick() {
    // Closes the cell being edited first, so that what was typed in it counts in the test of
    // Modified below.
    EndCellEditing();
    // The network reads the file: what is typed must be on disk first.
    if (FDocument.FileName.empty() || FDocument.Modified) {
        if (!Prompts().ConfirmOKCancel(this, InformationTitle,
                                       tr("The network reads the document from its file: save it now?")))
            return;
        // A save that is given up or fails adds nothing. The name is asked for only afterwards,
        // since a document without one gets it from this save.
        if (!TbtMainSaveClick())
            return;
    }
    AddNetworkMembers({FileName()});
}

void TfrmMain::NetworkAddFilesClick() {
    const QStringList paths = Prompts().OpenFileNames(
        this, {tr("Add files to the network"), MemberFilter, QString(), false,
               FileDialogStartFolder(FNetworkPath.isEmpty() ? FileName() : FNetworkPath)});
    if (!paths.isEmpty())
        AddNetworkMembers(paths);
}

// Removes the selected rows from both lists at the same index. The files themselves are not
// touched.
void TfrmMain::NetworkRemoveClick() {
    std::vector<int> rows;
    for (QTreeWidgetItem *item : NetworkMemberList->selectedItems())
        rows.push_back(NetworkMemberList->indexOfTopLevelItem(item));
    // Sorting through reverse iterators puts the highest row first, so an erase does not shift the
    // rows still to come. With rows 1 and 3 of five, 3 goes first and then 1; the other way round,
    // 3 would by then mean the former row 4.
    std::sort(rows.rbegin(), rows.rend());
    for (const int row : rows) {
        if (row < 0 || row >= static_cast<int>(FNetworkMembers.size()))
            continue;
        FNetworkMembers.erase(FNetworkMembers.begin() + row);
        FNetworkProject.Members.erase(FNetworkProject.Members.begin() + row);
        FNetworkModified = true;
    }
    ShowNetworkMembers();
    SetNetworkCaption();
}

// Reads the members, merges them into one network, adjusts it and hands the run to the windows. It
// returns early if there are no members, the merge fails or the adjustment fails; the windows are
// not touched in those cases and keep the earlier run.
void TfrmMain::AdjustNetworkClick() {
    // F10 can come before the Network page has been opened, and the calls below use its widgets.
    EnsureNetworkPage();
    EndCellEditing();
    if (FNetworkMembers.empty()) {
        Prompts().ShowMessage(this, tr("The network has no members: add traverse documents, field "
                                       "files or GNU Gama networks on the Network page."));
        PageControl1->setCurrentWidget(NetworkPage);
        return;
    }
    // Members are read again: a document saved since it was added counts as it is now.
    ReadNetworkMembers();
    TBusyCursor busy;
    // A new run for each adjustment, not the old one filled again: the windows, the preview and
    // the export may still hold the previous run. Once handed on, a run should not be altered.
    auto run = std::make_shared<TNetworkRun>();
    std::string fault;
    if (!MergeMembers(FNetworkMembers, run->Net, fault)) {
        busy.Restore();
        Prompts().ShowMessage(this, tr("The network cannot be adjusted: ") + QString::fromStdString(fault));
        PageControl1->setCurrentWidget(NetworkPage);
        return;
    }
    run->Settings = AdjustmentSettingsOf(FNetworkProject.Settings);
    run->Result = network::Adjust(run->Net, run->Settings);
    // The paths and counts are copied into the run, so the report and the workbook describe the
    // members as adjusted, even if the list is changed afterwards.
    for (const TNetworkMember &m : FNetworkMembers) {
        run->Members.push_back(m.Path);
        run->Summary.push_back({m.Path, m.KindText, static_cast<int>(m.Net.Points.size()),
                                static_cast<int>(m.Net.Observations.size())});
    }
    if (!run->Result.Success) {
        busy.Restore();
        Prompts().ShowMessage(this, tr("The network cannot be adjusted: ") +
                                        QString::fromStdString(run->Result.Failure));
        return;
    }
    // The window is kept for later adjustments, which only give it a new run, and is made anew
    // after it has been closed, since closing deletes it.
    if (!FNetworkResults) {
        FNetworkResults = new TNetworkResultsWindow(this);
        FNetworkResults->setAttribute(Qt::WA_DeleteOnClose);
        // The way back from the results to the data: the window passes a file with a row and
        // column, and OpenObservationSource shows that cell.
        FNetworkResults->OpenSource = [this](const std::string &path, int row, int column) {
            Guarded([&] { OpenObservationSource(path, row, column); });
        };
    }
    FNetworkResults->SetRun(run);
    FNetworkResults->show();
    FNetworkResults->raise();
    if (FNetworkPlot)
        FNetworkPlot->SetNetwork({run, &run->Net}, {run, &run->Result});
    EnableNetworkOutputs(NetworkPlotButton, true);
    const network::TNetworkResult &r = run->Result;
    SetPanelText(0, tr("Network adjusted: %1 observations, %2 unknowns, s0² = %3%4")
                        .arg(r.ObservationCount)
                        .arg(r.UnknownCount)
                        .arg(QString::fromStdString(FormatFixed(r.VarianceFactor, 3)),
                             r.SuspectedOutlier >= 0 ? tr(", a suspected outlier") : QString()));
}

// Draws the run held by the results window, so it does nothing once that window is gone. An open
// plot is given the run again and brought to the front rather than doubled.
void TfrmMain::ShowNetworkPlot() {
    if (!FNetworkResults || !FNetworkResults->Run())
        return;
    if (!FNetworkPlot) {
        FNetworkPlot = new TNetworkPlotWindow(this);
        FNetworkPlot->setAttribute(Qt::WA_DeleteOnClose);
    }
    const TNetworkRunSnapshot &run = FNetworkResults->Run();
    FNetworkPlot->SetNetwork({run, &run->Net}, {run, &run->Result});
    FNetworkPlot->show();
    FNetworkPlot->raise();
}

void TfrmMain::OpenObservationSource(const std::string &path, int row, int column) {
    // If the file is already the open document, nothing is asked or loaded and only the cell is
    // moved to. Otherwise the user's changes must first be dealt with, and giving up there leaves
    // both document and cell as they are.
    if (FDocument.FileName != path) {
        // Looked up only to learn the member's kind, which decides how the file is opened. A path
        // no longer in the list leaves this null and is opened as a traverse document.
        const TNetworkMember *member = nullptr;
        for (const TNetworkMember &m : FNetworkMembers)
            if (m.Path == path)
                member = &m;
        if (!SaveChangesFirst())
            return;
        const QString name = QString::fromLocal8Bit(path.c_str());
        // A field file opens as Import makes it: its reduced table.
        const bool opened = member && member->Kind == TMemberKind::FieldFile ? ImportFieldFile(name)
                                                                               : ProcessOpenTravFile(name);
        if (!opened)
            return;
        // Caption and recent list are set only if the document has a file name after opening; one
        // without a name is left out of both.
        if (!FDocument.FileName.empty()) {
            SetCaption(SpaceCaption(name));
            FRecentFiles->AddToRecent(name);
        }
    }
    PageControl1->setCurrentWidget(TabSheet1);
    // MoveTo takes the column first, the reverse of this method's own order of row and column.
    FTravGrid->MoveTo(column, row);
    FTravGrid->setFocus();
    // The request comes from the results window, which may lie over this one, so the main window
    // is brought forward for the cell to be seen.
    activateWindow();
    raise();
}

} // namespace tess
