// The save-to-spreadsheet command: each filter of the dialog writes its
// format, a name without an extension gets the filter's, cancelling writes
// nothing, and a failed write says why and keeps the old file.
#include "tests/ui/main/MainWindowTestSupport.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QToolButton>

#include <cerrno>
#include <cstring>
#include <fstream>

using namespace tess;
using namespace tess::test;

namespace {

class SpreadsheetCommandsTest : public MainWindowTest {
protected:
    void SetUp() override {
        PasteExample();
        Compute();
        Prompts.Reset();
    }

    static std::string Head(const QString &path, std::size_t n) {
        std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
        std::string bytes(n, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(n));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        return bytes;
    }
};

TEST_F(SpreadsheetCommandsTest, EachFilterWritesItsFormat) {
    const std::string ole("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    const struct {
        int filter;
        const char *name;    // typed without an extension
        const char *written; // the file that must appear
        std::string head;    // its first bytes
    } cases[] = {
        {1, "table", "table.xlsx", "PK\x03\x04"},
        {2, "table97", "table97.xls", ole},
        {3, "table5", "table5.xls", ole},
        {4, "table21", "table21.xls", std::string("\x09\x00\x04\x00", 4)},
        {5, "table", "table.ods", "PK\x03\x04"},
        {6, "table", "table.csv", "\xEF\xBB\xBFTRAVERSE COMPUTATION,"},
        {7, "table", "table.wikitable_wikimedia", "{| class=\"wikitable\""},
        // A typed extension of another format wins over the filter, as on the command line.
        {6, "typed.ods", "typed.ods", "PK\x03\x04"},
        {1, "typed.csv", "typed.csv", "\xEF\xBB\xBFTRAVERSE COMPUTATION,"},
        {4, "typed21.xls", "typed21.xls", std::string("\x09\x00\x04\x00", 4)},
    };
    for (const auto &c : cases) {
        Prompts.Reset();
        Prompts.SavePath = TempPath(QString::fromLatin1(c.name));
        Prompts.SaveFilter = c.filter;
        Window->tbtSavespreadsheet->click();
        const QString written = TempPath(QString::fromLatin1(c.written));
        EXPECT_EQ(Head(written, c.head.size()), c.head) << "filter " << c.filter;
        ASSERT_EQ(Prompts.Messages().size(), 1u) << "filter " << c.filter;
        EXPECT_EQ(Prompts.Messages()[0], QStringLiteral("File %1 has been saved completely.").arg(written));
    }
    ASSERT_FALSE(Prompts.FileDialogs.empty());
    EXPECT_EQ(Prompts.FileDialogs.back().Title, QStringLiteral("Save Traverse result file as"));
    EXPECT_EQ(Prompts.FileDialogs.back().Filter.split(QStringLiteral(";;")).size(), 7);
    EXPECT_TRUE(Prompts.FileDialogs.back().ConfirmOverwrite);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The real save dialog adds the chosen filter's extension, not always
// ".xlsx", so the overwrite question is about the file that is written.
TEST_F(SpreadsheetCommandsTest, TheDialogsSuffixFollowsTheFilter) {
    const QStringList filters = {QStringLiteral("Excel XML spreadsheet (*.xlsx)"),
                                 QStringLiteral("Comma-delimited files (*.csv)"),
                                 QStringLiteral("WikiTable (WikiMedia-Format, *.wikitable_wikimedia)"),
                                 QStringLiteral("All files (*)")};
    EXPECT_EQ(FilterSuffix(filters[0]), QStringLiteral("xlsx"));
    EXPECT_EQ(FilterSuffix(filters[2]), QStringLiteral("wikitable_wikimedia"));
    EXPECT_EQ(FilterSuffix(filters[3]), QString());
    QFileDialog dialog(nullptr, QString(), QString(), filters.join(QStringLiteral(";;")));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    FollowFilterSuffix(dialog, QStringLiteral("xlsx"));
    EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("xlsx"));
    auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    const QString expected[] = {QStringLiteral("xlsx"), QStringLiteral("csv"),
                                QStringLiteral("wikitable_wikimedia"), QStringLiteral("xlsx")};
    for (int k : {1, 2, 3, 0, 1}) {
        types->setCurrentIndex(k);
        emit types->activated(k);
        emit types->textActivated(types->itemText(k));
        EXPECT_EQ(dialog.defaultSuffix(), expected[k]) << k;
    }
}

TEST_F(SpreadsheetCommandsTest, CancelWritesNothingAndSaysNothing) {
    Prompts.SavePath.clear();
    Window->tbtSavespreadsheet->click();
    EXPECT_TRUE(Prompts.Messages().empty());
    EXPECT_TRUE(QDir(Folder.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(SpreadsheetCommandsTest, AFailedWriteSaysWhyAndLeavesWhatStoodThere) {
    // A folder of that name stands where the file would go.
    const QString target = TempPath(QStringLiteral("taken.xlsx"));
    ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("/inside")));
    Prompts.SavePath = target;
    Prompts.SaveFilter = 1;
    Window->tbtSavespreadsheet->click();
    ASSERT_EQ(Prompts.Messages().size(), 1u);
    EXPECT_EQ(Prompts.Messages()[0], QStringLiteral("File handling error occurred. Details: ") + target +
                                         QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(EISDIR)));
    EXPECT_TRUE(QFileInfo(target + QStringLiteral("/inside")).isDir());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
