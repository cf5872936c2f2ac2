#include "Cli.h"
#include "PageInspection.h"
#include "ReportOutput.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>

namespace tess {
namespace {

QString RunTool(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

class ReportPdfTest : public test::GuiTest {
protected:
    void SetUp() override {
        // The stored page settings of a fresh account, not the user's.
        qputenv("HOME", home.path().toUtf8());
    }
    int Report(const std::vector<std::string> &args) {
        std::ostringstream out, err;
        const int status = RunCommandLine(args, out, err);
        errors = err.str();
        return status;
    }
    QTemporaryDir home;
    std::string errors;
};

TEST_F(ReportPdfTest, ReportOfTheTextbookLoop) {
    const QString pdf = home.filePath(QStringLiteral("loop.pdf"));
    ASSERT_EQ(Report({"report", std::string(TESS_SOURCE_DIR) + "/examples/textbook-loop.txt", "--pdf",
                      pdf.toStdString()}),
              0)
        << errors;
    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Tessarovinda - textbook-loop.txt"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("595 x 842 pts (A4)"))) << info.toStdString();
    const QString text =
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (const char *expected :
         {"TRAVERSE COMPUTATION", "PROJECT", "Closing Ratio", "Adjusted Coordinate", "Northing", "Page 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(ReportPdfTest, LongTraverseOnLandscapeLetter) {
    // 60 stations of an open traverse: more rows than one page holds.
    std::string table = "P0\t\t\t\t1605000.000\t650000.000\n\t\t\n"
                        "P1\t150.1759\t\t\t1605150.250\t650210.400\n";
    for (int i = 2; i < 60; ++i)
        table += "\t\t\t100.000\nP" + std::to_string(i) + "\t180.0000\n";
    table += "\t\t\t100.000\nEND\n";
    const QString input = home.filePath(QStringLiteral("long.txt"));
    QFile file(input);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(table.data(), qint64(table.size()));
    file.close();
    const QString pdf = home.filePath(QStringLiteral("long.pdf"));
    ASSERT_EQ(Report({"report", input.toStdString(), "--pdf", pdf.toStdString(), "--paper", "Letter",
                      "--landscape"}),
              0)
        << errors;
    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QStringLiteral("792 x 612 pts (letter)"))) << info.toStdString();
    const QString text = RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Page 2"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("END"))) << text.toStdString();
}

TEST_F(ReportPdfTest, RefusedOptionsAndUnwritableFiles) {
    const std::string input = std::string(TESS_SOURCE_DIR) + "/examples/textbook-loop.txt";
    EXPECT_EQ(Report({"report", input}), 2);
    EXPECT_EQ(Report({"report", input, "--pdf", "x.pdf", "--paper", "A5"}), 2);
    EXPECT_NE(errors.find("A4 or Letter"), std::string::npos);

    // A folder that does not exist is reported; an existing file is replaced.
    const QString old = home.filePath(QStringLiteral("old.pdf"));
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("previous");
    file.close();
    const QString missingFolder = home.filePath(QStringLiteral("no/such/folder/out.pdf"));
    EXPECT_EQ(Report({"report", input, "--pdf", missingFolder.toStdString()}), 1);
    EXPECT_NE(errors.find("cannot write"), std::string::npos);
    EXPECT_EQ(Report({"report", input, "--pdf", old.toStdString()}), 0);
    QFile replaced(old);
    ASSERT_TRUE(replaced.open(QIODevice::ReadOnly));
    EXPECT_TRUE(replaced.readAll().startsWith("%PDF"));
}

TEST(PrintJobTitle, FileNameWithoutFolder) {
    EXPECT_EQ(PrintJobTitle("/home/surveyor/jobs/loop7.trv"), QStringLiteral("Tessarovinda - loop7.trv"));
    EXPECT_EQ(PrintJobTitle(""), QStringLiteral("Tessarovinda - "));
}

} // namespace
} // namespace tess
