#include "app/Cli.h"
#include "print/PageSettings.h"
#include "print/ReportOutput.h"
#include "tests/ExampleTraverse.h"
#include "tests/print/PageInspection.h"

#include <QFile>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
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
    // The report of result laid out and written as the report command does
    // it, on A4 with the stored page settings (portrait: kept upright).
    bool ReportOf(const TComputationResult &result, bool portrait, const QString &pdf) {
        TPageSettings settings = TPageSettings::Load(DefaultPageSettingsPath());
        if (portrait) {
            settings.Orientation = poPortrait;
            settings.AutoOrientation = false;
        }
        const QPageSize paper(QPageSize::A4);
        TReportLayout report;
        settings.ApplyTo(report.FDrawOptions);
        report.SetResult(result);
        report.GeneratePages(PageGeometry(ReportPageLayout(paper, report.FDrawOptions.Orientation), 600));
        errors = report.FitNote().toStdString();
        TFileError error;
        const bool saved =
            SaveReportPdf(report, ReportPageLayout(paper, report.Orientation()), pdf.toStdString(), error);
        EXPECT_TRUE(saved) << error.Message();
        return saved;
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
    EXPECT_EQ(Report({"report", input, "--pdf", "x.pdf", "--landscape", "--portrait"}), 2);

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

// Paper names in any case; --portrait undoes a stored landscape.
TEST_F(ReportPdfTest, PaperNamesAndPortrait) {
    TPageSettings stored;
    stored.Orientation = poLandscape;
    ASSERT_TRUE(stored.Save(DefaultPageSettingsPath()));
    const std::string input = std::string(TESS_SOURCE_DIR) + "/examples/textbook-loop.txt";
    const QString pdf = home.filePath(QStringLiteral("paper.pdf"));
    const struct {
        const char *paper;
        const char *orientation; // empty for the stored one
        const char *size;
    } cases[] = {
        {"letter", "", "792 x 612 pts (letter)"},
        {"LETTER", "--portrait", "612 x 792 pts (letter)"},
        {"a4", "--portrait", "595 x 842 pts (A4)"},
        {"A4", "--landscape", "842 x 595 pts (A4)"},
    };
    for (const auto &c : cases) {
        std::vector<std::string> args = {"report", input, "--pdf", pdf.toStdString(), "--paper", c.paper};
        if (*c.orientation)
            args.push_back(c.orientation);
        ASSERT_EQ(Report(args), 0) << c.paper << " " << c.orientation << ": " << errors;
        const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
        EXPECT_TRUE(info.contains(QString::fromLatin1(c.size))) << c.paper << " " << c.orientation << "\n"
                                                                 << info.toStdString();
    }
}

// Stored margins that cannot be laid out: a 999-station report falls back to
// the default margins with a message and has as many pages as with them,
// not a blank page or thousands.
TEST_F(ReportPdfTest, StoredMarginsThatDoNotFitFallBackToTheDefaults) {
    std::string table = "P0\t\t\t\t1605000.000\t650000.000\n\t\t\n"
                        "P1\t150.1759\t\t\t1605150.250\t650210.400\n";
    for (int i = 2; i < 999; ++i)
        table += "\t\t\t100.000\nP" + std::to_string(i) + "\t180.0000\n";
    const QString input = home.filePath(QStringLiteral("999.txt"));
    QFile file(input);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(table.data(), qint64(table.size()));
    file.close();
    const QString pdf = home.filePath(QStringLiteral("999.pdf"));
    const auto pages = [&] {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                              .match(RunTool(QStringLiteral("pdfinfo"), {pdf}));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    };
    ASSERT_EQ(Report({"report", input.toStdString(), "--pdf", pdf.toStdString()}), 0) << errors;
    EXPECT_TRUE(errors.empty()) << errors;
    const int defaultPages = pages();
    ASSERT_GT(defaultPages, 1);

    const struct {
        QString TPageSettings::*field;
        const char *typed;
    } refused[] = {
        {&TPageSettings::TopEdit, "-2"},        {&TPageSettings::BotEdit, "30"},
        {&TPageSettings::LeftEdit, "1e9"},      {&TPageSettings::LeftEdit, "25"},
        {&TPageSettings::RightEdit, "nan"},     {&TPageSettings::TopEdit, "abc"},
        {&TPageSettings::HdrMarginEdit, "1e9"}, {&TPageSettings::FtrMarginEdit, "-1"},
    };
    for (const auto &c : refused) {
        TPageSettings stored;
        stored.*c.field = QString::fromLatin1(c.typed);
        ASSERT_TRUE(stored.Save(DefaultPageSettingsPath()));
        ASSERT_EQ(Report({"report", input.toStdString(), "--pdf", pdf.toStdString()}), 0) << errors;
        EXPECT_NE(errors.find("The default margins are used."), std::string::npos) << c.typed << ": " << errors;
        EXPECT_NE(errors.find(".tessarovinda-print.ini"), std::string::npos) << errors;
        EXPECT_EQ(pages(), defaultPages) << c.typed;
    }
}

// Qt's own warnings while a report is written.
std::vector<std::string> QtWarnings;
void RecordQtMessage(QtMsgType, const QMessageLogContext &, const QString &message) {
    QtWarnings.push_back(message.toStdString());
}

// Print settings Qt cannot read (a @Variant of no known kind, a font string
// of nonsense) give the defaults and a warning of the program's own; Qt's
// messages stay off standard error when the report is written, and follow
// the error when it is not.
TEST_F(ReportPdfTest, PrintSettingsQtCannotReadGiveNoQtMessagesOnSuccess) {
    // Written afresh for each run, a different size each time, so that Qt
    // reads it again rather than from its cache.
    auto store = [](int round) {
        QFile file(DefaultPageSettingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[PageSetupForm]\n"
                   "HeaderFontDialog.Font=Arial,-5,x,y,z,w,q,1,2,3,4,5,6,7,8,9\n"
                   "FooterFontDialog.Font=\"@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x18QFont\\0)\"\n"
                   "PageNumFontDialog.Font=,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,\n"
                   "PortBut.Checked=@Variant(garbage)\n");
        file.write(QByteArray("LeftEdit.Text=") + QByteArray(round, '2') + "\n");
    };
    const std::string input = std::string(TESS_SOURCE_DIR) + "/examples/textbook-loop.txt";
    const std::string pdf = home.filePath(QStringLiteral("qt.pdf")).toStdString();
    const QtMessageHandler before = qInstallMessageHandler(RecordQtMessage);
    QtWarnings.clear();
    store(1);
    const int status = Report({"report", input, "--pdf", pdf});
    const std::string success = errors;
    const std::vector<std::string> duringSuccess = QtWarnings;
    store(2);
    const int failed = Report(
        {"report", input, "--pdf", home.filePath(QStringLiteral("no/such/folder/x.pdf")).toStdString()});
    qInstallMessageHandler(before);
    EXPECT_EQ(status, 0) << errors;
    EXPECT_TRUE(duringSuccess.empty()) << duringSuccess.front();
    for (const char *key :
         {"HeaderFontDialog.Font", "FooterFontDialog.Font", "PageNumFontDialog.Font", "PortBut.Checked"})
        EXPECT_NE(success.find(std::string(key) + " is no"), std::string::npos) << key << ": " << success;
    EXPECT_EQ(success.find("Qt:"), std::string::npos) << success;
    // The failure: the error, then what Qt said.
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(QtWarnings.empty());
    EXPECT_NE(errors.find("tessarovinda: Qt: QVariant::load"), std::string::npos) << errors;
}

// The words of each page of a PDF with their boxes in points, as pdftotext
// reads them back.
struct PdfWord {
    QString Text;
    QRectF Box;
};
struct PdfPage {
    QSizeF Size;
    std::vector<PdfWord> Words;
};

std::vector<PdfPage> ReadWordBoxes(const QString &pdf) {
    std::vector<PdfPage> pages;
    QXmlStreamReader xml(RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), pdf,
                                                                QStringLiteral("-")}));
    auto number = [&](const char *name) { return xml.attributes().value(QLatin1String(name)).toDouble(); };
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            pages.push_back({QSizeF(number("width"), number("height")), {}});
        } else if (xml.name() == QLatin1String("word") && !pages.empty()) {
            const QRectF box(QPointF(number("xMin"), number("yMin")), QPointF(number("xMax"), number("yMax")));
            pages.back().Words.push_back({xml.readElementText(), box});
        }
    }
    return pages;
}

