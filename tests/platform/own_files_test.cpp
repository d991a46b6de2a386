// Reading and replacing the program's own files: the byte limit of a read, what a crash
// left behind, and the permissions a replaced file keeps. (Links, pipes, folders and
// read-only files in the file's place are driven through the settings file's tests.)
#include "ports/own_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_folder.h"

namespace zarv {
namespace {

mode_t modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// Bytes that differ from place to place, so a read from the wrong offset shows.
std::string numbered(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>('a' + i % 23);
    return s;
}

std::string octal(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode));
    return text;
}

// Sets the process's file creation mask for one test and puts the old one back.
class Umask {
public:
    explicit Umask(mode_t mask) : old_(::umask(mask)) {}
    ~Umask() { ::umask(old_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t old_;
};

TEST(ReadRegularFile, ReadsAtMostTheLimitAndTellsTheWholeSize) {
    struct Case {
        std::size_t fileSize;
        std::size_t limit;
    } cases[] = {
        {300, 0},
        {300, 1},
        {300, 299},
        {300, 300},
        {300, 301},
        {300, 4096},
        {0, 0},
        {0, 10},
        // Larger than one read is likely to return at once.
        {1 << 20, (1 << 20) - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fileSize) + " bytes, limit " + std::to_string(c.limit));
        TempFolder folder;
        const std::string path = folder.file("news2.txt");
        const std::string content = numbered(c.fileSize);
        writeBytes(path, content);
        const FileRead r = readRegularFile(path, c.limit);
        ASSERT_EQ(r.status, FileRead::Status::Read);
        EXPECT_EQ(r.bytes, content.substr(0, c.limit));
        EXPECT_EQ(r.size, c.fileSize);
    }
}

TEST(ReadRegularFile, TheLimitHoldsThroughALinkToALargerFile) {
    TempFolder folder;
    const std::string target = folder.file("elsewhere");
    const std::string path = folder.file("dst.txt");
    writeBytes(target, numbered(1000));
    ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
    const FileRead r = readRegularFile(path, 100);
    ASSERT_EQ(r.status, FileRead::Status::Read);
    EXPECT_EQ(r.bytes, numbered(100));
    EXPECT_EQ(r.size, 1000u);
}

// A crash between writing the new file and renaming it leaves `<file>.new` behind: the
// next replacement removes it, whatever it holds and whatever its modes, and starts afresh.
TEST(ReplaceFile, AStaleNewFileLeftByACrashIsReplacedAfresh) {
    struct Case {
        const char* name;
        bool filePresent;
        std::string stale;
        mode_t staleMode;
    } cases[] = {
        {"longer than the new content", true, numbered(5000), 0644},
        {"shorter than the new content", true, "x", 0644},
        {"read-only and executable", true, numbered(40), 0555},
        {"without any permission", true, numbered(40), 0},
        {"beside no file at all", false, numbered(40), 0777},
    };
    const Umask mask(022);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.file("ct.pic");
        if (c.filePresent) {
            writeBytes(path, "old picture");
            ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
        }
        writeBytes(path + ".new", c.stale);
        ASSERT_EQ(::chmod((path + ".new").c_str(), c.staleMode), 0);

        ASSERT_EQ(replaceFile(path, "new picture"), ReplaceResult::Replaced);
        EXPECT_EQ(readBytes(path), "new picture");
        // The modes are those of the file replaced, or a new file's: never the stale one's.
        EXPECT_EQ(octal(modeOf(path)), c.filePresent ? "0640" : "0644");
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path + ".new")));
    }
}

TEST(ReplaceFile, TheReplacedFileKeepsItsPermissionsAsTheModeSays) {
    struct Case {
        mode_t before;
        FileMode mode;
        mode_t after;
    } cases[] = {
        {0600, FileMode::KeepOld, 0600},       {0640, FileMode::KeepOld, 0640},
        {0604, FileMode::KeepOld, 0604},       {0755, FileMode::KeepOld, 0755},
        {0711, FileMode::KeepOld, 0711},       {0755, FileMode::NotExecutable, 0644},
        {0700, FileMode::NotExecutable, 0600}, {0751, FileMode::NotExecutable, 0640},
        {0640, FileMode::NotExecutable, 0640},
    };
    // A mask that would take bits away from a file created afresh: kept modes ignore it.
    const Umask mask(077);
    for (const Case& c : cases) {
        SCOPED_TRACE("before " + octal(c.before) +
                     (c.mode == FileMode::KeepOld ? ", kept" : ", not executable"));
        TempFolder folder;
        const std::string path = folder.file("new.exe");
        writeBytes(path, "old");
        ASSERT_EQ(::chmod(path.c_str(), c.before), 0);
        ASSERT_EQ(replaceFile(path, "new", c.mode), ReplaceResult::Replaced);
        EXPECT_EQ(readBytes(path), "new");
        EXPECT_EQ(octal(modeOf(path)), octal(c.after));
    }
}

TEST(ReplaceFile, ANewFileGetsTheUsualPermissionsOfANewFile) {
    for (FileMode mode : {FileMode::KeepOld, FileMode::NotExecutable}) {
        SCOPED_TRACE(mode == FileMode::KeepOld ? "kept" : "not executable");
        TempFolder folder;
        const std::string path = folder.file("dst.txt");
        const Umask mask(027);
        ASSERT_EQ(replaceFile(path, "text", mode), ReplaceResult::Replaced);
        EXPECT_EQ(readBytes(path), "text");
        EXPECT_EQ(octal(modeOf(path)), "0640");
    }
}

}  // namespace
}  // namespace zarv
