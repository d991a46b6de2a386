// The real program's --install-desktop-entry and --remove-desktop-entry, run from a fresh
// copy of the program folder with an awkward name, into a home of the test's own.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <QProcess>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "core/settings_file.h"
#include "mainwindow/launcher_entry.h"
#include "support/temp_folder.h"

namespace zarv {
namespace {

namespace fs = std::filesystem;

// Everything the entry's Exec and TryExec lines must carry through unchanged.
const char kAwkwardFolder[] = "it's \"my\" $HOME `clock` 100% \\ (2) #1;~";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every path under `root` but those under `except`.
std::set<std::string> filesUnder(const std::string& root, const std::string& except) {
    std::set<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string p = e.path().string();
        if (p.rfind(except, 0) != 0)
            found.insert(p);
    }
    return found;
}

struct Outcome {
    int exitCode = -1;
    std::string out, err;
};

class Launcher : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* f : {"home", "run", "tmp"}) {
            fs::create_directory(root_.file(f));
            fs::permissions(root_.file(f), fs::perms::owner_all);
        }
        program_ = root_.file(kAwkwardFolder);
        fs::create_directory(program_);
        fs::copy(ZARV_PROGRAM_DIR, program_, fs::copy_options::recursive);
        home_ = root_.file("home");
        data_ = home_ + "/.local/share";
    }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // No screen at all: the options must not need one.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_DATA_HOME"})
            env.remove(name);
        env.insert("HOME", QString::fromStdString(home_));
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(root_.file("run")));
        env.insert("TMPDIR", QString::fromStdString(root_.file("tmp")));
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        return env;
    }

    Outcome runZarv(const QStringList& args, const QProcessEnvironment& env) {
        return runProgram(QString::fromStdString(program_ + "/zarv"), args, env);
    }
    Outcome runZarv(const QStringList& args) { return runZarv(args, environment()); }

    static Outcome runProgram(const QString& program, const QStringList& args,
                              const QProcessEnvironment& env) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, args);
        Outcome r;
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            ADD_FAILURE() << program.toStdString() << " did not end";
            return r;
        }
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = p.readAllStandardOutput().toStdString();
        r.err = p.readAllStandardError().toStdString();
        return r;
    }

    std::string entry() const { return launcherEntryFile(data_); }
    std::string icon(int n) const { return launcherIconFile(data_, n); }

    TempFolder root_;
    std::string program_, home_, data_;
};

