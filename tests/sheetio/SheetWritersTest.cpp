// The writers' own promises, checked on small sheets: how a filter or a file
// name picks the format, the exact text of csv and wiki tables, the record
// sequence of xls streams, the ods container's first entry, and what a failed
// write leaves behind.
#include "tests/sheetio/SheetioTestSupport.h"

#include "sheet/writers/FormatWriters.h"
#include "sheet/writers/ZipCheck.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <algorithm>

namespace tess::test {
namespace {

using sheetio::Bytes;
using sheetio::SpreadsheetFormat;

TEST(SpreadsheetFormatTest, FilterIndexExtensionAndNameChooseTheFormat) {
    struct Row {
        int filter;
        SpreadsheetFormat format;
        const char *extension;
        const char *name;
    };
    const Row rows[] = {
        {1, SpreadsheetFormat::Xlsx, ".xlsx", "xlsx"},
        {2, SpreadsheetFormat::Biff8, ".xls", "xls"},
        {3, SpreadsheetFormat::Biff5, ".xls", "xls5"},
        {4, SpreadsheetFormat::Biff2, ".xls", "xls2"},
        {5, SpreadsheetFormat::Ods, ".ods", "ods"},
        {6, SpreadsheetFormat::Csv, ".csv", "csv"},
        {7, SpreadsheetFormat::Wiki, ".wikitable_wikimedia", "wiki"},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(sheetio::FormatFromFilterIndex(row.filter), row.format);
        EXPECT_EQ(sheetio::DefaultExtension(row.format), row.extension);
        EXPECT_EQ(sheetio::FormatName(row.format), row.name);
        EXPECT_EQ(sheetio::FormatFromName(row.name), row.format);
    }
    EXPECT_FALSE(sheetio::FormatFromFilterIndex(0));
    EXPECT_FALSE(sheetio::FormatFromFilterIndex(8));

    const std::pair<const char *, std::optional<SpreadsheetFormat>> names[] = {
        {"/a/b/result.xlsx", SpreadsheetFormat::Xlsx},
        {"RESULT.XLS", SpreadsheetFormat::Biff8},
        {"r.Ods", SpreadsheetFormat::Ods},
        {"r.csv", SpreadsheetFormat::Csv},
        {"r.wikitable_wikimedia", SpreadsheetFormat::Wiki},
        {"r.txt", std::nullopt},
        {"r", std::nullopt},
        {"folder.xlsx/r", std::nullopt},
    };
    for (const auto &[name, format] : names)
        EXPECT_EQ(sheetio::FormatFromFileName(name), format) << name;
}

// Texts that a careless writer breaks: delimiters, quotes, markup, Thai,
// tabs and line breaks.
void FillTrickyCells(sheet::Worksheet &sheet) {
    sheet.setText(0, 0, "a,b");
    sheet.setText(0, 1, "say \"hi\"");
    sheet.setText(0, 2, "line1\nline2");
    sheet.setNumber(1, 0, 1234.5);
    sheet.setNumberFormat(1, 0, "#,##0.00");
    sheet.setText(1, 1, "ไทย");
    sheet.setText(1, 2, "<&>\t|!");
}

// The spreadsheet CSV starts with it, so that spreadsheet programs read UTF-8.
const std::string kUtf8Bom = "\xEF\xBB\xBF";

std::string Text(const Bytes &bytes) {
    return {bytes.begin(), bytes.end()};
}

TEST(CsvWriterTest, QuotesAsRfc4180AndWritesShownNumbers) {
    sheet::Worksheet sheet;
    FillTrickyCells(sheet);
    sheet.setBorders(sheet::CellRange{0, 0, 3, 5}, sheet::BorderSides::all(), {sheet::LineStyle::Thin});
    EXPECT_EQ(Text(sheetio::WriteCsv(sheet)), kUtf8Bom + "\"a,b\",\"say \"\"hi\"\"\",\"line1\nline2\"\r\n"
                                                         "\"1,234.50\",ไทย,<&>\t|!\r\n");
    EXPECT_EQ(Text(sheetio::WriteCsv(sheet::Worksheet{})), kUtf8Bom);
}

// Texts a spreadsheet would run as formulas get a quote in front; numbers,
// negative ones included, and other texts stay as they are.
TEST(CsvWriterTest, TextsThatLookLikeFormulasAreNeutralised) {
    const std::pair<const char *, const char *> texts[] = {
        {"=1+2", "'=1+2"},   {"+A1", "'+A1"},         {"-5", "'-5"},     {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},    {"\rx", "\"'\rx\""},     {"A=1", "A=1"},    {"'=1", "'=1"},
        {"", ""},           {"=a,b", "\"'=a,b\""},
    };
    for (const auto &[text, field] : texts) {
        sheet::Worksheet sheet;
        sheet.setText(0, 0, text);
        sheet.setNumber(0, 1, -1.5);
        EXPECT_EQ(Text(sheetio::WriteCsv(sheet)), kUtf8Bom + field + ",-1.5\r\n") << text;
    }
}

TEST(WikiTableWriterTest, SpansMergesAndEscapesMarkup) {
    sheet::Worksheet sheet;
    FillTrickyCells(sheet);
    sheet.setText(2, 0, "-1 [[x]] {{y}} '''z''' ~~~~");
    sheet.addMerge({2, 0, 2, 2});
    sheet.setText(3, 0, "*");
    sheet.addMerge({3, 0, 4, 0});
    sheet.setText(4, 1, "x");
    sheet.setHorizontalAlignment(3, 0, sheet::HorizontalAlignment::Center);
    EXPECT_EQ(Text(sheetio::WriteWikiTable(sheet)),
              "{| class=\"wikitable\"\n"
              "|-\n"
              "| a,b\n"
              "| say &quot;hi&quot;\n"
              "| line1<br />line2\n"
              "|-\n"
              "| 1,234.50\n"
              "| ไทย\n"
              "| &lt;&amp;&gt;&#9;&#124;&#33;\n"
              "|-\n"
              "| colspan=\"3\" | &#45;1 &#91;&#91;x&#93;&#93; &#123;&#123;y&#125;&#125; "
              "&#39;&#39;&#39;z&#39;&#39;&#39; &#126;&#126;&#126;&#126;\n"
              "|-\n"
              "| rowspan=\"2\" style=\"text-align:center;\" | &#42;\n"
              "| \n"
              "| \n"
              "|-\n"
              "| x\n"
              "| \n"
              "|}\n");
}

struct Record {
    std::uint16_t id;
    Bytes data;
};

std::vector<Record> Records(const Bytes &stream, std::size_t from, std::size_t to) {
    std::vector<Record> records;
    std::size_t at = from;
    while (at + 4 <= to) {
        const std::uint16_t id = static_cast<std::uint16_t>(stream[at] | stream[at + 1] << 8);
        const std::size_t size = static_cast<std::size_t>(stream[at + 2] | stream[at + 3] << 8);
        EXPECT_LE(at + 4 + size, to) << "record " << id << " runs past the stream";
        records.push_back({id, Bytes(stream.begin() + static_cast<long>(at + 4),
                                     stream.begin() + static_cast<long>(std::min(at + 4 + size, to)))});
        at += 4 + size;
        if (id == 0x000A)
            break;
    }
    return records;
}

std::vector<std::uint16_t> Ids(const std::vector<Record> &records) {
    std::vector<std::uint16_t> ids;
    for (const Record &r : records)
        ids.push_back(r.id);
    return ids;
}

std::size_t Size(const std::vector<Record> &records) {
    std::size_t n = 0;
    for (const Record &r : records)
        n += 4 + r.data.size();
    return n;
}

// A sheet of one number with a custom format, one text and one merge.
sheet::Worksheet TinySheet() {
    sheet::Worksheet sheet;
    sheet.setNumber(0, 0, 1.5);
    sheet.setNumberFormat(0, 0, "0.000");
    sheet.setText(0, 1, "ไทย");
    sheet.addMerge({1, 0, 1, 1});
    return sheet;
}

TEST(BiffWriterTest, Biff8RecordSequenceOfATinySheet) {
    const Bytes stream = sheetio::Biff8Stream(TinySheet());
    const std::vector<Record> globals = Records(stream, 0, stream.size());
    std::vector<std::uint16_t> expected = {0x0809, 0x0042, 0x003D, 0x0031, 0x0031, 0x0031, 0x0031, 0x041E};
    expected.insert(expected.end(), 15 + 2, 0x00E0); // style formats, then the two cell formats
    expected.insert(expected.end(), {0x0293, 0x0092, 0x0085, 0x00FC, 0x00FF, 0x000A});
    EXPECT_EQ(Ids(globals), expected);
    // The sheet's BOF is where BOUNDSHEET says.
    const Bytes &boundSheet = globals[globals.size() - 4].data;
    const std::size_t sheetAt = boundSheet[0] | boundSheet[1] << 8 | boundSheet[2] << 16;
    EXPECT_EQ(sheetAt, Size(globals));
    const std::vector<Record> sheet = Records(stream, sheetAt, stream.size());
    EXPECT_EQ(Ids(sheet),
              (std::vector<std::uint16_t>{0x0809, 0x0225, 0x0081, 0x0026, 0x0027, 0x0028, 0x0029, 0x00A1,
                                          0x0055, 0x0200, 0x0208, 0x0203, 0x00FD, 0x023E, 0x00E5, 0x000A}));
    // The text is UTF-16 in the shared string table: count 1, unique 1, 3 characters, wide.
    EXPECT_EQ(globals[globals.size() - 3].data,
              (Bytes{1, 0, 0, 0, 1, 0, 0, 0, 3, 0, 1, 0x44, 0x0E, 0x17, 0x0E, 0x22, 0x0E}));
    // EXTSST: 8 strings a bucket; the first string 12 bytes into the stream's SST record (4 + 8 of counts).
    const std::size_t sstAt = Size(globals) - Size({globals.end() - 3, globals.end()});
    EXPECT_EQ(globals[globals.size() - 2].data,
              (Bytes{8, 0, static_cast<std::uint8_t>(sstAt + 12),
                     static_cast<std::uint8_t>((sstAt + 12) >> 8), 0, 0, 12, 0, 0, 0}));
    EXPECT_EQ(sheet[14].data, (Bytes{1, 0, 1, 0, 1, 0, 0, 0, 1, 0})); // MERGECELLS: row 1, columns 0-1
}

TEST(BiffWriterTest, Biff5WritesThaiInCodePage874AndNoMerges) {
    const Bytes stream = sheetio::Biff5Stream(TinySheet());
    const std::vector<Record> globals = Records(stream, 0, stream.size());
    ASSERT_GE(globals.size(), 2u);
    EXPECT_EQ(globals[1].id, 0x0042);
    EXPECT_EQ(globals[1].data, (Bytes{0x6A, 0x03})); // 874
    const Bytes &boundSheet = globals[globals.size() - 2].data;
    const std::size_t sheetAt = boundSheet[0] | boundSheet[1] << 8 | boundSheet[2] << 16;
    const std::vector<Record> sheet = Records(stream, sheetAt, stream.size());
    const std::vector<std::uint16_t> ids = Ids(sheet);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 0x00E5), 0);
    const auto label = std::find(ids.begin(), ids.end(), 0x0204);
    ASSERT_NE(label, ids.end());
    EXPECT_EQ(sheet[static_cast<std::size_t>(label - ids.begin())].data,
              (Bytes{0, 0, 1, 0, 15, 0, 3, 0, 0xE4, 0xB7, 0xC2}));
}

