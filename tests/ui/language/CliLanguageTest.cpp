// --language of the commands that write outputs: the workbook's captions and
// words in the language asked for, the standard texts without it (byte for
// byte as before), the command's own messages in English whatever it asks.

#include "app/Cli.h"
#include "widgets/Language.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Runs the command line inside the test process and checks its exit status, its messages and the
// files it writes. RunCli gathers one run into a TRun. The fixture supplies a temporary folder for
// the outputs and sets where translations are looked for. That lookup and the current language
// belong to the whole process, so the fixture clears the folders afterwards and a test checks that
// a command leaves the language as it was.
struct TRun {
    int Status = 0;
    std::string Out, Err;
};

TRun RunCli(const std::vector<std::string> &args) {
    std::ostringstream out, err;
    TRun run;
    run.Status = tess::RunCommandLine(args, out, err);
    run.Out = out.str();
    run.Err = err.str();
    return run;
}

// A file that cannot be opened reads as a null string, and two of those compare equal, so the
// command's status is asserted before its files are compared.
QString ReadAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class CliLanguageTest : public ::testing::Test {
protected:
    // The destructor undoes this, so that tests run later in the same process don't inherit the
    // folders.
    CliLanguageTest() { tess::SetTranslationFolders({QStringLiteral(TESS_TRANSLATIONS_DIR)}); }
    ~CliLanguageTest() override { tess::SetTranslationFolders({}); }

    std::string Out(const char *name) const { return Folder.filePath(QLatin1String(name)).toStdString(); }

    const std::string Example = TESS_SOURCE_DIR "/examples/link-traverse.txt";
    QTemporaryDir Folder;
};

TEST_F(CliLanguageTest, TheWorkbookSpeaksTheLanguageAskedForAndTheStandardTextsWithout) {
    ASSERT_EQ(RunCli({"export", Example, Out("plain.csv")}).Status, 0);
    // Naming the standard language must give the same file as leaving the option out.
    ASSERT_EQ(RunCli({"export", Example, Out("standard.csv"), "--language", "standard"}).Status, 0);
    const TRun thai = RunCli({"export", Example, Out("th.csv"), "--language", "th"});
    ASSERT_EQ(thai.Status, 0) << thai.Err;
    EXPECT_TRUE(thai.Err.empty()) << thai.Err;
    EXPECT_EQ(ReadAll(QString::fromStdString(Out("standard.csv"))),
              ReadAll(QString::fromStdString(Out("plain.csv"))));

    // The words as the Thai file has them, read here on their own.
    int argc = 1;
    char name[] = "test";
    char *argv[] = {name, nullptr};
    // A process may hold only one QCoreApplication, so one is made only if none exists. It keeps a
    // reference to argc, which is therefore declared first and outlives it.
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(argc, argv);
    // This translator is never installed; it is asked directly, so the expected words don't depend
    // on the language the command chose.
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral("tessarovinda_th"), QStringLiteral(TESS_TRANSLATIONS_DIR)));
    const QString plain = ReadAll(QString::fromStdString(Out("plain.csv")));
    const QString translated = ReadAll(QString::fromStdString(Out("th.csv")));
    struct Case {
        const char *context, *source;
    };
    for (const Case &word :
         {Case{"tess::ComputationSheet", "TRAVERSE COMPUTATION"},
          Case{"tess::ComputationSheet", "Closing Ratio = "}, Case{"tess::ResultColumns", "Station"},
          Case{"tess::ResultColumns", "Adjusted Coordinates"},
          Case{"tess::ClosureTexts", "Closure standard : "}}) {
        const QString thaiWord = translator.translate(word.context, word.source);
        // A source the file doesn't know comes back empty, and every text contains the empty
        // string, so the check of the Thai output would pass without proving anything.
        ASSERT_FALSE(thaiWord.isEmpty()) << word.source;
        EXPECT_TRUE(plain.contains(QLatin1String(word.source))) << word.source;
        EXPECT_TRUE(translated.contains(thaiWord)) << word.source;
        // Finding the Thai word is not enough: the standard word must be gone too, or a sheet
        // showing both would pass.
        EXPECT_FALSE(translated.contains(QLatin1String(word.source))) << word.source;
    }
    EXPECT_EQ(tess::CurrentLanguage(), tess::TLanguage::Standard) << "the command leaves the standard texts";
}

TEST_F(CliLanguageTest, TheCommandsOwnMessagesStayEnglish) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char *says;
    };
    // An unknown language ends with status 2, while an input that can't be read or computed ends
    // with 1. The last two cases ask for Thai, so they show that the option doesn't reach the
    // error messages.
    const Case cases[] = {
        {{"export", Example, Out("x.csv"), "--language", "fr"},
         2,
         "--language is one of standard, en and th, not \"fr\""},
        {{"export", TESS_SOURCE_DIR "/no/such/table.txt", Out("x.csv"), "--language", "th"}, 1, "table.txt"},
        {{"points", Example, Out("x.geojson"), "--language", "th"},
         1,
         "The traverse is computed on a plane grid"},
    };
    for (const Case &c : cases) {
        const TRun run = RunCli(c.args);
        EXPECT_EQ(run.Status, c.status) << c.args[0] << " " << c.args[2];
        EXPECT_NE(run.Err.find(c.says), std::string::npos) << run.Err;
        // The range is the Unicode block of Thai, so a single Thai character in the message fails
        // the case.
        EXPECT_EQ(
            QString::fromStdString(run.Err).contains(QRegularExpression(QStringLiteral("[\u0e00-\u0e7f]"))),
            false)
            << run.Err;
    }
}

TEST_F(CliLanguageTest, AMissingTranslationIsRefusedWithWhereItWasLookedFor) {
    QTemporaryDir empty;
    // Replaces the folders the fixture set with one that holds no files, so the lookup must fail.
    tess::SetTranslationFolders({empty.path()});
    const TRun run = RunCli({"export", Example, Out("x.csv"), "--language", "en"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("tessarovinda_en.qm"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find(empty.path().toStdString()), std::string::npos) << run.Err;
    // The refusal has to come before any output is written: no workbook in the wrong language may
    // be left behind.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Out("x.csv"))));
}

} // namespace
