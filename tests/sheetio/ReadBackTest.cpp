// Each writer's file read back by a reader that shares no code with it:
// openpyxl for xlsx, xlrd for the three xls versions, odfpy for ods, Python's
// csv module for csv, and gnumeric's ssconvert for all of them. The workbooks
// are the computation sheets of a one-section loop, an open traverse and a
// two-section loop, with a Thai text and a text full of markup characters.
#include "tests/sheetio/SheetioTestSupport.h"

#include "sheet/writers/SheetSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

namespace tess::test {
namespace {

using nlohmann::json;
using sheetio::SpreadsheetFormat;

struct FormatCase {
    SpreadsheetFormat format;
    const char *reader;
    bool numberFormats; // the reader reports each cell's number format
    bool merges;        // the format holds merged ranges
    bool sizes;         // the reader reports widths and heights
    bool colours;       // fonts with colour, fills
};

const FormatCase kFormats[] = {
    {SpreadsheetFormat::Xlsx, "openpyxl", true, true, true, true},
    {SpreadsheetFormat::Biff8, "xlrd", true, true, true, true},
    {SpreadsheetFormat::Biff5, "xlrd", true, false, true, true},
    {SpreadsheetFormat::Biff2, "xlrd", true, false, true, false},
    {SpreadsheetFormat::Ods, "odf", false, true, false, false},
    {SpreadsheetFormat::Csv, "csv", false, false, false, false},
};

struct TraverseCase {
    const char *name;
    std::string (*text)();
    int sections;
};

const TraverseCase kTraverses[] = {
    {"one-section loop", [] { return ReadExample("closed-loop.txt"); }, 1},
    {"open traverse", [] { return ReadExample("open-traverse.txt"); }, 0},
    {"two-section loop", TwoSectionLoop, 2},
};

std::string Key(int row, int col) {
    return std::to_string(row) + "," + std::to_string(col);
}

// ods keeps line breaks as paragraphs, read back as "\n", and xlsx writes
// them as LF alone (a CR would be stored as "_x000D_"); the Thai code page of
// the older xls versions has no degree sign and writes "d".
std::string Normalized(std::string text, SpreadsheetFormat format) {
    const auto replace = [&](const std::string &from, const std::string &to) {
        for (std::size_t at; (at = text.find(from)) != std::string::npos;)
            text.replace(at, from.size(), to);
    };
    if (format == SpreadsheetFormat::Ods || format == SpreadsheetFormat::Xlsx)
        replace("\r\n", "\n");
    if (format == SpreadsheetFormat::Biff5 || format == SpreadsheetFormat::Biff2) {
        // The books hold Thai, so their texts are in code page 874, which
        // has none of these signs.
        replace("°", "d");
        replace("²", "2");
        replace("√", "sqrt");
    }
    return text;
}

double To15Digits(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", value);
    return std::strtod(text, nullptr);
}

// Every value of the sheet, and nothing else, is in the reader's cells.
void ExpectValues(const sheet::Worksheet &sheet, const json &cells, SpreadsheetFormat format) {
    int values = 0;
    const auto range = sheet.valueRange();
    ASSERT_TRUE(range);
    for (int row = 0; row <= range->lastRow; ++row) {
        for (int col = 0; col <= range->lastCol; ++col) {
            const sheet::Cell &cell = sheet.cell(row, col);
            if (cell.isEmpty())
                continue;
            ++values;
            SCOPED_TRACE("cell " + Key(row, col));
            ASSERT_TRUE(cells.contains(Key(row, col)));
            const json &v = cells[Key(row, col)]["v"];
            if (format == SpreadsheetFormat::Csv) {
                EXPECT_EQ(v.get<std::string>(), sheet.displayText(row, col));
            } else if (cell.kind() == sheet::CellKind::Number) {
                ASSERT_TRUE(v.is_number()) << v;
                // xlsx holds numbers as 16-digit texts: the value to 15 digits.
                EXPECT_EQ(v.get<double>(),
                          format == SpreadsheetFormat::Xlsx ? To15Digits(cell.number()) : cell.number());
            } else {
                ASSERT_TRUE(v.is_string()) << v;
                EXPECT_EQ(v.get<std::string>(), Normalized(cell.text(), format));
            }
        }
    }
    EXPECT_EQ(static_cast<int>(cells.size()), values);
}

std::set<std::vector<int>> MergeSet(const json &merges) {
    std::set<std::vector<int>> out;
    for (const json &m : merges)
        out.insert(m.get<std::vector<int>>());
    return out;
}

std::set<std::vector<int>> MergeSet(const sheet::Worksheet &sheet) {
    std::set<std::vector<int>> out;
    for (const sheet::CellRange &m : sheet.merges())
        out.insert({m.firstRow, m.firstCol, m.lastRow, m.lastCol});
    return out;
}

// The page layout of the computation table as openpyxl reports it.
void ExpectPageLayout(const json &layout, int sections, int lines, bool titleRows = true) {
    EXPECT_EQ(layout["orientation"], "portrait");
    EXPECT_EQ(layout["fitToPage"], true);
    EXPECT_EQ(layout["fitToWidth"], 1);
    EXPECT_EQ(layout["fitToHeight"], 0);
    EXPECT_NEAR(layout["left"].get<double>(), 18 / 25.4, 1e-3);
    EXPECT_NEAR(layout["right"].get<double>(), 5 / 25.4, 1e-3);
    const std::string lastRow = std::to_string(12 + sections + lines);
    EXPECT_NE(layout["printArea"].get<std::string>().find("$A$1:$O$" + lastRow), std::string::npos)
        << layout["printArea"];
    if (titleRows) {
        EXPECT_EQ(layout["titleRows"],
                  "$" + std::to_string(10 + sections) + ":$" + std::to_string(11 + sections));
    }
    EXPECT_EQ(layout["footer"], "Page &P of &N");
}

class ReadBackTest : public ::testing::Test {
protected:
    ScratchFolder folder;

