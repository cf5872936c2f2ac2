/*
 * Checks how a path, or a path together with the first bytes of a file, leads to one entry of the
 * input kinds, and how that entry's Read then fills a TInput or a TFileError. The choosing tests
 * work on names and strings in memory and need no files; the reading tests write theirs into the
 * gtest temporary folder and go through the same choice by name before they read. Documents come
 * from the trvsample builders, so expected rows and damaged headers derive from one known sample.
 */
#include "files/InputKinds.h"

#include "TrvSamples.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace tess {
namespace {

using namespace std::string_literals;

// These must equal the Name of the two kinds letter for letter, because the tests tell kinds apart
// by comparing that text.
const char *const kDocument = "traverse document";
const char *const kTableText = "table text";

std::string Bytes(const std::vector<uint8_t> &bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::string CurrentDocument() {
    return Bytes(trvsample::BuildCurrent(trvsample::TypicalCurrentSample()));
}

std::string OlderDocument() {
    return Bytes(trvsample::BuildOlder(trvsample::TypicalOlderSample()));
}

// The stream is a temporary that closes at the end of its statement, so the content is written out
// before a test opens the path. Binary mode keeps byte order marks and line ends as given.
std::filesystem::path WriteFile(const std::string &name, const std::string &content) {
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

TEST(InputKinds, EveryExtensionIsClaimedOnceInLowerCaseAndOneKindTakesAnyName) {
    std::set<std::string> extensions;
    int takesAnyName = 0;
    for (const TInputKind &kind : InputKinds()) {
        EXPECT_NE(kind.Read, nullptr) << kind.Name;
        EXPECT_NE(kind.Recognises, nullptr) << kind.Name;
        takesAnyName += kind.TakesAnyName ? 1 : 0;
        // The set lives outside the loop over the kinds, so an extension listed by two kinds fails
        // just as one listed twice by the same kind does.
        for (const char *extension : kind.Extensions) {
            const std::string text = extension;
            EXPECT_TRUE(extensions.insert(text).second) << text << " is claimed twice";
            for (const char c : text)
                EXPECT_TRUE(c < 'A' || c > 'Z') << text;
        }
    }
    // With no such kind the command line would have nothing to give for a name like survey.csv;
    // with two, the choice would be ambiguous.
    EXPECT_EQ(takesAnyName, 1);
}

// The command line goes by the name alone, as it always did: .trv in any
// case is a document, everything else table text.
TEST(InputKinds, TheCommandLineChoosesByTheNameAlone) {
    // Only the last extension counts, so survey.trv.txt is table text. A bare .trv is a document,
    // although std::filesystem would call that name a stem without an extension.
    const struct {
        const char *path;
        const char *kind;
    } cases[] = {
        {"survey.trv", kDocument},    {"SURVEY.TRV", kDocument},        {"a/b.Trv", kDocument},
        {".trv", kDocument},          {"survey.txt", kTableText},       {"survey.TXT", kTableText},
        {"-", kTableText},            {"survey", kTableText},           {"survey.trv.txt", kTableText},
        {"survey.trvx", kTableText},  {"survey.csv", kTableText},       {"trv", kTableText},
        {"survey_trv", kTableText},   {"", kTableText},
    };
    for (const auto &c : cases)
        EXPECT_STREQ(CommandLineInputKind(c.path).Name, c.kind) << c.path;
    // The lookup by name reports null for an unclaimed name; the fallback to table text, seen in
    // the cases above for these same two names, belongs to CommandLineInputKind.
    EXPECT_EQ(InputKindOfName("survey.csv"), nullptr);
    EXPECT_EQ(InputKindOfName("-"), nullptr);
}

// The window goes by the name first; only an unclaimed name has its content
// tested, and what no kind recognises is refused (null).
TEST(InputKinds, TheWindowChoosesByNameThenByContent) {
    const std::string document = CurrentDocument();
    const std::string tableText = "BM1\t\t\t\t1521304.512\t671250.118\n\t\t\n";
    // The bytes E0 B8 start a three-byte UTF-8 character. At the very end of the head they are
    // accepted, since the head may stop in mid-character, but followed by Z they can never be
    // completed. A1 and A2 are continuation bytes and cannot start a character.
    const struct {
        const char *path;
        // A std::string, not a char pointer, so that the heads written with the s suffix keep
        // their NUL bytes and what follows them.
        std::string head;
        const char *kind; // null: refused
    } cases[] = {
        {"survey.trv", "", kDocument},               // the name decides, even for empty content
        {"survey.TRV", tableText, kDocument},        // ... and for content of another kind
        {"survey.txt", document, kTableText},
        {"survey.txt", "", kTableText},
        {"survey", document, kDocument},             // no extension: the header decides
        {"survey.dat", OlderDocument(), kDocument},
        {"survey.csv", tableText, kTableText},
        {"survey", "\xEF\xBB\xBF" "A\tB\r\n", kTableText},
        {"survey.csv", "A,1,2\nB,3,4\n", nullptr},   // no tab: not a table
        {"notes", "", nullptr},
        {"photo.png", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s, nullptr},
        {"survey", "A\tB\0C"s, nullptr},             // a NUL byte
        {"survey", "A\tB\x1B[2J", nullptr},          // a control character
        {"survey", "A\t\xE0\xB8", kTableText},       // a character cut by the end of the head
        {"survey", "A\t\xE0\xB8Z", nullptr},         // a broken one
        {"survey", "A\t\xA1\xA2", nullptr},          // code page 874, not UTF-8
        {"survey", document.substr(0, 915), nullptr}, // cut inside the application name
    };
    for (const auto &c : cases) {
        const TInputKind *kind = WindowInputKind(c.path, c.head);
        // A refusal is a null pointer, so Name is read only after a null check; an unexpected
        // refusal then fails the case instead of crashing the test.
        if (c.kind == nullptr)
            EXPECT_EQ(kind, nullptr) << c.path << " " << c.head.size();
        else
            EXPECT_TRUE(kind != nullptr && std::string(kind->Name) == c.kind)
                << c.path << " " << c.head.size() << " " << (kind ? kind->Name : "refused");
    }
}

TEST(InputKinds, ADocumentIsRecognisedByItsNameAndSignatureOnly) {
    std::string document = CurrentDocument();
    ASSERT_TRUE(IsTraverseDocumentHead(document.substr(0, kInputHeadBytes)));
    // Each round damages one byte of a fresh copy, so every listed offset has to matter by itself.
    // Adding one always changes the byte. Offset 915 is also the first byte missing from the
    // 915-byte head refused in the test above.
    for (const std::size_t at : {516u, 517u, 539u, 903u, 904u, 915u}) {
        std::string damaged = document;
        damaged[at] = static_cast<char>(damaged[at] + 1);
        EXPECT_FALSE(IsTraverseDocumentHead(damaged)) << at;
    }
}

TEST(InputKinds, TheMessageNamesEveryKindTheWindowOpens) {
    EXPECT_EQ(InputKindsText(), "traverse documents (.trv) or table text (.txt or other tab-separated text)");
}

TEST(InputKinds, EachKindReadsItsFile) {
    const std::filesystem::path text = WriteFile("kinds-table.txt", "\xEF\xBB\xBF" "BM1\tx\n");
    // The same input and error serve all the reads here, so the document read must replace the
    // Form left by the table text.
    TInput input;
    TFileError error;
    ASSERT_TRUE(CommandLineInputKind(text.string()).Read(text.string(), input, error)) << error.Message();
    EXPECT_EQ(input.Form, TInputForm::TableText);
    EXPECT_EQ(input.Text, "BM1\tx\n"); // without the byte order mark

    const std::filesystem::path document = WriteFile("kinds-document.trv", CurrentDocument());
    ASSERT_TRUE(CommandLineInputKind(document.string()).Read(document.string(), input, error))
        << error.Message();
    EXPECT_EQ(input.Form, TInputForm::Document);
    EXPECT_EQ(input.Document.LineStrings, trvsample::TypicalRows());

    // The name decides the kind, and its reader does not fall back to table text when the content
    // does not fit: the read fails as Format, not System.
    const std::filesystem::path notDocument = WriteFile("kinds-not.trv", "BM1\tx\n");
    EXPECT_FALSE(CommandLineInputKind(notDocument.string()).Read(notDocument.string(), input, error));
    EXPECT_EQ(error.Kind, TFileErrorKind::Format);
}

TEST(InputKinds, TableTextRefusesAFolderAndReadsNoMoreThanItsLimit) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "kinds-folder";
    std::filesystem::create_directories(folder);
    TInput input;
    TFileError error;
    EXPECT_FALSE(CommandLineInputKind(folder.string()).Read(folder.string(), input, error));
    EXPECT_EQ(error.Message(), "cannot read " + folder.string() + ": it is a folder, not a table or a document");

    // One byte above the limit, 16777217 tabs in all. Tabs are legal in table text, so the size is
    // the only ground for refusal.
    const std::filesystem::path large = WriteFile("kinds-large.txt", std::string(kMaxTableTextFileBytes + 1, '\t'));
    EXPECT_FALSE(CommandLineInputKind(large.string()).Read(large.string(), input, error));
    EXPECT_EQ(error.Message(), large.string() + ": too large: more than 16777216 bytes, the most a table text may hold");
    std::filesystem::remove(large);
}

TEST(InputKinds, TheHeadIsTheFileUpToItsLimit) {
    std::string head;
    TFileError error;
    const std::filesystem::path small = WriteFile("kinds-head-small", "A\tB");
    ASSERT_TRUE(ReadInputHead(small.string(), head, error));
    EXPECT_EQ(head, "A\tB");
    const std::filesystem::path document = WriteFile("kinds-head-document", CurrentDocument());
    // Head still holds the text of the small file, so the read has to replace it rather than
    // append. This file is cut at kInputHeadBytes, while the small one came back whole.
    ASSERT_TRUE(ReadInputHead(document.string(), head, error));
    EXPECT_EQ(head, CurrentDocument().substr(0, kInputHeadBytes));
    EXPECT_FALSE(ReadInputHead((std::filesystem::path(::testing::TempDir()) / "kinds-gone").string(), head, error));
    EXPECT_EQ(error.Kind, TFileErrorKind::System);
}

} // namespace
} // namespace tess
