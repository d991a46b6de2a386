// Where the program keeps what it writes: its own folder when portable, the user's
// configuration folder when installed.
#include "platform/program_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "support/temp_folder.h"
#include "support/unprivileged.h"

namespace zarv {
namespace {

namespace fs = std::filesystem;

TEST(ProgramFolders, TheConfigurationFolderFollowsTheBaseDirectoryRules) {
    const struct {
        const char* xdgConfigHome;
        const char* home;
        const char* folder;
    } cases[] = {
        {"", "/home/ann", "/home/ann/.config/zarv"},
        {"/home/ann/cfg", "/home/ann", "/home/ann/cfg/zarv"},
        {"/home/ann/cfg//", "/home/ann", "/home/ann/cfg/zarv"},
        {"cfg", "/home/ann/", "/home/ann/.config/zarv"},  // a relative one is ignored
        {"", "/", "/.config/zarv"},
        {"/", "", "/zarv"},
        {"", "", ""},
        {"cfg", "home", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.xdgConfigHome) + " | " + c.home);
        EXPECT_EQ(userConfigFolder(c.xdgConfigHome, c.home), c.folder);
    }
}

TEST(ProgramFolders, TheDataFolderLiesBesideTheBinFolder) {
    EXPECT_EQ(installedDataFolder("/usr/bin/", "../share/zarv"), "/usr/share/zarv/");
    EXPECT_EQ(installedDataFolder("/opt/z/bin", "../share/zarv"), "/opt/z/share/zarv/");
    EXPECT_EQ(installedDataFolder("/usr/local/bin/", "../lib/zarv/data"),
              "/usr/local/lib/zarv/data/");
}

TEST(ProgramFolders, PortableUnlessTheFolderIsReadOnlyOrLaidOutByAPackage) {
    const struct {
        const char* name;
        bool writable, packaged;
        const char* home;
        const char* writableFolder;
        const char* shippedFolder;
        bool problem;
    } cases[] = {
        {"a writable folder of its own", true, false, "/home/ann", "/opt/z/bin/", "/opt/z/bin/",
         false},
        {"a read-only copy", false, false, "/home/ann", "/home/ann/.config/zarv/", "/opt/z/bin/",
         false},
        {"a package, read-only", false, true, "/home/ann", "/home/ann/.config/zarv/",
         "/opt/z/share/zarv/", false},
        {"a package its user can write (root)", true, true, "/root", "/root/.config/zarv/",
         "/opt/z/share/zarv/", false},
        {"read-only and no home", false, false, "", "/nonexistent/zarv/", "/opt/z/bin/", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FolderFacts facts{"/opt/z/bin/", c.writable, c.packaged, "", c.home};
        const ProgramFolders f = chooseProgramFolders(facts, "../share/zarv");
        EXPECT_EQ(f.writable, c.writableFolder);
        EXPECT_EQ(f.shipped, c.shippedFolder);
        EXPECT_EQ(f.installed, c.writable == false || c.packaged);
        EXPECT_EQ(!f.problem.empty(), c.problem) << f.problem;
    }
}

// A folder its owner made read-only is kept out of, by root as by anyone; root is not
// refused by the system, so its permissions decide.
TEST(ProgramFolders, AReadOnlyFolderIsNotWritableEvenForRoot) {
    TempFolder root;
    const std::string folder = root.file("bin");
    fs::create_directory(folder);
    EXPECT_TRUE(folderWritable(folder));
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec |
                                fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);  // 555
    EXPECT_FALSE(folderWritable(folder));
    EXPECT_FALSE(folderWritable(root.file("missing")));
    fs::permissions(folder, fs::perms::owner_all);
}

TEST(ProgramFolders, MissingFoldersAreMadePrivateAndAnExistingOneIsLeftAlone) {
    TempFolder root;
    const std::string config = root.file("home/.config/zarv");
    ASSERT_EQ(makePrivateFolders(config), "");
    for (const std::string& f : {root.file("home"), root.file("home/.config"), config})
        EXPECT_EQ(fs::status(f).permissions(), fs::perms::owner_all) << f;

    fs::permissions(config, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    ASSERT_EQ(makePrivateFolders(config), "");
    EXPECT_EQ(fs::status(config).permissions(),
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

TEST(ProgramFolders, AFolderThatCannotBeMadeSaysWhy) {
    if (rerunAsNobody())
        return;
    TempFolder root;
    fs::create_directory(root.file("home"));
    fs::permissions(root.file("home"), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(makePrivateFolders(root.file("home/.config/zarv")), "Permission denied");
    std::ofstream(root.file("file")) << "x";
    EXPECT_EQ(makePrivateFolders(root.file("file")), "Not a directory");
    EXPECT_FALSE(makePrivateFolders(root.file("file/zarv")).empty());
    fs::permissions(root.file("home"), fs::perms::owner_all);
}

}  // namespace
}  // namespace zarv
