#include "ports/own_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace zarv {
namespace {

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Root may write anything, so for root a file without any write permission counts as
// marked read-only, the way a user means it.
bool markedReadOnly(const std::string& path, const struct stat& st) {
    if (geteuid() == 0)
        return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0;
}

// Makes the rename itself last through a power cut; a failure here changes nothing
// that was promised, so it is ignored.
void syncFolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty())
        folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

FileRead readRegularFile(const std::string& path, std::size_t limit) {
    FileRead result;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        const bool absent = errno == ENOENT || errno == ENOTDIR;
        struct stat link {};
        // A link whose target is missing is there all the same.
        result.status = absent && ::lstat(path.c_str(), &link) != 0 ? FileRead::Status::Missing
                                                                    : FileRead::Status::Unreadable;
        return result;
    }
    result.status = FileRead::Status::Unreadable;
    if (!S_ISREG(st.st_mode))
        return result;  // opening a device or pipe may wait or act
    // Non-blocking, in case a pipe took the file's place since the check above.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return result;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return result;
    }
    std::string bytes(static_cast<std::size_t>(std::min<std::uintmax_t>(
                          limit, static_cast<std::uintmax_t>(opened.st_size))),
                      '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, &bytes[done], bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return result;
        }
        if (n == 0)
            break;  // the file shrank meanwhile
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(done);
    result.status = FileRead::Status::Read;
    result.bytes = std::move(bytes);
    result.size = static_cast<std::uintmax_t>(opened.st_size);
    return result;
}

bool createEmptyFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

std::string keepAside(const std::string& path, const std::string& suffix) {
    for (int n = 0; n < 1000; ++n) {
        const std::string to = path + suffix + (n == 0 ? std::string() : "." + std::to_string(n));
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
            syncFolderOf(path);
            return to;
        }
        if (errno == EEXIST)
            continue;
        if (errno != EINVAL && errno != ENOSYS)
            return {};
        // A file system that cannot rename without replacing: a second name, then the
        // first one goes; link() never replaces either.
        if (::link(path.c_str(), to.c_str()) == 0) {
            ::unlink(path.c_str());
            syncFolderOf(path);
            return to;
        }
        if (errno != EEXIST)
            return {};
    }
    return {};
}

ReplaceResult replaceFile(const std::string& path, const std::string& bytes, FileMode mode) {
    // The file itself, never a link's target: a link put there says nothing of the modes
    // the user gave this file, and is replaced by a private file of the program's own.
    struct stat old {};
    const bool present = ::lstat(path.c_str(), &old) == 0;
    const bool hadFile = present && S_ISREG(old.st_mode);
    const bool wasLink = present && S_ISLNK(old.st_mode);
    if (hadFile && markedReadOnly(path, old))
        return ReplaceResult::ReadOnly;

    const std::string temp = path + ".new";
    int fd = -1;
    // A stale new file (left by a crash, or a link put there) is removed, never opened;
    // removing a link leaves its target alone. Something that keeps coming back wins.
    for (int attempt = 0; attempt < 3 && fd < 0; ++attempt) {
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || ::unlink(temp.c_str()) != 0))
            break;
    }
    if (fd < 0)
        return ReplaceResult::Failed;

    const mode_t keep = mode == FileMode::NotExecutable ? 0666 : 0777;
    bool ok = writeAll(fd, bytes);
    if (ok && hadFile)
        ok = ::fchmod(fd, old.st_mode & keep) == 0;
    else if (ok && wasLink)
        ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    ok = ok && ::fsync(fd) == 0;  // the content is on the disk before the name points at it
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return ReplaceResult::Failed;
    }
    syncFolderOf(path);
    return ReplaceResult::Replaced;
}

}  // namespace zarv
