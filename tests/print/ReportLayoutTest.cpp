#include "core/ResultColumns.h"
#include "core/ResultText.h"
#include "print/ReportLayout.h"
#include "tests/print/PageInspection.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tess {
namespace {

using test::Inspect;
using test::PageContent;
using test::PlacedText;

// A result line from its 13 fields.
std::string Line(std::initializer_list<const char *> fields) {
    std::string line;
    int i = 0;
    for (const char *f : fields)
        line += (i++ ? "\t" : "") + std::string(f);
    for (; i < 13; ++i)
        line += "\t";
    return line;
}

std::string StationLine(const std::string &name, const char *n = "", const char *e = "") {
    return Line({name.c_str(), "90.00000", "2.50000", "90.00069", "", "", "", "", "", "", "", n, e});
}

std::string LinkLine(const char *distance = "100.00000") {
    return Line({"", "", "", "", "45.00000", distance, "", "70.71068", "70.71068", "0.00100", "-0.00200"});
}

// count stations with links between them.
std::vector<std::string> Traverse(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            lines.push_back(LinkLine());
        lines.push_back(StationLine("S" + std::to_string(i + 1), "1000.00000", "2000.00000"));
    }
    return lines;
}

// The row of numbers a result line stands for: a station when it is named.
TResultRow Row(const std::string &line) {
    const std::vector<std::string> fields = SplitResultLine(line);
    TResultRow row;
    row.IsStation = !fields[rfName].empty();
    row.Name = fields[rfName];
    for (int f = 1; f < ResultFieldCount; ++f) {
        if (fields[std::size_t(f)].empty())
            continue;
        row.Values[std::size_t(f)] = std::stod(fields[std::size_t(f)]);
        row.Applies |= 1u << f;
    }
    return row;
}

class ReportLayoutTest : public test::GuiTest {
protected:
    // The layout's figures below are for a top margin of 1 cm and a footer
    // margin of 0.75 cm (the others are the defaults).
    void SetUp() override {
        report.FDrawOptions.MarginTop = 1.0;
        report.FDrawOptions.HeaderMargin = 0.5;
        report.FDrawOptions.FooterMargin = 0.75;
    }
    // A4 at 600 dots per inch.
    void Generate(const std::vector<std::string> &lines) {
        report.FRows.clear();
        for (const std::string &line : lines)
            report.FRows.push_back(Row(line));
        report.GeneratePages(TPageGeometry{600, 600, 4960, 7016});
    }
    PageContent Page(int index) const { return Inspect(*report.GetImage(index)); }

    TReportLayout report;
};

// Widths measured once per font and text are Qt's widths of that text in
// that font, whichever font was asked for last.
TEST_F(ReportLayoutTest, TextWidthsPerFont) {
    QFont sans(QStringLiteral("DejaVu Sans")), bold(QStringLiteral("DejaVu Sans")),
        big(QStringLiteral("DejaVu Sans"));
    sans.setPixelSize(50);
    bold.setPixelSize(50);
    bold.setBold(true);
    big.setPixelSize(90);
    const struct {
        const QFont *font;
        QString text;
    } cases[] = {
        {&sans, QStringLiteral("1,234.567 ")}, {&bold, QStringLiteral("1,234.567 ")},
        {&big, QStringLiteral("1,234.567 ")},  {&sans, QStringLiteral("120\u00b000'03\"")},
        {&sans, QStringLiteral("WWW")},        {&bold, QStringLiteral("WWW")},
        {&sans, QStringLiteral("1,234.567 ")}, {&big, QStringLiteral("Q")},
    };
    TTextWidths widths;
    for (int pass = 0; pass < 2; ++pass)
        for (const auto &c : cases) {
            const QFontMetrics metrics(*c.font);
            EXPECT_EQ(widths.Extent(*c.font, c.text),
                      QSize(metrics.horizontalAdvance(c.text), metrics.height()))
                << c.text.toStdString() << " at " << c.font->pixelSize() << (c.font->bold() ? " bold" : "");
        }
    EXPECT_NE(widths.Width(sans, QStringLiteral("WWW")), widths.Width(bold, QStringLiteral("WWW")));
    EXPECT_EQ(widths.Extent(big, QString()), QSize(0, 0));
}

