// "Export points..." and "Geographic coordinates ...": the zone comes from
// the settings, a plane traverse has no latitudes, and each filter writes
// its format.
#include "core/AngleText.h"
#include "tests/ui/main/MainWindowTestSupport.h"

#include "core/GeographicCoordinates.h"
#include "ui/dialogs/Configurations.h"
#include "ui/dialogs/UTMDialog.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>

using namespace tess;
using namespace tess::test;

namespace {

class PointsCommandsTest : public MainWindowTest {
protected:
    QTemporaryDir Home;
    TConfigurations Configurations{Home.filePath(QStringLiteral(".tessarovinda.ini")),
                                   QStringLiteral("/opt/x")};

    void SetUp() override {
        Window->SetConfigurations(&Configurations);
        PasteExample();
    }

    // The UTM settings dialog as a person uses it: UTM grid on, zone chosen, OK.
    void ChooseUtmZone(int zone) {
        Prompts.OnUTMSettings = [zone](TfrmUTM &form, TDatumInfo &datum, TUTMProjectionPacked &utm) {
            form.Open(datum, utm);
            form.chkUTM->click();
            form.spnZone->setValue(zone);
            form.cmdOK->click();
            datum = form.DatumInfo;
            utm = form.GetData();
            return form.Accepted;
        };
        Window->TbtUTMClick();
    }

    QDialog *GeographicView() { return Window->findChild<QDialog *>(QStringLiteral("frmGeographic")); }
};

TEST_F(PointsCommandsTest, PlaneTraverseWritesPlaneFilesOnly) {
    Compute();
    Prompts.Reset();
    const struct {
        int Filter;
        const char *Name;
        bool Written;
    } cases[] = {{1, "p.geojson", false}, {2, "p", false}, {3, "p", true}, {4, "p", true}};
    for (const auto &c : cases) {
        Prompts.Reset();
        Prompts.SaveFilter = c.Filter;
        Prompts.SavePath = TempPath(QString::fromLatin1(c.Name));
        Window->mnuExportPoints->trigger();
        ASSERT_EQ(Prompts.Messages().size(), 1u);
        EXPECT_EQ(Prompts.Messages()[0].contains(QStringLiteral("plane grid")), !c.Written) << c.Filter;
    }
    EXPECT_FALSE(QFile::exists(TempPath(QStringLiteral("p.geojson"))));
    EXPECT_TRUE(ReadText(QFile::encodeName(TempPath(QStringLiteral("p.xml"))).toStdString())
                    .find("Local plane grid") != std::string::npos);
    EXPECT_EQ(ReadText(QFile::encodeName(TempPath(QStringLiteral("p.csv"))).toStdString()).substr(0, 5),
              "1,152");
    EXPECT_EQ(Prompts.FileDialogs.back().Filter.split(QStringLiteral(";;")).size(), 4);

    Window->mnuGeographic->trigger();
    ASSERT_NE(GeographicView(), nullptr);
    EXPECT_TRUE(GeographicView()->findChild<QLabel *>()->text().contains(QStringLiteral("plane grid")));
    EXPECT_EQ(GeographicView()->findChild<QTableWidget *>()->item(0, 3)->text(), QStringLiteral("-"));
}

TEST_F(PointsCommandsTest, UtmTraverseIsPlacedInTheZoneOfTheSettings) {
    ChooseUtmZone(48);
    EXPECT_EQ(Configurations.Zone, (TUtmZone{48, false}));
    Compute();
    ASSERT_TRUE(Window->LastResult()->Success);
    Prompts.Reset();
    Prompts.SaveFilter = 1;
    Prompts.SavePath = TempPath(QStringLiteral("points"));
    Window->mnuExportPoints->trigger();
    ASSERT_EQ(Prompts.Messages().size(), 1u);
    EXPECT_TRUE(Prompts.Messages()[0].contains(QStringLiteral("saved completely")));
    const nlohmann::json doc = nlohmann::json::parse(
        ReadText(QFile::encodeName(TempPath(QStringLiteral("points.geojson"))).toStdString()));
    const TGeographicConverter converter(Window->DatumInfo(), {48, false});
    const nlohmann::json &first = doc["features"][0];
    const TLatLon g = converter.Convert(first["properties"]["northing"].get<double>(),
                                        first["properties"]["easting"].get<double>());
    EXPECT_EQ(first["geometry"]["coordinates"][0].get<double>(), g.LongitudeDeg);
    EXPECT_EQ(first["geometry"]["coordinates"][1].get<double>(), g.LatitudeDeg);

    Window->mnuGeographic->trigger();
    QDialog *view = GeographicView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(view->findChild<QLabel *>()->text().contains(QStringLiteral("EPSG:24048")));
    const QTableWidget *table = view->findChild<QTableWidget *>();
    EXPECT_EQ(static_cast<std::size_t>(table->rowCount()), doc["features"].size() - 1);
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("BM1"));
    EXPECT_EQ(table->item(0, 3)->text(), QString::fromStdString(GeographicDmsText(g.LatitudeDeg, true)));
    EXPECT_EQ(table->item(0, 6)->text(), QString::fromStdString(FormatFixed(g.LongitudeDeg, 9)));
}