    std::string Write(const sheet::Worksheet &sheet, SpreadsheetFormat format, const std::string &stem) {
        const std::string path =
            folder.file(stem + "-" + sheetio::FormatName(format) + sheetio::DefaultExtension(format));
        TFileError error;
        EXPECT_TRUE(sheetio::WriteWorkbook(sheet, format, path, error)) << error.Message();
        return path;
    }
};

TEST_F(ReadBackTest, EachFormatReadsBackWithItsValuesFormatsAndMerges) {
    for (const TraverseCase &traverse : kTraverses) {
        SCOPED_TRACE(traverse.name);
        const auto book = BuildWorkbook(traverse.text());
        const sheet::Worksheet &sheet = book->sheet;
        ASSERT_EQ(book->table->SectionCount(), traverse.sections);
        for (const FormatCase &f : kFormats) {
            SCOPED_TRACE(sheetio::FormatName(f.format));
            const json found = ReadBack(f.reader, Write(sheet, f.format, "traverse"));
            const json &cells = found["cells"];
            ExpectValues(sheet, cells, f.format);
            if (f.format == SpreadsheetFormat::Csv) {
                EXPECT_EQ(found["fieldCounts"].size(), 1u) << "every record has the same number of fields";
                EXPECT_EQ(found["bom"], true);
            }
            if (f.numberFormats) {
                for (const auto &[key, cell] : cells.items()) {
                    const int row = std::stoi(key), col = std::stoi(key.substr(key.find(',') + 1));
                    const std::string pattern = sheet.format(row, col).numberFormat;
                    EXPECT_EQ(cell["f"], pattern.empty() ? "General" : pattern) << key;
                }
            }
            if (f.merges) {
                EXPECT_EQ(MergeSet(found["merges"]), MergeSet(sheet));
            } else if (found.contains("merges")) {
                EXPECT_TRUE(found["merges"].empty());
            }
            if (f.sizes) {
                for (int col = 0; col < sheet.sizedColumnEnd(); ++col) {
                    if (sheet.hasColumnWidth(col)) {
                        EXPECT_NEAR(found["widths"][std::to_string(col)].get<double>(),
                                    sheet.columnWidth(col) / 7.0, 2 / 256.0)
                            << "column " << col;
                    }
                }
                for (int row = 0; row < sheet.sizedRowEnd(); ++row) {
                    if (!sheet.hasRowHeight(row))
                        continue;
                    const double points = found["heights"][std::to_string(row)].get<double>();
                    if (!f.merges && row == book->table->HeaderRow()) {
                        // Without merges the two-line captions stand in this row alone:
                        // two lines of Tahoma 10 need some 25 points.
                        EXPECT_GE(points, 25.0) << "row " << row;
                    } else {
                        EXPECT_DOUBLE_EQ(points, sheet.rowHeight(row) * 0.75) << "row " << row;
                    }
                }
            }
            if (f.colours) {
                // Title: Tahoma 14 bold purple on white; a column header: white on dark green.
                const json &title = cells["0,0"];
                EXPECT_EQ(title["font"], json::parse(R"(["Tahoma", 14.0, true, false, "800080"])"));
                EXPECT_EQ(title["fill"], "FFFFFF");
                const std::string header = Key(book->table->HeaderRow(), 0);
                EXPECT_EQ(cells[header]["fill"], "235637");
                EXPECT_EQ(cells[header]["font"][4], "FFFFFF");
                const std::string station = Key(book->table->FirstBodyRow(), 1);
                EXPECT_EQ(cells[station]["fill"], "DAEFE2");
            }
            if (f.format == SpreadsheetFormat::Xlsx)
                ExpectPageLayout(found["layout"], traverse.sections,
                                 book->table->LineCount() + book->table->CheckRowCount());
            if (f.format == SpreadsheetFormat::Biff8 || f.format == SpreadsheetFormat::Biff5) {
                const int s = traverse.sections,
                          last = 12 + s + book->table->LineCount() + book->table->CheckRowCount();
                // xlrd gives sheet, sheet + 1, first row, row past the last, first column, column past the
                // last.
                EXPECT_EQ(found["names"]["Print_Area"], json({0, 1, 0, last, 0, 15}));
                EXPECT_EQ(found["names"]["Print_Titles"], json({0, 1, 9 + s, 11 + s, 0, 256}));
            }
            if (f.format == SpreadsheetFormat::Biff5 || f.format == SpreadsheetFormat::Biff2) {
                EXPECT_EQ(found["codepage"], 874) << "the sheet holds Thai";
                // The title rows and the two-column captions are centred across
                // the columns they were merged over (alignment 6), not cut at
                // their first column.
                const int header = book->table->HeaderRow();
                for (const auto &[row, first, last] :
                     {std::tuple{0, 0, 13}, std::tuple{1, 0, 13}, std::tuple{header, 10, 11},
                      std::tuple{header, 12, 13}}) {
                    for (int col = first; col <= last; ++col)
                        EXPECT_EQ(found["halign"][Key(row, col)], 6) << Key(row, col);
                }
                EXPECT_EQ(found["halign"][Key(header + 1, 10)], 2) << "a caption of one cell stays centred";
            }
            if (f.format == SpreadsheetFormat::Ods) {
                EXPECT_EQ(found["versions"], json({"1.3"}));
            }
        }
    }
}

// Gnumeric opens every file and finds the same values; where the format
// carries a page layout, it comes through too.
TEST_F(ReadBackTest, GnumericOpensEveryFormat) {
    const auto book = BuildWorkbook(TwoSectionLoop());
    const sheet::Worksheet &sheet = book->sheet;
    for (const FormatCase &f : kFormats) {
        SCOPED_TRACE(sheetio::FormatName(f.format));
        const std::string path = Write(sheet, f.format, "gnumeric");
        const json found =
            ReadThroughGnumeric(path, f.format == SpreadsheetFormat::Csv ? "Gnumeric_stf:stf_csvtab" : "");
        const json &cells = found["cells"];
        if (f.format == SpreadsheetFormat::Csv) {
            // Gnumeric reads the shown numbers back as numbers; the texts stay as they are.
            EXPECT_EQ(cells["0,0"]["v"], sheet.cell(0, 0).text());
            EXPECT_EQ(cells["2,7"]["v"], sheet.cell(2, 7).text());
            continue;
        }
        EXPECT_EQ(cells["2,0"]["v"], Normalized(sheet.cell(2, 0).text(), f.format));
        // Gnumeric reads BIFF2 texts as Latin-1 whatever the CODEPAGE record
        // says (xlrd follows it, see above).
        if (f.format != SpreadsheetFormat::Biff2) {
            EXPECT_EQ(cells["2,7"]["v"], sheet.cell(2, 7).text());
        }
        const int body = book->table->FirstBodyRow();
        EXPECT_EQ(cells[Key(body, 12)]["v"].get<double>(), sheet.cell(body, 12).number());
        EXPECT_EQ(cells[Key(body, 12)]["f"], "#,##0.000");
        if (f.merges) {
            EXPECT_EQ(MergeSet(found["merges"]), MergeSet(sheet));
        }
        // Gnumeric keeps the xls title rows as a name only, its sheets being
        // wider than the 256 columns the name spans (xlrd checks the name);
        // the repeated rows of ods it takes, but its xlsx export drops them.
        if (f.format == SpreadsheetFormat::Biff8 || f.format == SpreadsheetFormat::Ods)
            ExpectPageLayout(found["layout"], 2, book->table->LineCount() + book->table->CheckRowCount(),
                             false);
        if (f.format == SpreadsheetFormat::Biff5)
            ExpectPageLayout(found["layout"], 2, book->table->LineCount() + book->table->CheckRowCount());
        if (f.format == SpreadsheetFormat::Ods) {
            EXPECT_EQ(ReadThroughGnumeric(path, "", ".gnumeric")["repeatTop"], "12:13");
        }
    }
}

// Gnumeric imports a neutralised CSV text as the text itself, where the raw
// text would become a formula; numbers stay numbers.
TEST_F(ReadBackTest, GnumericReadsNeutralisedCsvTextsAsText) {
    sheet::Worksheet sheet;
    const char *texts[] = {"=1+2", "+3", "-4", "@SUM(1)", "=A1*2"};
    int col = 0;
    for (const char *text : texts)
        sheet.setText(0, col++, text);
    sheet.setNumber(0, col, -1.5);
    const std::string path = Write(sheet, SpreadsheetFormat::Csv, "formulas");
    const json cells = ReadThroughGnumeric(path, "Gnumeric_stf:stf_csvtab", ".gnumeric")["cells"];
    for (int k = 0; k < col; ++k) {
        EXPECT_EQ(cells[Key(0, k)]["kind"], "text") << texts[k];
        EXPECT_EQ(cells[Key(0, k)]["v"], texts[k]);
    }
    EXPECT_EQ(cells[Key(0, col)]["kind"], "number");
    EXPECT_EQ(cells[Key(0, col)]["v"], "-1.5");
}

} // namespace
} // namespace tess::test