TEST(BiffWriterTest, Biff2RecordSequenceOfATinySheet) {
    const Bytes stream = sheetio::WriteBiff2(TinySheet());
    EXPECT_EQ(
        Ids(Records(stream, 0, stream.size())),
        (std::vector<std::uint16_t>{0x0009, 0x0042, 0x0031, 0x001E, 0x001E, 0x0043, 0x0043, 0x0026, 0x0027,
                                    0x0028, 0x0029, 0x0025, 0x0055, 0x0000, 0x0008, 0x0003, 0x0004, 0x000A}));
    EXPECT_EQ(Size(Records(stream, 0, stream.size())), stream.size());
}

TEST(OdsWriterTest, MimetypeIsTheFirstEntryStoredUncompressed) {
    const Bytes zip = sheetio::WriteOds(TinySheet());
    const std::string mime = "application/vnd.oasis.opendocument.spreadsheet";
    ASSERT_GT(zip.size(), 38 + mime.size());
    const auto u16 = [&](std::size_t at) { return zip[at] | zip[at + 1] << 8; };
    EXPECT_EQ(Text(Bytes(zip.begin(), zip.begin() + 4)), "PK\x03\x04");
    EXPECT_EQ(u16(8), 0) << "stored";
    EXPECT_EQ(u16(26), 8) << "name length";
    EXPECT_EQ(u16(28), 0) << "no extra field";
    EXPECT_EQ(Text(Bytes(zip.begin() + 30, zip.begin() + 38)), "mimetype");
    EXPECT_EQ(Text(Bytes(zip.begin() + 38, zip.begin() + 38 + static_cast<long>(mime.size()))), mime);
}

