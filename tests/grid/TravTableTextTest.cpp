// The table as text: the stored rows of a traverse file and the clipboard.
#include "core/AngleText.h"
#include "grid/model/TravTable.h"
#include "tests/grid/TravTableTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace tess;
using namespace tess::test;

namespace {

const std::string Mark = "#**=#=*=#=**=#*=";
const std::string OldMark = "=**=#=*=#=**=#*=";

class TextTable : public ::testing::Test {
protected:
    void SetUp() override { table.FillUnselectedCell(); }

    // Columns 1 to 7 of every row as they stand.
    std::vector<std::string> Cells(const TTravTable &t) {
        std::vector<std::string> out;
        for (int r = 1; r < t.RowCount(); ++r)
            for (int c = 1; c < t.ColCount(); ++c)
                out.push_back(t.CellText(c, r));
        return out;
    }

    TTravTable table;
};

TEST(FieldSplitters, RemoveFirstWord) {
    struct Case {
        std::string text;
        std::string field;
        std::string rest;
    };
    const Case cases[] = {
        {"a\tb", "a", "b"}, {"\tb", "\t", "b"}, {"\t", "", "\t"},     {"abc", "", "abc"},
        {"", "", ""},       {"a\t", "a", ""},   {"\t\t", "\t", "\t"}, {"ab\t\tc", "ab", "\tc"},
    };
    for (const Case &c : cases) {
        std::string text = c.text;
        EXPECT_EQ(RemoveFirstWord('\t', text), c.field) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

TEST(FieldSplitters, StripFirstWord) {
    EXPECT_EQ(StripFirstWord('\n', "a\nb\nc"), "b\nc");
    EXPECT_EQ(StripFirstWord('\n', "abc"), "abc");
    EXPECT_EQ(StripFirstWord('\n', "abc\n"), "");
}

TEST(FieldSplitters, WithLineFeedsEndsEveryLineWithALineFeed) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},           {"abc", "abc"},     {"a\r\nb", "a\nb"},       {"a\rb", "a\nb"},
        {"a\r\r\nb", "a\n\nb"}, {"a\n\rb", "a\n\nb"}, {"\r\n\r\n", "\n\n"}, {"a\r", "a\n"},
        {"\r", "\n"},         {"a\nb\r\nc\rd", "a\nb\nc\nd"},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(WithLineFeeds(text), expected) << EscapeControls(text);
}

TEST_F(TextTable, RowStringsOfAFreshTable) {
    const std::vector<std::string> &rows = table.GetRowStrings();
    ASSERT_EQ(rows.size(), 1999u);
    EXPECT_EQ(rows[0], "\t" + Mark + "\t" + Mark + "\t" + Mark + "\t\t\t");
    EXPECT_EQ(rows[1], Mark + "\t" + Mark + "\t\t\t" + Mark + "\t" + Mark + "\t");
    EXPECT_EQ(rows[2], "\t\t" + Mark + "\t" + Mark + "\t\t\t");
    EXPECT_EQ(rows[1997], Mark + "\t" + Mark + "\t\t\t" + Mark + "\t" + Mark + "\t");
    EXPECT_EQ(rows[1998], "\t\t\t\t\t\t");
}

TEST_F(TextTable, RowStringsAreTrimmed) {
    TypeTraverse(table, {{"  A ", "", " 1000.5\t", "2000 "}});
    table.SetCellText(7, 1, " note ");
    EXPECT_EQ(table.GetRowStrings()[0], "A\t" + Mark + "\t" + Mark + "\t" + Mark + "\t1000.5\t2000\tnote");
}

TEST_F(TextTable, SaveAndLoadRoundTrip) {
    TypeTraverse(table,
                 {{"A", "", "1000", "2000"}, {"B", "90.1530"}, {"C", "180"}, {"D", "", "1500", "2500"}},
                 {{"45.0000", "100.5"}, {"", "200"}, {"", "150.25"}});
    table.SetCellText(7, 1, "spare one");
    table.SetCellText(7, 2, "spare two");
    table.SetCellText(4, 1998, "12");
    table.SetCellText(6, 1999, "last");
    const std::vector<std::string> saved = table.GetRowStrings();
    const std::vector<std::string> cells = Cells(table);

    // Into the same table, as Open does after editing ...
    table.SetCellText(1, 5, "edited");
    table.SetCellText(7, 9, "edited");
    table.ClearContents();
    table.AssignLineStrings(saved);
    EXPECT_EQ(Cells(table), cells);
    EXPECT_EQ(table.RowStrings(), saved);

    // ... and into a table that held another traverse with other spare notes.
    TTravTable other;
    other.FillUnselectedCell();
    for (int r = 1; r < other.RowCount(); ++r) {
        other.SetCellText(7, r, "stale");
        if (!other.IsUnselectedCell(6, r))
            other.SetCellText(6, r, "stale");
    }
    other.ClearContents();
    other.AssignLineStrings(saved);
    EXPECT_EQ(Cells(other), cells);
    EXPECT_EQ(other.GetRowStrings(), saved);
}

// Pastes write an angle in degrees, minutes and seconds in its packed
// form, in the angle and azimuth columns alone; undo brings back what was
// there. Stored rows are written as they are: a document opens unchanged.
TEST_F(TextTable, PastedDegreesMinutesSecondsTakeThePackedForm) {
    const std::string text = "125 06 52\t\t\t\t\t\t125 06 52\n\t\t45d30m00s\t100 00 00\n"
                             "B\t90\u00B015'30.5\"\t\t\t1 2 3\n\t\t45 60 00\n";
    ASSERT_TRUE(table.PasteText(text));
    EXPECT_EQ(table.CellText(1, 1), "125 06 52") << "a station name";
    EXPECT_EQ(table.CellText(7, 1), "125 06 52") << "the spare column";
    EXPECT_EQ(table.CellText(3, 2), "45.3000");
    EXPECT_EQ(table.CellText(4, 2), "100 00 00") << "a distance";
    EXPECT_EQ(table.CellText(2, 3), "90.15305");
    EXPECT_EQ(table.CellText(5, 3), "1 2 3") << "a northing";
    EXPECT_EQ(table.CellText(3, 4), "45 60 00") << "no angle: kept as typed for the reading to refuse";
    ASSERT_TRUE(table.Undo());
    EXPECT_EQ(table.CellText(3, 2), "");

    const TCellBlock written = table.PasteCells(2, 5, "10-20-30\t\n\t5 06 07.25\n");
    EXPECT_EQ(written.LastRow, 6);
    EXPECT_EQ(table.CellText(2, 5), "10.2030");
    EXPECT_EQ(table.CellText(3, 6), "5.060725");
    ASSERT_TRUE(table.Undo());
    EXPECT_EQ(table.CellText(2, 5), "");

    const std::vector<std::string> stored = {"A\t" + Mark + "\t" + Mark + "\t" + Mark + "\t1\t2\t",
                                             Mark + "\t" + Mark + "\t45 30 00\t10\t" + Mark + "\t" + Mark +
                                                 "\t"};
    table.AssignLineStrings(stored);
    EXPECT_EQ(table.CellText(3, 2), "45 30 00");
    EXPECT_EQ(std::vector(table.GetRowStrings().begin(), table.GetRowStrings().begin() + 2), stored);
}

TEST_F(TextTable, LoadingAStoredRowEndingInATabEmptiesTheSpareColumn) {
    table.SetCellText(7, 3, "old note");
    table.SetCellText(5, 3, "old");
    table.ClearContents();
    table.AssignLineStrings({"", "", "B\t5\t" + Mark + "\t" + Mark + "\t10\t\t"});
    EXPECT_EQ(table.CellText(1, 3), "B");
    EXPECT_EQ(table.CellText(2, 3), "5");
    EXPECT_EQ(table.CellText(5, 3), "10");
    EXPECT_EQ(table.CellText(6, 3), "");
    EXPECT_EQ(table.CellText(7, 3), "");
}

TEST_F(TextTable, LoadingReplacesTheOldMarker) {
    // An older file: old markers where the markers stand, and one in a cell
    // that takes input.
    const std::string row1 = "A\t" + OldMark + "\t" + OldMark + "\t" + OldMark + "\t" + OldMark + "\t5\t";
    const std::string row2 =
        OldMark + "\t" + OldMark + "\t45\t" + OldMark + "\t" + OldMark + "\t" + OldMark + "\t" + OldMark;
    table.ClearContents();
    table.AssignLineStrings({row1, row2});
    EXPECT_EQ(table.CellText(1, 1), "A");
    EXPECT_EQ(table.CellText(2, 1), Mark);
    EXPECT_EQ(table.CellText(5, 1), Mark); // the old marker in an input cell becomes the current one
    EXPECT_EQ(table.CellText(6, 1), "5");
    EXPECT_EQ(table.CellText(3, 2), "45");
    EXPECT_EQ(table.CellText(4, 2), Mark);
    EXPECT_EQ(table.CellText(7, 2), Mark); // as the last field, trimmed and replaced as well
    for (int c : {2, 3, 4})
        EXPECT_EQ(table.CellText(c, 1), Mark) << c;
}

TEST_F(TextTable, LoadingKeepsTheTextAfterALineFeedInAField) {
    table.AssignLineStrings({"junk\nA\t\t\t\t1\n2\t3\t"});
    EXPECT_EQ(table.CellText(1, 1), "A");
    EXPECT_EQ(table.CellText(5, 1), "2");
    EXPECT_EQ(table.CellText(6, 1), "3");
}

TEST_F(TextTable, LoadingIgnoresRowsAndFieldsBeyondTheTable) {
    std::vector<std::string> lines(2100, "\t\t\t\t\t\t");
    lines[1998] = "Z\tz2\tz3\tz4\tz5\tz6\tz7\textra\tmore";
    lines[1999] = "beyond";
    table.AssignLineStrings(lines);
    EXPECT_EQ(table.CellText(1, 1999), "Z");
    EXPECT_EQ(table.CellText(7, 1999), "z7");
    EXPECT_EQ(table.GetRowStrings().size(), 1999u);
}

TEST_F(TextTable, PasteExamples) {
    struct Case {
        std::string text;
        std::vector<std::tuple<int, int, std::string>> cells;
    };
    const Case cases[] = {
        {"X", {{1, 1, "X"}, {5, 1, "old5"}}},
        {"A\t\t\t\t\t100",
         {{1, 1, "A"}, {2, 1, Mark}, {3, 1, Mark}, {4, 1, Mark}, {5, 1, ""}, {6, 1, "100"}}},
        // CR, LF and CR LF all end a row; a CR is never part of a value.
        {"A\r\t\t5\r\nC\r", {{1, 1, "A"}, {3, 2, "5"}, {1, 3, "C"}}},
        // Runs of line feeds count as one; station and link rows alike.
        {"A\n\n\t\t5\t10\nC\n", {{1, 1, "A"}, {1, 2, Mark}, {3, 2, "5"}, {4, 2, "10"}, {1, 3, "C"}}},
        // Fields beyond the last column are dropped, so are fields aimed at markers.
        {"r1\nr2\na\tb\tc\td\te\tf\tg\th",
         {{1, 3, "a"}, {2, 3, "b"}, {3, 3, Mark}, {5, 3, "e"}, {7, 3, "g"}}},
        // Leading line feeds are skipped: the first line still goes to row 1.
        {"\n\na\tb\tc\td\te\tf\tg\th", {{1, 1, "a"}, {2, 1, Mark}, {5, 1, "e"}, {6, 1, "f"}, {7, 1, "g"}}},
        // Trailing empty fields of a paste leave the cells alone.
        {"A\t\t", {{1, 1, "A"}, {5, 1, "old5"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        table.ClearContents();
        table.SetCellText(5, 1, "old5");
        table.SetCellText(1, 3, "old");
        table.PasteText(c.text);
        EXPECT_EQ(table.TransferText(), c.text);
        for (const auto &[col, row, text] : c.cells)
            EXPECT_EQ(table.CellText(col, row), text) << "(" << col << ", " << row << ")";
    }
}

TEST_F(TextTable, EmptyPasteChangesNothing) {
    table.SetTransferText("kept");
    table.SetCellText(1, 1, "A");
    const std::vector<std::string> before = Cells(table);
    table.PasteText("");
    EXPECT_EQ(Cells(table), before);
    EXPECT_EQ(table.TransferText(), "kept");
}

TEST_F(TextTable, PasteRefusesTextThatNoTableCanKeep) {
    struct Case {
        std::string text;
        std::string fault; // the start of TableTextFault's answer
    };
    const Case cases[] = {
        {std::string("A\t1\nB\t2\nC\tx\0y\nD", 14), "line 3 holds a NUL byte"},
        {std::string(1, '\0'), "line 1 holds a NUL byte"},
        {std::string(kMaxTableTextBytes + 1, '\t'), "too large: 16777217 bytes"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        table.SetCellText(1, 1, "kept");
        const std::vector<std::string> before = Cells(table);
        EXPECT_EQ(TableTextFault(c.text).rfind(c.fault, 0), 0u) << TableTextFault(c.text);
        EXPECT_FALSE(table.PasteText(c.text));
        EXPECT_EQ(Cells(table), before);
    }
    EXPECT_EQ(TableTextFault(std::string(kMaxTableTextBytes, '\t')), "");
    EXPECT_TRUE(table.PasteText("A\tB"));
}

TEST(QuoteForMessage, QuotesAShortPrefixWithControlsEscaped) {
    const std::pair<std::string, std::string> cases[] = {
        {"12,5", "\"12,5\""},
        {"a\tb\r\n\"\\", "\"a\\tb\\r\\n\\\"\\\\\""},
        {"\x1b[31mred\x7f", "\"\\x1B[31mred\\x7F\""},
        // A C1 control (U+009B) and bytes that are not UTF-8 are escaped byte by byte.
        {"\xc2\x9b"
         "2J\xff",
         "\"\\xC2\\x9B2J\\xFF\""},
        {std::string(10'000'000, '7'), "\"" + std::string(40, '7') + "...\""},
        // The cut never splits a character: a Thai letter at bytes 39 to 41 is left out whole.
        {std::string(38, 'x') + "\xe0\xb8\x81", "\"" + std::string(38, 'x') + "...\""},
        {std::string(41, '\x01'), "\"" +
                                      [] {
                                          std::string s;
                                          for (int i = 0; i < 40; ++i)
                                              s += "\\x01";
                                          return s;
                                      }() +
                                      "...\""},
    };
    for (const auto &[text, quoted] : cases)
        EXPECT_EQ(QuoteForMessage(text), quoted) << text.substr(0, 50);
    EXPECT_EQ(QuoteForMessage("\xe0\xb8\x81\xe0\xb8\x82", 4), "\"\xe0\xb8\x81...\"");
}

TEST_F(TextTable, PasteFillsAtMostTheRowsOfTheTable) {
    std::string text;
    for (int i = 1; i <= 2500; ++i)
        text += "L" + std::to_string(i) + "\n";
    table.ClearContents();
    table.PasteText(text);
    EXPECT_EQ(table.CellText(1, 1), "L1");
    EXPECT_EQ(table.CellText(1, 1999), "L1999");
    EXPECT_EQ(table.CellText(1, 1998), Mark);
}

TEST_F(TextTable, CopyText) {
    const std::string fresh = table.CopyText();
    std::string expected;
    for (int r = 1; r < 2000; ++r)
        expected += "\t\t\t\t\t\t\r";
    EXPECT_EQ(fresh, expected);

    TypeTraverse(table, {{"A", "", "1000", "2000"}}, {{"45", "100"}});
    table.SetCellText(7, 1, "n");
    const std::string text = table.CopyText();
    EXPECT_EQ(text, table.TransferText());
    EXPECT_EQ(text.substr(0, 29), "A\t\t\t\t1000\t2000\tn\r\t\t45\t100\t\t\t\r");
    EXPECT_EQ(text.find('\n'), std::string::npos);
}

TEST_F(TextTable, CopiedTablePastesBackAsItWas) {
    TypeTraverse(table, {{"A", "", "1000", "2000"}, {"B", "90"}, {"C"}, {"D"}}, {{"45", "100"}, {"", "50"}});
    table.SetCellText(7, 1, "n");
    table.SetCellText(7, 1999, "last");
    const std::vector<std::string> cells = Cells(table);
    const std::string copied = table.CopyText();
    table.ClearAllInput();
    table.PasteText(copied);
    EXPECT_EQ(Cells(table), cells);
}

TEST_F(TextTable, CutCopiesAllThenClears) {
    TypeTraverse(table, NamedStations(4), {{"", "10"}});
    table.SetCellText(7, 1, "spare");
    const std::string copied = table.CopyText();
    TTravTable cleared;
    cleared.FillUnselectedCell();
    TypeTraverse(cleared, NamedStations(4), {{"", "10"}});
    cleared.SetCellText(7, 1, "spare");
    cleared.ClearContents();

    EXPECT_EQ(table.CutText(), copied);
    EXPECT_EQ(Cells(table), Cells(cleared));
    EXPECT_EQ(table.CellText(1, 1), "");
    EXPECT_EQ(table.CellText(7, 1), "spare");
}

} // namespace

// Inputs found by tools/fuzz.sh table-text: each is refused or pastes and
// reads without a crash or a hang, and its stored rows read back, a field with the older releases'
// marker coming back as today's marker.
TEST(TableTextFixtures, FuzzFindingsPasteReadAndStoreBack) {
    const std::filesystem::path folder = std::filesystem::path(TESS_SOURCE_DIR) / "tests/grid/fixtures";
    int count = 0;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        TTravTable table;
        table.FillUnselectedCell();
        // Text with a NUL byte is refused whole, as the command line refuses it.
        ASSERT_EQ(table.PasteText(text), TableTextFault(text).empty());
        try {
            table.ReadInputData();
        } catch (const TTableInputError &e) {
            EXPECT_LT(std::string(e.what()).size(), 300u);
        }
        std::vector<std::string> expected = table.GetRowStrings();
        for (std::string &row : expected) {
            std::string fields = "\t" + row + "\t";
            for (std::size_t at = fields.find("\t" + OldMark + "\t"); at != std::string::npos;
                 at = fields.find("\t" + OldMark + "\t", at + 1))
                fields.replace(at + 1, OldMark.size(), Mark);
            row = fields.substr(1, fields.size() - 2);
        }
        TTravTable reopened;
        reopened.FillUnselectedCell();
        reopened.ClearContents();
        reopened.AssignLineStrings(table.GetRowStrings());
        EXPECT_EQ(reopened.GetRowStrings(), expected);
        ++count;
    }
    EXPECT_GT(count, 0);
}

TEST_F(TextTable, AStoredLineBreakIsReadAsASpaceAndWarnedOf) {
    // The name of station No 2 (row 3), then the spare column of row 3, as
    // a document may store them. A field's text after its first LF is what
    // older files meant; a break left after that becomes a space.
    const struct {
        const char *what;
        std::string stored, cell;
        bool warned;
        std::string spare; // stored after "note\r\n" as the row's last field
    } cases[] = {
        {"CR", "P\r1", "P 1", true, "note P 1"},
        {"CR LF: the older file's rule", "P\r\n1", "1", false, "note P 1"},
        {"LF CR", "x\nP\n\r1", "P  1", true, "note x P  1"},
        {"groups after the older file's LF", "x\nP1\r\n0\r\nLINE", "P1 0 LINE", true, "note x P1 0 LINE"},
        {"LF alone: the older file's rule", "x\nP1", "P1", false, "note x P1"},
        {"escape sequence, BEL and C1: no break",
         "P\x1b[31m\a\xc2\x9b"
         "1",
         "P\x1b[31m\a\xc2\x9b"
         "1",
         false,
         "note P\x1b[31m\a\xc2\x9b"
         "1"},
        {"Thai", "หมุด ก1", "หมุด ก1", false, "note หมุด ก1"},
        {"Thai with a break", "หมุด\rก1", "หมุด ก1", true, "note หมุด ก1"},
    };
    for (const auto &c : cases) {
        TypeTraverse(table, {{"A", "", "1000", "2000"}, {"B", "90"}, {"C", "180"}, {"D", "", "1500", "2500"}},
                     {{"45", "100"}, {"", "200"}, {"", "150"}});
        std::vector<std::string> rows = table.GetRowStrings();
        rows[2] = c.stored + rows[2].substr(1) + "note\r\n" + c.stored;
        table.ClearContents();
        table.AssignLineStrings(rows);
        EXPECT_EQ(table.CellText(1, 3), c.cell) << c.what;
        EXPECT_EQ(table.CellText(7, 3), c.spare) << c.what;
        table.Clear();
        const TInputList &list = table.ReadInputData();
        ASSERT_NE(list.StationAt(2), nullptr) << c.what;
        EXPECT_EQ(list.StationAt(2)->Name, Trim(c.cell)) << c.what;
        std::vector<std::string> expected;
        if (c.warned)
            expected.push_back("Station No 2, \"Station\": the document's text held a line break, read as a "
                               "space: " +
                               QuoteForMessage(c.cell));
        expected.push_back(
            "Station No 2, \"column 8\": the document's text held a line break, read as a space: " +
            QuoteForMessage(c.spare));
        EXPECT_EQ(table.Warnings(), expected) << c.what;
        for (const std::string &row : table.GetRowStrings())
            EXPECT_EQ(row.find_first_of("\r\n"), std::string::npos) << c.what;

        // Once the cell is typed anew, there is nothing to warn of.
        table.SetCellText(1, 3, "B");
        table.SetCellText(7, 3, "");
        table.Clear();
        table.ReadInputData();
        EXPECT_TRUE(table.Warnings().empty()) << c.what;
    }
}

TEST_F(TextTable, NoCellKeepsALineBreakHoweverItIsWritten) {
    const std::pair<std::string, std::string> cases[] = {
        {"A\rB", "A B"}, {"A\nB", "A B"}, {"A\r\nB", "A B"}, {"\r\n", " "}, {"ก\n1", "ก 1"}, {"A\tB", "A\tB"},
    };
    for (const auto &[typed, kept] : cases) {
        table.SetCellText(1, 3, typed);
        EXPECT_EQ(table.CellText(1, 3), kept) << EscapeControls(typed);
        table.PutCellValue(2, 3, TCellValue{typed, false});
        EXPECT_EQ(table.CellText(2, 3), kept) << EscapeControls(typed);
    }
}
