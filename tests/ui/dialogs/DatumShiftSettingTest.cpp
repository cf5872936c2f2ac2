// The datum shift to WGS 84: chosen in the UTM settings dialog beside the
// datum, kept in the settings file.
#include "tests/ui/dialogs/DialogTestSupport.h"

#include "ui/dialogs/Configurations.h"
#include "ui/dialogs/UTMDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

using namespace tess;

namespace {

class DatumShiftSettingTest : public WidgetTest {
protected:
    TfrmUTM Dialog;
    QStringList Messages;
    TDatumInfo Datum{};
    TUTMProjectionPacked UTM{};

    DatumShiftSettingTest() {
        Dialog.SetMessageHandler([this](const QString &text) { Messages << text; });
    }
};

TDatumShift Shift(const char *text) {
    return ParseDatumShift(text).value();
}

TEST_F(DatumShiftSettingTest, DialogTakesTheShiftsTheDatumTakes) {
    Dialog.SetDatumShift(Shift("EPSG:1812"));
    Dialog.Open(Datum, UTM);
    EXPECT_EQ(Dialog.txtDatumShift->text(), QStringLiteral("EPSG:1812"));
    EXPECT_TRUE(Dialog.txtDatumShift->isEnabled());
    EXPECT_FALSE(Dialog.cmdApply->isEnabled());
    // WGS 1984 shows none; back on Indian 1975 the text typed is there again.
    Dialog.txtDatumShift->setText(QStringLiteral("206,837,295"));
    Dialog.cmbDatum->setCurrentIndex(1);
    EXPECT_EQ(Dialog.txtDatumShift->text(), QString());
    Dialog.cmbDatum->setCurrentIndex(0);
    EXPECT_EQ(Dialog.txtDatumShift->text(), QStringLiteral("206,837,295"));
    Dialog.cmdCancel->click();

    const struct {
        int Datum;
        const char *Typed;
        bool Accepted;
        const char *Taken;   // the shift OK takes, as text
        const char *Message; // part of the refusal
    } cases[] = {
        {0, "", true, "", nullptr},
        {0, " EPSG:1304 ", true, "EPSG:1304", nullptr},
        {0, "206,837,295", true, "206,837,295", nullptr},
        {0, "293,836,318,0.5,1.6,-2.8,2.1,cf", true, "293,836,318,0.5,1.6,-2.8,2.1,cf", nullptr},
        {0, "EPSG:4326", false, nullptr, "EPSG:4326"},
        {0, "206,837", false, nullptr, "is no datum shift"},
        {2, "EPSG:1304", false, nullptr, "takes its shift as parameters"},
        {2, "1,2,3", true, "1,2,3", nullptr},
        // WGS 1984 needs none: the field is off and the shift given stays.
        {1, "nonsense", true, "EPSG:1812", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.Datum) + " " + c.Typed);
        Messages.clear();
        Dialog.SetDatumShift(Shift("EPSG:1812"));
        Dialog.Open(Datum, UTM);
        Dialog.cmbDatum->setCurrentIndex(c.Datum);
        if (c.Datum == 2) {
            Dialog.txtSemi->setText(QStringLiteral("6378000"));
            Dialog.txtFlat->setText(QStringLiteral("300"));
        }
        EXPECT_EQ(Dialog.txtDatumShift->isEnabled(), c.Datum != 1);
        EXPECT_EQ(Dialog.txtDatumShift->text(), c.Datum == 1 ? QString() : QStringLiteral("EPSG:1812"));
        Dialog.txtDatumShift->setText(QString::fromLatin1(c.Typed));
        Dialog.cmdOK->click();
        EXPECT_EQ(Dialog.Accepted, c.Accepted) << Messages.join(u'\n').toStdString();
        EXPECT_EQ(Dialog.DatumShift(), Shift(c.Accepted ? c.Taken : "EPSG:1812"));
        if (c.Message) {
            ASSERT_EQ(Messages.size(), 1);
            EXPECT_TRUE(Messages.front().contains(QString::fromLatin1(c.Message)))
                << Messages.front().toStdString();
            // Nothing of the dialog was taken.
            EXPECT_EQ(Dialog.DatumInfo.DatumIndex, Datum.DatumIndex);
        } else {
            EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
        }
        Dialog.cmdCancel->click();
    }

    // The shift is the program's setting: the document is not changed by it.
    Dialog.SetDatumShift({});
    Dialog.Open(Datum, UTM);
    Dialog.cmdOK->click();
    const TDatumInfo datum = Dialog.DatumInfo;
    const TUTMProjectionPacked utm = Dialog.GetData();
    Dialog.Open(datum, utm);
    Dialog.txtDatumShift->setText(QStringLiteral("EPSG:1812"));
    Dialog.cmdOK->click();
    EXPECT_TRUE(Dialog.Accepted);
    EXPECT_EQ(Dialog.DatumShift(), Shift("EPSG:1812"));
    EXPECT_FALSE(Dialog.SettingsChanged());
}

TEST_F(DatumShiftSettingTest, SettingsFileKeepsTheShift) {
    QTemporaryDir home;
    const QString path = home.filePath(QStringLiteral(".tessarovinda.ini"));
    auto stored = [&] { return QSettings(path, QSettings::IniFormat).value(QStringLiteral("DatumShift")); };
    {
        TConfigurations fresh(path, QStringLiteral("/opt/x"));
        EXPECT_EQ(fresh.DatumShift, TDatumShift{});
        fresh.DatumShift = Shift("293,836,318,0.5,1.6,-2.8,2.1,cf");
    }
    EXPECT_EQ(stored().toString(), QStringLiteral("293,836,318,0.5,1.6,-2.8,2.1,cf"));
    EXPECT_EQ(TConfigurations(path, QStringLiteral("/opt/x")).DatumShift,
              Shift("293,836,318,0.5,1.6,-2.8,2.1,cf"));
    // The default leaves no entry behind.
    {
        TConfigurations config(path, QStringLiteral("/opt/x"));
        config.DatumShift = {};
    }
    EXPECT_FALSE(stored().isValid());
    for (const char *text : {"EPSG:", "1,2", "206,837,295,xx", "Indian"}) {
        QSettings(path, QSettings::IniFormat)
            .setValue(QStringLiteral("DatumShift"), QString::fromLatin1(text));
        EXPECT_EQ(TConfigurations(path, QStringLiteral("/opt/x")).DatumShift, TDatumShift{}) << text;
    }
}

} // namespace