TEST_F(ReportLayoutTest, FrameAndColumnEdges) {
    Generate({StationLine("A", "1523456.7891", "600000.0")});
    const PageContent page = Page(0);
    // The title block's first line runs from frame edge to frame edge.
    ASSERT_FALSE(page.Segments.empty());
    const test::Segment &first = page.Segments.front();
    EXPECT_EQ(first.X1, 472);
    EXPECT_EQ(first.X2, 4724);
    EXPECT_EQ(first.Y1, 236); // top margin 1 cm
    EXPECT_EQ(first.Width, 3);

    // The body row: vertical lines at the frame and at every column's right edge.
    const PlacedText *name = page.Find(QStringLiteral("A"));
    ASSERT_NE(name, nullptr);
    std::vector<int> rowLines;
    for (const test::Segment &s : page.Segments)
        if (s.Vertical() && s.Y1 <= name->Y && s.Y2 >= name->Y)
            rowLines.push_back(s.X1);
    std::sort(rowLines.begin(), rowLines.end());
    rowLines.erase(std::unique(rowLines.begin(), rowLines.end()), rowLines.end());
    ASSERT_EQ(rowLines.size(), 15u); // left frame and 14 column edges
    EXPECT_EQ(rowLines.front(), 472);
    EXPECT_EQ(rowLines.back(), 4724); // Easting ends on the right frame
    // The station name is centred in the Station column.
    EXPECT_NEAR(name->X + name->Width / 2.0, (rowLines[1] + rowLines[2]) / 2.0, 1.5);
    // Every text of the row stays between the lines of its cell, the widest
    // (the Northing) included.
    int onRow = 0;
    for (const PlacedText &t : page.Texts) {
        if (t.Y + t.Height < name->Y || t.Y > name->Y + name->Height)
            continue;
        ++onRow;
        const auto right = std::upper_bound(rowLines.begin(), rowLines.end(), t.X);
        ASSERT_NE(right, rowLines.begin()) << t.Text.toStdString();
        ASSERT_NE(right, rowLines.end()) << t.Text.toStdString();
        EXPECT_GE(t.X, *(right - 1) + 2) << t.Text.toStdString();
        EXPECT_LE(t.X + t.Width, *right - 2) << t.Text.toStdString();
    }
    EXPECT_GE(onRow, 6);
    EXPECT_NE(page.Find(QStringLiteral("1,523,456.789 ")), nullptr);

    // Header column 0 is centred over the frame and its first line.
    const PlacedText *no = page.Find(QStringLiteral("No."));
    ASSERT_NE(no, nullptr);
    EXPECT_NEAR(no->X + no->Width / 2.0, (472 + rowLines[1]) / 2.0, 1.0);
    const PlacedText *station = page.Find(QStringLiteral("Station"));
    ASSERT_NE(station, nullptr);
    EXPECT_GT(station->X, rowLines[1]);
}

// Every text of the table row holding text `key` lies between the vertical
// lines of its cell.
void ExpectRowTextsInTheirCells(const PageContent &page, const PlacedText &key) {
    std::vector<int> lines;
    for (const test::Segment &s : page.Segments)
        if (s.Vertical() && s.Y1 <= key.Y && s.Y2 >= key.Y + key.Height)
            lines.push_back(s.X1);
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    ASSERT_GE(lines.size(), 3u);
    for (const PlacedText &t : page.Texts) {
        if (t.Y + t.Height < key.Y || t.Y > key.Y + key.Height)
            continue;
        const auto right = std::upper_bound(lines.begin(), lines.end(), t.X);
        ASSERT_NE(right, lines.begin()) << t.Text.toStdString();
        ASSERT_NE(right, lines.end()) << t.Text.toStdString();
        EXPECT_GE(t.X, *(right - 1) + 2) << t.Text.toStdString();
        EXPECT_LE(t.X + t.Width, *right - 2) << t.Text.toStdString();
    }
}

