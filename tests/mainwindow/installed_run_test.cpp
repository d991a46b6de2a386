// The real program in a folder its user can or cannot write, run as an unprivileged user
// (as root the test starts it as nobody through setpriv, since permissions do not bind
// root) with a home of the test's own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <QTest>
#include <filesystem>
#include <set>

#include "core/settings_file.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"

namespace zarv {
namespace {

namespace fs = std::filesystem;

// Every path under `root`, relative to it, but those under `except`.
std::set<std::string> filesUnder(const std::string& root, const std::string& except = "") {
    std::set<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string p = fs::relative(e.path(), root).string();
        if (except.empty() || p.rfind(except, 0) != 0)
            found.insert(p);
    }
    return found;
}

class InstalledRun : public ::testing::Test {
protected:
    void SetUp() override {
        // Others may enter: nobody runs the program from here.
        fs::permissions(root_.path(), fs::perms::owner_all | fs::perms::group_exec |
                                          fs::perms::others_exec | fs::perms::group_read |
                                          fs::perms::others_read);
        fs::create_directory(root_.file("zarv"));
        fs::copy(ZARV_PROGRAM_DIR, root_.file("zarv"), fs::copy_options::recursive);
        for (const char* f : {"home", "run"}) {
            fs::create_directory(root_.file(f));
            fs::permissions(root_.file(f), fs::perms::owner_all);
            giveToRunner(root_.file(f));
        }
    }
    void TearDown() override {
        program_.kill();
        program_.waitForFinished(5000);
        // A folder made read-only for this user must be writable again to be removed.
        for (const auto& e : fs::recursive_directory_iterator(root_.path()))
            if (e.is_directory())
                fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add);
    }

    static bool asRoot() { return geteuid() == 0; }
    // The folder or file becomes the running user's own.
    static void giveToRunner(const std::string& path) {
        if (asRoot()) {
            ASSERT_EQ(chown(path.c_str(), kNobodyUid, kNobodyGid), 0) << path;
        }
    }
    // The program folder the running user cannot write: as root it stays root's.
    void programFolderReadOnly() {
        if (!asRoot())
            fs::permissions(root_.file("zarv"), fs::perms::owner_write, fs::perm_options::remove);
    }
    void programFolderWritable() {
        giveToRunner(root_.file("zarv"));
        for (const auto& e : fs::recursive_directory_iterator(root_.file("zarv")))
            giveToRunner(e.path().string());
    }

    void start(const QString& home, const QString& xdgConfigHome = QString()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        env.insert("HOME", home);
        env.remove("XDG_CONFIG_HOME");
        if (!xdgConfigHome.isEmpty())
            env.insert("XDG_CONFIG_HOME", xdgConfigHome);
        env.insert("TMPDIR", QString::fromStdString(root_.file("run")));
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(root_.file("run")));
        program_.setProcessEnvironment(env);
        const QString zarv = QString::fromStdString(root_.file("zarv/zarv"));
        if (asRoot())
            program_.start("setpriv",
                           {"--reuid=65534", "--regid=65534", "--clear-groups", "--", zarv});
        else
            program_.start(zarv, {});
        ASSERT_TRUE(program_.waitForStarted(10000));
    }
    // Waits until the settings file at `path` is whole (it is written at every start).
    bool settingsWritten(const std::string& path) {
        return QTest::qWaitFor(
            [&] {
                std::error_code ec;
                return fs::file_size(path, ec) == kSettingsFileSize;
            },
            20000);
    }

    TempFolder root_;
    QProcess program_;
};

TEST_F(InstalledRun, AWritableProgramFolderKeepsEverythingInIt) {
    programFolderWritable();
    const std::set<std::string> before = filesUnder(root_.file("zarv"));
    start(QString::fromStdString(root_.file("home")));
    ASSERT_TRUE(settingsWritten(root_.file("zarv/zarv.ini")))
        << program_.readAllStandardError().toStdString();
    std::set<std::string> expected = before;
    expected.insert("zarv.ini");
    EXPECT_EQ(filesUnder(root_.file("zarv")), expected);
    EXPECT_TRUE(fs::is_empty(root_.file("home")));
}

TEST_F(InstalledRun, AReadOnlyProgramFolderUsesThePrivateConfigurationFolder) {
    programFolderReadOnly();
    const std::set<std::string> before = filesUnder(root_.file("zarv"));
    const struct {
        const char* name;
        std::string xdgConfigHome;
        std::string config;  // the folder that must appear, private
    } cases[] = {
        {"under HOME", "", root_.file("home/.config/zarv")},
        {"under XDG_CONFIG_HOME", root_.file("home/cfg"), root_.file("home/cfg/zarv")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(QString::fromStdString(root_.file("home")), QString::fromStdString(c.xdgConfigHome));
        ASSERT_TRUE(settingsWritten(c.config + "/zarv.ini"))
            << program_.readAllStandardError().toStdString();
        EXPECT_EQ(fs::status(c.config).permissions(), fs::perms::owner_all);
        EXPECT_EQ(fs::status(fs::path(c.config).parent_path()).permissions(), fs::perms::owner_all);
        program_.kill();
        program_.waitForFinished(5000);
    }
    EXPECT_EQ(filesUnder(root_.file("zarv")), before);
}

TEST_F(InstalledRun, AConfigurationFolderThatCannotBeMadeIsToldAndTheProgramRunsOn) {
    programFolderReadOnly();
    // A home the running user cannot write into.
    fs::create_directory(root_.file("closed"));
    if (!asRoot())
        fs::permissions(root_.file("closed"), fs::perms::owner_read | fs::perms::owner_exec);
    // Its lock and socket go to run/, nothing else anywhere.
    const std::set<std::string> before = filesUnder(root_.path(), "run");
    start(QString::fromStdString(root_.file("closed")));
    // Libraries may complain of the closed home too (fontconfig of its cache): the
    // program's own line is looked for among theirs.
    const QString said = "zarv: ZARV could not make its settings folder " +
                         QString::fromStdString(root_.file("closed/.config/zarv")) +
                         " (Permission denied), so it runs with its standard settings.";
    QString err;
    const auto saidIt = [&] {
        return err.startsWith(said) || err.contains(QLatin1Char('\n') + said);
    };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            err += QString::fromLocal8Bit(program_.readAllStandardError());
            return saidIt();
        },
        20000))
        << err.toStdString();
    EXPECT_EQ(err.count(QStringLiteral("zarv: ")), 1) << err.toStdString();
    QTest::qWait(2000);
    EXPECT_EQ(program_.state(), QProcess::Running);
    EXPECT_EQ(filesUnder(root_.path(), "run"), before);
}

}  // namespace
}  // namespace zarv