// The check an xlsx package passes before it is saved: a whole one gives
// its parts; one cut short, with a byte of a part's data changed, or with a
// size in its directory changed, is refused.
TEST(ZipCheckTest, AWholePackageGivesItsPartsADamagedOneIsRefused) {
    const Bytes whole = sheetio::WriteXlsx(TinySheet());
    std::string fault;
    const std::vector<sheetio::ZipPart> parts = sheetio::ReadZipPackage(whole, fault);
    EXPECT_EQ(fault, "");
    const auto sheetPart = std::find_if(parts.begin(), parts.end(),
                                        [](const sheetio::ZipPart &p) { return p.name == "xl/worksheets/sheet1.xml"; });
    ASSERT_NE(sheetPart, parts.end());
    EXPECT_TRUE(sheetPart->data.ends_with("</worksheet>")) << sheetPart->data;

    // Where the sheet part's data and the directory's first entry are.
    const std::string text(whole.begin(), whole.end());
    const std::size_t sheetData = text.find("xl/worksheets/sheet1.xml") + 24;
    const std::size_t directory = text.find("PK\x01\x02");
    ASSERT_LT(sheetData, directory);
    struct Damage {
        const char *what;
        std::function<void(Bytes &)> apply;
    };
    const Damage damages[] = {
        {"cut in the directory", [&](Bytes &b) { b.resize(directory + 10); }},
        {"cut in a part", [&](Bytes &b) { b.resize(sheetData + 5); }},
        {"cut by one byte", [](Bytes &b) { b.pop_back(); }},
        {"a byte of the sheet changed", [&](Bytes &b) { b[sheetData + 20] ^= 0x55; }},
        {"the first entry's size one more", [&](Bytes &b) { ++b[directory + 24]; }},
        {"the first entry's CRC changed", [&](Bytes &b) { b[directory + 16] ^= 1; }},
        {"empty", [](Bytes &b) { b.clear(); }},
    };
    for (const Damage &d : damages) {
        SCOPED_TRACE(d.what);
        Bytes damaged = whole;
        d.apply(damaged);
        std::string why;
        EXPECT_TRUE(sheetio::ReadZipPackage(damaged, why).empty());
        EXPECT_NE(why, "");
    }
}

