// The compute command on the main window: what a computation changes and
// what a cancelled or refused one leaves alone.
#include "tests/ui/main/MainWindowTestSupport.h"

#include "grid/widgets/TravGrid.h"
#include "grid/widgets/WorksheetModel.h"
#include "results/PrintOutSpreadSheet.h"
#include "ui/dialogs/Configurations.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstring>

using namespace tess;
using namespace tess::test;

namespace {

class ComputeCommandTest : public MainWindowTest {
protected:
    // Everything a computation may change, to compare before and after.
    struct TState {
        const TComputationResult *Result;
        const std::vector<std::string> *CalcStrings;
        std::vector<std::string> Log;
        std::vector<std::string> Sheet;
        std::vector<bool> Enabled;
        QWidget *Page;
        bool Computed;

        bool operator==(const TState &) const = default;
    };

    std::vector<std::string> SheetTexts() {
        std::vector<std::string> texts;
        const sheet::Worksheet &sheet = Window->PrintOutSheet()->worksheet();
        const int rows = Window->PrintOutSheet()->gridRowCount();
        for (int row = 0; row < rows; ++row) {
            for (int col = 0; col < TPrintOutSpreadSheet::InitialColCount; ++col)
                texts.push_back(sheet.displayText(row, col));
        }
        return texts;
    }

    std::vector<bool> EnabledButtons() const {
        std::vector<bool> enabled;
        for (int position = 0; position < TfrmMain::ButtonListCount; ++position)
            enabled.push_back(Window->ButtonListItem(position)->isEnabled());
        return enabled;
    }

