// The main window's traverse commands: compute, the project information
// and UTM settings, the log and summary of the last computation, the Edit
// menu and the about box.
#include "core/AngleText.h"
#include "core/ClosureTexts.h"
#include "core/ResultText.h"
#include "ui/main/MainWindow.h"

#include "grid/model/TableComputation.h"
#include "grid/widgets/TravGrid.h"
#include "results/PrintOutSpreadSheet.h"
#include "ui/dialogs/AboutBox.h"
#include "ui/dialogs/AdjustmentDialog.h"
#include "ui/dialogs/Configurations.h"
#include "ui/dialogs/DialogSupport.h"
#include "ui/dialogs/ProjInfoDialog.h"
#include "ui/dialogs/UTMDialog.h"
#include "ui/main/MainWindowTexts.h"
#include "ui/main/TessApplication.h"
#include "ui/windows/CalcMemoBox.h"
#include "ui/windows/SummaryForm.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTabWidget>

#include <cstring>

namespace tess {

using namespace mainwindow;

namespace {

// The status line of a computation: its misclosure, closing ratio and the
// standard's verdict, or what stands in for them.
QString ComputationStatusText(const TComputationResult &result) {
    if (!result.Success)
        return TfrmMain::tr("The traverse was not computed: the log says why.");
    const TSummaryResult &summary = result.SummaryResult;
    if (!summary.HasClosure) {
        QString text = result.Settings.IsOpenTraverse
                           ? TfrmMain::tr("Open traverse computed: no coordinate closure to check")
                           : TfrmMain::tr("Traverse computed: no coordinate closure to check");
        if (result.StandardCheck.AnglePassed)
            text += *result.StandardCheck.AnglePassed ? TfrmMain::tr("; angles passed")
                                                      : TfrmMain::tr("; angles failed");
        return text;
    }
    QString text = TfrmMain::tr("Misclosure %1 m, %2")
                       .arg(QString::number(summary.Misclosure, 'f', 3),
                            QString::fromStdString(ClosingRatioText(summary)));
    const TStandardCheck &check = result.StandardCheck;
    if (check.AnglePassed || check.RatioPassed)
        text += check.Failed() ? TfrmMain::tr(" \u2014 failed") : TfrmMain::tr(" \u2014 passed");
    return text;
}

// The document records are plain packed bytes, written to files as they lie.
template <typename TRecord> bool SameRecord(const TRecord &a, const TRecord &b) {
    return std::memcmp(&a, &b, sizeof(TRecord)) == 0;
}

} // namespace

void TfrmMain::TbtMainCalcClick() {
    EndCellEditing();
    if (!FConfigurations || FConfigurations->ConfirmCompute) {
        bool doNotAskAgain = false;
        if (!Prompts().ConfirmOKCancel(this, InformationTitle,
                                       tr("Please confirm to compute traverse?"), doNotAskAgain))
            return;
        // Kept only when the computation was wanted: a cancelled box asks again.
        if (doNotAskAgain && FConfigurations)
            FConfigurations->ConfirmCompute = false;
    }
    TBusyCursor busy;
    TComputationSettings settings;
    settings.FileName = FDocument.FileName;
    settings.InfoHeader = FDocument.InfoHeader;
    settings.DatumInfo = FDocument.DatumInfo;
    settings.UTMProjection = FDocument.UTMProjection;
    // The zone is the program's setting (UTM settings dialog), not the document's.
    if ((FConfigurations ? FConfigurations->Zone : kDefaultUtmZone).South)
        settings.Hemisphere = TUtmHemisphere::South;
    settings.Standard = FConfigurations ? FConfigurations->Standard : DefaultClosureStandard();
    settings.Adjustment = FAdjustment;
    settings.Heights = FConfigurations ? FConfigurations->Heights : THeightSettings{};
    // A cell that is not a number stops the command before anything is
    // computed: the last computation and its views stay as they were.
    TComputationSnapshot result;
    try {
        result = ComputeTable(FTravGrid->Table(), settings);
    } catch (const TTableInputError &error) {
        busy.Restore();
        Prompts().ShowMessage(this, QString::fromUtf8(error.what()));
        // The cell at fault becomes the current cell, ready to be corrected.
        PageControl1->setCurrentWidget(TabSheet1);
        FTravGrid->MoveTo(error.Column(), error.Row());
        FTravGrid->setFocus();
        return;
    }
    if (result->InputItemCount == 0) {
        // Nothing was read: the table holds too few named stations. The
        // first station row without a name is the place to go on typing.
        busy.Restore();
        int station = 1;
        while (station * 2 - 1 < FTravGrid->Table().TraverseRowCount() &&
               !Trim(FTravGrid->Table().CellText(TTravTable::colStation, station * 2 - 1)).empty())
            ++station;
        Prompts().ShowMessage(
            this, tr("The traverse cannot be computed: the input table names %1 station(s) from "
                                 "station 1 on, and a traverse needs at least 4, named without a gap from "
                                 "station 1.")
                      .arg(station - 1));
        PageControl1->setCurrentWidget(TabSheet1);
        FTravGrid->MoveTo(TTravTable::colStation, station * 2 - 1);
        FTravGrid->setFocus();
        return;
    }
    FResult = std::move(result);
    // Input the reading left out (coordinates typed for an intermediate
    // station) is named in the status bar as well as in the log; without
    // any, the bar gives the closure and its verdict.
    SetPanelText(0, FResult->Warnings.empty() ? ComputationStatusText(*FResult)
                                              : QString::fromUtf8(FResult->Warnings.front()));
    SetResultsOutOfDate(false);
    PrintOutSheet()->Fill(*FResult);
    busy.Restore();
    PageControl1->setCurrentWidget(TabSheet2);
    FComputed = true;
    SetResultCommandsEnabled(true);
    Prompts().ShowLog(LogWindow(), LogLines());
}

void TfrmMain::TbtMainInfoClick() {
    if (!FfrmProjInfo)
        FfrmProjInfo = new TfrmProjInfo(this);
    const TTessarovindaInfoHeaderPackedEx before = FDocument.InfoHeader;
    Prompts().ShowProjectInfo(*FfrmProjInfo, FDocument.InfoHeader, FDocument.Modified);
    // The header is in every report of the results: theirs is now another.
    if (FResult && !SameRecord(before, FDocument.InfoHeader))
        SetResultsOutOfDate(true);
}

void TfrmMain::TbtUTMClick() {
    if (!FfrmUTM)
        FfrmUTM = new TfrmUTM(this);
    TDatumInfo datum = FDocument.DatumInfo;
    TUTMProjectionPacked utm = FDocument.UTMProjection;
    FfrmUTM->SetZone(FConfigurations ? FConfigurations->Zone : kDefaultUtmZone);
    FfrmUTM->SetDatumShift(FConfigurations ? FConfigurations->DatumShift : TDatumShift{});
    if (!Prompts().ShowUTMSettings(*FfrmUTM, datum, utm))
        return;
    const TUtmZone zone = FfrmUTM->Zone();
    if (FResult && (!SameRecord(datum, FDocument.DatumInfo) || !SameRecord(utm, FDocument.UTMProjection) ||
                    zone != (FConfigurations ? FConfigurations->Zone : kDefaultUtmZone)))
        SetResultsOutOfDate(true);
    if (FConfigurations) {
        FConfigurations->Zone = zone;
        FConfigurations->DatumShift = FfrmUTM->DatumShift();
    }
    FDocument.DatumInfo = datum;
    FDocument.UTMProjection = utm;
    // A changed setting changes the document: Save must keep it.
    if (FfrmUTM->SettingsChanged())
        FDocument.Modified = true;
}

void TfrmMain::MnuAdjustmentClick() {
    if (!FfrmAdjustment)
        FfrmAdjustment = new TfrmAdjustment(this);
    TAdjustmentSettings settings = FAdjustment;
    // The standard is the program's setting, kept in the settings file.
    TClosureStandard standard = FConfigurations ? FConfigurations->Standard : DefaultClosureStandard();
    // So are the height settings; the dialog shows and keeps them.
    const THeightSettings heights = FConfigurations ? FConfigurations->Heights : THeightSettings{};
    FfrmAdjustment->SetHeights(heights);
    if (!Prompts().ShowAdjustmentSettings(*FfrmAdjustment, settings, standard))
        return;
    if (FResult && FResult->Heights.HasHeights && !(FfrmAdjustment->Heights() == heights))
        SetResultsOutOfDate(true);
    if (FConfigurations)
        FConfigurations->Heights = FfrmAdjustment->Heights();
    const bool sigmasMatter = settings.Method == TAdjustmentMethod::LeastSquares;
    if (FResult && (settings.Method != FAdjustment.Method ||
                    standard != (FConfigurations ? FConfigurations->Standard : DefaultClosureStandard()) ||
                    (sigmasMatter && (settings.SigmaAngleSec != FAdjustment.SigmaAngleSec ||
                                      settings.SigmaDistanceMm != FAdjustment.SigmaDistanceMm ||
                                      settings.SigmaDistancePpm != FAdjustment.SigmaDistancePpm))))
        SetResultsOutOfDate(true);
    FAdjustment = settings;
    if (FConfigurations)
        FConfigurations->Standard = standard;
}

void TfrmMain::TbtMemoClick() {
    Prompts().ShowLog(LogWindow(), LogLines());
}

void TfrmMain::TbtSummaryClick() {
    if (!FfrmSummary)
        FfrmSummary = new TfrmSummary(this);
    FfrmSummary->ShowChecks(LastResult() ? ResultCheckTexts(*LastResult()) : std::vector<TCheckText>{});
    FfrmSummary->SetLeastSquares(LastResult() && LastResult()->Adjustment.IsLeastSquares());
    Prompts().ShowSummary(*FfrmSummary, FDocument.InfoHeader, Summary());
}

void TfrmMain::MnuHelpAboutClick() {
    if (!FAboutBox)
        FAboutBox = new TfrmAboutBox(this);
    Prompts().ShowAbout(*FAboutBox);
}

void TfrmMain::MnuEditUndoClick() {
    if (PageControl1->currentWidget() == TabSheet1)
        FTravGrid->UndoEdit();
}

void TfrmMain::MnuEditRedoClick() {
    if (PageControl1->currentWidget() == TabSheet1)
        FTravGrid->RedoEdit();
}

void TfrmMain::MnuEditCutClick() {
    if (PageControl1->currentWidget() == TabSheet1)
        FTravGrid->CutSelectedCells();
}

void TfrmMain::MnuEditCopyClick() {
    if (PageControl1->currentWidget() == TabSheet1)
        FTravGrid->CopySelectedCells();
    else if (PageControl1->currentWidget() == TabSheet2)
        QGuiApplication::clipboard()->setText(PrintOutSheet()->selectedCellsText());
}

void TfrmMain::MnuEditPasteClick() {
    if (PageControl1->currentWidget() == TabSheet1)
        FTravGrid->PasteIntoSelectedCells();
}

} // namespace tess
