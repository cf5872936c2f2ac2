#include "ui/windows/SummaryForm.h"

#include "core/ComputationResult.h"
#include "tests/core/TraverseBuilder.h"
#include "tests/support/QtTestApp.h"

#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>

#include <cstdlib>

using namespace tess;

namespace {

TSummaryResult ClosedPlaneTraverse() {
    TSummaryResult s;
    s.ItemCount = 12;
    s.ErrorAngles = {10.0 / 3600.0, -4.5 / 3600.0};
    s.CorrAngles = {-2.0 / 3600.0, 0.75 / 3600.0};
    s.SumObsDist = 1523.4567;
    s.SumGridDist = 0.0;
    s.ErrorNorthing = -0.0123;
    s.ErrorEasting = 0.0456;
    s.Misclosure = 0.04723;
    s.ClosingRatio = 12345.6;
    s.HasClosure = true;
    return s;
}

QStringList Lines(const QPlainTextEdit *text) {
    const QString all = text->toPlainText();
    return all.isEmpty() ? QStringList() : all.split(QLatin1Char('\n'));
}

} // namespace

class SummaryFormTest : public test::WidgetTest {
protected:
    TfrmSummary form;
};

TEST_F(SummaryFormTest, OffTheUTMGridTheLatitudeAndElevationShowDashes) {
    form.ShowSummary(ClosedPlaneTraverse());
    EXPECT_EQ(form.lblMeanLat->text(), " -    ");
    EXPECT_EQ(form.lblMeanElev->text(), " -    m.");
    EXPECT_EQ(form.lblSumObsDist->text(), "1523.457 m.");
    EXPECT_EQ(form.lblSumGridDist->text(), " -    m.");
    EXPECT_EQ(form.lblErrNorth->text(), "-0.012 m.");
    EXPECT_EQ(form.lblErrEast->text(), "0.046 m.");
    EXPECT_EQ(form.lblMisclosure->text(), "0.047 m.");
    EXPECT_EQ(form.lblClosRatio->text(), " 1 : 12,346");
}

TEST_F(SummaryFormTest, TwoSectionsGiveTwoNumberedLinesInEachBox) {
    form.ShowSummary(ClosedPlaneTraverse());
    EXPECT_EQ(Lines(form.memErrorAngle), QStringList({"Error angle section  1 = 10.00  second.",
                                                      "Error angle section  2 = -4.50  second."}));
    EXPECT_EQ(Lines(form.memCorrAngle), QStringList({"Correction angle section  1 = -2.00  second.",
                                                     "Correction angle section  2 = 0.75  second."}));
    // A second summary replaces the first rather than adding to it.
    TSummaryResult one = ClosedPlaneTraverse();
    one.ErrorAngles.resize(1);
    one.CorrAngles.resize(1);
    form.ShowSummary(one);
    EXPECT_EQ(Lines(form.memErrorAngle), QStringList({"Error angle section  1 = 10.00  second."}));
    EXPECT_EQ(Lines(form.memCorrAngle), QStringList({"Correction angle section  1 = -2.00  second."}));
}

// Least squares corrects each angle by its residual: the correction box
// says so, section by section, beside the angular misclosures, and the
// line fits the box.
TEST_F(SummaryFormTest, LeastSquaresSaysTheCorrectionsAreTheResiduals) {
    form.SetLeastSquares(true);
    form.ShowSummary(ClosedPlaneTraverse());
    EXPECT_EQ(Lines(form.memErrorAngle), QStringList({"Error angle section  1 = 10.00  second.",
                                                      "Error angle section  2 = -4.50  second."}));
    EXPECT_EQ(Lines(form.memCorrAngle),
              QStringList({"Correction angle section  1 = least-squares residuals",
                           "Correction angle section  2 = least-squares residuals"}));
    form.show();
    const QPlainTextEdit *box = form.memCorrAngle;
    EXPECT_LE(box->fontMetrics().horizontalAdvance(Lines(box).at(0)), box->viewport()->width());
    form.SetLeastSquares(false);
    form.ShowSummary(ClosedPlaneTraverse());
    EXPECT_EQ(Lines(form.memCorrAngle).at(0), "Correction angle section  1 = -2.00  second.");
}

TEST_F(SummaryFormTest, UTMFiguresShowOnlyWhatTheReductionUsed) {
    TSummaryResult constantFactor = ClosedPlaneTraverse();
    constantFactor.IsUTM = true;
    constantFactor.SumGridDist = 1522.98765;
    form.ShowSummary(constantFactor);
    EXPECT_EQ(form.lblMeanLat->text(), " -    ");
    EXPECT_EQ(form.lblMeanElev->text(), " -    m.");
    EXPECT_EQ(form.lblSumGridDist->text(), "1522.988 m.");

    TSummaryResult meanElevation = constantFactor;
    meanElevation.UseMeanElevation = true;
    meanElevation.MeanLatitude = 13.5;
    meanElevation.MeanElevation = 12.3456;
    form.ShowSummary(meanElevation);
    EXPECT_EQ(form.lblMeanLat->text(), QString::fromUtf8("13\u00B030'00.0\""));
    EXPECT_EQ(form.lblMeanElev->text(), "12.346 m.");
}