TEST_F(PointsCommandsTest, TheGeographicWindowCopiesItsSelectionAsTabSeparatedRows) {
    ChooseUtmZone(47);
    Compute();
    Window->mnuGeographic->trigger();
    auto *table = GeographicView()->findChild<QTableWidget *>();
    ASSERT_NE(table, nullptr);
    ASSERT_GE(table->rowCount(), 3);
    const auto rowText = [table](int row, int first, int last) {
        QStringList cells;
        for (int column = first; column <= last; ++column)
            cells << table->item(row, column)->text();
        return cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    };

    // A block of rows 1 and 2, station to easting.
    table->setCurrentCell(1, 0);
    table->setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 2), true);
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), rowText(1, 0, 2) + rowText(2, 0, 2));

    QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(table->selectedItems().size(), table->rowCount() * table->columnCount());
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    QString all;
    for (int row = 0; row < table->rowCount(); ++row)
        all += rowText(row, 0, table->columnCount() - 1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), all);
}

TEST_F(PointsCommandsTest, TheGeographicWindowNamesTheShiftOfTheSettingsAndWarns) {
    ChooseUtmZone(47);
    Compute();
    Window->mnuGeographic->trigger();
    const QString defaultNote = GeographicView()->findChild<QLabel *>()->text();
    EXPECT_TRUE(
        defaultNote.contains(QStringLiteral("EPSG:1304, Indian 1975 to WGS 84 (2) (stated accuracy 5 m)")))
        << defaultNote.toStdString();
    // EPSG:1812 and EPSG:1304 both cover Thailand, about 186 m apart.
    EXPECT_TRUE(
        defaultNote.contains(QStringLiteral("\nWarning: The datum shifts PROJ has for the stations' area")))
        << defaultNote.toStdString();
    GeographicView()->close();

    Configurations.DatumShift = *ParseDatumShift("EPSG:1812");
    Window->mnuGeographic->trigger();
    EXPECT_TRUE(GeographicView()->findChild<QLabel *>()->text().contains(QStringLiteral("EPSG:1812")));
    const QTableWidget *table = GeographicView()->findChild<QTableWidget *>();
    const TLatLon g =
        TGeographicConverter(Window->DatumInfo(), {47, false}, Configurations.DatumShift)
            .Convert(table->item(0, 1)->text().toDouble(), table->item(0, 2)->text().toDouble());
    EXPECT_EQ(table->item(0, 5)->text(), QString::fromStdString(FormatFixed(g.LatitudeDeg, 9)));
}