// The wide least-squares table and the compass one, on the paper a fresh
// account gets and with the orientation kept by the user: no two words of
// any page overlap, none runs into the next (two figures read back as one
// word), and every word stays within the side margins.
TEST_F(ReportPdfTest, NoTwoWordsOverlapOnAnyPage) {
    const std::string link = std::string(TESS_SOURCE_DIR) + "/examples/link-traverse.txt";
    const std::string loop = std::string(TESS_SOURCE_DIR) + "/examples/textbook-loop.txt";
    const struct {
        const char *name;
        std::vector<std::string> args;
        bool storedPortraitKept; // the page setup says: keep the orientation
        const char *size;
        int pages;
        const char *note; // on standard error; empty for none
        // Heights laid on link-traverse.txt: the method is args[0], and
        // "--portrait" may follow.
        bool heights = false;
    } cases[] = {
        {"least squares", {link, "--method", "least-squares"}, false, "842 x 595", 1, "laid out in landscape"},
        {"compass", {loop}, false, "595 x 842", 1, ""},
        {"least squares, --portrait", {link, "--method", "least-squares", "--portrait"}, false, "595 x 842", 2,
         "continue on 2 runs of pages"},
        {"least squares, portrait kept", {link, "--method", "least-squares"}, true, "595 x 842", 2,
         "continue on 2 runs of pages"},
        {"heights, compass", {"compass"}, false, "842 x 595", 1, "laid out in landscape", true},
        // Five more columns: set smaller, and the summary's vertical lines
        // push the last rows onto a second page.
        {"heights, least squares", {"least-squares"}, false, "842 x 595", 2, "set in 6 pt", true},
        {"heights, least squares, --portrait", {"least-squares", "--portrait"}, false, "595 x 842", 2,
         "continue on 2 runs of pages",
         true},
    };
    const QRegularExpression runTogether(QStringLiteral("\\d\\.\\d+[^\\s.]*\\d\\.\\d|°.*°"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TPageSettings stored;
        stored.AutoOrientation = !c.storedPortraitKept;
        ASSERT_TRUE(stored.Save(DefaultPageSettingsPath()));
        const QString pdf = home.filePath(QStringLiteral("words.pdf"));
        if (c.heights) {
            const TComputationSnapshot result = test::ComputeExampleWithHeights(
                "link-traverse.txt", test::LinkTraverseHeights(),
                c.args[0] == "compass" ? TAdjustmentMethod::Compass : TAdjustmentMethod::LeastSquares);
            ASSERT_TRUE(ReportOf(*result, c.args.size() > 1, pdf));
        } else {
            std::vector<std::string> args = {"report"};
            args.insert(args.end(), c.args.begin(), c.args.end());
            args.insert(args.end(), {"--pdf", pdf.toStdString()});
            ASSERT_EQ(Report(args), 0) << errors;
        }
        if (*c.note)
            EXPECT_NE(errors.find(c.note), std::string::npos) << errors;
        else
            EXPECT_TRUE(errors.empty()) << errors;
        EXPECT_TRUE(RunTool(QStringLiteral("pdfinfo"), {pdf}).contains(QString::fromLatin1(c.size)));

        const std::vector<PdfPage> pages = ReadWordBoxes(pdf);
        ASSERT_EQ(int(pages.size()), c.pages);
        QString all;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const PdfPage &page = pages[p];
            const double left = 2.0 / 2.54 * 72, right = page.Size.width() - 1.0 / 2.54 * 72;
            for (std::size_t i = 0; i < page.Words.size(); ++i) {
                const PdfWord &word = page.Words[i];
                all += word.Text + QLatin1Char(' ');
                EXPECT_GE(word.Box.left(), left - 0.5) << word.Text.toStdString() << " page " << p + 1;
                EXPECT_LE(word.Box.right(), right + 0.5) << word.Text.toStdString() << " page " << p + 1;
                EXPECT_GE(word.Box.top(), 0.0);
                EXPECT_LE(word.Box.bottom(), page.Size.height());
                EXPECT_FALSE(runTogether.match(word.Text).hasMatch()) << word.Text.toStdString();
                for (std::size_t j = i + 1; j < page.Words.size(); ++j) {
                    const QRectF shared = word.Box.intersected(page.Words[j].Box);
                    EXPECT_FALSE(shared.width() > 0.01 && shared.height() > 0.01)
                        << word.Text.toStdString() << " and " << page.Words[j].Text.toStdString() << " on page "
                        << p + 1;
                }
            }
        }
        EXPECT_TRUE(all.contains(QStringLiteral("Adjusted Coordinates"))) << all.toStdString();
        // The heights' columns and their checks, only with heights.
        for (const char *word : {"Corrected", "Vertical section"})
            EXPECT_EQ(all.contains(QString::fromUtf8(word)), c.heights) << word << "\n" << all.toStdString();
        // The station names head the rows of every page of columns.
        for (const PdfPage &page : pages) {
            const bool named = std::any_of(page.Words.begin(), page.Words.end(),
                                           [](const PdfWord &w) { return w.Text == QLatin1String("Station"); });
            EXPECT_TRUE(named);
        }
    }
}

TEST(PrintJobTitle, FileNameWithoutFolder) {
    EXPECT_EQ(PrintJobTitle("/home/surveyor/jobs/loop7.trv"), QStringLiteral("Tessarovinda - loop7.trv"));
    EXPECT_EQ(PrintJobTitle(""), QStringLiteral("Tessarovinda - "));
}

} // namespace
} // namespace tess
