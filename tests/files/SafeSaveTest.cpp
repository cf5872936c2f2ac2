#include "files/SafeSave.h"
#include "files/TraverseFile.h"
#include "tests/files/TrvSamples.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

using tess::test::InChild;

// A write that fails half-way (here: the process may not write a file as
// large as the document) must not touch the file already there, nor end the
// process by SIGXFSZ, whose default action the child keeps.
TEST_F(SafeSave, WriteFailingHalfWayLeavesThePreviousFileAndNoTemporary) {
    const fs::path target = Folder / "doc.trv";
    WriteAll(target, Old);
    ASSERT_GT(Document.WriteTraverseBytes().size(), 4096u);
    const int status = InChild([&] {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limited{};
        getrlimit(RLIMIT_FSIZE, &limited);
        limited.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &limited);
        if (Document.WriteTraverseFile(target.string()) || Document.Saved)
            return 1;
        return Document.SaveError.Reason.find(std::strerror(EFBIG)) != std::string::npos ? 0 : 2;
    });
    EXPECT_EQ(status, 0) << "1: saved, 2: another reason, negative: ended by a signal";
    EXPECT_EQ(ReadAll(target), Old);
    EXPECT_EQ(Entries(Folder), std::vector<std::string>{"doc.trv"});
}

// A writer that gives up half-way leaves the previous file; its reason comes
// back with the path, as System unless it says otherwise.
TEST_F(SafeSave, WriterGivingUpLeavesThePreviousFileAndItsReason) {
    const fs::path target = Folder / "doc.trv";
    struct Case {
        TFileErrorKind given, expected;
        const char *reason, *message;
    };
    for (const Case &c : {Case{TFileErrorKind::None, TFileErrorKind::System, "", ": the writer gave up"},
                          Case{TFileErrorKind::None, TFileErrorKind::System, "no pages", ": no pages"},
                          Case{TFileErrorKind::Format, TFileErrorKind::Format, "too wide", ": too wide"}}) {
        SCOPED_TRACE(c.reason);
        WriteAll(target, Old);
        TFileError error;
        const bool saved = tess::SafeSave(
            target.string(),
            [&](TSaveSink &sink, TFileError &failure) {
                sink.Write(std::string(100, 'x'));
                failure.Kind = c.given;
                failure.Reason = c.reason;
                return false;
            },
            error);
        EXPECT_FALSE(saved);
        EXPECT_EQ(error.Kind, c.expected);
        EXPECT_EQ(error.Message(), target.string() + c.message);
        EXPECT_EQ(ReadAll(target), Old);
        EXPECT_EQ(Entries(Folder), std::vector<std::string>{"doc.trv"});
    }
}

// A save killed before its rename leaves the previous file and nothing else.
TEST_F(SafeSave, SaveKilledMidWriteLeavesNoFileBehind) {
    const fs::path target = Folder / "doc.trv";
    WriteAll(target, Old);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        TFileError error;
        tess::SafeSave(
            target.string(),
            [&](TSaveSink &sink, TFileError &) {
                sink.Write(std::string(1 << 20, 'x'));
                (void)!write(ready[1], "w", 1);
                for (;;)
                    pause();
                return true;
            },
            error);
        _exit(1);
    }
    char signal = 0;
    ASSERT_EQ(read(ready[0], &signal, 1), 1);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(ReadAll(target), Old);
    EXPECT_EQ(Entries(Folder), std::vector<std::string>{"doc.trv"});
}

// A document the reader would refuse is not written at all.
TEST_F(SafeSave, DocumentAboveTheReadersLimitIsRefusedBeforeWriting) {
    const fs::path target = Folder / "doc.trv";
    WriteAll(target, Old);
    Document.AssignLineStrings(
        {std::string(kMaxTraverseFileBytes / 2, 'a'), std::string(kMaxTraverseFileBytes / 2, 'b')});
    EXPECT_FALSE(Document.WriteTraverseFile(target.string()));
    EXPECT_EQ(Document.SaveError.Kind, TFileErrorKind::TooLarge);
    EXPECT_EQ(Document.SaveError.Reason.rfind("too large: the document would be 67119175 bytes", 0), 0u)
        << Document.SaveError.Reason;
    EXPECT_EQ(ReadAll(target), Old);
    EXPECT_EQ(Entries(Folder), std::vector<std::string>{"doc.trv"});
}

