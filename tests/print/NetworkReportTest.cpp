// The network's printed report through the command line, read back with
// pdftotext: its blocks and tables are there, the suspected outlier is
// marked, a wide table turns the page or continues on further pages of
// columns, and no two words of any page overlap or leave the margins.
#include "app/Cli.h"
#include "print/PageSettings.h"
#include "tests/print/PageInspection.h"

#include <QProcess>
#include <QRectF>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tess {
namespace {

// Gives the tool's standard output, or an empty string when it cannot be started, runs longer than
// a minute or reports an error. Callers do not test for that: the missing page size or the page
// count of 0 fails the test instead.
QString RunTool(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A word as pdftotext found it, its box in points (72 to the inch) measured from the top left
// corner of the page.
struct Word {
    QString Text;
    QRectF Box;
};
struct Page {
    QSizeF Size;
    std::vector<Word> Words;
};

// Walks through the XML once. A page element comes before its words, so each word belongs to the
// last page added. Broken or empty input also ends the loop, leaving the pages read so far.
std::vector<Page> ReadWords(const QString &pdf) {
    std::vector<Page> pages;
    QXmlStreamReader xml(RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), pdf,
                                                                QStringLiteral("-")}));
    auto number = [&](const char *name) { return xml.attributes().value(QLatin1String(name)).toDouble(); };
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            pages.push_back({QSizeF(number("width"), number("height")), {}});
        } else if (xml.name() == QLatin1String("word") && !pages.empty()) {
            // Taken before readElementText, which moves the reader on to the closing tag, where
            // the attributes are gone.
            const QRectF box(QPointF(number("xMin"), number("yMin")), QPointF(number("xMax"), number("yMax")));
            pages.back().Words.push_back({xml.readElementText(), box});
        }
    }
    return pages;
}

// The link traverse's closing pair carried on to a new point X and back to T4.
const char *const kSpur = "BM4\t\t\t\t1521547.423\t672744.286\n\t\n"
                          "BM3\t150.2018\t\t\t1521233.345\t672480.743\n\t\t\t227.031\n"
                          "X\t227.1038\n\t\t\t229.859\nT4\n";

