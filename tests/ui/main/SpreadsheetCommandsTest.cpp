// The save-to-spreadsheet command: each filter of the dialog writes its
// format, a name without an extension gets the filter's, cancelling writes
// nothing, and a failed write says why and keeps the old file.
#include "tests/ui/main/MainWindowTestSupport.h"
#include "ui/main/ResultFolders.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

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

// The folders "Open result in spreadsheet program" leaves behind when the
// program is ended by a signal or loses its display: only this user's, of a
// process that has ended, older than the age given, are removed.
TEST(ResultFolderSweep, OnlyOurOwnStaleFoldersOfEndedProcessesGo) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const pid_t ended = fork();
    if (ended == 0)
        _exit(0);
    ASSERT_GT(ended, 0);
    waitpid(ended, nullptr, 0);
    const qint64 alive = QCoreApplication::applicationPid();
    auto make = [&](const QString &name, qint64 ageSeconds) {
        const QString path = temp.filePath(name);
        EXPECT_TRUE(QDir().mkpath(path + QStringLiteral("/inner")));
        QFile(path + QStringLiteral("/inner/Traverse result 1.xlsx")).open(QIODevice::WriteOnly);
        const timeval times[2] = {{time(nullptr) - ageSeconds, 0}, {time(nullptr) - ageSeconds, 0}};
        EXPECT_EQ(utimes(QFile::encodeName(path).constData(), times), 0);
        return path;
    };
    const QString stale = make(ResultFolderPrefix(ended) + QStringLiteral("Ab12Cd"), 2 * 86400);
    const QString fresh = make(ResultFolderPrefix(ended) + QStringLiteral("Ef34Gh"), 60);
    const QString inUse = make(ResultFolderPrefix(alive) + QStringLiteral("Ij56Kl"), 2 * 86400);
    const QString other = make(QStringLiteral("tessarovinda-Mn78Op"), 2 * 86400);
    // A link of the name, to a folder of its own: neither it nor its target goes.
    const QString target = make(QStringLiteral("target"), 2 * 86400);
    const QString link = temp.filePath(ResultFolderPrefix(ended) + QStringLiteral("Qr90St"));
    ASSERT_TRUE(QFile::link(target, link));

    EXPECT_EQ(SweepStaleResultFolders(temp.path(), kStaleResultFolderSeconds), 1);
    EXPECT_FALSE(QFileInfo::exists(stale));
    for (const QString &kept :
         {fresh, inUse, other, target + QStringLiteral("/inner/Traverse result 1.xlsx")})
        EXPECT_TRUE(QFileInfo::exists(kept)) << kept.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

// The window's own folder carries its process, so that a later start can
// tell it from one in use.
TEST_F(SpreadsheetCommandsTest, TheOpenedResultsFolderNamesItsProcess) {
    std::vector<QUrl> opened;
    Window->OpenUrl = [&](const QUrl &url) {
        opened.push_back(url);
        return true;
    };
    Window->MnuProjectLinkExcelClick();
    ASSERT_EQ(opened.size(), 1u);
    const QString folder = QFileInfo(opened[0].toLocalFile()).dir().dirName();
    EXPECT_TRUE(folder.startsWith(ResultFolderPrefix(QCoreApplication::applicationPid())))
        << folder.toStdString();
}