TEST_F(SafeSave, TargetNameOfTheLongestLengthSaves) {
    const fs::path target = Folder / std::string(255, 'n');
    for (int pass = 0; pass < 2; ++pass) { // a new file, then a replaced one
        ASSERT_TRUE(Document.WriteTraverseFile(target.string())) << Document.SaveError.Message();
        EXPECT_EQ(ReadAll(target), Document.WriteTraverseBytes());
    }
    EXPECT_EQ(Entries(Folder), std::vector<std::string>{target.filename().string()});
}

// In a world-writable sticky folder a link is followed only when it belongs to
// the saver or to the folder's owner, as fs.protected_symlinks has the kernel do.
TEST_F(SafeSave, LinksInASharedStickyFolderAreFollowedOnlyForTheirOwners) {
    if (geteuid() != 0)
        GTEST_SKIP() << "planting a link that belongs to another user needs the superuser";
    const uid_t nobody = 65534;
    struct Case {
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool followed;
    };
    const Case cases[] = {
        {01777, 0, nobody, false},     // planted by another user
        {01777, 0, 0, true},           // the saver's own link
        {01777, nobody, nobody, true}, // the folder owner's link
        {00777, 0, nobody, true},      // not sticky
        {01775, 0, nobody, true},      // sticky, but only its owner's group may write
    };
    const fs::path real = Folder / "elsewhere.trv";
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.folderMode) + " " + std::to_string(c.linkOwner));
        const fs::path shared = Folder / "shared";
        fs::remove_all(shared);
        fs::create_directory(shared);
        ASSERT_EQ(chown(shared.c_str(), c.folderOwner, 0), 0);
        ASSERT_EQ(chmod(shared.c_str(), c.folderMode), 0);
        const fs::path link = shared / "doc.trv";
        fs::create_symlink(real, link);
        ASSERT_EQ(lchown(link.c_str(), c.linkOwner, 0), 0);
        WriteAll(real, Old);

        EXPECT_EQ(Document.WriteTraverseFile(link.string()), c.followed) << Document.SaveError.Message();
        EXPECT_EQ(ReadAll(real), c.followed ? Document.WriteTraverseBytes() : Old);
        EXPECT_TRUE(fs::is_symlink(link));
        if (!c.followed) {
            EXPECT_NE(Document.SaveError.Reason.find("belongs to another user"), std::string::npos)
                << Document.SaveError.Reason;
        }
    }
}

