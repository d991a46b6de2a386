// The real program in a Wayland session with a compositor of its own: which of Qt's
// platforms it really comes up on, seen from outside (the platform plugin mapped into the
// process, its windows on the X display). Each run has a fresh program folder and a
// runtime folder of its own.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "core/settings_file.h"
#include "support/temp_folder.h"

namespace zarv {
namespace {

namespace fs = std::filesystem;

// The platform plugins loaded into process `pid`: "xcb", "wayland-generic", "offscreen".
std::set<std::string> platformPlugins(qint64 pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::stringstream s;
    s << maps.rdbuf();
    const std::string text = s.str();
    static const std::regex plugin("/platforms/libq([a-z-]+)\\.so");
    std::set<std::string> found;
    for (std::sregex_iterator i(text.begin(), text.end(), plugin), end; i != end; ++i)
        found.insert((*i)[1]);
    return found;
}

// Windows of process `pid` on the X display.
int xWindowsOf(qint64 pid) {
    QProcess search;
    search.start("xdotool", {"search", "--pid", QString::number(pid)});
    search.waitForFinished(10000);
    return static_cast<int>(search.readAllStandardOutput().count('\n'));
}

class Session : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(root_.file("zarv"));
        fs::create_directory(root_.file("run"));
        fs::permissions(root_.file("run"), fs::perms::owner_all);
        fs::copy(ZARV_PROGRAM_DIR, root_.file("zarv"), fs::copy_options::recursive);
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "runs on Xvfb";

        // The session's compositor: a headless Weston, beside the X display that stands
        // in for XWayland.
        compositor_.setProcessEnvironment(waylandSession());
        compositor_.setStandardOutputFile(QString::fromStdString(root_.file("weston.log")));
        compositor_.setStandardErrorFile(QString::fromStdString(root_.file("weston.log")),
                                         QIODevice::Append);
        compositor_.start("weston", {"--backend=headless-backend.so", "--shell=kiosk-shell.so",
                                     "--socket=wayland-zarv-test", "--idle-time=0"});
        ASSERT_TRUE(compositor_.waitForStarted(10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(root_.file("run/wayland-zarv-test")); },
                                    15000));
    }
    void TearDown() override {
        for (QProcess* p : {&zarv_, &compositor_}) {
            p->kill();
            p->waitForFinished(5000);
        }
    }

    // A Wayland session's environment, the test's own platform choice taken away.
    QProcessEnvironment waylandSession() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("QT_QPA_PLATFORM");
        env.insert("XDG_SESSION_TYPE", "wayland");
        env.insert("WAYLAND_DISPLAY", "wayland-zarv-test");
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(root_.file("run")));
        env.insert("TMPDIR", QString::fromStdString(root_.file("run")));
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        return env;
    }

    // Starts the program and waits until it is up: its settings file written.
    void start(const QProcessEnvironment& env, const QStringList& args = {}) {
        const std::string settings = root_.file("zarv/zarv.ini");
        fs::remove(settings);  // a first start again, each time
        zarv_.setProcessEnvironment(env);
        zarv_.setProcessChannelMode(QProcess::ForwardedChannels);
        zarv_.start(QString::fromStdString(root_.file("zarv/zarv")), args);
        ASSERT_TRUE(zarv_.waitForStarted(10000));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return zarv_.state() != QProcess::Running ||
                       (fs::exists(settings) && fs::file_size(settings) == kSettingsFileSize);
            },
            30000));
        ASSERT_EQ(zarv_.state(), QProcess::Running) << "the program ended";
    }

    TempFolder root_;
    QProcess zarv_, compositor_;
};

TEST_F(Session, WaylandSessionWithXWaylandComesUpOnX11) {
    struct Case {
        const char* name;
        bool emptyVariable;
    };
    for (const Case c :
         {Case{"QT_QPA_PLATFORM unset", false}, Case{"QT_QPA_PLATFORM empty", true}}) {
        SCOPED_TRACE(c.name);
        QProcessEnvironment env = waylandSession();
        if (c.emptyVariable)
            env.insert("QT_QPA_PLATFORM", "");
        start(env);
        EXPECT_EQ(platformPlugins(zarv_.processId()), std::set<std::string>{"xcb"});
        EXPECT_TRUE(QTest::qWaitFor([&] { return xWindowsOf(zarv_.processId()) > 0; }, 10000));
        zarv_.kill();
        zarv_.waitForFinished(5000);
    }
}

TEST_F(Session, TheUsersChoiceStands) {
    struct Case {
        const char* name;
        const char* variable;  // nullptr: unset
        QStringList args;
        const char* plugin;
    };
    const Case cases[] = {
        {"QT_QPA_PLATFORM=wayland", "wayland", {}, "wayland-generic"},
        {"QT_QPA_PLATFORM=offscreen", "offscreen", {}, "offscreen"},
        {"-platform wayland", nullptr, {"-platform", "wayland"}, "wayland-generic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QProcessEnvironment env = waylandSession();
        if (c.variable)
            env.insert("QT_QPA_PLATFORM", c.variable);
        start(env, c.args);
        EXPECT_EQ(platformPlugins(zarv_.processId()), std::set<std::string>{c.plugin});
        EXPECT_EQ(xWindowsOf(zarv_.processId()), 0);
        zarv_.kill();
        zarv_.waitForFinished(5000);
    }
}

// Without XWayland (no DISPLAY) it runs on the compositor.
TEST_F(Session, WithoutXWaylandRunsOnWayland) {
    QProcessEnvironment env = waylandSession();
    env.remove("DISPLAY");
    start(env);
    EXPECT_EQ(platformPlugins(zarv_.processId()), std::set<std::string>{"wayland-generic"});
    // Still running a while later, its windows on the compositor.
    QTest::qWait(2000);
    EXPECT_EQ(zarv_.state(), QProcess::Running);
}

}  // namespace
}  // namespace zarv