TEST_F(SummaryFormTest, AnOpenTraverseShowsNoSectionsAndNoClosure) {
    // Nothing was closed: zeros would read as a perfect closure.
    TSummaryResult open;
    open.SumObsDist = 250.0;
    form.ShowSummary(ClosedPlaneTraverse());
    form.ShowSummary(open);
    EXPECT_TRUE(form.memErrorAngle->toPlainText().isEmpty());
    EXPECT_TRUE(form.memCorrAngle->toPlainText().isEmpty());
    EXPECT_EQ(form.lblSumObsDist->text(), "250.000 m.");
    EXPECT_EQ(form.lblErrNorth->text(), " -    m.");
    EXPECT_EQ(form.lblErrEast->text(), " -    m.");
    EXPECT_EQ(form.lblMisclosure->text(), " -    m.");
    EXPECT_EQ(form.lblClosRatio->text(), " 1 : -");
}

TEST_F(SummaryFormTest, CaptionsTitleAndFonts) {
    EXPECT_EQ(form.windowTitle(), "Compuation result");
    const std::pair<QLabel *, const char *> captions[] = {
        {form.Label1, "Mean Latitude : "},
        {form.Label2, " Mean Elevation : "},
        {form.Label3, "Sum of Observed distance :"},
        {form.Label5, " Sum of Grid Distance : "},
        {form.Label4, "Error in Northing :"},
        {form.Label7, " Error in Easting :"},
        {form.Label6, "Misclosure :"},
        {form.Label11, " Closing Ratio   :"},
    };
    for (const auto &[label, text] : captions) {
        EXPECT_EQ(label->text(), text);
        EXPECT_EQ(label->font().pointSize(), 8) << text;
    }
    EXPECT_EQ(form.cmdOK->text(), "OK");
    EXPECT_EQ(form.lblClosRatio->font().pointSize(), 9);
    EXPECT_EQ(form.memErrorAngle->font().pointSize(), 9);
    EXPECT_TRUE(form.memErrorAngle->isReadOnly());
    EXPECT_TRUE(form.memCorrAngle->isReadOnly());
    // The substitute faces must exist here, not fall back silently.
    EXPECT_TRUE(QFontInfo(form.Label1->font()).exactMatch() ||
                form.Label1->font().families().contains(QFontInfo(form.Label1->font()).family()))
        << QFontInfo(form.Label1->font()).family().toStdString();
}

TEST_F(SummaryFormTest, LayoutIsFixedAndEveryFigureFits) {
    TSummaryResult wide = ClosedPlaneTraverse();
    wide.IsUTM = wide.UseMeanElevation = true;
    wide.MeanLatitude = 123.999;
    wide.MeanElevation = -1234.5;
    wide.SumObsDist = wide.SumGridDist = 99999999.999;
    wide.ErrorNorthing = wide.ErrorEasting = -12345.678;
    wide.ErrorAngles = {-9999.99 / 3600.0};
    form.ShowSummary(wide);
    form.show();
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    for (QLabel *label : form.findChildren<QLabel *>())
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString();
    const QPlainTextEdit *box = form.memErrorAngle;
    EXPECT_LE(box->fontMetrics().horizontalAdvance(Lines(box).at(0)), box->viewport()->width());
    // Text boxes side by side above the two columns of figures.
    EXPECT_LT(form.memErrorAngle->geometry().right(), form.memCorrAngle->geometry().left());
    EXPECT_LT(form.memErrorAngle->geometry().bottom(), form.Label1->geometry().top());
    EXPECT_LT(form.lblMeanLat->geometry().right(), form.Label2->geometry().left());
    EXPECT_EQ(form.Label1->y(), form.Label2->y());
    EXPECT_LT(form.Label1->y(), form.Label3->y());
    EXPECT_LT(form.Label3->y(), form.Label4->y());
    EXPECT_LT(form.Label4->y(), form.Label6->y());
}

// The global test's note is read below its verdict, broken into lines that
// keep the window as wide as it is without it.
TEST_F(SummaryFormTest, TheGlobalTestsNoteShowsBelowItWithoutWideningTheWindow) {
    const std::string note = "Variance factor 0.050: the observations agree better than the standard deviations "
                             "assume; the global test fails on the low side. Smaller a-priori standard "
                             "deviations (Adjustment method) would fit the instrument and the work.";
    std::vector<TCheckText> checks = {{"Adjustment : ", "least squares", std::nullopt},
                                      {"Global test (95 %) : ", "failed", false}};
    form.ShowSummary(ClosedPlaneTraverse());
    form.ShowChecks(checks);
    form.show();
    QCoreApplication::processEvents();
    const int plainWidth = form.width();
    checks[1].Note = note;
    form.ShowChecks(checks);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.width(), plainWidth);
    EXPECT_GE(form.lblChecks->width(), form.lblChecks->sizeHint().width());
    QTextDocument shown;
    shown.setHtml(form.lblChecks->text());
    const QStringList lines =
        shown.toPlainText().replace(QChar::Nbsp, QLatin1Char(' ')).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3) << shown.toPlainText().toStdString();
    EXPECT_EQ(lines[1], "Global test (95 %) : failed");
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("    Variance factor 0.050: the observations agree")));
    // Every word of the note, in its order, once.
    QStringList noteWords;
    for (qsizetype i = 2; i < lines.size(); ++i)
        noteWords += lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    EXPECT_EQ(noteWords.join(QLatin1Char(' ')), QString::fromStdString(note));
    EXPECT_GE(lines.size(), 4) << "the note is broken into lines";
}

