// Memory that follows the input: what the command line holds at its busiest,
// counted by this program's own operator new, for inputs whose size is in
// their station names or in their blank lines.
#include "app/Cli.h"
#include "core/ResultText.h"
#include "files/TraverseFile.h"
#include "grid/model/TableText.h"
#include "grid/model/TableTextInput.h"
#include "grid/model/TravTable.h"

#include "bench/LargestTraverse.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <sstream>
#include <streambuf>

namespace {

// Bytes live through operator new, and the most since the last reset.
std::atomic<std::size_t> gLive{0};
std::atomic<std::size_t> gPeak{0};

// Each block carries its size in front of it.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void *Allocate(std::size_t size) {
    void *block = std::malloc(size + kHeader);
    if (block == nullptr)
        throw std::bad_alloc();
    *static_cast<std::size_t *>(block) = size;
    const std::size_t live = gLive += size;
    for (std::size_t peak = gPeak; live > peak && !gPeak.compare_exchange_weak(peak, live);) {
    }
    return static_cast<char *>(block) + kHeader;
}

void Release(void *pointer) {
    if (pointer == nullptr)
        return;
    void *block = static_cast<char *>(pointer) - kHeader;
    gLive -= *static_cast<std::size_t *>(block);
    std::free(block);
}

} // namespace

void *operator new(std::size_t size) {
    return Allocate(size);
}
void *operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void *pointer) noexcept {
    Release(pointer);
}
void operator delete[](void *pointer) noexcept {
    Release(pointer);
}
void operator delete(void *pointer, std::size_t) noexcept {
    Release(pointer);
}
void operator delete[](void *pointer, std::size_t) noexcept {
    Release(pointer);
}

namespace {

using namespace tess;

// The most bytes work holds at once beyond what was live before it.
template <typename TWork> std::size_t PeakOf(TWork work) {
    const std::size_t before = gLive;
    gPeak = before;
    work();
    return gPeak - before;
}

// Output that is counted and dropped.
class TNullBuffer : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return c; }
    std::streamsize xsputn(const char *, std::streamsize n) override { return n; }
};

// The 999-station traverse as a document whose station names are padded to
// nameBytes, in the test's temporary folder.
std::string LongNamesDocument(std::size_t nameBytes) {
    std::vector<std::string> rows;
    std::istringstream in(bench::LargestTraverseText());
    for (std::string line; std::getline(in, line);) {
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos && tab > 0)
            line.insert(tab, std::string(nameBytes - tab, 'n'));
        rows.push_back(line);
    }
    const std::string path = (std::filesystem::path(testing::TempDir()) / "long-names.trv").string();
    TBlockFileReadWrite file(path);
    file.AssignLineStrings(rows);
    EXPECT_TRUE(file.WriteTraverseFile()) << file.SaveError.Message();
    return path;
}

int RunQuietly(const std::vector<std::string> &args) {
    TNullBuffer buffer;
    std::ostream out(&buffer);
    std::ostringstream err;
    const int status = RunCommandLine(args, out, err);
    EXPECT_EQ(err.str(), "");
    return status;
}

// Blank lines at the end of table text are dropped without a string, or
// any room at all, for each of them.
TEST(PeakMemory, TrailingBlankLinesOfTableText) {
    const std::string traverse = bench::LargestTraverseText();
    std::string tabs;
    while (tabs.size() < kMaxTableTextBytes - 4)
        tabs += "\t \t\n";
    const struct {
        const char *what;
        std::string text;
        std::size_t keptLines;
    } cases[] = {
        {"blank lines", std::string(kMaxTableTextBytes, '\n'), 0},
        {"a traverse, then blank lines", traverse + std::string(kMaxTableTextBytes - traverse.size(), '\n'),
         static_cast<std::size_t>(std::count(traverse.begin(), traverse.end(), '\n'))},
        {"lines of tabs and spaces", tabs, 0},
    };
    for (const auto &c : cases) {
        std::string rows;
        std::string fault;
        const std::size_t peak = PeakOf([&] { fault = TableTextRows("t.txt", c.text, rows); });
        EXPECT_EQ(fault, "") << c.what;
        EXPECT_EQ(static_cast<std::size_t>(std::count(rows.begin(), rows.end(), '\n')), c.keptLines)
            << c.what;
        EXPECT_LE(peak, 4 * rows.size() + 64 * 1024)
            << c.what << ": " << peak << " bytes for " << rows.size();
    }
}