// The same rule holds for a link to a folder anywhere in the path: a link
// planted in a shared sticky folder must not lead a save into the saver's own
// folders. What the rule allows still saves, relative paths and ".." as well.
TEST_F(SafeSave, FolderLinksInASharedStickyFolderAreFollowedOnlyForTheirOwners) {
    if (geteuid() != 0)
        GTEST_SKIP() << "planting a link that belongs to another user needs the superuser";
    const uid_t nobody = 65534;
    struct Case {
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        const char *path; // from the test's folder, through shared/dir -> secret
        const char *saved; // the file in secret the save writes
        bool followed;
        bool relative;
    };
    const Case cases[] = {
        {01777, 0, nobody, "shared/dir/victim.trv", "victim.trv", false, false},       // planted
        {01777, 0, nobody, "shared/dir/sub/victim.trv", "sub/victim.trv", false, false}, // deeper
        {01777, 0, nobody, "shared/dir/../secret/victim.trv", "victim.trv", false, false},
        {01777, 0, nobody, "shared/dir/new.trv", "new.trv", false, false}, // not there yet
        {01777, 0, nobody, "shared/dir/victim.trv", "victim.trv", false, true},
        {01777, 0, 0, "shared/dir/victim.trv", "victim.trv", true, false}, // the saver's own
        {01777, 0, 0, "shared/dir/../secret/victim.trv", "victim.trv", true, false},
        {01777, 0, 0, "shared/dir/new.trv", "new.trv", true, true},
        {01777, nobody, nobody, "shared/dir/sub/victim.trv", "sub/victim.trv", true, false}, // owner's
        {00777, 0, nobody, "shared/dir/victim.trv", "victim.trv", true, true}, // not sticky
        {01775, 0, nobody, "shared/./dir/victim.trv", "victim.trv", true, false}, // group only
    };
    const fs::path secret = Folder / "secret";
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.folderMode) + " " +
                     std::to_string(c.linkOwner) + (c.relative ? " relative" : ""));
        fs::remove_all(secret);
        fs::create_directories(secret / "sub");
        WriteAll(secret / "victim.trv", Old);
        WriteAll(secret / "sub" / "victim.trv", Old);
        const fs::path shared = Folder / "shared";
        fs::remove_all(shared);
        fs::create_directory(shared);
        ASSERT_EQ(chown(shared.c_str(), c.folderOwner, 0), 0);
        ASSERT_EQ(chmod(shared.c_str(), c.folderMode), 0);
        const fs::path link = shared / "dir";
        fs::create_symlink(secret, link);
        ASSERT_EQ(lchown(link.c_str(), c.linkOwner, 0), 0);

        const std::string path = c.relative ? std::string(c.path) : (Folder / c.path).string();
        const int status = InChild([&] {
            if (c.relative && chdir(Folder.c_str()) != 0)
                return 3;
            if (Document.WriteTraverseFile(path))
                return 0;
            return Document.SaveError.Reason.find("belongs to another user") != std::string::npos ? 1 : 2;
        });
        EXPECT_EQ(status, c.followed ? 0 : 1) << "0: saved, 1: refused for the link, 2: another failure";
        const fs::path saved = secret / c.saved;
        if (c.followed) {
            EXPECT_TRUE(ReadAll(saved) == Document.WriteTraverseBytes()) << "the save did not reach " << saved;
        } else {
            EXPECT_TRUE(!fs::exists(saved) || ReadAll(saved) == Old) << "the file behind the link was written";
            EXPECT_EQ(Entries(secret), (std::vector<std::string>{"sub", "victim.trv"}));
            EXPECT_EQ(Entries(secret / "sub"), std::vector<std::string>{"victim.trv"});
        }
        EXPECT_TRUE(fs::is_symlink(link));
    }
}

// A group member who saves a shared file cannot keep its owner, but keeps its
// group and so its group's right to write.
TEST_F(SafeSave, GroupMemberSavingASharedFileKeepsItsGroup) {
    if (geteuid() != 0)
        GTEST_SKIP() << "acting as a group member who is not the owner needs the superuser";
    const gid_t group = 100;
    const uid_t nobody = 65534;
    const fs::path target = Folder / "shared.trv";
    WriteAll(target, Old);
    ASSERT_EQ(chown(Folder.c_str(), 0, group), 0);
    ASSERT_EQ(chmod(Folder.c_str(), 0775), 0);
    ASSERT_EQ(chown(target.c_str(), 0, group), 0);
    ASSERT_EQ(chmod(target.c_str(), 0664), 0);
    const int status = InChild([&] {
        if (setgroups(1, &group) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)
            return 3;
        return Document.WriteTraverseFile(target.string()) ? 0 : 1;
    });
    ASSERT_EQ(status, 0);
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, nobody);
    EXPECT_EQ(info.st_gid, group);
    EXPECT_EQ(info.st_mode & 07777, 0664u);
    EXPECT_EQ(ReadAll(target), Document.WriteTraverseBytes());
}

// An owner who is no member of the file's group cannot give the new file
// that group; its group permissions would then fall to the owner's own group,
// so the save fails and the file stays as it was.
TEST_F(SafeSave, GroupPermissionsThatWouldFallToAnotherGroupFailTheSave) {
    if (geteuid() != 0)
        GTEST_SKIP() << "a file in a group its owner is not a member of needs the superuser";
    const gid_t group = 100;
    const uid_t nobody = 65534;
    const fs::path target = Folder / "kept.trv";
    WriteAll(target, Old);
    ASSERT_EQ(chmod(Folder.c_str(), 0777), 0);
    ASSERT_EQ(chown(target.c_str(), nobody, group), 0);
    ASSERT_EQ(chmod(target.c_str(), 0660), 0);
    const int status = InChild([&] {
        if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)
            return 3;
        if (Document.WriteTraverseFile(target.string()))
            return 1;
        return Document.SaveError.Reason.find("another group") != std::string::npos ? 0 : 2;
    });
    EXPECT_EQ(status, 0);
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_gid, group);
    EXPECT_EQ(ReadAll(target), Old);
    EXPECT_EQ(Entries(Folder), std::vector<std::string>{"kept.trv"});
}

