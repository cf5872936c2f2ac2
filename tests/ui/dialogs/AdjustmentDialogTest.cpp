#include "tests/ui/dialogs/DialogTestSupport.h"

#include "ui/dialogs/AdjustmentDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace tess;

namespace {

class AdjustmentDialogTest : public WidgetTest {
protected:
    TfrmAdjustment Dialog;
    QStringList Messages;

    AdjustmentDialogTest() {
        Dialog.SetMessageHandler([this](const QString &text) { Messages << text; });
    }
};

TEST_F(AdjustmentDialogTest, ShowsTheSettingsAndTheSigmasOnlyForLeastSquares) {
    Dialog.SetData({TAdjustmentMethod::Crandall, 2.5, 1.0, 1.5});
    EXPECT_EQ(Dialog.cmbMethod->currentText(), QStringLiteral("Crandall method"));
    EXPECT_EQ(Dialog.txtSigmaAngle->text(), QStringLiteral("2.5"));
    EXPECT_FALSE(Dialog.txtSigmaAngle->isEnabled());
    Dialog.cmbMethod->setCurrentIndex(3);
    EXPECT_TRUE(Dialog.txtSigmaAngle->isEnabled());
    EXPECT_TRUE(Dialog.txtSigmaDistancePpm->isEnabled());
}

TEST_F(AdjustmentDialogTest, OkTakesTypedSigmasAndRefusesUnusableOnes) {
    Dialog.SetData({});
    Dialog.cmbMethod->setCurrentIndex(3);
    Dialog.txtSigmaAngle->setText(QStringLiteral("1"));
    Dialog.txtSigmaDistanceMm->setText(QStringLiteral("2"));
    Dialog.txtSigmaDistancePpm->setText(QStringLiteral("0"));
    Dialog.show();
    QTest::mouseClick(Dialog.cmdOK, Qt::LeftButton);
    EXPECT_EQ(Dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(Messages.isEmpty());
    TAdjustmentSettings settings;
    QString why;
    ASSERT_TRUE(Dialog.GetData(settings, why));
    EXPECT_EQ(settings.Method, TAdjustmentMethod::LeastSquares);
    EXPECT_EQ(settings.SigmaAngleSec, 1.0);
    EXPECT_EQ(settings.SigmaDistanceMm, 2.0);
    EXPECT_EQ(settings.SigmaDistancePpm, 0.0);

    for (const char *bad : {"0", "-3", "abc"}) {
        Dialog.setResult(QDialog::Rejected);
        Messages.clear();
        Dialog.txtSigmaDistanceMm->setText(QString::fromLatin1(bad));
        Dialog.show();
        QTest::mouseClick(Dialog.cmdOK, Qt::LeftButton);
        EXPECT_EQ(Dialog.result(), QDialog::Rejected) << bad;
        EXPECT_EQ(Messages.size(), 1) << bad;
        EXPECT_TRUE(Dialog.isVisible()) << bad;
    }
}

// Figures no instrument has are refused by name, before least squares
// would take them for stations that nothing fixes.
TEST_F(AdjustmentDialogTest, SigmasOutsideTheirBoundsAreRefusedByName) {
    const struct {
        const char *Angle, *Mm, *Ppm;
        const char *Named; // in the message, or null when accepted
    } cases[] = {
        {"1e-7", "3", "2", "1e-07\""},     {"1e9", "3", "2", "1e+09\""},   {"5", "1e-9", "0", "1e-09 mm"},
        {"5", "3", "1e300", "1e+300 ppm"}, {"0.01", "0.01", "0", nullptr}, {"3600", "1000", "1000", nullptr},
    };
    Dialog.SetData({});
    Dialog.cmbMethod->setCurrentIndex(3);
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Angle) + " " + c.Mm + " " + c.Ppm);
        Messages.clear();
        Dialog.setResult(QDialog::Rejected);
        Dialog.txtSigmaAngle->setText(QString::fromLatin1(c.Angle));
        Dialog.txtSigmaDistanceMm->setText(QString::fromLatin1(c.Mm));
        Dialog.txtSigmaDistancePpm->setText(QString::fromLatin1(c.Ppm));
        Dialog.show();
        QTest::mouseClick(Dialog.cmdOK, Qt::LeftButton);
        if (c.Named == nullptr) {
            EXPECT_EQ(Dialog.result(), QDialog::Accepted);
            EXPECT_TRUE(Messages.isEmpty());
            continue;
        }
        EXPECT_EQ(Dialog.result(), QDialog::Rejected);
        ASSERT_EQ(Messages.size(), 1);
        EXPECT_TRUE(Messages[0].contains(QString::fromUtf8(c.Named))) << Messages[0].toStdString();
        Dialog.hide();
    }
}