// Only whole blank lines go: a line's own trailing spaces stay, and a line
// of the table's markers of cells that take no input is blank too.
TEST(PeakMemory, WhatTrailingBlankLinesLeave) {
    const std::string mark = TTravTable::UnselectedMarkText;
    const struct {
        std::string text, rows;
    } cases[] = {
        {"A\tx \n\t \n" + mark + "\t\n \r\n\n", "A\tx \n"},
        {"A\n\n \nB\t" + mark + " \n \t\n", "A\n\t\n\t\nB\t" + mark + " \n"},
        {"\n\n" + mark + "\n", ""},
        {"A", "A\n"},
        {"", ""},
    };
    for (const auto &c : cases) {
        std::string rows = "left over";
        EXPECT_EQ(TableTextRows("t.txt", c.text, rows), "") << c.text;
        EXPECT_EQ(rows, c.rows) << c.text;
    }
}

// A result line holds its name once, in no more room than it needs.
TEST(PeakMemory, ResultLineOfALongName) {
    TResultRow row;
    row.IsStation = true;
    row.Name = std::string(65000, 'n');
    row.Values[rfNorthing] = 1500000.0;
    row.Applies |= 1u << rfNorthing;
    std::string line;
    const std::size_t peak = PeakOf([&] { line = ResultLineText(row); });
    ASSERT_EQ(line.substr(0, row.Name.size()), row.Name);
    EXPECT_LT(line.capacity(), line.size() + 64);
    EXPECT_LT(peak, line.size() + 1024);
}

// The JSON document is written item by item: it adds nothing of the size
// of the traverse to what the computation holds, and reads back as the
// same document written whole.
TEST(PeakMemory, JsonOfLongNames) {
    const std::string path = LongNamesDocument(8000);
    const std::size_t size = std::filesystem::file_size(path);
    const std::size_t lines = PeakOf([&] { EXPECT_EQ(RunQuietly({"compute", path, "--lines"}), 0); });
    const std::size_t json = PeakOf([&] { EXPECT_EQ(RunQuietly({"compute", path, "--json"}), 0); });
    EXPECT_LE(json, lines + size / 8) << "json " << json << ", lines " << lines << ", document " << size;

    // The JSON as nlohmann writes a whole document: every kind of item.
    const std::string examples = TESS_SOURCE_DIR "/examples/";
    for (const std::vector<std::string> &args :
         std::vector<std::vector<std::string>>{{"compute", examples + "link-traverse.txt", "--json"},
                                               {"compute", examples + "textbook-loop.txt", "--json", "--zone",
                                                "47", "--method", "least-squares"},
                                               {"compute", examples + "open-traverse.txt", "--json"}}) {
        std::ostringstream out, err;
        ASSERT_EQ(RunCommandLine(args, out, err), 0) << err.str();
        const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(out.str());
        EXPECT_FALSE(doc["items"].empty()) << args[1];
        EXPECT_EQ(out.str(), doc.dump(2) + "\n") << args[1];
    }
}

// Converting a document holds it no more than four times over.
TEST(PeakMemory, ConvertALongNamesDocument) {
    const std::string path = LongNamesDocument(8000);
    const std::size_t size = std::filesystem::file_size(path);
    const std::string copy = (std::filesystem::path(testing::TempDir()) / "long-names-copy.trv").string();
    const std::size_t peak = PeakOf([&] { EXPECT_EQ(RunQuietly({"convert", path, copy}), 0); });
    EXPECT_LE(peak, 4 * size) << peak << " bytes for a document of " << size;
    TBlockFileReadWrite original(path), converted(copy);
    ASSERT_TRUE(original.ReadTraverseFile());
    ASSERT_TRUE(converted.ReadTraverseFile()) << converted.ReadError.Message();
    ASSERT_GE(converted.LineStrings.size(), original.LineStrings.size());
    auto name = [](const std::string &row) { return row.substr(0, row.find('\t')); };
    for (std::size_t i = 0; i < original.LineStrings.size(); i += 2)
        EXPECT_EQ(name(converted.LineStrings[i]), name(original.LineStrings[i])) << "row " << i + 1;
}

} // namespace