// A save killed between naming its new file and the rename leaves that file
// under a hidden temporary name; the next save into the folder removes such
// leftovers of the user's, but never a file another save holds or has just
// made, another user's, or a name of another pattern.
TEST_F(SafeSave, LeftoversOfAKilledSaveAreRemovedByTheNextSave) {
    const auto make = [&](const std::string &name, int ageSeconds) {
        const fs::path path = Folder / name;
        WriteAll(path, Old);
        const timespec times[2] = {{time(nullptr) - ageSeconds, 0}, {time(nullptr) - ageSeconds, 0}};
        EXPECT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        return path;
    };
    make(".tess-Ab3dEf9h.tmp", 60); // left by a killed save
    make(".tess-Xy12Zq.tmp", 60);   // the same, from a folder without unnamed files
    make(".tess-fresh123.tmp", 0);  // just made by a save that has not locked it yet
    make(".tess-notours.bak", 60);  // another pattern
    const fs::path held = make(".tess-Held5678.tmp", 60);
    const int holder = open(held.c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX), 0); // a save still writing it
    std::vector<std::string> kept = {".tess-Held5678.tmp", ".tess-fresh123.tmp", ".tess-notours.bak"};
    if (geteuid() == 0) {
        const fs::path foreign = make(".tess-Other123.tmp", 60);
        ASSERT_EQ(chown(foreign.c_str(), 65534, 65534), 0);
        kept.push_back(".tess-Other123.tmp");
    }
    ASSERT_TRUE(Document.WriteTraverseFile((Folder / "doc.trv").string())) << Document.SaveError.Message();
    close(holder);
    kept.push_back("doc.trv");
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Entries(Folder), kept);
}

// A leftover that another process holds open and locked, in whichever way a
// program locks a whole file, is still in use and stays, however old; one
// that is only open, with no lock, is a leftover all the same.
TEST_F(SafeSave, LeftoverHeldLockedByAnotherProcessStays) {
    enum class Lock { Flock, Record, OpenFileRecord, None };
    struct Case {
        Lock lock;
        bool kept;
    };
    for (const Case &c : {Case{Lock::Flock, true}, Case{Lock::Record, true}, Case{Lock::OpenFileRecord, true},
                          Case{Lock::None, false}}) {
        SCOPED_TRACE(static_cast<int>(c.lock));
        const fs::path held = Folder / ".tess-Busy1234.tmp";
        WriteAll(held, Old);
        int ready[2], done[2];
        ASSERT_EQ(pipe(ready), 0);
        ASSERT_EQ(pipe(done), 0);
        const pid_t child = fork();
        if (child == 0) {
            const int fd = open(held.c_str(), O_RDWR);
            struct flock whole {};
            whole.l_type = F_WRLCK;
            whole.l_whence = SEEK_SET;
            bool locked = fd >= 0;
            if (c.lock == Lock::Flock)
                locked = locked && flock(fd, LOCK_EX) == 0;
            else if (c.lock == Lock::Record)
                locked = locked && fcntl(fd, F_SETLK, &whole) == 0;
            else if (c.lock == Lock::OpenFileRecord)
                locked = locked && fcntl(fd, F_OFD_SETLK, &whole) == 0;
            // Written long ago, as far as the sweep can tell.
            const timespec times[2] = {{time(nullptr) - 60, 0}, {time(nullptr) - 60, 0}};
            locked = locked && futimens(fd, times) == 0;
            (void)!write(ready[1], locked ? "y" : "n", 1);
            char go = 0;
            (void)!read(done[0], &go, 1);
            _exit(0);
        }
        char answer = 0;
        ASSERT_EQ(read(ready[0], &answer, 1), 1);
        EXPECT_EQ(answer, 'y');
        const bool saved = Document.WriteTraverseFile((Folder / "doc.trv").string());
        (void)!write(done[1], "g", 1);
        waitpid(child, nullptr, 0);
        for (int fd : {ready[0], ready[1], done[0], done[1]})
            close(fd);
        ASSERT_TRUE(saved) << Document.SaveError.Message();
        EXPECT_EQ(fs::exists(held), c.kept);
        fs::remove(held);
    }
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