class NetworkReportTest : public test::GuiTest {
protected:
    // Whatever the command looks up under HOME is then found in the temporary directory, not in
    // the account running the tests.
    void SetUp() override { qputenv("HOME", home.path().toUtf8()); }
    // Writes in binary mode, so tabs and line ends reach the command as given. The unnamed stream
    // is closed at the end of its statement, so the file is complete when its path is returned.
    std::string File(const std::string &name, const std::string &content) {
        const std::string path = home.filePath(QString::fromStdString(name)).toStdString();
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    QTemporaryDir home;
};

TEST_F(NetworkReportTest, TablesFitWithoutOverlap) {
    const std::string link = std::string(TESS_SOURCE_DIR) + "/examples/link-traverse.txt";
    std::string blunder = kSpur;
    // The replacement is as long as the original, 7 characters, and makes the distance 0.150
    // longer.
    blunder.replace(blunder.find("229.859"), 7, "230.009");
    // Station names as long as a boundary survey's: the observations table
    // (kind, at, from, to and eight figures) is wider than portrait.
    std::ifstream in(link);
    std::string longNames((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only the first mention of each station is replaced. The old name stays at the end, so T1
    // becomes 42 characters long and the names remain distinct. A station absent from the example
    // would make replace throw.
    for (const char *station : {"T1", "T2", "T3", "T4", "T5"})
        longNames.replace(longNames.find(station), 2, std::string("NorthernBoundaryMarkerOfTheEasternParcel") + station);
    const struct {
        const char *name;
        std::vector<std::string> args;
        // Width and height in points as pdfinfo prints them: 595 x 842 is A4 upright, 842 x 595 A4
        // on its side, and 612 x 792 is Letter, 8.5 x 11 inches.
        const char *size;
        int pages;
        const char *note;   // on standard error; empty for none
        const char *marked; // a word the report must hold
    } cases[] = {
        {"two traverses, relative test", {link, File("spur.txt", kSpur), "--relative-precision", "20,50"},
         "595 x 842", 1, "", "passed"},
        {"a gross error", {link, File("blunder.txt", blunder)}, "595 x 842", 1, "", "outlier?"},
        {"long names", {File("long.txt", longNames)}, "842 x 595", 2, "laid out in landscape", "MDB"},
        {"long names, --portrait", {File("long.txt", longNames), "--portrait"}, "595 x 842", 4,
         "continue on 4 runs of pages", "(continued)"},
        {"Letter", {link, File("spur.txt", kSpur), "--paper", "letter"}, "612 x 792", 2, "", "X"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString pdf = home.filePath(QStringLiteral("network.pdf"));
        std::vector<std::string> args = {"network"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {"--report", pdf.toStdString()});
        std::ostringstream out, err;
        // A failed assertion leaves the whole test, so the cases after it are not run.
        ASSERT_EQ(RunCommandLine(args, out, err), 0) << err.str();
        // A case without a note demands that standard error is completely empty, so an unexpected
        // warning fails it too.
        if (*c.note)
            EXPECT_NE(err.str().find(c.note), std::string::npos) << err.str();
        else
            EXPECT_EQ(err.str(), "");
        EXPECT_TRUE(RunTool(QStringLiteral("pdfinfo"), {pdf}).contains(QString::fromLatin1(c.size)));

        const std::vector<Page> pages = ReadWords(pdf);
        ASSERT_EQ(int(pages.size()), c.pages);
        QString all;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const Page &page = pages[p];
            // Margins of 2 cm on the left and 1 cm on the right, in points: 56.7 and 28.3. On a
            // page 595 wide, words must lie between 56.7 and 566.7, with half a point allowed
            // either way.
            const double left = 2.0 / 2.54 * 72, right = page.Size.width() - 1.0 / 2.54 * 72;
            for (std::size_t i = 0; i < page.Words.size(); ++i) {
                const Word &word = page.Words[i];
                all += word.Text + QLatin1Char(' ');
                EXPECT_GE(word.Box.left(), left - 0.5) << word.Text.toStdString() << " page " << p + 1;
                EXPECT_LE(word.Box.right(), right + 0.5) << word.Text.toStdString() << " page " << p + 1;
                // Starting at i + 1 compares each pair once and no word with itself.
                for (std::size_t j = i + 1; j < page.Words.size(); ++j) {
                    // Boxes that lie apart give an empty rectangle. Both sides must exceed 0.01,
                    // so words that merely touch along an edge do not count as overlapping.
                    const QRectF shared = word.Box.intersected(page.Words[j].Box);
                    EXPECT_FALSE(shared.width() > 0.01 && shared.height() > 0.01)
                        << word.Text.toStdString() << " and " << page.Words[j].Text.toStdString() << " on page "
                        << p + 1;
                }
            }
        }
        // Searched in the words of all pages together, since the page on which a block lands
        // depends on the paper and the names.
        for (const char *expected : {"NETWORK", "MEMBERS", "STATISTICS", "POINTS", "OBSERVATIONS", "RELATIVE",
                                     "Northing", "MDB", c.marked})
            EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected << "\n" << all.toStdString();
        // A table going on over a page has its captions there again.
        for (const Page &page : pages)
            EXPECT_TRUE(std::any_of(page.Words.begin(), page.Words.end(), [](const Word &w) {
                // Whole words are compared, case included, so the heading POINTS does not pass for
                // the caption Point. One caption from any of the tables is enough for a page.
                return w.Text == QLatin1String("Point") || w.Text == QLatin1String("Kind") ||
                       w.Text == QLatin1String("From");
            }));
    }
}

} // namespace
} // namespace tess