// The orientation kept and a table too wide even at the least size: the
// columns continue on further pages, each led by the station number and
// name; every other column is shown once, and a name longer than a third of
// the page is cut short inside its cell.
TEST_F(ReportLayoutTest, ColumnsTooWideContinueOnFurtherPagesOfColumns) {
    TComputationResult leastSquares;
    leastSquares.Adjustment.Method = TAdjustmentMethod::LeastSquares;
    report.FColumns = FormColumns(leastSquares);
    report.FDrawOptions.OrientationFixed = true;
    const std::string longName = "BM-" + std::string(200, 'W');
    Generate({StationLine("A", "1523456.7891", "600000.0"), LinkLine(),
              StationLine(longName, "1523556.7891", "600100.0")});
    EXPECT_EQ(report.Orientation(), poPortrait);
    EXPECT_EQ(report.TableFit().PointSize, MinTablePointSize);
    const std::vector<TColumnSet> &sets = report.ColumnSets();
    ASSERT_GE(sets.size(), 2u);
    ASSERT_EQ(report.PageCount(), int(sets.size()));
    std::vector<int> shown(report.FColumns.size(), 0);
    for (const TColumnSet &set : sets) {
        ASSERT_GE(set.Columns.size(), 3u);
        EXPECT_EQ(report.FColumns[set.Columns[0]].Kind, TColumnKind::StationNumber);
        EXPECT_EQ(report.FColumns[set.Columns[1]].Kind, TColumnKind::Name);
        for (std::size_t k = 2; k < set.Columns.size(); ++k)
            ++shown[set.Columns[k]];
    }
    for (std::size_t c = 2; c < shown.size(); ++c)
        EXPECT_EQ(shown[c], 1) << report.FColumns[c].Caption;
    for (int p = 0; p < report.PageCount(); ++p) {
        SCOPED_TRACE(p);
        const PageContent page = Page(p);
        const PlacedText *first = page.Find(QStringLiteral("A"));
        ASSERT_NE(first, nullptr);
        ExpectRowTextsInTheirCells(page, *first);
        const auto cut = std::find_if(page.Texts.begin(), page.Texts.end(), [](const PlacedText &t) {
            return t.Text.startsWith(QStringLiteral("BM-WWW"));
        });
        ASSERT_NE(cut, page.Texts.end());
        EXPECT_TRUE(cut->Text.endsWith(QChar(0x2026))) << cut->Text.toStdString();
        ExpectRowTextsInTheirCells(page, *cut);
    }
}

TEST_F(ReportLayoutTest, FourStationsNumberTheirRowsOnly) {
    Generate(Traverse(4));
    ASSERT_EQ(report.PageCount(), 1);
    const PageContent page = Page(0);
    for (int i = 1; i <= 4; ++i) {
        const auto numbers = page.All(QString::number(i));
        ASSERT_EQ(numbers.size(), 1u) << i;
        const PlacedText *name = page.Find(QStringLiteral("S%1").arg(i));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(numbers[0]->Y, name->Y) << "number on the station's row";
    }
    EXPECT_TRUE(page.All(QStringLiteral("5")).empty());
    // Seven rows, each closed by a thin line across the frame.
    int thin = 0;
    for (const test::Segment &s : page.Segments)
        thin += s.Horizontal() && s.Width == 1 && s.X1 == 472 && s.X2 == 4724;
    EXPECT_EQ(thin, 7);
}

TEST_F(ReportLayoutTest, SummaryRowsAndTitle) {
    struct Case {
        std::vector<double> errorsSec;
        bool utm;
        bool leastSquares;
        std::vector<QString> expected;
    };
    const Case cases[] = {
        // Off the UTM grid no distance is reduced to it.
        {{12.34},
         false,
         false,
         {"Error angle = 12.34 second.", "TRAVERSE COMPUTATION", "Mean Latitude =  -", "Mean Elevation =  -",
          "Sum Grid distance =  -"}},
        {{12.34, -1.5},
         true,
         false,
         {"Error angle  Section  = > 1 = 12.34 second.", "Error angle  Section  = > 2 = -1.50 second.",
          "Correction angle  = 3.00 second.", "TRAVERSE COMPUTATION ON UTM",
          "Sum Grid distance =   0.000 m."}},
        // Least squares corrects each angle by its residual, not by a share.
        {{12.34, -1.5},
         false,
         true,
         {"Error angle  Section  = > 1 = 12.34 second.", "Correction angle  = least-squares residuals"}},
    };
    for (const Case &c : cases) {
        report.FSummaryResult = TSummaryResult{};
        report.FLeastSquares = c.leastSquares;
        for (double sec : c.errorsSec) {
            report.FSummaryResult.ErrorAngles.push_back(sec / 3600.0);
            report.FSummaryResult.CorrAngles.push_back(-2 * sec / 3600.0);
        }
        report.FSummaryResult.SumObsDist = 12345.6789;
        report.FSummaryResult.ClosingRatio = 25000.4;
        report.FSummaryResult.HasClosure = true;
        report.FUTMProjection.UseUTM = c.utm;
        Generate(Traverse(2));
        const PageContent page = Page(0);
        for (const QString &text : c.expected)
            EXPECT_NE(page.Find(text), nullptr) << text.toStdString();
        EXPECT_NE(page.Find(QStringLiteral("Sum observed distance = 12,345.679 m.")), nullptr);
        EXPECT_NE(page.Find(QStringLiteral("Closing Ratio = 1 : 25,000")), nullptr);
        EXPECT_NE(page.Find(QStringLiteral("Linear Closure =   0.000 m.")), nullptr);
    }
}

