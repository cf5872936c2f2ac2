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
        {4, "", "", "third-II"}, {5, "6.5", "12000", "6.5,12000"}, {5, "0", "5000", nullptr},
        {5, "7", "-1", nullptr}, {5, "x", "5000", nullptr},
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

} // namespace
