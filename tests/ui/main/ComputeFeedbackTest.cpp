// Computing from the keyboard, the confirmation that can be turned off, the
// status line each computation leaves, and results marked stale when a
// setting they were computed with changes.
#include "tests/ui/main/MainWindowTestSupport.h"

#include "ui/dialogs/Configurations.h"

#include <QAction>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace tess;
using namespace tess::test;

namespace {

class ComputeFeedbackTest : public MainWindowTest {
protected:
    ComputeFeedbackTest()
        : Configurations(Home.filePath(QStringLiteral(".tessarovinda.ini")), QStringLiteral("/opt/x")) {
        Window->SetConfigurations(&Configurations);
    }
    ~ComputeFeedbackTest() override { Window->SetConfigurations(nullptr); }

    int ComputeQuestions() const {
        return static_cast<int>(Prompts.TextsOf(QStringLiteral("okcancel")).size());
    }

    QTemporaryDir Home;
    TConfigurations Configurations;
};

TEST_F(ComputeFeedbackTest, F9ComputesThroughTheTraverseMenusCommand) {
    PasteExample();
    Window->show();
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    // From the input table, where the typing is.
    QTest::keyClick(Window->TravGrid(), Qt::Key_F9);
    EXPECT_EQ(ComputeQuestions(), 1);
    EXPECT_TRUE(Window->Computed());
}

TEST_F(ComputeFeedbackTest, DoNotAskAgainIsKeptInTheSettingsOnlyWhenTheComputationWasWanted) {
    PasteExample();
    EXPECT_TRUE(Configurations.ConfirmCompute); // asked by default

    // Checked, then cancelled: nothing computed, and the next one asks again.
    Prompts.DoNotAskAgainAnswer = true;
    Prompts.OKCancelAnswer = false;
    Window->TbtMainCalcClick();
    EXPECT_FALSE(Window->Computed());
    EXPECT_TRUE(Configurations.ConfirmCompute);
    EXPECT_EQ(Prompts.DoNotAskAgainOffered, 1);

    // Checked with OK: computed, and from then on computed without asking.
    Prompts.OKCancelAnswer = true;
    Window->TbtMainCalcClick();
    EXPECT_TRUE(Window->Computed());
    EXPECT_FALSE(Configurations.ConfirmCompute);
    Prompts.Reset();
    Window->TbtMainCalcClick();
    EXPECT_EQ(ComputeQuestions(), 0);
    EXPECT_EQ(Prompts.LogShown, 1);

    // The choice survives a restart, under [General].
    ASSERT_TRUE(Configurations.Save());
    const std::string file = ReadText(Configurations.ConfigFilePath.toStdString());
    EXPECT_NE(file.find("[General]"), std::string::npos) << file;
    EXPECT_NE(file.find("ConfirmCompute=false"), std::string::npos) << file;
    TConfigurations reread(Configurations.ConfigFilePath, QStringLiteral("/opt/x"));
    EXPECT_FALSE(reread.ConfirmCompute);
    // Turned back on, the entry goes: asking is the default.
    Configurations.ConfirmCompute = true;
    ASSERT_TRUE(Configurations.Save());
    EXPECT_EQ(ReadText(Configurations.ConfigFilePath.toStdString()).find("ConfirmCompute"),
              std::string::npos);
    TConfigurations again(Configurations.ConfigFilePath, QStringLiteral("/opt/x"));
    EXPECT_TRUE(again.ConfirmCompute);
}

// The figures and verdicts are those the command line's summary gives for
// each example (`tessarovinda compute TABLE [--standard first]`).
TEST_F(ComputeFeedbackTest, TheStatusBarReportsEachComputation) {
    struct TCase {
        const char *Example;
        const char *Standard;
        const char *Status;
    };
    const TCase cases[] = {
        {"link-traverse.txt", "third-II", "Misclosure 0.005 m, 1 : 281,722 \u2014 passed"},
        {"closed-loop.txt", "third-II", "Misclosure 0.009 m, 1 : 116,417 \u2014 passed"},
        {"textbook-loop.txt", "first", "Misclosure 0.111 m, 1 : 12,116 \u2014 failed"},
        {"open-traverse.txt", "third-II", "Open traverse computed: no coordinate closure to check"},
    };
    for (const TCase &c : cases) {
        // A fresh window for each traverse.
        Window = std::make_unique<TfrmMain>(nullptr, 1.0);
        Window->SetUserPrompts(&Prompts);
        Configurations.Standard = *ParseClosureStandard(c.Standard);
        Window->SetConfigurations(&Configurations);
        PasteExample(c.Example);
        Compute();
        ASSERT_TRUE(Window->Computed()) << c.Example;
        EXPECT_EQ(Window->PanelText(0).toStdString(), c.Status) << c.Example;
    }
}

// Each setting the results were computed with, changed after the
// computation, marks them as an edit of the table does; a dialog left with
// the same settings does not.
TEST_F(ComputeFeedbackTest, ResultsAreStaleWhenASettingTheyUsedChanges) {
    struct TCase {
        const char *Name;
        std::function<void(TFakePrompts &, bool change)> Answer;
        QAction *TfrmMain::*Command;
    };
    const TCase cases[] = {
        {"project information",
         [](TFakePrompts &prompts, bool change) {
             prompts.OnProjectInfo = [change](TfrmProjInfo &, TTessarovindaInfoHeaderPackedEx &header,
                                              bool &) {
                 if (change)
                     SetInfoText(header, iiProjectName, u"Another project");
             };
         },
         &TfrmMain::mnuProjectInfo},
        {"UTM settings",
         [](TFakePrompts &prompts, bool change) {
             prompts.OnUTMSettings = [change](TfrmUTM &, TDatumInfo &, TUTMProjectionPacked &utm) {
                 if (change)
                     utm.UseUTM = !utm.UseUTM;
                 return true;
             };
         },
         &TfrmMain::mnuProjectUTM},
        {"adjustment method",
         [](TFakePrompts &prompts, bool change) {
             prompts.OnAdjustmentSettings = [change](TfrmAdjustment &, TAdjustmentSettings &settings,
                                                     TClosureStandard &) {
                 if (change)
                     settings.Method = TAdjustmentMethod::Transit;
                 return true;
             };
         },
         &TfrmMain::mnuProjectAdjustment},
    };
    PasteExample();
    for (const TCase &c : cases) {
        for (const bool change : {false, true}) {
            Compute();
            ASSERT_FALSE(Window->ResultsOutOfDate()) << c.Name;
            c.Answer(Prompts, change);
            ((*Window).*c.Command)->trigger();
            EXPECT_EQ(Window->ResultsOutOfDate(), change) << c.Name << (change ? ", changed" : ", unchanged");
            EXPECT_EQ(Window->PageControl1->tabText(1),
                      change ? QStringLiteral("Computation table (input changed)")
                             : QStringLiteral("Computation table"))
                << c.Name;
        }
    }
}

} // namespace
