#include "tests/ui/dialogs/DialogTestSupport.h"

#include "core/UTMReduction.h"
#include "ui/dialogs/UTMDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cstring>

using namespace tess;

// The document records are packed, so their doubles may lie unaligned: a
// check takes them by value (+record.Field), never by reference.

namespace {

class UTMDialogTest : public WidgetTest {
protected:
    TfrmUTM Dialog;
    QStringList Messages;
    TDatumInfo Datum; // as a new document holds them: all zero
    TUTMProjectionPacked UTM;

    UTMDialogTest() {
        Dialog.SetMessageHandler([this](const QString &text) { Messages << text; });
    }

    static TDatumInfo Wgs84() {
        TDatumInfo datum;
        datum.DatumIndex = 1;
        datum.EllipsoidIndex = 1;
        datum.SemiMajorAxis = 6378137.0;
        datum.InvFlattening = 298.25722;
        return datum;
    }

    bool ScaleControlsEnabled(bool enabled) const {
        return Dialog.radMeanElev->isEnabled() == enabled && Dialog.radConstant->isEnabled() == enabled &&
               Dialog.txtMeanElev->isEnabled() == enabled && Dialog.txtConstant->isEnabled() == enabled;
    }

    static bool SameBytes(const TDatumInfo &a, const TDatumInfo &b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    }
};

TEST_F(UTMDialogTest, NewDocumentShowsTheFirstDatumAndDisabledScaleControls) {
    Dialog.Open(Datum, UTM);
    EXPECT_EQ(Dialog.cmbDatum->currentText(), QStringLiteral("Indian 1975 (Thailand)"));
    EXPECT_EQ(Dialog.cmbEllipsoid->currentText(), QStringLiteral("Everest 1830"));
    EXPECT_FALSE(Dialog.cmbEllipsoid->isEnabled());
    EXPECT_EQ(Dialog.txtSemi->text(), QStringLiteral("6377276.34518"));
    EXPECT_EQ(Dialog.txtFlat->text(), QStringLiteral("300.80173"));
    EXPECT_FALSE(Dialog.txtSemi->isEnabled());
    EXPECT_FALSE(Dialog.txtFlat->isEnabled());
    EXPECT_FALSE(Dialog.chkUTM->isChecked());
    EXPECT_TRUE(ScaleControlsEnabled(false));
    EXPECT_FALSE(Dialog.cmdApply->isEnabled());
    EXPECT_FALSE(Dialog.Accepted);

    // The scale factor it offers is one it takes: switched to UTM, OK goes through.
    EXPECT_EQ(Dialog.txtConstant->text(), QStringLiteral("0.9996"));
    Dialog.chkUTM->click();
    Dialog.cmdOK->click();
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Dialog.Accepted);
    EXPECT_DOUBLE_EQ(+Dialog.GetData().ScaleFactor, 0.9996);
}

TEST_F(UTMDialogTest, DatumChoiceShowsItsEllipsoidAndUserEntryKeepsLastApplied) {
    Dialog.Open(Datum, UTM);
    Dialog.cmbDatum->setCurrentIndex(1);
    EXPECT_EQ(Dialog.cmbEllipsoid->currentIndex(), 1);
    EXPECT_EQ(Dialog.txtSemi->text(), QStringLiteral("6378137"));
    EXPECT_EQ(Dialog.txtFlat->text(), QStringLiteral("298.25722"));
    EXPECT_FALSE(Dialog.txtSemi->isEnabled());

    Dialog.cmbDatum->setCurrentIndex(2);
    EXPECT_EQ(Dialog.cmbEllipsoid->currentText(), QStringLiteral("User defined"));
    EXPECT_TRUE(Dialog.txtSemi->isEnabled());
    EXPECT_TRUE(Dialog.txtFlat->isEnabled());
    EXPECT_EQ(Dialog.txtSemi->text(), QStringLiteral("0"));
    EXPECT_EQ(Dialog.txtFlat->text(), QStringLiteral("0"));

    Dialog.txtSemi->setText(QStringLiteral("6378160"));
    Dialog.txtFlat->setText(QStringLiteral("298.25"));
    ASSERT_TRUE(Dialog.cmdApplyClick());
    EXPECT_EQ(Dialog.DatumInfo.DatumIndex, 2);
    EXPECT_EQ(Dialog.DatumInfo.EllipsoidIndex, 2);
    EXPECT_EQ(+Dialog.DatumInfo.SemiMajorAxis, 6378160.0);
    EXPECT_EQ(+Dialog.DatumInfo.InvFlattening, 298.25);
    EXPECT_FALSE(Dialog.cmdApply->isEnabled());
    Dialog.cmdCancelClick();

    // The next opening, for a document on WGS 1984, still knows the entry.
    Dialog.Open(Wgs84(), UTM);
    EXPECT_EQ(Dialog.txtSemi->text(), QStringLiteral("6378137"));
    Dialog.cmbDatum->setCurrentIndex(2);
    EXPECT_EQ(Dialog.txtSemi->text(), QStringLiteral("6378160"));
    EXPECT_EQ(Dialog.txtFlat->text(), QStringLiteral("298.25"));
}