// A mean latitude south of the equator says so, with either separator.
TEST_F(ReportLayoutTest, MeanLatitudeNamesTheSouth) {
    const struct {
        double latitudeDeg;
        bool minusSign;
        const char *expected;
    } cases[] = {
        {13.5816, false, "Mean Latitude = 13\u00B034'53.8\""},
        {-13.5816, false, "Mean Latitude = 13\u00B034'53.8\"S"},
        {-13.5816, true, "Mean Latitude = 13-34'53.8\"S"},
    };
    for (const auto &c : cases) {
        report.FSummaryResult = TSummaryResult{};
        report.FSummaryResult.IsUTM = report.FSummaryResult.UseMeanElevation = true;
        report.FSummaryResult.MeanLatitude = c.latitudeDeg;
        report.FInfoHeader.UseMinusSign = c.minusSign;
        Generate(Traverse(2));
        EXPECT_NE(Page(0).Find(QString::fromUtf8(c.expected)), nullptr) << c.expected;
    }
}

// A least-squares result captions its angle correction column as the
// residuals it holds and says so in the summary; the other methods keep
// "Corr.".
TEST_F(ReportLayoutTest, LeastSquaresCaptionsTheAngleCorrectionsResiduals) {
    for (const TAdjustmentMethod method : {TAdjustmentMethod::Compass, TAdjustmentMethod::LeastSquares}) {
        const bool leastSquares = method == TAdjustmentMethod::LeastSquares;
        SCOPED_TRACE(leastSquares ? "least squares" : "compass");
        TComputationResult result;
        result.Adjustment.Method = method;
        result.SummaryResult.ErrorAngles = {4.0 / 3600.0};
        result.SummaryResult.CorrAngles = {-1.0 / 3600.0};
        report.SetResult(result);
        Generate({StationLine("A", "1523456.7891", "600000.0")});
        const PageContent page = Page(0);
        EXPECT_EQ(page.Find(QStringLiteral("Resid.")) != nullptr, leastSquares);
        EXPECT_EQ(page.Find(QStringLiteral("Corr.")) != nullptr, !leastSquares);
        EXPECT_NE(page.Find(leastSquares ? QStringLiteral("Correction angle  = least-squares residuals")
                                         : QStringLiteral("Correction angle  = -1.00 second.")),
                  nullptr);
    }
}

TEST_F(ReportLayoutTest, ClosureFiguresOnlyWhereAClosureWasChecked) {
    struct Case {
        bool hasClosure;
        double ratio;
        std::vector<QString> expected;
    };
    const Case cases[] = {
        // An open traverse (or a closing azimuth only) closes on nothing.
        {false,
         0.0,
         {"Error in Northing =  -", "Error in Easting =  -", "Linear Closure =  -", "Closing Ratio = 1 : -"}},
        {true, 0.0, {"Error in Northing =   0.000 m.", "Closing Ratio = exact"}},
        {true, 8123.4, {"Closing Ratio = 1 : 8,123"}},
    };
    for (const Case &c : cases) {
        report.FSummaryResult = TSummaryResult{};
        report.FSummaryResult.HasClosure = c.hasClosure;
        report.FSummaryResult.ClosingRatio = c.ratio;
        Generate(Traverse(2));
        const PageContent page = Page(0);
        for (const QString &text : c.expected)
            EXPECT_NE(page.Find(text), nullptr) << text.toStdString();
        EXPECT_EQ(page.Find(QStringLiteral("Closing Ratio = 1 : 0")), nullptr);
    }
}

TEST_F(ReportLayoutTest, NumberPatterns) {
    Generate({StationLine("A", "1523456.7891", "-12.5"), LinkLine("1234.5"),
              Line({"B", "359.99990", "-0.125", "", "", "", "", "", "", "", "", "NAN", "INF"})});
    const PageContent page = Page(0);
    const char *expected[] = {"1,523,456.789 ", "-12.500 ",     "1234.500 ", "2.50",
                              "90°00'00.0\"",   "45°00'00.0\"", "70.711 ",   "0.001 ",
                              "-0.002 ",        "-0.13",        "NAN",       "INF"};
    for (const char *text : expected)
        EXPECT_NE(page.Find(QString::fromUtf8(text)), nullptr) << text;
}

