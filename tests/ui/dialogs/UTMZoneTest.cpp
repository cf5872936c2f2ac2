// The UTM zone: chosen in the UTM settings dialog, kept in the settings file.
#include "tests/ui/dialogs/DialogTestSupport.h"

#include "ui/dialogs/Configurations.h"
#include "ui/dialogs/UTMDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>

using namespace tess;

namespace {

class UTMZoneTest : public WidgetTest {
protected:
    TfrmUTM Dialog;
    QStringList Messages;
    TDatumInfo Datum{};
    TUTMProjectionPacked UTM{};

    UTMZoneTest() {
        Dialog.SetMessageHandler([this](const QString &text) { Messages << text; });
    }

    void Choose(int datum, int zone, bool south) {
        Dialog.cmbDatum->setCurrentIndex(datum);
        if (datum == 2) { // a user ellipsoid the dialog takes
            Dialog.txtSemi->setText(QStringLiteral("6378137"));
            Dialog.txtFlat->setText(QStringLiteral("298.257223563"));
        }
        Dialog.spnZone->setValue(zone);
        Dialog.cmbHemisphere->setCurrentIndex(south ? 1 : 0);
    }
};

TEST_F(UTMZoneTest, DialogShowsTheZoneAndTakesOnlyOnesTheDatumHas) {
    Dialog.SetZone({48, false});
    Dialog.Open(Datum, UTM);
    EXPECT_EQ(Dialog.spnZone->value(), 48);
    EXPECT_EQ(Dialog.cmbHemisphere->currentText(), QStringLiteral("North"));
    EXPECT_EQ(Dialog.spnZone->minimum(), 1);
    EXPECT_EQ(Dialog.spnZone->maximum(), 60);
    EXPECT_FALSE(Dialog.cmdApply->isEnabled());
    Dialog.spnZone->setValue(47);
    EXPECT_TRUE(Dialog.cmdApply->isEnabled());

    const struct {
        int Datum, Zone;
        bool South, Accepted;
    } cases[] = {
        {0, 50, false, false}, {0, 47, true, false}, {0, 47, false, true},
        {1, 50, true, true},   {2, 12, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.Datum) + " " + std::to_string(c.Zone));
        Messages.clear();
        Dialog.SetZone({48, false});
        Dialog.Open(Datum, UTM);
        Choose(c.Datum, c.Zone, c.South);
        Dialog.cmdOK->click();
        EXPECT_EQ(Dialog.Accepted, c.Accepted);
        EXPECT_EQ(Messages.isEmpty(), c.Accepted) << Messages.join(u'\n').toStdString();
        EXPECT_EQ(Dialog.Zone(), (c.Accepted ? TUtmZone{c.Zone, c.South} : TUtmZone{48, false}));
        if (!c.Accepted) {
            EXPECT_TRUE(Messages.front().contains(QStringLiteral("47N and 48N")));
        }
        Dialog.cmdCancel->click();
    }
    // The zone is the program's setting, not the document's: records
    // accepted once stay unchanged when only the zone changes.
    Dialog.SetZone({48, false});
    Dialog.Open(Datum, UTM);
    Dialog.cmdOK->click();
    const TDatumInfo datum = Dialog.DatumInfo;
    const TUTMProjectionPacked utm = Dialog.GetData();
    Dialog.Open(datum, utm);
    Choose(0, 47, false);
    Dialog.cmdOK->click();
    EXPECT_TRUE(Dialog.Accepted);
    EXPECT_EQ(Dialog.Zone(), (TUtmZone{47, false}));
    EXPECT_FALSE(Dialog.SettingsChanged());
}

TEST_F(UTMZoneTest, SettingsFileKeepsTheZone) {
    QTemporaryDir home;
    const QString path = home.filePath(QStringLiteral(".tessarovinda.ini"));
    {
        TConfigurations fresh(path, QStringLiteral("/opt/x"));
        EXPECT_EQ(fresh.Zone, kDefaultUtmZone);
        fresh.Zone = {33, true};
    }
    EXPECT_EQ(QSettings(path, QSettings::IniFormat).value(QStringLiteral("UTMZone")).toString(),
              QStringLiteral("33S"));
    EXPECT_EQ(TConfigurations(path, QStringLiteral("/opt/x")).Zone, (TUtmZone{33, true}));
    for (const char *stored : {"0", "61N", "north", ""}) {
        QSettings(path, QSettings::IniFormat)
            .setValue(QStringLiteral("UTMZone"), QString::fromLatin1(stored));
        EXPECT_EQ(TConfigurations(path, QStringLiteral("/opt/x")).Zone, kDefaultUtmZone) << stored;
    }
}

} // namespace