TEST_F(UTMDialogTest, DocumentOnUserDatumShowsItsOwnNumbers) {
    TDatumInfo datum;
    datum.DatumIndex = 2;
    datum.SemiMajorAxis = 6377397.155;
    datum.InvFlattening = 299.1528128;
    Dialog.Open(datum, UTM);
    EXPECT_EQ(Dialog.cmbDatum->currentIndex(), 2);
    EXPECT_EQ(Dialog.txtSemi->text(), QStringLiteral("6377397.155"));
    EXPECT_EQ(Dialog.txtFlat->text(), QStringLiteral("299.1528128"));

    // An index this program never writes is shown the same way.
    datum.DatumIndex = 7;
    Dialog.Open(datum, UTM);
    EXPECT_EQ(Dialog.cmbDatum->currentIndex(), 2);
    EXPECT_EQ(Dialog.txtSemi->text(), QStringLiteral("6377397.155"));
}

TEST_F(UTMDialogTest, UtmCheckBoxEnablesScaleControlsAndEveryChangeEnablesApply) {
    Dialog.Open(Datum, UTM);
    Dialog.chkUTM->click();
    EXPECT_TRUE(ScaleControlsEnabled(true));
    EXPECT_TRUE(Dialog.cmdApply->isEnabled());
    Dialog.chkUTM->click();
    EXPECT_TRUE(ScaleControlsEnabled(false));
    EXPECT_TRUE(Dialog.cmdApply->isEnabled());

    Dialog.chkUTM->click();
    auto applyAndExpectDisabled = [this] {
        ASSERT_TRUE(Dialog.cmdApplyClick());
        ASSERT_FALSE(Dialog.cmdApply->isEnabled());
    };
    applyAndExpectDisabled();
    QTest::keyClicks(Dialog.txtMeanElev, QStringLiteral("5"));
    EXPECT_TRUE(Dialog.cmdApply->isEnabled());
    applyAndExpectDisabled();
    QTest::keyClicks(Dialog.txtConstant, QStringLiteral("1"));
    EXPECT_TRUE(Dialog.cmdApply->isEnabled());
    applyAndExpectDisabled();
    Dialog.radConstant->click();
    EXPECT_TRUE(Dialog.cmdApply->isEnabled());
    applyAndExpectDisabled();
    Dialog.cmbDatum->setCurrentIndex(2);
    // A user ellipsoid applies once it is one (0 and 0 are refused).
    Dialog.txtSemi->setText(QStringLiteral("6378160"));
    Dialog.txtFlat->setText(QStringLiteral("298.25"));
    applyAndExpectDisabled();
    QTest::keyClicks(Dialog.txtFlat, QStringLiteral("3"));
    EXPECT_TRUE(Dialog.cmdApply->isEnabled());
}