namespace tess::test {
namespace {

// Thousands of distinct texts, one longer than a record in UTF-16 and one in
// single bytes: the xls shared string table runs over many CONTINUE records
// and splits strings inside them.
TEST_F(ReadBackTest, ManyAndLongTextsReadBack) {
    sheet::Worksheet sheet;
    for (int row = 0; row < 3000; ++row) {
        sheet.setText(row, 0,
                      "แถว " + std::to_string(row) + " " +
                          std::string(static_cast<std::size_t>(row % 53), 'x'));
        sheet.setNumber(row, 1, row * 0.25);
    }
    sheet.setText(0, 2, std::string(20000, 'a') + "ไ");
    sheet.setText(1, 2, std::string(9000, 'b'));
    for (const auto &[format, reader] :
         {std::pair{SpreadsheetFormat::Biff8, "xlrd"}, std::pair{SpreadsheetFormat::Xlsx, "openpyxl"},
          std::pair{SpreadsheetFormat::Ods, "odf"}}) {
        SCOPED_TRACE(sheetio::FormatName(format));
        ExpectValues(sheet, ReadBack(reader, Write(sheet, format, "many"))["cells"], format);
    }
}

} // namespace
} // namespace tess::test

namespace tess::test {
namespace {

// No format stores NaN or infinity as a number that its readers accept
// (an xlsx "<v>NAN</v>" makes Excel refuse the file): they go as the text shown.
TEST_F(ReadBackTest, NonFiniteNumbersAreWrittenAsTheirText) {
    sheet::Worksheet sheet;
    sheet.setNumber(0, 0, std::nan(""));
    sheet.setNumber(0, 1, -INFINITY);
    sheet.setNumber(0, 2, 2.5);
    for (const auto &[format, reader] :
         {std::pair{SpreadsheetFormat::Xlsx, "openpyxl"}, std::pair{SpreadsheetFormat::Biff8, "xlrd"},
          std::pair{SpreadsheetFormat::Biff2, "xlrd"}, std::pair{SpreadsheetFormat::Ods, "odf"}}) {
        SCOPED_TRACE(sheetio::FormatName(format));
        const json cells = ReadBack(reader, Write(sheet, format, "nonfinite"))["cells"];
        EXPECT_EQ(cells["0,0"]["v"], "NAN");
        EXPECT_EQ(cells["0,1"]["v"], "-INF");
        EXPECT_EQ(cells["0,2"]["v"], 2.5);
    }
}

} // namespace
} // namespace tess::test

