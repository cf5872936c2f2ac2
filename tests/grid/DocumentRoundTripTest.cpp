// Documents through the input table: every example and fixture opened into a
// table and saved again gives the bytes it was saved as, and a document with
// heights keeps them when it is saved and opened again.
#include "files/TraverseDocument.h"
#include "grid/model/TableTextInput.h"
#include "grid/model/TravTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tess::test {
namespace {

const std::filesystem::path kSource(TESS_SOURCE_DIR);

std::vector<uint8_t> Bytes(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The rows a document's table gives after the rows were opened into it, as
// the window opens a file.
std::vector<std::string> ThroughTable(const std::vector<std::string> &rows) {
    TTravTable table;
    table.FillUnselectedCell();
    table.ClearAllInput();
    table.AssignLineStrings(rows);
    return table.GetRowStrings();
}

// The traverse files among the examples and the reader's fixtures; the
// fixtures of inputs that once broke the reader are read where they can be.
std::vector<std::filesystem::path> TraverseFiles() {
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::path &folder : {kSource / "examples", kSource / "tests/files/fixtures"})
        for (const auto &entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() != ".txt")
                files.push_back(entry.path());
    return files;
}

TEST(DocumentRoundTrip, EveryExampleAndFixtureSavesItsOwnBytesThroughTheTable) {
    // The example document was saved by this program: opened into a table
    // and saved again it gives its own bytes.
    {
        const std::vector<uint8_t> original = Bytes(kSource / "examples/link-traverse.trv");
        TBlockFileReadWrite file;
        ASSERT_TRUE(file.ReadTraverseBytes(original.data(), original.size())) << file.ReadError.Message();
        ASSERT_EQ(file.LineStrings.size(), kGridLineCapacity);
        file.LineStrings = ThroughTable(file.LineStrings);
        EXPECT_EQ(file.WriteTraverseBytes(), original);
    }
    // Every other file takes the table's form of its rows once (seven
    // fields, the markers in place), and from then on saves its own bytes.
    int read = 0;
    for (const std::filesystem::path &path : TraverseFiles()) {
        SCOPED_TRACE(path.filename().string());
        const std::vector<uint8_t> original = Bytes(path);
        TBlockFileReadWrite file;
        if (!file.ReadTraverseBytes(original.data(), original.size()))
            continue; // a damaged fixture, refused as its own test requires
        ++read;
        file.LineStrings = ThroughTable(file.LineStrings);
        for (std::size_t i = 0; i < file.LineStrings.size(); ++i)
            ASSERT_EQ(std::count(file.LineStrings[i].begin(), file.LineStrings[i].end(), '\t'), 6)
                << "row " << i + 1 << ": " << file.LineStrings[i];
        const std::vector<uint8_t> saved = file.WriteTraverseBytes();
        TBlockFileReadWrite again;
        ASSERT_TRUE(again.ReadTraverseBytes(saved.data(), saved.size())) << again.ReadError.Message();
        again.LineStrings = ThroughTable(again.LineStrings);
        EXPECT_EQ(again.WriteTraverseBytes(), saved);
    }
    EXPECT_GE(read, 3);
}

TEST(DocumentRoundTrip, EveryExampleTableSavesAndOpensWithoutAHeightField) {
    for (const auto &entry : std::filesystem::directory_iterator(kSource / "examples")) {
        if (entry.path().extension() != ".txt")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string rows;
        ASSERT_EQ(TableTextRows(entry.path().string(), text, rows), "");
        TTravTable table;
        table.FillUnselectedCell();
        ASSERT_TRUE(table.LoadText(rows));
        const std::vector<std::string> stored = table.GetRowStrings();
        for (const std::string &row : stored)
            ASSERT_EQ(std::count(row.begin(), row.end(), '\t'), 6) << row;
        EXPECT_EQ(ThroughTable(stored), stored);
    }
}

TEST(DocumentRoundTrip, ADocumentWithHeightsKeepsThemWhenSavedAndOpened) {
    TTravTable table;
    table.FillUnselectedCell();
    const std::string text = "BM1\t\t\t\t1000.000\t2000.000\t\t55.120\n"
                             "\t\t\t\t\t\t\t\n"
                             "BM2\t\t\t\t1100.000\t2000.000\t\t56.004\n"
                             "\t\t\t120.500\t\t\t\t-0.866\n"
                             "T1\t180.0000\t\t\t\t\tnote\n"
                             "\t\t\t130.250\t\t\t\t1.250\n";
    ASSERT_TRUE(table.LoadText(text));
    const std::vector<std::string> rows = table.GetRowStrings();
    const std::string m = TTravTable::UnselectedMarkText;
    EXPECT_EQ(rows[0], "BM1\t" + m + '\t' + m + '\t' + m + "\t1000.000\t2000.000\t\t55.120");
    EXPECT_EQ(rows[1], m + '\t' + m + "\t\t\t" + m + '\t' + m + '\t');
    EXPECT_EQ(rows[3], m + '\t' + m + "\t\t120.500\t" + m + '\t' + m + "\t\t-0.866");
    EXPECT_EQ(rows[4], "T1\t180.0000\t" + m + '\t' + m + "\t\t\tnote");

    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "heights.trv";
    TTraverseDocument saved;
    TFileError error;
    ASSERT_TRUE(saved.Save(path.string(), rows, error)) << error.Message();
    TTraverseDocument opened;
    std::vector<std::string> openedRows;
    ASSERT_TRUE(opened.Open(path.string(), openedRows, error)) << error.Message();
    EXPECT_EQ(openedRows, rows);

    TTravTable reopened;
    reopened.FillUnselectedCell();
    reopened.AssignLineStrings(openedRows);
    EXPECT_EQ(reopened.CellText(TTravTable::colHeight, 1), "55.120");
    EXPECT_EQ(reopened.CellText(TTravTable::colHeight, 4), "-0.866");
    EXPECT_EQ(reopened.CellText(TTravTable::colHeight, 6), "1.250");
    EXPECT_EQ(reopened.CellText(TTravTable::colSpare, 5), "note");
    EXPECT_EQ(reopened.GetRowStrings(), rows);
    std::filesystem::remove(path);
}

} // namespace
} // namespace tess::test