TEST_F(UTMDialogTest, OkReadsBlankScaleEditsAsDefaults) {
    struct Case {
        bool meanElevation;
        double expectedMeanElevation;
        double expectedScaleFactor;
    };
    // The field of the other choice keeps the document's value.
    for (const Case &c : {Case{true, 0.0, 0.9994}, Case{false, 41.5, 1.0}}) {
        SCOPED_TRACE(c.meanElevation);
        TUTMProjectionPacked utm;
        utm.UseUTM = true;
        utm.UseMeanElevation = true;
        utm.MeanElevation = 41.5;
        utm.ScaleFactor = 0.9994;
        std::memset(utm.Reserved, 0x3C, sizeof utm.Reserved);
        Dialog.Open(Wgs84(), utm);
        (c.meanElevation ? Dialog.radMeanElev : Dialog.radConstant)->click();
        Dialog.txtMeanElev->clear();
        Dialog.txtConstant->setText(QStringLiteral("   "));
        Dialog.cmdOKClick();
        ASSERT_TRUE(Dialog.Accepted);
        EXPECT_FALSE(Dialog.isVisible());
        const TUTMProjectionPacked result = Dialog.GetData();
        EXPECT_TRUE(result.UseUTM);
        EXPECT_EQ(result.UseMeanElevation, c.meanElevation);
        EXPECT_EQ(+result.MeanElevation, c.expectedMeanElevation);
        EXPECT_EQ(+result.ScaleFactor, c.expectedScaleFactor);
        EXPECT_EQ(result.Reserved[7], 0x3C);
    }
}

TEST_F(UTMDialogTest, OkTakesTheShownSettingsAndTellsWhetherTheyChanged) {
    TUTMProjectionPacked utm;
    utm.UseUTM = true;
    utm.UseMeanElevation = false;
    utm.ScaleFactor = 0.99962;
    Dialog.Open(Wgs84(), utm);
    EXPECT_TRUE(Dialog.radConstant->isChecked());
    EXPECT_EQ(Dialog.txtConstant->text(), QStringLiteral("0.99962"));
    Dialog.cmdOKClick();
    ASSERT_TRUE(Dialog.Accepted);
    EXPECT_FALSE(Dialog.SettingsChanged()) << "nothing was changed";

    Dialog.Open(Wgs84(), utm);
    Dialog.txtConstant->setText(QStringLiteral("0.9997"));
    Dialog.cmdOKClick();
    ASSERT_TRUE(Dialog.Accepted);
    EXPECT_TRUE(Dialog.SettingsChanged());
    EXPECT_EQ(+Dialog.GetData().ScaleFactor, 0.9997);

    Dialog.Open(Wgs84(), utm);
    Dialog.cmbDatum->setCurrentIndex(0);
    Dialog.cmdOKClick();
    EXPECT_TRUE(Dialog.SettingsChanged());
    EXPECT_EQ(Dialog.DatumInfo.DatumIndex, 0);
    EXPECT_EQ(+Dialog.DatumInfo.SemiMajorAxis, 6377276.34518);
    EXPECT_EQ(+Dialog.DatumInfo.InvFlattening, 300.80173);
}

TEST_F(UTMDialogTest, CancelAndCloseBoxTakeNothing) {
    using Close = void (*)(TfrmUTM &);
    const std::pair<const char *, Close> ways[] = {
        {"Cancel", [](TfrmUTM &d) { d.cmdCancelClick(); }},
        {"close box", [](TfrmUTM &d) { d.close(); }},
        {"Escape", [](TfrmUTM &d) { QTest::keyClick(&d, Qt::Key_Escape); }},
    };
    for (const auto &[name, close] : ways) {
        SCOPED_TRACE(name);
        Dialog.Open(Wgs84(), UTM);
        Dialog.cmbDatum->setCurrentIndex(0);
        ASSERT_TRUE(Dialog.cmdApplyClick());
        close(Dialog);
        EXPECT_FALSE(Dialog.isVisible());
        EXPECT_FALSE(Dialog.Accepted);
        EXPECT_FALSE(Dialog.SettingsChanged());
    }
}

