#include "SafeSave.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tess {

namespace {

std::string SystemReason(const std::string &what, int errorNumber) {
    return what + ": " + std::strerror(errorNumber);
}

bool Fail(TFileError &error, const std::string &path, const std::string &reason) {
    error.Kind = TFileErrorKind::System;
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

// The file a save really replaces: the target of a symbolic link, else path.
std::string ResolveTarget(const std::string &path) {
    struct stat linkInfo {};
    if (lstat(path.c_str(), &linkInfo) != 0 || !S_ISLNK(linkInfo.st_mode))
        return path;
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr)
        return path; // a dangling link is replaced by the file itself
    return resolved;
}

mode_t CurrentUmask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

bool WriteAll(int fd, const std::vector<uint8_t> &bytes, int &errorNumber) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            errorNumber = errno;
            return false;
        }
        if (n == 0) {
            errorNumber = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

bool SaveFileAtomically(const std::string &path, const std::vector<uint8_t> &bytes, TFileError &error) {
    error = TFileError{};
    if (path.empty())
        return Fail(error, path, SystemReason("cannot save", ENOENT));

    const std::string target = ResolveTarget(path);
    struct stat existing {};
    bool exists = false;
    if (stat(target.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode))
            return Fail(error, path, SystemReason("cannot save", EISDIR));
        if (!S_ISREG(existing.st_mode))
            return Fail(error, path, "cannot save: not a regular file");
        // The rename below would replace a file the user may not write to;
        // such a file is refused as opening it for writing would be.
        if (access(target.c_str(), W_OK) != 0)
            return Fail(error, path, SystemReason("cannot save", errno));
        exists = true;
    } else if (errno != ENOENT) {
        return Fail(error, path, SystemReason("cannot save", errno));
    }

    const std::string folder = FolderOf(target);
    std::string tempName = target + ".XXXXXX";
    const int fd = mkostemp(tempName.data(), O_CLOEXEC);
    if (fd < 0)
        return Fail(error, path, SystemReason("cannot create a temporary file in " + folder, errno));

    auto abandon = [&](const std::string &reason) {
        close(fd);
        unlink(tempName.c_str());
        return Fail(error, path, reason);
    };

    if (exists) {
        // Best effort for the owner: only the superuser may give a file away.
        if (existing.st_uid != geteuid() || existing.st_gid != getegid())
            (void)fchown(fd, existing.st_uid, existing.st_gid);
        if (fchmod(fd, existing.st_mode & 07777) != 0)
            return abandon(SystemReason("cannot set the permissions of " + tempName, errno));
    } else if (fchmod(fd, 0666 & ~CurrentUmask()) != 0) {
        return abandon(SystemReason("cannot set the permissions of " + tempName, errno));
    }

    int errorNumber = 0;
    if (!WriteAll(fd, bytes, errorNumber))
        return abandon(SystemReason("cannot write " + tempName, errorNumber));
    if (fsync(fd) != 0)
        return abandon(SystemReason("cannot flush " + tempName + " to disk", errno));
    if (close(fd) != 0) {
        const int closeError = errno;
        unlink(tempName.c_str());
        return Fail(error, path, SystemReason("cannot close " + tempName, closeError));
    }
    if (rename(tempName.c_str(), target.c_str()) != 0) {
        const int renameError = errno;
        unlink(tempName.c_str());
        return Fail(error, path, SystemReason("cannot replace the file", renameError));
    }

    // The rename is durable only once the folder entry is on disk.
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

bool LoadWholeFile(const std::string &path, std::size_t maxBytes, std::vector<uint8_t> &bytes,
                   TFileError &error) {
    error = TFileError{};
    bytes.clear();
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Fail(error, path, SystemReason("cannot open for reading", errno));
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        const int statError = errno;
        close(fd);
        return Fail(error, path, SystemReason("cannot read", statError));
    }
    if (S_ISDIR(info.st_mode)) {
        close(fd);
        return Fail(error, path, SystemReason("cannot read", EISDIR));
    }
    if (S_ISREG(info.st_mode) && info.st_size > 0 && static_cast<uint64_t>(info.st_size) <= maxBytes)
        bytes.reserve(static_cast<std::size_t>(info.st_size));

    // The size is not trusted: read until the end, whatever stat said.
    uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int readError = errno;
            close(fd);
            bytes.clear();
            return Fail(error, path, SystemReason("cannot read", readError));
        }
        if (n == 0)
            break;
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            close(fd);
            bytes.clear();
            Fail(error, path,
                 "larger than " + std::to_string(maxBytes) + " bytes, too large for a traverse file");
            error.Kind = TFileErrorKind::Format;
            return false;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    close(fd);
    return true;
}

} // namespace tess