// A line of its own on one stream, nothing on the other.
void expectOneLine(const Outcome& r, bool onStdout) {
    const std::string& said = onStdout ? r.out : r.err;
    const std::string& quiet = onStdout ? r.err : r.out;
    EXPECT_EQ(quiet, "");
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

TEST_F(Launcher, InstallsAValidEntryWithItsIconsAndRemovesBoth) {
    const auto before = filesUnder(root_.path(), home_);
    const Outcome installed = runZarv({"--install-desktop-entry"});
    ASSERT_EQ(installed.exitCode, 0) << installed.err;
    expectOneLine(installed, true);
    EXPECT_NE(installed.out.find(entry()), std::string::npos) << installed.out;
    // Nothing outside the home: not in the program folder, not in the runtime folder.
    EXPECT_EQ(filesUnder(root_.path(), home_), before);

    // desktop-file-validate is quiet about an entry without errors or warnings.
    const Outcome validated =
        runProgram("desktop-file-validate", {QString::fromStdString(entry())}, environment());
    EXPECT_EQ(validated.exitCode, 0) << validated.out << validated.err;
    EXPECT_EQ(validated.out + validated.err, "");

    const std::string text = readFile(entry());
    EXPECT_TRUE(launcherEntryIsOurs(text));
    EXPECT_NE(text.find("\nTryExec=" + escapedStringValue(program_ + "/zarv") + "\n"),
              std::string::npos)
        << text;

    for (const int n : kLauncherIconSizes) {
        SCOPED_TRACE(n);
        const QImage image(QString::fromStdString(icon(n)), "PNG");
        ASSERT_EQ(image.size(), QSize(n, n));
        EXPECT_TRUE(launcherIconIsOurs(readFile(icon(n))));
        // The white dial on nothing: clear corners, a white face, a dark centre.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(n - 1, n - 1)), 0);
        const int q = n / 2 + n * 3 / 20;
        EXPECT_EQ(image.pixel(q, q), qRgba(255, 255, 255, 255));
        EXPECT_LT(qGray(image.pixel(n / 2, n / 2)), 96);
    }

    const Outcome removed = runZarv({"--remove-desktop-entry"});
    ASSERT_EQ(removed.exitCode, 0) << removed.err;
    expectOneLine(removed, true);
    EXPECT_FALSE(fs::exists(entry()));
    for (const int n : kLauncherIconSizes)
        EXPECT_FALSE(fs::exists(icon(n))) << n;

    const Outcome again = runZarv({"--remove-desktop-entry"});
    EXPECT_EQ(again.exitCode, 0);
    expectOneLine(again, true);
    EXPECT_EQ(filesUnder(root_.path(), home_), before);
}

// The desktop's own launcher (GLib's, as GNOME's menus use) reads the entry and starts the
// program in the awkward folder.
TEST_F(Launcher, TheDesktopStartsTheProgramFromTheEntry) {
    ASSERT_EQ(runZarv({"--install-desktop-entry"}).exitCode, 0);
    // The program outlives the launcher: it comes back to this process to be waited for.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    QProcessEnvironment env = environment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // To a file: the program writes there long after the launcher has ended.
    const std::string log = root_.file("launch.log");
    QProcess gio;
    gio.setProcessEnvironment(env);
    gio.setStandardOutputFile(QString::fromStdString(log));
    gio.setStandardErrorFile(QString::fromStdString(log), QIODevice::Append);
    gio.start("gio", {"launch", QString::fromStdString(entry())});
    ASSERT_TRUE(gio.waitForFinished(30000));
    EXPECT_EQ(gio.exitCode(), 0) << readFile(log);

    // It runs where the entry says: its settings file appears in that folder.
    const std::string settings = program_ + "/zarv.ini";
    const bool started = QTest::qWaitFor(
        [&] { return fs::exists(settings) && fs::file_size(settings) == kSettingsFileSize; }, 30000);
    // The one copy's lock names its process.
    const std::string lock =
        root_.file("run") + "/zarv-world-clock-" + std::to_string(getuid()) + ".lock";
    const pid_t pid = static_cast<pid_t>(std::atol(readFile(lock).c_str()));
    if (pid > 0) {
        std::string commandLine = readFile("/proc/" + std::to_string(pid) + "/cmdline");
        EXPECT_EQ(commandLine, program_ + "/zarv" + std::string(1, '\0'));
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    prctl(PR_SET_CHILD_SUBREAPER, 0);
    EXPECT_TRUE(started) << readFile(log);
    EXPECT_GT(pid, 0);
}

TEST_F(Launcher, LeavesOtherPeoplesFilesAlone) {
    const std::string foreignEntry = "[Desktop Entry]\nType=Application\nName=zarv\nExec=zarv\n";
    writeFile(entry(), foreignEntry);
    const Outcome refused = runZarv({"--install-desktop-entry"});
    EXPECT_EQ(refused.exitCode, 1);
    expectOneLine(refused, false);
    EXPECT_NE(refused.err.find(entry()), std::string::npos) << refused.err;
    EXPECT_EQ(readFile(entry()), foreignEntry);
    EXPECT_FALSE(fs::exists(icon(16))) << "nothing written when refused";

    // Removal leaves it too, and says so.
    const Outcome kept = runZarv({"--remove-desktop-entry"});
    EXPECT_EQ(kept.exitCode, 0);
    EXPECT_NE(kept.out.find(entry()), std::string::npos) << kept.out;
    EXPECT_EQ(readFile(entry()), foreignEntry);
    fs::remove(entry());

    // Someone else's icon of the same name, in one size.
    const std::string foreignIcon = readFile(icon(48));  // nothing yet
    EXPECT_EQ(foreignIcon, "");
    QImage other(48, 48, QImage::Format_ARGB32);
    other.fill(Qt::red);
    fs::create_directories(fs::path(icon(48)).parent_path());
    ASSERT_TRUE(other.save(QString::fromStdString(icon(48)), "PNG"));
    const std::string otherBytes = readFile(icon(48));
    EXPECT_EQ(runZarv({"--install-desktop-entry"}).exitCode, 1);
    EXPECT_FALSE(fs::exists(entry()));
    fs::remove(icon(48));

    // Installed, then one of its icons replaced by the user's own: removal takes the rest.
    ASSERT_EQ(runZarv({"--install-desktop-entry"}).exitCode, 0);
    writeFile(icon(48), otherBytes);
    const Outcome removed = runZarv({"--remove-desktop-entry"});
    EXPECT_EQ(removed.exitCode, 0);
    EXPECT_NE(removed.out.find(icon(48)), std::string::npos) << removed.out;
    EXPECT_EQ(readFile(icon(48)), otherBytes);
    EXPECT_FALSE(fs::exists(entry()));
    EXPECT_FALSE(fs::exists(icon(16)));
    EXPECT_FALSE(fs::exists(icon(256)));
}

TEST_F(Launcher, AnotherCopyTakesOverTheEntryItWrote) {
    ASSERT_EQ(runZarv({"--install-desktop-entry"}).exitCode, 0);
    const std::string other = root_.file("other copy");
    fs::create_directory(other);
    fs::copy(ZARV_PROGRAM_DIR, other, fs::copy_options::recursive);
    const Outcome moved = runProgram(QString::fromStdString(other + "/zarv"),
                                     {"--install-desktop-entry"}, environment());
    ASSERT_EQ(moved.exitCode, 0) << moved.err;
    EXPECT_NE(readFile(entry()).find("\nTryExec=" + other + "/zarv\n"), std::string::npos);
}

TEST_F(Launcher, DataFolderAndCommandLine) {
    // XDG_DATA_HOME names the data folder when absolute, and only then.
    QProcessEnvironment env = environment();
    const std::string data = home_ + "/data";
    env.insert("XDG_DATA_HOME", QString::fromStdString(data));
    ASSERT_EQ(runZarv({"--install-desktop-entry"}, env).exitCode, 0);
    EXPECT_TRUE(fs::exists(launcherEntryFile(data)));
    EXPECT_TRUE(fs::exists(launcherIconFile(data, 64)));
    EXPECT_FALSE(fs::exists(entry()));
    EXPECT_EQ(runZarv({"--remove-desktop-entry"}, env).exitCode, 0);
    EXPECT_FALSE(fs::exists(launcherEntryFile(data)));

    env.insert("XDG_DATA_HOME", "relative/data");
    ASSERT_EQ(runZarv({"--install-desktop-entry"}, env).exitCode, 0);
    EXPECT_TRUE(fs::exists(entry()));
    EXPECT_EQ(runZarv({"--remove-desktop-entry"}, env).exitCode, 0);

    const Outcome both = runZarv({"--install-desktop-entry", "--remove-desktop-entry"});
    EXPECT_EQ(both.exitCode, 2);
    expectOneLine(both, false);

    env.remove("XDG_DATA_HOME");
    env.remove("HOME");
    const Outcome homeless = runZarv({"--install-desktop-entry"}, env);
    EXPECT_EQ(homeless.exitCode, 1);
    expectOneLine(homeless, false);
}

}  // namespace
}  // namespace zarv
