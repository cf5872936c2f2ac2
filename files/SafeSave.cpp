#include "files/SafeSave.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tess {

namespace {

// Symbolic links followed for one save, as the kernel allows (MAXSYMLINKS).
constexpr int kMaxLinkHops = 40;

// What failed and why, as "what: reason"; the reason alone without what.
std::string SystemReason(const std::string &what, int errorNumber) {
    return what.empty() ? std::string(std::strerror(errorNumber)) : what + ": " + std::strerror(errorNumber);
}

bool Fail(TFileError &error, const std::string &path, const std::string &reason,
          TFileErrorKind kind = TFileErrorKind::System) {
    error.Kind = kind;
    error.Path = path;
    error.Reason = reason;
    error.Offset = -1;
    return false;
}

std::string FolderOf(const std::string &path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// In a world-writable sticky folder anybody may plant a link under any name;
// the kernel follows such a link only for its owner or the folder's owner
// (fs.protected_symlinks), and so does a save, which reads every link on the
// way itself, so that a system without that protection is no weaker.
bool MayFollowLink(int folderFd, const std::string &link, uid_t linkOwner, std::string &reason) {
    struct stat folderInfo {};
    if (fstat(folderFd, &folderInfo) != 0)
        return true; // the save itself fails on the folder
    const bool shared = (folderInfo.st_mode & S_ISVTX) && (folderInfo.st_mode & S_IWOTH);
    if (!shared || linkOwner == geteuid() || linkOwner == folderInfo.st_uid)
        return true;
    reason = "the symbolic link " + link +
             " belongs to another user in a shared folder, so it is not followed";
    return false;
}

std::string JoinPath(const std::string &folder, const std::string &name) {
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The names of a path, in order; empty ones (of "//" or a trailing slash) go.
void PushNames(const std::string &path, std::deque<std::string> &names) {
    std::deque<std::string> found;
    std::size_t begin = 0;
    while (begin <= path.size()) {
        std::size_t end = path.find('/', begin);
        if (end == std::string::npos)
            end = path.size();
        if (end > begin)
            found.push_back(path.substr(begin, end - begin));
        begin = end + 1;
    }
    names.insert(names.begin(), found.begin(), found.end());
}

// A descriptor that closes itself.
struct TFd {
    int Fd = -1;
    TFd() = default;
    explicit TFd(int fd) : Fd(fd) {}
    TFd(const TFd &) = delete;
    TFd &operator=(const TFd &) = delete;
    ~TFd() { Reset(-1); }
    void Reset(int fd) {
        if (Fd >= 0)
            close(Fd);
        Fd = fd;
    }
    int Release() {
        const int fd = Fd;
        Fd = -1;
        return fd;
    }
};

// The file a save really replaces: its folder, opened name by name without
// ever letting the kernel follow a link, and its name in that folder. Every
// link on the way, a folder's or the file's, is read here and checked by
// MayFollowLink; the save then works only relative to the opened folder, so
// a link planted after the check is never followed either.
struct TTarget {
    TFd Folder;
    std::string Name;
    std::string Shown; // the path messages give, with the file's links followed
};

bool ResolveTarget(const std::string &path, TTarget &target, std::string &reason) {
    std::deque<std::string> names;
    PushNames(path, names);
    // A name ending in a slash can only be a folder.
    const bool folderOnly = !names.empty() && path.back() == '/';
    if (names.empty() || names.back() == "." || names.back() == "..") {
        reason = SystemReason("", EISDIR);
        return false;
    }
    TFd folder(open(path[0] == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    std::string shown = path[0] == '/' ? "/" : "";
    std::string text = path; // the file's path as the links at its end name it
    // The link at the end of the path itself, replaced by the file when what
    // it names does not exist (a dangling link).
    TFd linkFolder;
    std::string linkName;
    for (int hops = 0; !names.empty();) {
        if (folder.Fd < 0) {
            reason = SystemReason("", errno);
            return false;
        }
        const std::string name = names.front();
        names.pop_front();
        const bool last = names.empty();
        if (name == ".")
            continue;
        const int fd = openat(folder.Fd, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        struct stat info {};
        if (fd < 0 || fstat(fd, &info) != 0) {
            const int failure = errno;
            if (fd >= 0)
                close(fd);
            if (failure == ENOENT && folderOnly && (last || linkFolder.Fd >= 0)) {
                reason = SystemReason("cannot create a new file in " + FolderOf(path), ENOENT);
                return false;
            }
            if (failure == ENOENT && (last || linkFolder.Fd >= 0)) {
                if (linkFolder.Fd >= 0) {
                    target.Folder.Reset(linkFolder.Release());
                    target.Name = linkName;
                    target.Shown = path;
                } else {
                    target.Folder.Reset(folder.Release());
                    target.Name = name;
                    target.Shown = text;
                }
                return true;
            }
            // A missing folder is what creating the new file there reports.
            reason = SystemReason(failure == ENOENT ? "cannot create a new file in " + FolderOf(text) : "",
                                  failure);
            return false;
        }
        TFd opened(fd);
        const std::string shownName = JoinPath(shown, name);
        if (S_ISLNK(info.st_mode)) {
            if (++hops > kMaxLinkHops) {
                reason = SystemReason("", ELOOP);
                return false;
            }
            if (!MayFollowLink(folder.Fd, shownName, info.st_uid, reason))
                return false;
            std::string named(
                static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1, '\0');
            const ssize_t n = readlinkat(fd, "", named.data(), named.size());
            if (n < 0) {
                reason = SystemReason("cannot read the symbolic link " + shownName, errno);
                return false;
            }
            named.resize(static_cast<std::size_t>(n));
            if (last) {
                if (linkFolder.Fd < 0) {
                    linkFolder.Reset(dup(folder.Fd));
                    linkName = name;
                }
                text = !named.empty() && named[0] == '/' ? named : FolderOf(text) + "/" + named;
            }
            PushNames(named, names);
            if (names.empty() || (last && (named.back() == '/' || names.back() == "." || names.back() == ".."))) {
                reason = SystemReason("", EISDIR);
                return false;
            }
            if (!named.empty() && named[0] == '/') {
                folder.Reset(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                shown = "/";
            }
            continue;
        }
        if (last && folderOnly && !S_ISDIR(info.st_mode)) {
            reason = SystemReason("", ENOTDIR);
            return false;
        }
        if (last) {
            target.Folder.Reset(folder.Release());
            target.Name = name;
            target.Shown = text;
            return true;
        }
        if (!S_ISDIR(info.st_mode)) {
            reason = SystemReason("", ENOTDIR);
            return false;
        }
        folder.Reset(opened.Release());
        shown = shownName;
    }
    reason = SystemReason("", EISDIR);
    return false;
}

mode_t CurrentUmask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

class TFdSink : public TSaveSink {
public:
    explicit TFdSink(int fd) : FFd(fd) {}
    using TSaveSink::Write;
    bool Write(const void *data, std::size_t size) override {
        const auto *bytes = static_cast<const uint8_t *>(data);
        std::size_t done = 0;
        while (ErrorNumber == 0 && done < size) {
            const ssize_t n = ::write(FFd, bytes + done, size - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                ErrorNumber = n < 0 ? errno : EIO;
            else
                done += static_cast<std::size_t>(n);
        }
        return ErrorNumber == 0;
    }
    int ErrorNumber = 0;

private:
    int FFd;
};

// The new content until it replaces the target: an unnamed file that a
// killed process cannot leave behind, or a named one where the file system
// has no unnamed files. Folder is the target's folder, which the save owns.
struct TNewFile {
    int Folder = -1;
    int Fd = -1;
    std::string Name; // empty while the file has no name

    ~TNewFile() { Discard(); }
    void Discard() {
        if (Fd >= 0)
            close(Fd);
        if (!Name.empty())
            unlinkat(Folder, Name.c_str(), 0);
        Fd = -1;
        Name.clear();
    }
};

constexpr char kTemporaryPrefix[] = ".tess-";
constexpr char kTemporarySuffix[] = ".tmp";

// A short name beside the target: a target name of the longest length allowed
// still leaves room for it.
std::string TemporaryName(std::mt19937 &random) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name = kTemporaryPrefix;
    for (int i = 0; i < 8; ++i)
        name += letters[random() % (sizeof letters - 1)];
    return name + kTemporarySuffix;
}

// The whole file, as a lock on the open file (not the process, so a lock of
// another save in this same process counts too).
struct flock WholeFile(short type) {
    struct flock whole {};
    whole.l_type = type;
    whole.l_whence = SEEK_SET;
    whole.l_start = 0;
    whole.l_len = 0;
    return whole;
}

// A save holds its new file locked from its creation to the rename, both
// ways a program locks a whole file: flock and a record lock on the open file
// (which also meets the record locks of other programs and of network file
// systems).
void LockNewFile(int fd) {
    while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct flock whole = WholeFile(F_WRLCK);
    while (fcntl(fd, F_OFD_SETLKW, &whole) != 0 && errno == EINTR) {
    }
}

// Whether a file nobody holds locked in any way is now locked by us, without
// ever waiting for a lock that is held.
bool TryLockAbandoned(int fd) {
    struct flock probe = WholeFile(F_WRLCK);
    if (fcntl(fd, F_OFD_GETLK, &probe) != 0 || probe.l_type != F_UNLCK)
        return false;
    struct flock shared = WholeFile(F_RDLCK);
    return fcntl(fd, F_OFD_SETLK, &shared) == 0 && flock(fd, LOCK_EX | LOCK_NB) == 0;
}

// A file of ours exists under a temporary name only from the moment it is
// named to the rename that replaces the target, and during that time the save
// holds it locked. A process killed in that moment leaves it behind: a file
// with our prefix, owned by the user, that nobody holds locked and that has
// not been written to for a while (the last excludes a file that another save
// has just created and not yet locked). Such leftovers are removed; a lock is
// only ever tried, so a file in use is passed over at once.
void RemoveLeftovers(int folder) {
    const int listed = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0)
        return;
    DIR *dir = fdopendir(listed);
    if (dir == nullptr) {
        close(listed);
        return;
    }
    const std::size_t prefix = sizeof kTemporaryPrefix - 1, suffix = sizeof kTemporarySuffix - 1;
    const std::time_t now = std::time(nullptr);
    while (const dirent *entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix + 6 + suffix && name.size() != prefix + 8 + suffix)
            continue;
        if (name.compare(0, prefix, kTemporaryPrefix) != 0 ||
            name.compare(name.size() - suffix, suffix, kTemporarySuffix) != 0)
            continue;
        const int fd = openat(dirfd(dir), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info {};
        if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
            now - info.st_mtime >= 10 && TryLockAbandoned(fd))
            unlinkat(dirfd(dir), name.c_str(), 0);
        close(fd);
    }
    closedir(dir);
}

// Tries place(name) with new temporary names until one is free (place
// fails with EEXIST while it is taken), and gives the file that name; any
// other failure, or 100 names taken, ends the search with errorNumber.
template <typename TPlace> bool UnderAFreeName(TNewFile &file, int &errorNumber, TPlace place) {
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = TemporaryName(random);
        if (place(name)) {
            file.Name = name;
            return true;
        }
        if (errno != EEXIST) {
            errorNumber = errno;
            return false;
        }
    }
    errorNumber = EEXIST;
    return false;
}

bool CreateNewFile(TNewFile &file, int &errorNumber) {
#ifdef O_TMPFILE
    // Linking the unnamed file in later goes through /proc/self/fd.
    if (access("/proc/self/fd", X_OK) == 0) {
        file.Fd = openat(file.Folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (file.Fd >= 0) {
            // Taken before the file has a name, so a leftover sweep never sees it unlocked.
            LockNewFile(file.Fd);
            return true;
        }
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            errorNumber = errno;
            return false;
        }
    }
#endif
    return UnderAFreeName(file, errorNumber, [&file](const std::string &name) {
        file.Fd = openat(file.Folder, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (file.Fd < 0)
            return false;
        LockNewFile(file.Fd);
        return true;
    });
}

// Gives a complete unnamed file a temporary name, so that it can be renamed
// over the target (linkat cannot replace a file).
bool NameNewFile(TNewFile &file, int &errorNumber) {
    if (!file.Name.empty())
        return true;
    const std::string handle = "/proc/self/fd/" + std::to_string(file.Fd);
    return UnderAFreeName(file, errorNumber, [&](const std::string &name) {
        return linkat(AT_FDCWD, handle.c_str(), file.Folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    });
}

// Errors of a file system that keeps no owners or permissions (FAT through
// FUSE, some network shares): every file there has the mount's mode anyway.
bool PermissionsNotKept(int errorNumber) {
    return errorNumber == ENOSYS || errorNumber == ENOTSUP || errorNumber == EOPNOTSUPP ||
           errorNumber == EPERM;
}

} // namespace

void IgnoreFileSizeSignal() {
    struct sigaction current {};
    if (sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
        std::signal(SIGXFSZ, SIG_IGN);
}

bool SafeSave(const std::string &path, const TSaveWriter &writer, TFileError &error) {
    error = TFileError{};
    if (path.empty())
        return Fail(error, path, SystemReason("", ENOENT));
    IgnoreFileSizeSignal();

    TTarget target;
    std::string reason;
    if (!ResolveTarget(path, target, reason))
        return Fail(error, path, reason);
    const char *name = target.Name.c_str();
    struct stat existing {};
    bool exists = false;
    // A link left at the end is a dangling one, which the file replaces.
    const int statResult = fstatat(target.Folder.Fd, name, &existing, AT_SYMLINK_NOFOLLOW);
    if (statResult == 0 && !S_ISLNK(existing.st_mode)) {
        if (S_ISDIR(existing.st_mode))
            return Fail(error, path, SystemReason("", EISDIR));
        if (!S_ISREG(existing.st_mode))
            return Fail(error, path, "not a regular file");
        // The rename below would replace a file the user may not write to;
        // such a file is refused as opening it for writing would be.
        if (faccessat(target.Folder.Fd, name, W_OK, 0) != 0)
            return Fail(error, path, SystemReason("", errno));
        exists = true;
    } else if (statResult != 0 && errno != ENOENT) {
        return Fail(error, path, SystemReason("", errno));
    }

    const std::string folder = FolderOf(target.Shown);
    TNewFile file;
    file.Folder = target.Folder.Fd;
    int errorNumber = 0;
    if (!CreateNewFile(file, errorNumber))
        return Fail(error, path, SystemReason("cannot create a new file in " + folder, errorNumber));

    // The new file was created with 0600. Where the file system cannot keep
    // owners or permissions, a failed change must not stop the save; it stops
    // it only where the new file would grant more than the replaced one.
    const mode_t wanted = exists ? existing.st_mode & 07777 : 0666 & ~CurrentUmask();
    if (exists && (existing.st_uid != geteuid() || existing.st_gid != getegid())) {
        // Only the superuser may give a file away; a member of the file's
        // group may still give it that group, so a shared file stays shared.
        // Whether the group could be kept is checked below, where it matters.
        if (fchown(file.Fd, existing.st_uid, existing.st_gid) != 0 &&
            fchown(file.Fd, static_cast<uid_t>(-1), existing.st_gid) != 0) {
        }
    }
    if (fchmod(file.Fd, wanted) != 0) {
        if (!PermissionsNotKept(errno))
            return Fail(error, path, SystemReason("cannot set the permissions of the new file", errno));
    } else if (exists && (wanted & 0070) != 0) {
        struct stat created {};
        if (fstat(file.Fd, &created) != 0)
            return Fail(error, path, SystemReason("cannot read the owner of the new file", errno));
        if (created.st_gid != existing.st_gid)
            return Fail(error, path,
                        "the new file cannot get the group of the file it replaces, and its "
                        "group permissions would then apply to another group");
    }

    TFdSink sink(file.Fd);
    TFileError given;
    bool written = false;
    try {
        written = writer(sink, given);
    } catch (...) {
        file.Discard();
        throw;
    }
    if (sink.ErrorNumber != 0)
        return Fail(error, path, SystemReason("cannot write the new file", sink.ErrorNumber));
    if (!written)
        return Fail(error, path, given.Reason.empty() ? std::string("the writer gave up") : given.Reason,
                    given.Kind == TFileErrorKind::None ? TFileErrorKind::System : given.Kind);
    if (fsync(file.Fd) != 0)
        return Fail(error, path, SystemReason("cannot flush the new file to disk", errno));
    RemoveLeftovers(target.Folder.Fd);
    // From here to the rename the file has a name a killed process would
    // leave behind: nothing else happens in between.
    if (!NameNewFile(file, errorNumber))
        return Fail(error, path, SystemReason("cannot link the new file into " + folder, errorNumber));
    if (renameat(target.Folder.Fd, file.Name.c_str(), target.Folder.Fd, name) != 0)
        return Fail(error, path, SystemReason("cannot replace the file", errno));
    file.Name.clear();
    const int fd = file.Fd;
    file.Fd = -1;
    // The data was flushed above; closing after the rename keeps the lock
    // that tells a leftover sweep the file is in use until it has its name.
    if (close(fd) != 0)
        return Fail(error, path, SystemReason("the file was replaced, but closing it failed", errno));

    // The rename is durable only once the folder entry is on disk.
    const int folderFd = openat(target.Folder.Fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return Fail(
            error, path,
            SystemReason("the file was replaced, but its folder cannot be opened to flush it", errno));
    const int syncResult = fsync(folderFd);
    const int syncError = errno;
    close(folderFd);
    // Some file systems cannot flush a folder; the data itself is on disk.
    if (syncResult != 0 && syncError != EINVAL && syncError != ENOTSUP)
        return Fail(error, path,
                    SystemReason("the file was replaced, but flushing its folder failed", syncError));
    return true;
}

bool SafeSaveBytes(const std::string &path, const void *data, std::size_t size, TFileError &error) {
    return SafeSave(
        path, [&](TSaveSink &sink, TFileError &) { return size == 0 || sink.Write(data, size); }, error);
}

bool SafeSaveBytes(const std::string &path, const std::vector<uint8_t> &bytes, TFileError &error) {
    return SafeSaveBytes(path, bytes.data(), bytes.size(), error);
}

bool SafeSaveBytes(const std::string &path, std::string_view bytes, TFileError &error) {
    return SafeSaveBytes(path, bytes.data(), bytes.size(), error);
}

bool OpenRegularFile(const std::string &path, int &fd, TFileError &error) {
    error = TFileError{};
    // Without O_NONBLOCK a FIFO with no writer would block the open forever.
    fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Fail(error, path, SystemReason("cannot open for reading", errno));
    struct stat info {};
    const int statResult = fstat(fd, &info);
    const int statError = errno;
    if (statResult != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        fd = -1;
        if (statResult != 0)
            return Fail(error, path, SystemReason("cannot read", statError));
        if (S_ISDIR(info.st_mode))
            return Fail(error, path, "cannot read: it is a folder, not a file");
        return Fail(error, path, "cannot read: not a regular file (a device, pipe or socket)");
    }
    // Reads of a regular file never block; the flag is cleared all the same.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return true;
}

bool LoadWholeFile(const std::string &path, std::size_t maxBytes, std::vector<uint8_t> &bytes,
                   TFileError &error) {
    error = TFileError{};
    bytes.clear();
    int fd = -1;
    if (!OpenRegularFile(path, fd, error))
        return false;
    const bool ok = LoadWholeDescriptor(fd, path, maxBytes, bytes, error);
    close(fd);
    return ok;
}

bool LoadWholeDescriptor(int fd, const std::string &name, std::size_t maxBytes, std::vector<uint8_t> &bytes,
                         TFileError &error) {
    error = TFileError{};
    bytes.clear();
    const std::string tooLarge =
        "too large: more than " + std::to_string(maxBytes) + " bytes, the most this program reads";
    struct stat info {};
    if (fstat(fd, &info) != 0)
        return Fail(error, name, SystemReason("cannot read", errno));
    if (S_ISDIR(info.st_mode))
        return Fail(error, name, SystemReason("cannot read", EISDIR));
    if (S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) > maxBytes)
        return Fail(error, name, tooLarge, TFileErrorKind::TooLarge);
    if (S_ISREG(info.st_mode) && info.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(info.st_size));

    // The size is not trusted (a file may grow, a pipe or a device has none):
    // read until the end, and stop as soon as the limit is passed.
    uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int readError = errno;
            bytes.clear();
            return Fail(error, name, SystemReason("cannot read", readError));
        }
        if (n == 0)
            break;
        if (static_cast<std::size_t>(n) > maxBytes - bytes.size()) {
            bytes.clear();
            bytes.shrink_to_fit();
            return Fail(error, name, tooLarge, TFileErrorKind::TooLarge);
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return true;
}

} // namespace tess