namespace tess::test {
namespace {

// LibreOffice reads the spreadsheet CSV, byte-order mark and all, with the
// degree sign and Thai as written and no stray mark in the first cell. Its
// text import dialog and Excel take the mark as the sign of UTF-8; the
// headless import has no dialog, so the filter names UTF-8 (76) here.
TEST_F(ReadBackTest, LibreOfficeReadsTheCsvAsUtf8) {
    if (std::system("command -v soffice > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    sheet::Worksheet sheet;
    sheet.setText(0, 0, "45°12′30″");
    sheet.setText(0, 1, "หมุด ก1");
    sheet.setText(1, 0, "Ω");
    const std::string path = Write(sheet, SpreadsheetFormat::Csv, "libreoffice");
    ASSERT_EQ(ReadFileText(path).substr(0, 3), "\xEF\xBB\xBF");
    const std::string outDir = folder.file("lo-out");
    const std::string command = "soffice -env:UserInstallation=file://" + folder.file("lo-profile") +
                                " --headless --infilter='Text - txt - csv (StarCalc):44,34,76,1'"
                                " --convert-to xlsx --outdir '" +
                                outDir + "' '" + path + "' > '" + outDir + ".log' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadFileText(outDir + ".log");
    const std::string stem = path.substr(path.rfind('/') + 1, path.rfind('.') - path.rfind('/') - 1);
    const json cells = ReadBack("openpyxl", outDir + "/" + stem + ".xlsx")["cells"];
    EXPECT_EQ(cells[Key(0, 0)]["v"], "45°12′30″");
    EXPECT_EQ(cells[Key(0, 1)]["v"], "หมุด ก1");
    EXPECT_EQ(cells[Key(1, 0)]["v"], "Ω");
}

} // namespace
} // namespace tess::test