TEST_F(ReportLayoutTest, PageNumberAtTheBottomRight) {
    report.FDrawOptions.Footer = QStringLiteral("Canal survey");
    Generate(Traverse(80));
    ASSERT_GE(report.PageCount(), 2);
    const PageContent page = Page(1);
    const PlacedText *number = page.Find(QStringLiteral("Page 2"));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->X + number->Width, 4724);
    const int footerY = 6839; // 0.75 cm above the bottom: the middle of the footer line
    EXPECT_EQ(number->Y, footerY - number->Height / 2);
    const PlacedText *footer = page.Find(QStringLiteral("Canal survey"));
    ASSERT_NE(footer, nullptr);
    EXPECT_NEAR(footer->X + footer->Width / 2.0, 2480, 1.0);
    EXPECT_EQ(Page(0).Find(QStringLiteral("Page 2")), nullptr);
}

TEST_F(ReportLayoutTest, TableRunsOverAPageBreak) {
    Generate(Traverse(80));
    ASSERT_GE(report.PageCount(), 2);
    const PageContent first = Page(0);
    const PageContent second = Page(1);
    // The last station number of page 1, the first of page 2.
    auto numbers = [](const PageContent &page) {
        std::vector<int> found;
        for (const PlacedText &t : page.Texts) {
            bool ok = false;
            const int n = t.Text.toInt(&ok);
            if (ok && t.X < 673)
                found.push_back(n);
        }
        return found;
    };
    const std::vector<int> one = numbers(first), two = numbers(second);
    ASSERT_FALSE(one.empty());
    ASSERT_FALSE(two.empty());
    EXPECT_EQ(one.front(), 1);
    EXPECT_EQ(two.front(), one.back() + 1);

    // Page 2 repeats the headers from its top margin, with its own page number.
    const PlacedText *header = second.Find(QStringLiteral("Observed"));
    ASSERT_NE(header, nullptr);
    EXPECT_LT(header->Y, 236 + 200);
    EXPECT_NE(second.Find(QStringLiteral("Page 2")), nullptr);
    EXPECT_EQ(second.Find(QStringLiteral("TRAVERSE COMPUTATION")), nullptr);
    const test::Segment &top = second.Segments.front();
    EXPECT_EQ(top.Y1, 236);
    EXPECT_EQ(top.Width, 3);

    // Page 1 ends with a thick line under its last row, above the bottom margin.
    int lastThick = 0;
    for (const test::Segment &s : first.Segments)
        if (s.Horizontal() && s.Width == 3 && s.X1 == 472 && s.X2 == 4724)
            lastThick = std::max(lastThick, s.Y1);
    EXPECT_GT(lastThick, 6000);
    EXPECT_LE(lastThick, 7016 - 472); // bottom margin 2 cm
}

TEST_F(ReportLayoutTest, LastPageNeverEmpty) {
    // Whatever the number of rows, the report does not end on a page
    // without a row (a full last page starts no further page).
    for (int stations = 30; stations <= 75; ++stations) {
        Generate(Traverse(stations));
        const PageContent last = Page(report.PageCount() - 1);
        EXPECT_NE(last.Find(QStringLiteral("S%1").arg(stations)), nullptr) << stations;
    }
}

TEST_F(ReportLayoutTest, InchUnitAndPageNumberFormat) {
    report.FDrawOptions.MarginUnit = muInches;
    report.FDrawOptions.MarginLeft = 1.0;
    report.FDrawOptions.MarginRight = 0.5;
    report.FDrawOptions.PageNumText = QStringLiteral("%s %d of 100%%");
    Generate(Traverse(2));
    const PageContent page = Page(0);
    EXPECT_EQ(page.Segments.front().X1, 600);
    EXPECT_EQ(page.Segments.front().X2, 4960 - 300);
    EXPECT_NE(page.Find(QStringLiteral("%s 1 of 100%")), nullptr);
}

TEST_F(ReportLayoutTest, EmptyReportHasHeadersOnly) {
    Generate({});
    ASSERT_EQ(report.PageCount(), 1);
    const PageContent page = Page(0);
    EXPECT_NE(page.Find(QStringLiteral("No.")), nullptr);
    EXPECT_NE(page.Find(QStringLiteral("PROJECT  :  ")), nullptr);
    EXPECT_EQ(page.Find(QStringLiteral("1")), nullptr);
    EXPECT_EQ(report.GetImage(1), nullptr);
    EXPECT_EQ(report.GetImage(-1), nullptr);
}

} // namespace
} // namespace tess