TEST_F(PointsCommandsTest, AUserEllipsoidWritesGeoJsonOnlyWithAShift) {
    Prompts.OnUTMSettings = [](TfrmUTM &form, TDatumInfo &datum, TUTMProjectionPacked &utm) {
        form.Open(datum, utm);
        form.chkUTM->click();
        form.cmbDatum->setCurrentIndex(2);
        form.txtSemi->setText(QStringLiteral("6378000"));
        form.txtFlat->setText(QStringLiteral("300"));
        form.cmdOK->click();
        datum = form.DatumInfo;
        utm = form.GetData();
        return form.Accepted;
    };
    Window->TbtUTMClick();
    ASSERT_EQ(Window->DatumInfo().DatumIndex, 2);
    Compute();
    Prompts.Reset();
    Prompts.SaveFilter = 1;
    Prompts.SavePath = TempPath(QStringLiteral("user.geojson"));
    Window->mnuExportPoints->trigger();
    ASSERT_EQ(Prompts.Messages().size(), 1u);
    EXPECT_TRUE(Prompts.Messages()[0].contains(
        QStringLiteral("write CSV or LandXML, which keep the grid coordinates")))
        << Prompts.Messages()[0].toStdString();
    EXPECT_FALSE(QFile::exists(Prompts.SavePath));

    Configurations.DatumShift = *ParseDatumShift("1,2,3");
    Prompts.Reset();
    Prompts.SaveFilter = 1;
    Prompts.SavePath = TempPath(QStringLiteral("user.geojson"));
    Window->mnuExportPoints->trigger();
    ASSERT_EQ(Prompts.Messages().size(), 1u);
    EXPECT_TRUE(Prompts.Messages()[0].contains(QStringLiteral("saved completely")));
    const nlohmann::json doc = nlohmann::json::parse(
        ReadText(QFile::encodeName(TempPath(QStringLiteral("user.geojson"))).toStdString()));
    EXPECT_NE(doc["description"].get<std::string>().find("Three-parameter shift TX 1 m"), std::string::npos);
}

TEST_F(PointsCommandsTest, AFailedWriteSaysWhyAndLeavesWhatStoodThere) {
    Compute();
    Prompts.Reset();
    // A folder of that name stands where the file would go.
    const QString target = TempPath(QStringLiteral("taken.csv"));
    ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("/inside")));
    Prompts.SaveFilter = 3;
    Prompts.SavePath = target;
    Window->mnuExportPoints->trigger();
    ASSERT_EQ(Prompts.Messages().size(), 1u);
    EXPECT_EQ(Prompts.Messages()[0], QStringLiteral("File handling error occurred. Details: ") + target +
                                         QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(EISDIR)));
    EXPECT_TRUE(QFileInfo(target + QStringLiteral("/inside")).isDir());
}

TEST_F(PointsCommandsTest, LandXmlSaysWhichStationItRenamed) {
    // The loop's closing station A moved half a metre: another point named A.
    std::string text = ExampleTable("closed-loop.txt");
    text.replace(text.rfind("1498210.000"), 11, "1498210.500");
    Window->TravGrid()->Table().ClearAllInput();
    Window->TravGrid()->Table().PasteText(text);
    Compute();
    ASSERT_TRUE(Window->LastResult()->Success);
    for (const int filter : {3, 4}) { // LandXML, then the CSV point file
        Prompts.Reset();
        Prompts.SaveFilter = filter;
        Prompts.SavePath = TempPath(QStringLiteral("renamed"));
        Window->mnuExportPoints->trigger();
        ASSERT_EQ(Prompts.Messages().size(), 1u);
        EXPECT_TRUE(Prompts.Messages()[0].contains(QStringLiteral("saved completely"))) << filter;
        EXPECT_EQ(
            Prompts.Messages()[0].contains(QStringLiteral("Warning: LandXML point names must be unique")),
            filter == 3)
            << Prompts.Messages()[0].toStdString();
        EXPECT_EQ(Prompts.Messages()[0].endsWith(QStringLiteral("\"A\" as \"A (2)\".")), filter == 3);
    }
}

TEST_F(PointsCommandsTest, NothingComputedNothingWritten) {
    Prompts.SavePath = TempPath(QStringLiteral("p.csv"));
    Window->mnuExportPoints->trigger();
    Window->mnuGeographic->trigger();
    EXPECT_EQ(Prompts.Messages().size(), 2u);
    EXPECT_TRUE(Prompts.FileDialogs.empty());
    EXPECT_FALSE(QFile::exists(TempPath(QStringLiteral("p.csv"))));
    EXPECT_EQ(GeographicView(), nullptr);
}

} // namespace