    TState State() {
        return {Window->LastResult().get(), Window->CalcStrings(),
                Window->LogLines(),         SheetTexts(),
                EnabledButtons(),           Window->PageControl1->currentWidget(),
                Window->Computed()};
    }
};

TEST_F(ComputeCommandTest, ComputationFillsTheTableShowsItAndEnablesTheResultCommands) {
    PasteExample();
    const TReferenceRun reference(ExampleTable("link-traverse.txt"));
    ASSERT_GT(reference.CalcStrings.size(), 10u);

    Compute();

    ASSERT_EQ(Prompts.TextsOf(QStringLiteral("okcancel")),
              std::vector<QString>{QStringLiteral("Please confirm to compute traverse?")});
    EXPECT_EQ(Prompts.Records[0].Title, QStringLiteral("Information"));
    EXPECT_TRUE(Prompts.Messages().empty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    EXPECT_EQ(Window->LogLines(), reference.Log);
    ASSERT_NE(Window->CalcStrings(), nullptr);
    EXPECT_EQ(*Window->CalcStrings(), reference.CalcStrings);
    EXPECT_EQ(Window->Summary().Misclosure, reference.Summary.Misclosure);

    // The computation table holds the body rows, first station first.
    const TComputationSheet &sheet = Window->PrintOutSheet()->ComputationSheet();
    EXPECT_EQ(sheet.LineCount(), static_cast<int>(reference.CalcStrings.size()));
    EXPECT_EQ(Window->PrintOutSheet()->worksheet().displayText(sheet.FirstBodyRow(), 1), "BM1");

    EXPECT_EQ(Window->PageControl1->currentWidget(), Window->TabSheet2);
    EXPECT_TRUE(Window->Computed());
    for (int position = 0; position < TfrmMain::ButtonListCount; ++position)
        EXPECT_TRUE(Window->ButtonListItem(position)->isEnabled()) << "position " << position;

    // The log window was shown with the engine's lines.
    EXPECT_EQ(Prompts.LogShown, 1);
    EXPECT_EQ(Window->CalcMemoBox()->Memo()->blockCount(), static_cast<int>(reference.Log.size()));
}

TEST_F(ComputeCommandTest, TheComputationTablesHeadersTakeTheSheetsFont) {
    // The table is made by the first computation, with the window on screen
    // (or before, for the second window): either way its row and column
    // headers show the font the computation gives the table.
    for (bool shownFirst : {true, false}) {
        SCOPED_TRACE(shownFirst ? "made on screen" : "made before the window was shown");
        Window = std::make_unique<TfrmMain>(nullptr, 1.0);
        Window->SetUserPrompts(&Prompts);
        if (!shownFirst)
            Window->PrintOutSheet();
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        PasteExample();
        Compute();
        ASSERT_TRUE(Window->Computed());
        TPrintOutSpreadSheet *table = Window->PrintOutSheet();
        const QFont sheetFont = grid::ToQFont(table->worksheet().defaultFont());
        EXPECT_EQ(table->font(), sheetFont);
        EXPECT_EQ(table->horizontalHeader()->font(), sheetFont);
        EXPECT_EQ(table->verticalHeader()->font(), sheetFont);
    }
}

TEST_F(ComputeCommandTest, TheEngineGetsTheDocumentsPathAndRecords) {
    const QString path =
        WriteDocument(QStringLiteral("doc.trv"), "2.75", "link-traverse.txt", u"Canal survey");
    ASSERT_TRUE(Window->ProcessOpenTravFile(path));
    Compute();

    ASSERT_NE(Window->LastResult(), nullptr);
    const TComputationSettings &settings = Window->LastResult()->Settings;
    EXPECT_EQ(settings.FileName, path.toStdString());
    EXPECT_EQ(InfoText(settings.InfoHeader, iiProjectName), u"Canal survey");
    EXPECT_EQ(std::memcmp(&settings.UTMProjection, &Window->UTMProjection(), sizeof(TUTMProjectionPacked)),
              0);
    EXPECT_EQ(std::memcmp(&settings.DatumInfo, &Window->DatumInfo(), sizeof(TDatumInfo)), 0);
    EXPECT_EQ(Window->LastResult()->InputItemCount, Window->TravGrid()->Table().InputList().Count());
    EXPECT_EQ(Window->LogLines(), TReferenceRun(ExampleTable("link-traverse.txt"), path.toStdString()).Log);
    EXPECT_EQ(settings.Standard, DefaultClosureStandard());
    EXPECT_EQ(settings.Hemisphere, TUtmHemisphere::North);

    // The closure standard comes from the program's settings, and so does
    // the UTM zone, whose hemisphere the reduction reads northings in.
    QTemporaryDir home;
    TConfigurations configurations(home.filePath(QStringLiteral(".tessarovinda.ini")),
                                   QStringLiteral("/opt/x"));
    configurations.Standard = *ParseClosureStandard("first");
    configurations.Zone = TUtmZone{47, true};
    Window->SetConfigurations(&configurations);
    Compute();
    EXPECT_EQ(Window->LastResult()->Settings.Standard, *ParseClosureStandard("first"));
    EXPECT_EQ(Window->LastResult()->StandardCheck.Standard.Name, "first");
    EXPECT_EQ(Window->LastResult()->Settings.Hemisphere, TUtmHemisphere::South);

    // The adjustment dialog chooses the method and the standard; the
    // standard goes into the settings, the next computation uses both.
    Prompts.OnAdjustmentSettings = [](TfrmAdjustment &, TAdjustmentSettings &settings,
                                      TClosureStandard &standard) {
        EXPECT_EQ(standard.Name, "first"); // the dialog opens on the stored one
        settings.Method = TAdjustmentMethod::Transit;
        standard = *ParseClosureStandard("8,7500");
        return true;
    };
    Window->mnuProjectAdjustment->trigger();
    EXPECT_EQ(configurations.Standard, *ParseClosureStandard("8,7500"));
    Compute();
    EXPECT_EQ(Window->LastResult()->Settings.Adjustment.Method, TAdjustmentMethod::Transit);
    EXPECT_EQ(Window->LastResult()->StandardCheck.Standard.AngleK, 8.0);
    // Cancel keeps both.
    Prompts.OnAdjustmentSettings = [](TfrmAdjustment &, TAdjustmentSettings &, TClosureStandard &standard) {
        standard = *ParseClosureStandard("first");
        return false;
    };
    Window->mnuProjectAdjustment->trigger();
    EXPECT_EQ(configurations.Standard, *ParseClosureStandard("8,7500"));
    EXPECT_EQ(Window->AdjustmentSettings().Method, TAdjustmentMethod::Transit);
    Prompts.OnAdjustmentSettings = nullptr;
    Window->SetConfigurations(nullptr);
}

TEST_F(ComputeCommandTest, CancelAtTheConfirmationChangesNothing) {
    PasteExample();
    Compute();
    Window->PageControl1->setCurrentWidget(Window->TabSheet1);
    const TState before = State();
    Prompts.Reset();

    Prompts.OKCancelAnswer = false;
    Window->TbtMainCalcClick();

    EXPECT_TRUE(State() == before);
    EXPECT_EQ(Prompts.LogShown, 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ComputeCommandTest, CancelBeforeAnyComputationKeepsTheResultCommandsDisabled) {
    PasteExample();
    Prompts.OKCancelAnswer = false;
    Window->TbtMainCalcClick();
    EXPECT_FALSE(Window->Computed());
    for (int position = TfrmMain::FirstResultCommand; position <= TfrmMain::LastResultCommand; ++position)
        EXPECT_FALSE(Window->ButtonListItem(position)->isEnabled()) << "position " << position;
    EXPECT_EQ(Window->PageControl1->currentWidget(), Window->TabSheet1);
}

TEST_F(ComputeCommandTest, TwoComputationsInARowLeaveOneLog) {
    PasteExample();
    const TReferenceRun reference(ExampleTable("link-traverse.txt"));
    Compute();
    Compute();
    EXPECT_EQ(Window->LogLines(), reference.Log);
    EXPECT_EQ(*Window->CalcStrings(), reference.CalcStrings);
    EXPECT_EQ(Window->CalcMemoBox()->Memo()->blockCount(), static_cast<int>(reference.Log.size()));
    EXPECT_EQ(Prompts.LogShown, 2);
}

// A number cell that is not a number: the message names row, column and
// text, the busy cursor is gone before it shows, and the last computation,
// its log, the table and the commands stay as they were.
TEST_F(ComputeCommandTest, ANumberThatIsNotANumberShowsWhereAndChangesNothing) {
    PasteExample();
    Compute();
    Window->PageControl1->setCurrentWidget(Window->TabSheet1);
    const TState before = State();
    const std::vector<std::string> calcStrings = *Window->CalcStrings();
    Prompts.Reset();

    Grid().Table().SetCellText(TTravTable::colHozDist, 4, "201,121");
    Compute();

    ASSERT_EQ(Prompts.Messages().size(), 1u);
    EXPECT_EQ(
        Prompts.Messages()[0],
        QStringLiteral("Leg from station No 2 to 3, \"Horizontal Distance\": \"201,121\" is not a number"));
    EXPECT_FALSE(Prompts.Records.back().BusyCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(State() == before);
    EXPECT_EQ(*Window->CalcStrings(), calcStrings);
    EXPECT_EQ(Prompts.LogShown, 0);
}

TEST_F(ComputeCommandTest, ARefusedNumberBeforeAnyComputationLeavesTheResultCommandsDisabled) {
    PasteExample();
    Grid().Table().SetCellText(TTravTable::colHozAngle, 3, "125.06x52");
    Compute();
    ASSERT_EQ(Prompts.Messages().size(), 1u);
    EXPECT_NE(Prompts.Messages()[0].indexOf(QStringLiteral("125.06x52")), -1);
    EXPECT_FALSE(Window->Computed());
    EXPECT_EQ(Window->CalcStrings(), nullptr);
    for (int position = TfrmMain::FirstResultCommand; position <= TfrmMain::LastResultCommand; ++position)
        EXPECT_FALSE(Window->ButtonListItem(position)->isEnabled()) << "position " << position;
}

// Too few stations: the command says why, computes nothing and enables no
// result command; the first unnamed station is the current cell.
TEST_F(ComputeCommandTest, ATableTooShortForATraverseSaysWhy) {
    Grid().Table().PasteText("A\t\t\t\t1000\t1000\n\t\nB\t90\n\t\t\t100\nC\n");
    Compute();
    EXPECT_EQ(Window->LastResult(), nullptr);
    ASSERT_EQ(Prompts.Messages().size(), 1u);
    EXPECT_TRUE(Prompts.Messages()[0].contains(QStringLiteral("names 3 station(s)")))
        << Prompts.Messages()[0].toStdString();
    EXPECT_TRUE(Prompts.Messages()[0].contains(QStringLiteral("at least 4")));
    EXPECT_EQ(Window->PageControl1->currentWidget(), Window->TabSheet1);
    EXPECT_EQ(Grid().Row(), 7);
    for (int position = TfrmMain::FirstResultCommand; position <= TfrmMain::LastResultCommand; ++position)
        EXPECT_FALSE(Window->ButtonListItem(position)->isEnabled()) << "position " << position;
    EXPECT_EQ(Prompts.LogShown, 0);
}

TEST_F(ComputeCommandTest, LogAndSummaryCommandsShowTheLastComputation) {
    PasteExample();
    Compute();
    Prompts.Reset();
    Window->tbtMemo->click();
    EXPECT_EQ(Prompts.LogShown, 1);
    EXPECT_EQ(Window->CalcMemoBox()->Memo()->blockCount(), static_cast<int>(Window->LogLines().size()));

    Window->tbtSummary->click();
    EXPECT_EQ(Prompts.SummaryShown, 1);
    ASSERT_NE(Window->SummaryDialog(), nullptr);
    EXPECT_EQ(Window->SummaryDialog()->lblMisclosure->text(),
              QString::asprintf("%.3f m.", Window->Summary().Misclosure));
}

// An azimuth typed between the two fixed stations that their coordinates
// contradict: the coordinates decide, and the status bar says so as the log
// does.
TEST_F(ComputeCommandTest, AContradictedControlAzimuthIsNamedInTheStatusBar) {
    PasteExample();
    Grid().Table().SetCellText(TTravTable::colAzimuth, 2, "10");
    Compute();
    const QString warning =
        QStringLiteral("Leg from station No 1 to 2, \"Control Azimuth\": the azimuth 10\u00B000'00.0\" typed "
                       "from \"BM1\" to "
                       "\"BM2\" is not used; their fixed coordinates give 152\u00B033'13.6\".");
    EXPECT_EQ(Window->PanelText(0), warning);
    const std::vector<std::string> log = Window->LogLines();
    EXPECT_NE(std::find(log.begin(), log.end(), "    Warning: " + warning.toStdString()), log.end());
    EXPECT_EQ(*Window->CalcStrings(), TReferenceRun(ExampleTable("link-traverse.txt")).CalcStrings);
}

// The summary window of a least-squares computation calls the angle
// corrections the residuals; after a compass-rule one it shows the shares.
TEST_F(ComputeCommandTest, TheSummaryWindowSaysWhatCorrectedTheAngles) {
    PasteExample();
    for (const TAdjustmentMethod method : {TAdjustmentMethod::LeastSquares, TAdjustmentMethod::Compass}) {
        TAdjustmentSettings settings = Window->AdjustmentSettings();
        settings.Method = method;
        Window->SetAdjustmentSettings(settings);
        Compute();
        Window->tbtSummary->click();
        ASSERT_NE(Window->SummaryDialog(), nullptr);
        EXPECT_EQ(Window->SummaryDialog()->memCorrAngle->toPlainText(),
                  method == TAdjustmentMethod::LeastSquares
                      ? QStringLiteral("Correction angle section  1 = least-squares residuals")
                      : QStringLiteral("Correction angle section  1 = -0.22  second."));
    }
}

// The busy cursor comes down and the program goes on whatever an event
// handler lets escape.
class ThrowingObject : public QObject {
public:
    bool ThrowStd = true;
    bool event(QEvent *event) override {
        if (event->type() == QEvent::User) {
            if (ThrowStd)
                throw std::runtime_error("the disk is full");
            throw 42;
        }
        return QObject::event(event);
    }
};

TEST(ApplicationErrorHandler, ShowsTheMessageAndTakesDownTheBusyCursor) {
    TTessarovindaApplication *application = Application();
    QStringList reported;
    application->SetErrorReporter([&reported](const QString &message) { reported << message; });
    ThrowingObject object;
    for (const bool throwStd : {true, false}) {
        object.ThrowStd = throwStd;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&object, &event);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    application->SetErrorReporter({});
    EXPECT_EQ(reported, (QStringList{QStringLiteral("the disk is full"),
                                     QStringLiteral("An unknown error occurred.")}));
}

} // namespace