TEST(WriteWorkbookTest, AFailedWriteLeavesWhatWasThere) {
    ScratchFolder folder;
    const sheet::Worksheet sheet = TinySheet();

    const std::string missing = folder.file("missing/result.xlsx");
    TFileError inMissing;
    EXPECT_FALSE(sheetio::WriteWorkbook(sheet, SpreadsheetFormat::Xlsx, missing, inMissing));
    EXPECT_NE(inMissing.Message().find(missing), std::string::npos) << inMissing.Message();
    EXPECT_FALSE(std::filesystem::exists(folder.file("missing")));

    // A folder where the file should go cannot be replaced; what it holds stays.
    std::filesystem::create_directory(folder.file("taken.ods"));
    { std::ofstream(folder.file("taken.ods/keep")) << "old"; }
    TFileError taken;
    EXPECT_FALSE(sheetio::WriteWorkbook(sheet, SpreadsheetFormat::Ods, folder.file("taken.ods"), taken));
    EXPECT_EQ(ReadFileText(folder.file("taken.ods/keep")), "old");

    // A read-only folder refuses the new file; root is not refused, so only others check it.
    std::filesystem::create_directory(folder.file("locked"));
    { std::ofstream(folder.file("locked/result.csv")) << "old"; }
    chmod(folder.file("locked").c_str(), 0555);
    TFileError locked;
    const bool lockedSaved =
        sheetio::WriteWorkbook(sheet, SpreadsheetFormat::Csv, folder.file("locked/result.csv"), locked);
    if (geteuid() != 0) {
        EXPECT_FALSE(lockedSaved);
        EXPECT_EQ(ReadFileText(folder.file("locked/result.csv")), "old");
    }
    chmod(folder.file("locked").c_str(), 0755);

    // And a write that succeeds replaces the old file as a whole.
    TFileError replaced;
    ASSERT_TRUE(sheetio::WriteWorkbook(sheet, SpreadsheetFormat::Csv, folder.file("locked/result.csv"), replaced))
        << replaced.Message();
    EXPECT_EQ(ReadFileText(folder.file("locked/result.csv")), kUtf8Bom + "1.500,ไทย\r\n");
}

