#include "SafeSave.h"
#include "TraverseFile.h"
#include "TrvSamples.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tess;
namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> ReadAll(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path &path, const std::vector<uint8_t> &bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> Entries(const fs::path &folder) {
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t ModeOf(const fs::path &path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0);
    return info.st_mode & 07777;
}

// A fresh folder per test, removed afterwards.
class SafeSave : public ::testing::Test {
protected:
    void SetUp() override {
        Folder = fs::path(::testing::TempDir()) /
                 ("trv-save-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(Folder);
        fs::create_directories(Folder);
        Old = trvsample::BuildOlder(trvsample::TypicalOlderSample());
        Document.InfoHeader.UseMinusSign = true;
        Document.AssignLineStrings(trvsample::TypicalRows());
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(Folder, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(Folder, ignored);
    }

    fs::path Folder;
    std::vector<uint8_t> Old; // what lies on disk before a save
    TBlockFileReadWrite Document;
};

} // namespace

TEST_F(SafeSave, NewFileGetsTheUmaskModeAndTheExactBytes) {
    const mode_t previous = umask(027);
    const fs::path target = Folder / "new.trv";
    const bool ok = Document.WriteTraverseFile(target.string());
    umask(previous);
    ASSERT_TRUE(ok) << Document.SaveError.Message();
    EXPECT_TRUE(Document.Saved);
    EXPECT_EQ(ReadAll(target), Document.WriteTraverseBytes());
    EXPECT_EQ(ModeOf(target), 0640u);
    EXPECT_EQ(Entries(Folder), std::vector<std::string>{"new.trv"}) << "no temporary file is left";
}

TEST_F(SafeSave, ReplacingAFileKeepsItsPermissions) {
    const fs::path target = Folder / "doc.trv";
    WriteAll(target, Old);
    ASSERT_EQ(chmod(target.c_str(), 0604), 0);
    ASSERT_TRUE(Document.WriteTraverseFile(target.string())) << Document.SaveError.Message();
    EXPECT_EQ(ReadAll(target), Document.WriteTraverseBytes());
    EXPECT_EQ(ModeOf(target), 0604u);
    EXPECT_EQ(Entries(Folder), std::vector<std::string>{"doc.trv"});
}

TEST_F(SafeSave, SavingThroughASymbolicLinkReplacesTheFileItNames) {
    const fs::path real = Folder / "real.trv";
    const fs::path link = Folder / "link.trv";
    WriteAll(real, Old);
    fs::create_symlink(real.filename(), link);
    ASSERT_TRUE(Document.WriteTraverseFile(link.string())) << Document.SaveError.Message();
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadAll(real), Document.WriteTraverseBytes());
}

TEST_F(SafeSave, MissingFolderFailsWithThePathAndTheReason) {
    const fs::path target = Folder / "missing" / "doc.trv";
    EXPECT_FALSE(Document.WriteTraverseFile(target.string()));
    EXPECT_FALSE(Document.Saved);
    EXPECT_EQ(Document.SaveError.Kind, TFileErrorKind::System);
    EXPECT_EQ(Document.SaveError.Path, target.string());
    EXPECT_NE(Document.SaveError.Message().find(target.string() + ": "), std::string::npos);
    EXPECT_NE(Document.SaveError.Reason.find(std::strerror(ENOENT)), std::string::npos)
        << Document.SaveError.Reason;
    EXPECT_TRUE(Entries(Folder).empty());
}

TEST_F(SafeSave, TargetThatIsAFolderIsLeftAlone) {
    const fs::path target = Folder / "taken.trv";
    fs::create_directory(target);
    WriteAll(target / "inside", Old);
    EXPECT_FALSE(Document.WriteTraverseFile(target.string()));
    EXPECT_NE(Document.SaveError.Reason.find(std::strerror(EISDIR)), std::string::npos)
        << Document.SaveError.Reason;
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(ReadAll(target / "inside"), Old);
    EXPECT_EQ(Entries(Folder), std::vector<std::string>{"taken.trv"});
}

TEST_F(SafeSave, ReadOnlyFolderOrFileLeavesThePreviousFileAsItWas) {
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into read-only folders";
    const fs::path target = Folder / "doc.trv";
    WriteAll(target, Old);
    ASSERT_EQ(chmod(Folder.c_str(), 0555), 0);
    EXPECT_FALSE(Document.WriteTraverseFile(target.string()));
    EXPECT_NE(Document.SaveError.Reason.find(std::strerror(EACCES)), std::string::npos)
        << Document.SaveError.Reason;
    chmod(Folder.c_str(), 0755);
    EXPECT_EQ(ReadAll(target), Old);
    EXPECT_EQ(Entries(Folder), std::vector<std::string>{"doc.trv"});

    // A read-only file in a writable folder is not replaced either.
    ASSERT_EQ(chmod(target.c_str(), 0444), 0);
    EXPECT_FALSE(Document.WriteTraverseFile(target.string()));
    EXPECT_NE(Document.SaveError.Reason.find(std::strerror(EACCES)), std::string::npos)
        << Document.SaveError.Reason;
    EXPECT_EQ(ReadAll(target), Old);
    EXPECT_EQ(Entries(Folder), std::vector<std::string>{"doc.trv"});
}

// A write that fails half-way (here: the process may not write a file as
// large as the document) must not touch the file already there.
TEST_F(SafeSave, WriteFailingHalfWayLeavesThePreviousFileAndNoTemporary) {
    const fs::path target = Folder / "doc.trv";
    WriteAll(target, Old);
    const std::vector<uint8_t> bytes = Document.WriteTraverseBytes();
    ASSERT_GT(bytes.size(), 4096u);

    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    limited.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool ok = Document.WriteTraverseFile(target.string());
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(ok);
    EXPECT_FALSE(Document.Saved);
    EXPECT_NE(Document.SaveError.Reason.find(std::strerror(EFBIG)), std::string::npos)
        << Document.SaveError.Reason;
    EXPECT_EQ(ReadAll(target), Old);
    EXPECT_EQ(Entries(Folder), std::vector<std::string>{"doc.trv"});
}

TEST_F(SafeSave, EmptyFileNameFails) {
    TBlockFileReadWrite unnamed;
    EXPECT_FALSE(unnamed.WriteTraverseFile());
    EXPECT_EQ(unnamed.SaveError.Kind, TFileErrorKind::System);
}

TEST(LoadWholeFile, RefusesFilesAboveTheLimit) {
    const fs::path path = fs::path(::testing::TempDir()) / "trv-large.bin";
    WriteAll(path, std::vector<uint8_t>(5000, 1));
    std::vector<uint8_t> bytes;
    TFileError error;
    EXPECT_FALSE(LoadWholeFile(path.string(), 4999, bytes, error));
    EXPECT_EQ(error.Kind, TFileErrorKind::TooLarge);
    EXPECT_EQ(error.Reason.rfind("too large", 0), 0u) << error.Reason;
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(LoadWholeFile(path.string(), 5000, bytes, error));
    EXPECT_EQ(bytes.size(), 5000u);
    fs::remove(path);
}
