// File -> Import field data...: a generated GSI file fills the input table
// of a new unnamed document as the import command's table text would, the
// reduction report opens in its window (Save, Copy) and the warnings reach
// the status bar; a file that forms no traverse changes nothing.
#include "tests/ui/main/MainWindowTestSupport.h"

#include "files/field/FieldReduction.h"
#include "grid/model/TableTextInput.h"
#include "tests/files/field/FieldGenerator.h"
#include "ui/dialogs/Configurations.h"
#include "ui/windows/ReductionReport.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QSettings>

using namespace tess;
using namespace tess::test;
using namespace tess::fieldtest;

namespace {

// Fixture for tests that compare two routes to the same result: the window's import of a file on
// disk, and the library functions run directly on the same content. The helpers supply the file
// and the expected table rows.
class ImportFieldTest : public MainWindowTest {
protected:
    // Returns the path even when opening fails, since a gtest ASSERT cannot be used in a function
    // that returns a value. The local QFile closes on return, so the content is on disk before the
    // caller uses the path.
    QString WriteField(const QString &name, const std::string &content) {
        QFile file(TempPath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content.data(), static_cast<qint64>(content.size()));
        return TempPath(name);
    }

    // Loads the text into a table of its own instead of splitting it here, so the expected rows
    // get the same treatment as those read from the window's table. An empty string from
    // TableTextRows means success.
    static std::vector<std::string> RowsOf(const std::string &text) {
        std::string rows;
        EXPECT_EQ(TableTextRows("t", text, rows), "");
        TTravTable table;
        table.FillUnselectedCell();
        table.LoadText(rows);
        return table.GetRowStrings();
    }
};

TEST_F(ImportFieldTest, FillsANewUnnamedDocumentAndShowsTheReport) {
    TGeneratorSettings settings;
    // 33 lies just above the 30.0" limit quoted in the status text below, so the five warnings
    // there stand for five setups.
    settings.IndexErrorSec = 33; // one warning per setup
    const TFieldData data = GenerateField(KnownLinkTraverse(), settings);
    const std::string gsi = WriteGsi(data, TGsiWidth::Gsi16);
    const QString path = WriteField(QStringLiteral("job.gsi"), gsi);
    // Has to be set before the click, because the file dialog is answered from it while the
    // command runs.
    Prompts.OpenPath = path;
    Window->MnuFileImportFieldClick();

    // ASSERT rather than EXPECT, as the next check indexes the first dialog.
    ASSERT_EQ(Prompts.FileDialogs.size(), 1u);
    EXPECT_TRUE(Prompts.FileDialogs[0].Filter == (QStringLiteral(
                    "All field data (*.gsi *.GSI *.sdr *.SDR *.rw5 *.RW5 *.xml *.XML);;Leica GSI files (*.gsi "
                    "*.GSI);;Sokkia SDR33 files (*.sdr *.SDR);;Carlson RW5 files (*.rw5 *.RW5);;LandXML survey "
                    "files (*.xml *.XML);;All files (*)")))
        << Prompts.FileDialogs[0].Filter.toStdString();
    // The expected result comes from the same GSI bytes, read and reduced without the window. The
    // empty braces give default tolerances, so this also checks that the window uses those
    // defaults when no settings are given.
    TFieldData read;
    TFileError error;
    ASSERT_TRUE(ReadGsi(gsi, read, error));
    const TReduction reduction = ReduceField(read, {});
    EXPECT_TRUE(Prompts.Messages().empty());
    EXPECT_EQ(TableRows(), RowsOf(reduction.TableText));
    // The field file does not become the document's file: the name stays empty, and the imported
    // rows count as unsaved changes.
    EXPECT_TRUE(Window->FileName().isEmpty());
    EXPECT_TRUE(Window->Modified());
    EXPECT_EQ(Window->PanelText(2), QStringLiteral("5 warnings, the first: At 102 the index error is 33.0\", more "
                                                   "than the 30.0\" allowed."));

    TReductionReportWindow *report = Window->ReductionReport();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    EXPECT_EQ(report->windowTitle(), QStringLiteral("Reduction report"));
    EXPECT_EQ(report->Text()->toPlainText().toStdString(), ReductionReportText(reduction));

    report->CopyButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), ReductionReportText(reduction));
    Prompts.SavePath = TempPath(QStringLiteral("report.txt"));
    report->SaveButton()->click();
    // Opened without text mode, so the saved bytes are compared exactly, line endings included.
    QFile saved(Prompts.SavePath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().toStdString(), ReductionReportText(reduction));
}

// The tolerances come from [FieldData] of the settings file.
TEST_F(ImportFieldTest, TheSettingsGiveTheTolerances) {
    const QString ini = TempPath(QStringLiteral("settings.ini"));
    {
        // The inner block matters: QSettings writes its values to disk at the latest when
        // destroyed, and the configurations below read that file.
        QSettings settings(ini, QSettings::IniFormat);
        settings.setValue(QStringLiteral("FieldData/CollimationSec"), QStringLiteral("10"));
        // Text that is no number must leave the default of 30" in force. Taken as 0, it would put
        // the index error of -8" over the limit as well.
        settings.setValue(QStringLiteral("FieldData/IndexErrorSec"), QStringLiteral("no number"));
    }
    TConfigurations configurations(ini, TempPath(QString()));
    Window->SetConfigurations(&configurations);
    const QString path = WriteField(QStringLiteral("job.gsi"), WriteGsi(GenerateField(KnownLinkTraverse(), {}), TGsiWidth::Gsi16));
    ASSERT_TRUE(Window->ImportFieldFile(path));
    // 2c of 12" is over 10"; the index error of -8" within the default 30".
    EXPECT_EQ(Window->PanelText(2), QStringLiteral("5 warnings, the first: At 102 the collimation error 2c is 12.0\", "
                                                   "more than the 10.0\" allowed."));
    // The configurations object is local to this test while the window belongs to the fixture and
    // outlives it, so the window must drop the pointer first.
    Window->SetConfigurations(nullptr);
}

TEST_F(ImportFieldTest, AFileThatFormsNoTraverseIsRefusedAndChangesNothing) {
    PasteExample();
    const std::vector<std::string> before = TableRows();
    // Two refusals are covered: a file with a known extension but too few observations for a
    // traverse, and one whose kind is not recognised at all.
    const QString lone =
        WriteField(QStringLiteral("lone.gsi"), "110001+00000102 88...0+00001550 \n110002+00000101 21...2+03725000 \n");
    const QString other = WriteField(QStringLiteral("notes.dat"), "field notes\n");
    for (const QString &path : {lone, other}) {
        // Clears the messages of the previous pass, so the count of one below holds for each file
        // by itself.
        Prompts.Reset();
        EXPECT_FALSE(Window->ImportFieldFile(path));
        ASSERT_EQ(Prompts.Messages().size(), 1u);
        EXPECT_TRUE(Prompts.Messages()[0].startsWith(path)) << Prompts.Messages()[0].toStdString();
        EXPECT_EQ(TableRows(), before);
    }
    // Relies on the loop order: the messages left over are those of the last pass, so notes.dat
    // must stay last in the list.
    EXPECT_EQ(Prompts.Messages()[0],
              other + QStringLiteral(" is none of the field files Tessarovinda imports: "
                                     "Leica GSI (.gsi), Sokkia SDR33 (.sdr), Carlson RW5 (.rw5) or LandXML survey (.xml)."));
    EXPECT_EQ(Window->ReductionReport(), nullptr);
}

} // namespace