// A file-size limit makes every format's write fail with a message instead
// of ending the process (SIGXFSZ), xlsx included, whose workbook library
// writes a file of its own first.
TEST(WriteWorkbookTest, AFileSizeLimitIsAnErrorNotTheEnd) {
    ScratchFolder folder;
    sheet::Worksheet sheet;
    for (int row = 0; row < 2000; ++row) {
        sheet.setText(row, 0, "station " + std::to_string(row));
        sheet.setNumber(row, 1, row * 1.25);
    }
    for (int k = 1; k <= 7; ++k) {
        const auto format = static_cast<SpreadsheetFormat>(k);
        SCOPED_TRACE(sheetio::FormatName(format));
        const std::string path = folder.file("limited" + sheetio::DefaultExtension(format));
        const auto writeUnderLimit = [&] {
            rlimit limit{};
            limit.rlim_cur = limit.rlim_max = 4096;
            setrlimit(RLIMIT_FSIZE, &limit);
            TFileError error;
            const bool saved = sheetio::WriteWorkbook(sheet, format, path, error);
            std::fprintf(stderr, "%s", error.Message().c_str());
            std::_Exit(saved ? 1 : 0);
        };
        EXPECT_EXIT(writeUnderLimit(), ::testing::ExitedWithCode(0), "");
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

// The xlsx package is made in memory, its parts in files of the temporary
// folder unnamed at once: nothing is left there, and a temporary folder
// that does not exist gives way to the system's.
TEST(WriteWorkbookTest, XlsxLeavesNothingInTheTemporaryFolder) {
    ScratchFolder folder;
    const std::filesystem::path tmp = folder.file("tmp");
    std::filesystem::create_directory(tmp);
    const char *saved = std::getenv("TMPDIR");
    const std::string previous = saved ? saved : "";
    for (const std::string &dir : {tmp.string(), folder.file("no/such/folder")}) {
        setenv("TMPDIR", dir.c_str(), 1);
        const std::string path = folder.file("result.xlsx");
        TFileError error;
        EXPECT_TRUE(sheetio::WriteWorkbook(TinySheet(), SpreadsheetFormat::Xlsx, path, error))
            << dir << ": " << error.Message();
        EXPECT_EQ(ReadFileText(path).substr(0, 2), "PK");
    }
    if (saved)
        setenv("TMPDIR", previous.c_str(), 1);
    else
        unsetenv("TMPDIR");
    EXPECT_TRUE(std::filesystem::is_empty(tmp));
}

} // namespace
} // namespace tess::test