TEST_F(SummaryFormTest, ExecuteKeepsTheProjectInformationAndOKAccepts) {
    TTessarovindaInfoHeaderPackedEx info{};
    SetInfoText(info, iiProjectName, u"Loop 7");
    QTimer::singleShot(0, &form, [this] {
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.lblClosRatio->text(), " 1 : 12,346");
        form.cmdOK->click();
    });
    EXPECT_TRUE(form.Execute(info, ClosedPlaneTraverse()));
    EXPECT_EQ(InfoText(form.InfoHeader(), iiProjectName), u"Loop 7");
    EXPECT_FALSE(form.isVisible());

    QTimer::singleShot(0, &form, [this] { form.reject(); });
    EXPECT_FALSE(form.Execute(info, ClosedPlaneTraverse()));
}

// A traverse with heights: the summary's checks end with the vertical
// section's verdict, red when it fails, and the heights' least-squares
// statistics with the note under their global test.
TEST_F(SummaryFormTest, TheHeightsChecksFollowThePlaneOnes) {
    using namespace tess::test;
    // B - C misses by 2 − 2.090 = −0.090 m over 1 km: failed against 12 mm,
    // and the heights' global test fails high.
    std::unique_ptr<TInputList> list = BuildList({{"A", 0, {{1000.0, 900.0}}},
                                                  {"B", 180, {{1000.0, 1000.0}}},
                                                  {"P1", 180, {}},
                                                  {"C", 180, {{1000.0, 2000.0}}},
                                                  {"D", 0, {{1000.0, 2100.0}}}},
                                                 {{0, {}}, {400, {}}, {600, {}}, {0, {}}});
    list->StationAt(2)->HasFixedElevation = list->StationAt(6)->HasFixedElevation = true;
    list->StationAt(2)->FixedElevation = 100.0;
    list->StationAt(6)->FixedElevation = 102.0;
    list->LinkAt(3)->HasHeightDifference = list->LinkAt(5)->HasHeightDifference = true;
    list->LinkAt(3)->HeightDifference = 1.040;
    list->LinkAt(5)->HeightDifference = 1.050;
    TComputationSettings settings;
    settings.Adjustment.Method = TAdjustmentMethod::LeastSquares;
    const TComputationSnapshot result = RunComputation(*list, settings);
    ASSERT_TRUE(result->Success);
    form.SetLeastSquares(true);
    form.ShowSummary(result->SummaryResult);
    form.ShowChecks(ResultCheckTexts(*result));
    form.show();
    QCoreApplication::processEvents();
    EXPECT_GE(form.lblChecks->width(), form.lblChecks->sizeHint().width());

    const QString html = form.lblChecks->text();
    const QString verdict =
        QStringLiteral("Vertical section  1 : B - C, misclosure -0.090 m, allowance 0.012 m : failed");
    EXPECT_TRUE(
        html.contains(QStringLiteral("<span style=\"color:#c00000\">") + verdict + QStringLiteral("</span>")))
        << html.toStdString();
    QTextDocument shown;
    shown.setHtml(html);
    const QStringList lines = shown.toPlainText()
                                  .replace(QChar::Nbsp, QLatin1Char(' '))
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Rich text shows a run of blanks as one.
    const qsizetype at = lines.indexOf(QString(verdict).replace(QStringLiteral("  "), QStringLiteral(" ")));
    ASSERT_GE(at, 0) << shown.toPlainText().toStdString();
    // The plane's checks come first.
    const qsizetype plane =
        lines.indexOf(QStringLiteral("Closing ratio : exact, required 1 : 5,000 : passed"));
    EXPECT_GT(plane, -1);
    EXPECT_LT(plane, at);
    ASSERT_GT(lines.size(), at + 3);
    EXPECT_TRUE(lines[at + 1].startsWith(QStringLiteral("Height variance factor : ")))
        << lines[at + 1].toStdString();
    EXPECT_EQ(lines[at + 2], "Height global test (95 %) : failed");
    EXPECT_TRUE(lines[at + 3].startsWith(QStringLiteral("    Height variance factor ")))
        << lines[at + 3].toStdString();
    if (const char *shot = std::getenv("TESS_SUMMARY_SHOT"))
        form.grab().save(QString::fromLocal8Bit(shot));
}