TEST_F(UTMDialogTest, TextThatIsNotANumberIsNamedAndNothingIsApplied) {
    struct Case {
        QLineEdit *TfrmUTM::*edit;
        const char *text;
        const char *field;
    };
    const Case cases[] = {
        {&TfrmUTM::txtSemi, "6378 km", "Semi major axis (a)"},
        {&TfrmUTM::txtFlat, "298,25", "Flattening (1/f)"},
        {&TfrmUTM::txtMeanElev, "12.5m", "Mean Elevation"},
        {&TfrmUTM::txtConstant, "nan", "Constant scale factor"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        Messages.clear();
        TUTMProjectionPacked utm;
        utm.UseUTM = true;
        utm.UseMeanElevation = c.edit != &TfrmUTM::txtConstant;
        Dialog.Open(Wgs84(), utm);
        Dialog.cmbDatum->setCurrentIndex(2);
        Dialog.txtSemi->setText(QStringLiteral("6377000"));
        Dialog.txtFlat->setText(QStringLiteral("299"));
        (Dialog.*c.edit)->setText(QString::fromLatin1(c.text));

        Dialog.cmdOKClick();
        ASSERT_EQ(Messages.size(), 1);
        EXPECT_TRUE(Messages[0].startsWith(QString::fromLatin1(c.field))) << Messages[0].toStdString();
        EXPECT_TRUE(Messages[0].contains(QStringLiteral("\"%1\"").arg(QString::fromLatin1(c.text))));
        EXPECT_TRUE(Dialog.isVisible());
        EXPECT_FALSE(Dialog.Accepted);
        EXPECT_TRUE(SameBytes(Dialog.DatumInfo, Wgs84())) << "no index or number was stored";

        // The user-defined entry was not half-updated either.
        Dialog.cmbDatum->setCurrentIndex(1);
        Dialog.cmbDatum->setCurrentIndex(2);
        EXPECT_EQ(Dialog.txtSemi->text(), QStringLiteral("0"));
        Dialog.cmdCancelClick();
    }
}

TEST_F(UTMDialogTest, AScaleFactorOrElevationOutsideItsLimitsIsRefusedOnlyWhileItIsUsed) {
    struct Case {
        bool useUTM;
        bool meanElevation;
        const char *text;
        bool accepted;
    };
    const Case cases[] = {
        {true, false, "0", false},
        {true, false, "-0.9996", false},
        {true, false, "1e300", false},
        {true, false, "0.8999", false},
        {true, false, "0.9", true},
        {true, false, "0.9996", true},
        {true, false, "1.1", true},
        {true, true, "1e8", false},
        {true, true, "-501", false},
        {true, true, "-500", true},
        {true, true, "9000", true},
        // A disabled field is not read: neither a zero nor a typing error blocks OK.
        {false, false, "0", true},
        {false, false, "abc", true},
        {false, true, "1e8", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        Messages.clear();
        TUTMProjectionPacked utm; // a new document: a factor of 0
        utm.UseUTM = c.useUTM;
        utm.UseMeanElevation = c.meanElevation;
        Dialog.Open(Wgs84(), utm);
        QLineEdit *edit = c.meanElevation ? Dialog.txtMeanElev : Dialog.txtConstant;
        edit->setText(QString::fromLatin1(c.text));
        Dialog.cmdOKClick();
        EXPECT_EQ(Dialog.Accepted, c.accepted);
        EXPECT_EQ(Messages.size(), c.accepted ? 0 : 1);
        if (!c.accepted) {
            EXPECT_TRUE(Messages[0].startsWith(c.meanElevation ? QStringLiteral("Mean Elevation: \"")
                                                               : QStringLiteral("Constant scale factor: \"")))
                << Messages[0].toStdString();
            EXPECT_TRUE(Messages[0].contains(c.meanElevation ? QStringLiteral("-500 m to 9000 m")
                                                             : QStringLiteral("0.9 to 1.1")))
                << Messages[0].toStdString();
            EXPECT_TRUE(Dialog.isVisible());
            Dialog.cmdCancelClick();
        }
    }
}

TEST_F(UTMDialogTest, FailedApplyStoresNothingAndStaysAvailable) {
    Dialog.Open(Wgs84(), UTM);
    Dialog.cmbDatum->setCurrentIndex(2);
    Dialog.txtSemi->setText(QStringLiteral("6377000"));
    Dialog.txtFlat->setText(QStringLiteral("x"));
    EXPECT_FALSE(Dialog.cmdApplyClick());
    EXPECT_EQ(Messages.size(), 1);
    EXPECT_TRUE(SameBytes(Dialog.DatumInfo, Wgs84()));
    EXPECT_TRUE(Dialog.cmdApply->isEnabled());

    Dialog.txtFlat->setText(QStringLiteral("299.5"));
    EXPECT_TRUE(Dialog.cmdApplyClick());
    EXPECT_EQ(Dialog.DatumInfo.DatumIndex, 2);
    EXPECT_EQ(+Dialog.DatumInfo.InvFlattening, 299.5);
}

TEST_F(UTMDialogTest, AnImpossibleUserEllipsoidIsRefusedWhereItIsTyped) {
    for (const auto &[semi, flat] :
         {std::pair{"0", "298.25"}, std::pair{"-6378137", "298.25"}, std::pair{"6378137", "0"},
          std::pair{"6378137", "1"}, std::pair{"6378137", "0.5"}, std::pair{"1e300", "298.25"},
                                     std::pair{"6378137", "5000"}}) {
        SCOPED_TRACE(std::string(semi) + " " + flat);
        Messages.clear();
        Dialog.Open(Wgs84(), UTM);
        Dialog.cmbDatum->setCurrentIndex(2);
        Dialog.txtSemi->setText(QString::fromLatin1(semi));
        Dialog.txtFlat->setText(QString::fromLatin1(flat));
        EXPECT_FALSE(Dialog.cmdApplyClick());
        ASSERT_EQ(Messages.size(), 1);
        EXPECT_TRUE(Messages[0].contains(QStringLiteral("user-defined ellipsoid")))
            << Messages[0].toStdString();
        EXPECT_TRUE(SameBytes(Dialog.DatumInfo, Wgs84()));
        Dialog.cmdCancelClick();
    }
}

TEST_F(UTMDialogTest, NumbersUseThePointWhateverTheLocale) {
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TUTMProjectionPacked utm;
    utm.UseUTM = true;
    utm.UseMeanElevation = true;
    utm.MeanElevation = 312.75;
    Dialog.Open(Wgs84(), utm);
    EXPECT_EQ(Dialog.txtMeanElev->text(), QStringLiteral("312.75"));
    Dialog.txtMeanElev->setText(QStringLiteral("1.5"));
    Dialog.cmdOKClick();
    QLocale::setDefault(saved);
    ASSERT_TRUE(Dialog.Accepted);
    EXPECT_EQ(+Dialog.GetData().MeanElevation, 1.5);
}

} // namespace

// The choice of the stations' elevations: shown from the record's tag, kept
// by OK with the record's mean elevation, and replaced by either other
// choice; a mean elevation left unreadable in its disabled-by-choice field
// does not block it.
TEST_F(UTMDialogTest, TheStationsElevationsAreAChoiceOfTheirOwn) {
    TUTMProjectionPacked utm;
    utm.UseUTM = true;
    utm.UseMeanElevation = true;
    utm.MeanElevation = 120.0;
    Dialog.Open(Wgs84(), utm);
    EXPECT_TRUE(Dialog.radMeanElev->isChecked());
    EXPECT_TRUE(Dialog.radStationElev->isEnabled());
    Dialog.radStationElev->click();
    Dialog.txtMeanElev->setText(QStringLiteral("not a number"));
    Dialog.cmdOKClick();
    ASSERT_TRUE(Dialog.Accepted);
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_TRUE(Dialog.SettingsChanged());
    const TUTMProjectionPacked chosen = Dialog.GetData();
    EXPECT_TRUE(UsesStationElevations(chosen));
    EXPECT_TRUE(chosen.UseUTM);
    EXPECT_TRUE(chosen.UseMeanElevation);
    EXPECT_EQ(+chosen.MeanElevation, 120.0);

    Dialog.Open(Wgs84(), chosen);
    EXPECT_TRUE(Dialog.radStationElev->isChecked());
    Dialog.cmdOKClick();
    EXPECT_FALSE(Dialog.SettingsChanged()) << "nothing was changed";

    for (QRadioButton *other : {Dialog.radMeanElev, Dialog.radConstant}) {
        Dialog.Open(Wgs84(), chosen);
        other->click();
        Dialog.cmdOKClick();
        ASSERT_TRUE(Dialog.Accepted);
        EXPECT_FALSE(UsesStationElevations(Dialog.GetData())) << other->text().toStdString();
        EXPECT_EQ(Dialog.GetData().UseMeanElevation, other == Dialog.radMeanElev);
    }
    Dialog.chkUTM->click();
    EXPECT_FALSE(Dialog.radStationElev->isEnabled());
}
