// Reading and replacing the program's own files in its folder. Other users or programs
// may have put anything there (links, pipes, devices, read-only files), so reading opens
// only regular files without ever waiting, and replacing writes a file of its own and
// renames it into place, never writing through a link. Plain C++ and POSIX, no Qt.
#pragma once

#include <cstdint>
#include <string>

namespace zarv {

struct FileRead {
    enum class Status {
        Read,        // `bytes` holds the start of a regular file
        Missing,     // nothing at all is there
        Unreadable,  // something is there that cannot be read as a regular file
    };
    Status status = Status::Missing;
    std::string bytes;        // at most the limit asked for
    std::uintmax_t size = 0;  // the whole file's length in bytes
};

// Reads at most `limit` bytes of the regular file at `path` (a link to one is read).
// A folder, pipe, socket or device is Unreadable without being opened, and so is a link
// that leads nowhere or a file without read permission.
FileRead readRegularFile(const std::string& path, std::size_t limit);

// Creates an empty file at `path` when nothing at all is there. Never follows a link,
// so a link that leads nowhere is not turned into its target. True when it made one.
bool createEmptyFile(const std::string& path);

// Moves the file (or link) at `path` to `path` + `suffix`, or when that is taken to
// `path` + `suffix` + ".1", ".2"..., never replacing anything there; the content is not
// touched. Returns where it went, or an empty text when it could not be moved.
std::string keepAside(const std::string& path, const std::string& suffix);

enum class ReplaceResult {
    Replaced,
    ReadOnly,  // the file at `path` is marked read-only: left as it is
    Failed,    // nothing changed at `path`
};

enum class FileMode {
    KeepOld,        // the permissions of the file replaced
    NotExecutable,  // the same without any execute permission (downloaded program files)
};

// Puts `bytes` at `path` so that `path` holds either the old or the whole new content:
// writes `path` + ".new" (created afresh, never through a link; a stale one is removed),
// flushes it to the disk and renames it over `path`. A link at `path` is replaced, not
// followed, by a file only its owner may read and write. The new file keeps the
// permissions of the regular file it replaces (never a link's target's), as `mode` says.
ReplaceResult replaceFile(const std::string& path, const std::string& bytes,
                          FileMode mode = FileMode::KeepOld);

}  // namespace zarv