TEST_F(AdjustmentDialogTest, TheClosureStandardIsChosenBesideTheMethod) {
    // A named standard shows its figures, read only; a custom one takes typed ones.
    Dialog.SetStandard(*ParseClosureStandard("second-II"));
    EXPECT_EQ(Dialog.cmbStandard->currentText(), QStringLiteral("second-II"));
    EXPECT_EQ(Dialog.txtStandardK->text(), QStringLiteral("4.5"));
    EXPECT_EQ(Dialog.txtStandardRatio->text(), QStringLiteral("20000"));
    EXPECT_FALSE(Dialog.txtStandardK->isEnabled());
    Dialog.SetStandard(*ParseClosureStandard("7,8000"));
    EXPECT_EQ(Dialog.cmbStandard->currentText(), QStringLiteral("custom"));
    EXPECT_TRUE(Dialog.txtStandardK->isEnabled());
    EXPECT_EQ(Dialog.txtStandardK->text(), QStringLiteral("7"));

    const struct {
        int Index;
        const char *K, *Ratio;
        const char *Expected; // the standard's setting text, or null when refused
    } cases[] = {
        {0, "99", "1", "first"}, // a named standard ignores the edits
        {4, "", "", "third-II"},     {5, "6.5", "12000", "6.5,12000"}, {5, "0", "5000", nullptr},
        {5, "7", "-1", nullptr},     {5, "x", "5000", nullptr},        {5, "1e308", "1e308", nullptr},
        {5, "12", "1e308", nullptr}, {5, "0.001", "5000", nullptr},    {5, "3600", "10000000", "3600,1e+07"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.Index) + " " + c.K + " " + c.Ratio);
        Messages.clear();
        Dialog.setResult(QDialog::Rejected);
        Dialog.cmbStandard->setCurrentIndex(c.Index);
        Dialog.txtStandardK->setText(QString::fromLatin1(c.K));
        Dialog.txtStandardRatio->setText(QString::fromLatin1(c.Ratio));
        Dialog.show();
        QTest::mouseClick(Dialog.cmdOK, Qt::LeftButton);
        TClosureStandard standard;
        QString why;
        if (c.Expected == nullptr) {
            EXPECT_EQ(Dialog.result(), QDialog::Rejected);
            EXPECT_EQ(Messages.size(), 1);
            EXPECT_FALSE(Dialog.GetStandard(standard, why));
            Dialog.hide();
            continue;
        }
        EXPECT_EQ(Dialog.result(), QDialog::Accepted);
        ASSERT_TRUE(Dialog.GetStandard(standard, why));
        EXPECT_EQ(ClosureStandardSetting(standard), c.Expected);
    }
}

// The heights' figures: shown as given, the height difference's σ only for
// least squares, the vertical standard for every method, and figures outside
// their bounds refused by name.
TEST_F(AdjustmentDialogTest, TheHeightSettingsAreShownTakenAndCheckedByName) {
    Dialog.SetData({});
    Dialog.SetHeights({2.5, 4.0, 8.0});
    EXPECT_EQ(Dialog.txtSigmaHeightMm->text(), QStringLiteral("2.5"));
    EXPECT_EQ(Dialog.txtSigmaHeightPpm->text(), QStringLiteral("4"));
    EXPECT_EQ(Dialog.txtHeightStandardK->text(), QStringLiteral("8"));
    EXPECT_FALSE(Dialog.txtSigmaHeightMm->isEnabled());
    EXPECT_TRUE(Dialog.txtHeightStandardK->isEnabled());
    Dialog.cmbMethod->setCurrentIndex(3);
    EXPECT_TRUE(Dialog.txtSigmaHeightPpm->isEnabled());

    const struct {
        const char *Mm, *Ppm, *K;
        const char *Named; // in the message, or null when accepted
    } cases[] = {
        {"0", "10", "12", "0 mm is outside 0.01 mm"}, {"5", "-1", "12", "-1 ppm is outside 0"},
        {"5", "10", "0", "K 0 mm is outside 0.01 mm"}, {"5", "x", "12", "as numbers"},
        {"0.01", "0", "0.01", nullptr},                {"1000", "1000", "1000", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Mm) + " " + c.Ppm + " " + c.K);
        Messages.clear();
        Dialog.setResult(QDialog::Rejected);
        Dialog.txtSigmaHeightMm->setText(QString::fromLatin1(c.Mm));
        Dialog.txtSigmaHeightPpm->setText(QString::fromLatin1(c.Ppm));
        Dialog.txtHeightStandardK->setText(QString::fromLatin1(c.K));
        Dialog.show();
        QTest::mouseClick(Dialog.cmdOK, Qt::LeftButton);
        THeightSettings heights;
        QString why;
        if (c.Named == nullptr) {
            EXPECT_EQ(Dialog.result(), QDialog::Accepted);
            EXPECT_TRUE(Messages.isEmpty());
            ASSERT_TRUE(Dialog.GetHeights(heights, why));
            EXPECT_EQ(heights.SigmaHeightMm, std::stod(c.Mm));
            EXPECT_EQ(heights.SigmaHeightPpm, std::stod(c.Ppm));
            EXPECT_EQ(heights.StandardK, std::stod(c.K));
            continue;
        }
        EXPECT_EQ(Dialog.result(), QDialog::Rejected);
        ASSERT_EQ(Messages.size(), 1);
        EXPECT_TRUE(Messages[0].contains(QString::fromUtf8(c.Named))) << Messages[0].toStdString();
        EXPECT_FALSE(Dialog.GetHeights(heights, why));
        Dialog.hide();
    }
}

} // namespace
