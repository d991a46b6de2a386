// The clock window's life seen from outside the program, as a user and the X server see
// it: the real program on a desktop of the test's own (Xvfb, openbox, trayer), clicks and
// keys sent through the X server, and two busy processes at the program's priority
// running throughout, so the window manager answers late and in any order. After every
// step the window must be where the user can reach it: viewable, or its icon in the
// notification area (tray mode), or iconic on the taskbar (taskbar mode); and it must stay
// so. Every fault is counted and the run goes on, so one run tells how often it happens.
//
// ZARV_WINDOW_CYCLES sets how many minimise-button cycles each mode runs (the other kinds
// half as many); tools/window-cycles.sh runs the long version.
#include <gtest/gtest.h>
#include <signal.h>
#include <xcb/xcb.h>

#include <QProcess>
#include <QRect>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/settings_file.h"
#include "mainwindow/clock_app.h"
#include "mainwindow/strip_rules.h"
#include "support/program_copy.h"
#include "support/temp_folder.h"

namespace zarv {
namespace {

using Clock = std::chrono::steady_clock;

void sleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The X server's view of the program's windows, on a connection of the test's own.
class XView {
public:
    XView() : c_(xcb_connect(nullptr, nullptr)) {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    }
    ~XView() { xcb_disconnect(c_); }

    xcb_atom_t atom(const char* name) {
        auto it = atoms_.find(name);
        if (it != atoms_.end())
            return it->second;
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
            c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        free(r);
        atoms_[name] = a;
        return a;
    }

    // 32-bit values of a property; empty when there is none.
    std::vector<uint32_t> cardinals(xcb_window_t w, const char* name) {
        std::vector<uint32_t> values;
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, w, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr);
        if (r && r->format == 32) {
            const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r));
            values.assign(v, v + xcb_get_property_value_length(r) / 4);
        }
        free(r);
        return values;
    }

    std::string text(xcb_window_t w, const char* name) {
        std::string value;
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, w, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
            nullptr);
        if (r && r->format == 8)
            value.assign(static_cast<const char*>(xcb_get_property_value(r)),
                         static_cast<std::size_t>(xcb_get_property_value_length(r)));
        free(r);
        return value;
    }

    struct Attributes {
        bool exists = false;
        bool viewable = false;
        bool overrideRedirect = false;
    };
    Attributes attributes(xcb_window_t w) {
        Attributes a;
        xcb_get_window_attributes_reply_t* r =
            xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w), nullptr);
        if (r) {
            a.exists = true;
            a.viewable = r->map_state == XCB_MAP_STATE_VIEWABLE;
            a.overrideRedirect = r->override_redirect;
        }
        free(r);
        return a;
    }

    // The window's place on the screen, in root coordinates.
    QRect geometry(xcb_window_t w) {
        QRect rect;
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr);
        xcb_translate_coordinates_reply_t* t = xcb_translate_coordinates_reply(
            c_, xcb_translate_coordinates(c_, w, root_, 0, 0), nullptr);
        if (g && t)
            rect = QRect(t->dst_x, t->dst_y, g->width, g->height);
        free(g);
        free(t);
        return rect;
    }

    // Every window the process `pid` made, by its _NET_WM_PID, wherever it was put.
    std::vector<xcb_window_t> windowsOf(qint64 pid) {
        std::vector<xcb_window_t> found;
        collect(root_, pid, 0, found);
        return found;
    }

    xcb_window_t root() const { return root_; }
    // Whether a notification area and a window manager are there to take the program.
    bool desktopReady() {
        xcb_get_selection_owner_reply_t* tray = xcb_get_selection_owner_reply(
            c_, xcb_get_selection_owner(c_, atom("_NET_SYSTEM_TRAY_S0")), nullptr);
        const bool ready = tray && tray->owner != XCB_NONE &&
                           !cardinals(root_, "_NET_SUPPORTING_WM_CHECK").empty();
        free(tray);
        return ready;
    }
    xcb_window_t parentOf(xcb_window_t w) {
        xcb_query_tree_reply_t* r = xcb_query_tree_reply(c_, xcb_query_tree(c_, w), nullptr);
        const xcb_window_t parent = r ? r->parent : 0;
        free(r);
        return parent;
    }

private:
    void collect(xcb_window_t w, qint64 pid, int depth, std::vector<xcb_window_t>& found) {
        if (depth > 5)
            return;
        xcb_query_tree_reply_t* r = xcb_query_tree_reply(c_, xcb_query_tree(c_, w), nullptr);
        if (!r)
            return;
        const xcb_window_t* children = xcb_query_tree_children(r);
        const int n = xcb_query_tree_children_length(r);
        for (int i = 0; i < n; ++i) {
            const std::vector<uint32_t> owner = cardinals(children[i], "_NET_WM_PID");
            if (!owner.empty() && owner[0] == static_cast<uint32_t>(pid))
                found.push_back(children[i]);
            else
                collect(children[i], pid, depth + 1, found);
        }
        free(r);
    }

    xcb_connection_t* c_;
    xcb_window_t root_ = 0;
    std::map<std::string, xcb_atom_t> atoms_;
};

// What the user can see and reach of the program at one moment.
struct Seen {
    xcb_window_t window = 0;  // the clock window (a new one after floating)
    bool viewable = false;
    int wmState = -1;  // ICCCM: 0 withdrawn, 1 normal, 3 iconic; -1 none
    bool hiddenState = false;
    bool above = false;
    bool icon = false;  // the tray icon's window is in the notification area, viewable
    QRect iconPlace;
    QRect windowPlace;
    xcb_window_t menu = 0;  // a pop-up of the program on the screen
    std::string caption;

    bool iconic() const { return wmState == 3; }
    std::string describe() const {
        char text[200];
        std::snprintf(text, sizeof text,
                      "window %s, WM_STATE %d%s%s, icon %s, caption \"%s\"",
                      viewable ? "viewable" : "unmapped", wmState,
                      hiddenState ? ", _NET_WM_STATE_HIDDEN" : "", above ? ", above" : "",
                      icon ? "shown" : "none", caption.c_str());
        return text;
    }
};

enum class Place { Desktop, Tray, Taskbar };

const char* placeName(Place p) {
    return p == Place::Desktop ? "desktop" : p == Place::Tray ? "tray" : "taskbar";
}

class WindowCycles : public ::testing::Test {
protected:
    void SetUp() override {
        copyProgram(folder_);
        const auto end = Clock::now() + std::chrono::seconds(20);
        while (!x_.desktopReady() && Clock::now() < end)
            sleepMs(50);
        ASSERT_TRUE(x_.desktopReady()) << "no window manager or notification area";
        if (quietMachine_)
            return;
        // Busy processes at the program's own priority, for the whole test.
        for (QProcess* busy : {&busy1_, &busy2_}) {
            busy->start(QStringLiteral("sh"), {"-c", "while :; do :; done"});
            ASSERT_TRUE(busy->waitForStarted(5000));
        }
        const char* cycles = std::getenv("ZARV_WINDOW_CYCLES");
        buttonCycles_ = cycles && std::atoi(cycles) > 0 ? std::atoi(cycles) : 6;
        std::printf("[ cycles   ] %d minimise-button cycles a mode, seed %u\n", buttonCycles_,
                    seed_);
    }
    void TearDown() override {
        for (QProcess* p : {&busy1_, &busy2_, &zarv_}) {
            p->kill();
            p->waitForFinished(5000);
        }
    }

    void start(bool trayMode) {
        AppSettings s = userSettings();
        s.windowLeft = 450;
        s.windowTop = 1500;
        s.minimizeToTray = trayMode ? kTrue : kFalse;
        s.minimizedCaptionMode = 0;  // the local time with seconds: it changes every second
        ASSERT_TRUE(saveSettingsFile(folder_.file("zarv/zarv.ini"), s));
        QProcessEnvironment env = copiedProgramEnvironment(folder_);
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        env.insert("LC_ALL", "C");
        zarv_.setProcessEnvironment(env);
        zarv_.setStandardErrorFile(QString::fromStdString(folder_.file("stderr.txt")));
        zarv_.start(QString::fromStdString(folder_.file("zarv/zarv")), {});
        ASSERT_TRUE(zarv_.waitForStarted(10000));
        ASSERT_TRUE(settle(Place::Desktop, 30000)) << seen_.describe();
    }

    // Reads what the X server shows of the program now.
    Seen look() {
        Seen s;
        for (xcb_window_t w : x_.windowsOf(zarv_.processId())) {
            const XView::Attributes a = x_.attributes(w);
            const QRect place = x_.geometry(w);
            if (isInTrayHost(w)) {
                s.icon |= a.viewable;
                s.iconPlace = place;
            } else if (a.overrideRedirect) {
                if (a.viewable)
                    s.menu = w;
            } else if (place.width() >= 300) {
                s.window = w;
                s.windowPlace = place;
            }
        }
        if (!s.window)
            return s;
        s.viewable = x_.attributes(s.window).viewable;
        const std::vector<uint32_t> wm = x_.cardinals(s.window, "WM_STATE");
        s.wmState = wm.empty() ? -1 : static_cast<int>(wm[0]);
        for (uint32_t a : x_.cardinals(s.window, "_NET_WM_STATE")) {
            s.hiddenState |= a == x_.atom("_NET_WM_STATE_HIDDEN");
            s.above |= a == x_.atom("_NET_WM_STATE_ABOVE");
        }
        s.caption = x_.text(s.window, "WM_NAME");
        return s;
    }

    // Whether the window was put into another program's window (the notification area's)
    // rather than into a window manager's frame or left on the root.
    bool isInTrayHost(xcb_window_t w) {
        // The tray host's own windows carry its name; openbox's frames carry none.
        std::vector<xcb_window_t> chain;
        xcb_window_t at = w;
        for (int i = 0; i < 6 && at && at != x_.root(); ++i) {
            chain.push_back(at);
            at = x_.parentOf(at);
        }
        for (xcb_window_t a : chain)
            if (x_.text(a, "WM_CLASS").find("trayer") != std::string::npos ||
                x_.text(a, "WM_NAME").find("panel") != std::string::npos)
                return true;
        return false;
    }


    bool in(Place p, const Seen& s) const {
        switch (p) {
            case Place::Desktop:
                return s.viewable && s.wmState == 1 && !s.hiddenState && !s.icon;
            case Place::Tray:
                return !s.viewable && s.icon && !s.iconic();
            case Place::Taskbar:
                return !s.viewable && s.iconic() && !s.icon;
        }
        return false;
    }

    // The rule that must hold at every moment once a step settled: the user can reach the
    // window.
    bool reachable(const Seen& s) const {
        if (s.viewable && s.wmState == 1)
            return true;
        return trayMode_ ? s.icon : s.iconic();
    }

    // Waits until the window is in `p`; false (with what was seen) when it never gets there.
    bool settle(Place p, int ms = 5000) {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        do {
            seen_ = look();
            if (in(p, seen_))
                return true;
            sleepMs(40);
        } while (Clock::now() < end && zarv_.state() == QProcess::Running);
        return false;
    }

    // A pause of the user's, in which the window must stay where it settled.
    void pause(Place p, int cycle, const char* step) {
        std::uniform_int_distribution<int> between(100, 1500);
        const auto end = Clock::now() + std::chrono::milliseconds(between(random_));
        while (Clock::now() < end) {
            const Seen s = look();
            if (!in(p, s)) {
                fault(cycle, step, std::string("left the ") + placeName(p) + ": " + s.describe());
                return;
            }
            sleepMs(80);
        }
    }

    void fault(int cycle, const char* step, const std::string& what) {
        ++faults_;
        const Seen s = look();
        if (!reachable(s))
            ++lost_;
        std::printf("[ FAULT    ] %s cycle %d, %s: %s\n", kind_, cycle, step, what.c_str());
        std::fflush(stdout);
        // Back to the desktop to go on counting, as a user who knows the trick would.
        if (!in(Place::Desktop, s)) {
            xdo({"windowactivate", QString::number(s.window)});
            if (s.icon)
                doubleClick(s.iconPlace.center());
            settle(Place::Desktop, 5000);
        }
    }

    static void xdo(const QStringList& args) { QProcess::execute(QStringLiteral("xdotool"), args); }
    // The pointer comes to `at` as a hand brings it, the last step onto it.
    static void pointTo(QPoint at) {
        xdo({"mousemove", QString::number(at.x() - 3), QString::number(at.y() - 2)});
        sleepMs(50);
        xdo({"mousemove", QString::number(at.x()), QString::number(at.y())});
        sleepMs(50);
    }
    static void click(QPoint at, int button = 1) {
        pointTo(at);
        xdo({"click", QString::number(button)});
    }
    static void doubleClick(QPoint at) {
        pointTo(at);
        xdo({"click", "--repeat", "2", "--delay", "80", "1"});
    }

    // Controls of the clock window, where its layout puts them (twips, 15 to the pixel).
    QPoint minimiseButton() const {
        return seen_.windowPlace.topLeft() + QPoint((kStripWideLeft + 15 + 67) / 15, (60 + 860) / 15);
    }
    QPoint widthButton() const {
        return seen_.windowPlace.topLeft() + QPoint((kStripWideLeft + 82) / 15, (60 + 585 + 90) / 15);
    }
    QPoint pin() const { return seen_.windowPlace.topLeft() + QPoint(100 / 15, 840 / 15); }

    // Where the window is, once the window manager has put it there: its controls are
    // clicked where the user sees them.
    void steadyPlace() {
        QRect before;
        const auto end = Clock::now() + std::chrono::seconds(3);
        do {
            before = seen_.windowPlace;
            sleepMs(100);
            seen_ = look();
        } while ((seen_.windowPlace != before || !seen_.viewable) && Clock::now() < end);
    }

    // The icon where the notification area has put it (it places a new icon after
    // showing it).
    Seen steadyIcon() {
        Seen s = look();
        const auto end = Clock::now() + std::chrono::seconds(3);
        for (QRect before; s.iconPlace != before && Clock::now() < end;) {
            before = s.iconPlace;
            sleepMs(100);
            s = look();
        }
        return s;
    }

    // The minimised window's caption changes with the seconds: twice within a few (the
    // busy machine may hold a tick back).
    void expectCaptionTicks(int cycle, const char* step) {
        std::string caption = look().caption;
        for (int change = 0; change < 2; ++change) {
            const auto end = Clock::now() + std::chrono::seconds(3);
            std::string now;
            while ((now = look().caption) == caption && Clock::now() < end)
                sleepMs(100);
            if (now == caption) {
                fault(cycle, step, "the minimised caption stands still at \"" + caption + "\"");
                return;
            }
            caption = now;
        }
    }

    enum class Away { MinimiseButton, WindowManager };
    enum class Back { IconDoubleClick, RestoreItem, Activate };

    void cycle(int n, Away away, Back back, bool pinned) {
        if (pinned) {
            steadyPlace();
            click(pin());
            const auto end = Clock::now() + std::chrono::seconds(3);
            while (!(seen_ = look()).above && Clock::now() < end)
                sleepMs(40);
            if (!seen_.above)
                fault(n, "pin", "the pinned window is not above others: " + seen_.describe());
            settle(Place::Desktop, 3000);
        }
        const Place hidden = trayMode_ ? Place::Tray : Place::Taskbar;
        if (away == Away::MinimiseButton) {
            steadyPlace();
            click(minimiseButton());
        }
        else
            xdo({"windowminimize", QString::number(seen_.window)});
        if (!settle(hidden)) {
            fault(n, "away", std::string("not in the ") + placeName(hidden) + ": " +
                                 seen_.describe());
            return;
        }
        pause(hidden, n, "away");
        // On the taskbar the caption is what the user reads; in the tray, the icon's tip.
        if (!trayMode_ && n % 5 == 0)
            expectCaptionTicks(n, "away");
        const Seen s = steadyIcon();
        switch (back) {
            case Back::IconDoubleClick:
                doubleClick(s.iconPlace.center());
                break;
            case Back::RestoreItem: {
                click(s.iconPlace.center(), 3);
                const auto end = Clock::now() + std::chrono::seconds(3);
                while (!look().menu && Clock::now() < end)
                    sleepMs(40);
                // The first item is "Restore ZARV".
                xdo({"key", "Down", "Return"});
                break;
            }
            case Back::Activate:
                xdo({"windowactivate", QString::number(s.window)});
                break;
        }
        if (!settle(Place::Desktop)) {
            fault(n, "back", "not on the desktop: " + seen_.describe());
            return;
        }
        if (pinned && !seen_.above)
            fault(n, "back", "the pin is set but the window no longer floats: " +
                                 seen_.describe());
        pause(Place::Desktop, n, "back");
        if (pinned) {
            steadyPlace();
            doubleClick(pin());
            const auto end = Clock::now() + std::chrono::seconds(3);
            while ((seen_ = look()).above && Clock::now() < end)
                sleepMs(40);
            if (seen_.above)
                fault(n, "release", "released, the window still floats: " + seen_.describe());
            settle(Place::Desktop, 3000);
        }
    }

    void run(const char* kind, int count, Away away, Back back) {
        kind_ = kind;
        for (int n = 1; n <= count && zarv_.state() == QProcess::Running; ++n)
            cycle(n, away, back, n % 4 == 0);
        std::printf("[ cycles   ] %s: %d cycles, %d faults so far (%d lost)\n", kind, count,
                    faults_, lost_);
        std::fflush(stdout);
    }

    void finish() {
        EXPECT_EQ(zarv_.state(), QProcess::Running) << "the program ended";
        zarv_.terminate();
        zarv_.waitForFinished(10000);
        const std::string log = readBytes(folder_.file("stderr.txt"));
        EXPECT_EQ(log.find("internal error"), std::string::npos) << log;
        EXPECT_EQ(faults_, 0) << lost_ << " of them left the window out of reach";
    }

    AppSettings stored() {
        AppSettings s;
        EXPECT_EQ(loadSettingsFile(folder_.file("zarv/zarv.ini"), s), LoadResult::Loaded);
        return s;
    }

    bool quietMachine_ = false;
    TempFolder folder_;
    QProcess zarv_, busy1_, busy2_;
    XView x_;
    Seen seen_;
    bool trayMode_ = true;
    int buttonCycles_ = 6;
    const unsigned seed_ = 35;
    std::mt19937 random_{seed_};
    const char* kind_ = "";
    int faults_ = 0, lost_ = 0;
};

TEST_F(WindowCycles, InTrayModeTheWindowIsAlwaysOnTheDesktopOrInTheTray) {
    trayMode_ = true;
    ASSERT_NO_FATAL_FAILURE(start(true));
    run("tray: minimise button, icon double-click", buttonCycles_, Away::MinimiseButton,
        Back::IconDoubleClick);
    run("tray: minimise button, Restore ZARV", (buttonCycles_ + 1) / 2, Away::MinimiseButton,
        Back::RestoreItem);
    run("tray: window manager, icon double-click", (buttonCycles_ + 1) / 2, Away::WindowManager,
        Back::IconDoubleClick);
    finish();
}

TEST_F(WindowCycles, InTaskbarModeTheWindowIsAlwaysOnTheDesktopOrOnTheTaskbar) {
    trayMode_ = false;
    ASSERT_NO_FATAL_FAILURE(start(false));
    run("taskbar: minimise button, activate", buttonCycles_, Away::MinimiseButton, Back::Activate);
    run("taskbar: window manager, activate", (buttonCycles_ + 1) / 2, Away::WindowManager,
        Back::Activate);
    finish();
}

// The end of a session: the desktop ends the program with a signal, or kills it outright.
class ProgramEnd : public WindowCycles {
protected:
    ProgramEnd() { quietMachine_ = true; }
    // Moves the window to (300, 350) and makes it narrow, as the user would; returns where
    // the window is then, seen from the X server.
    QRect moveAndNarrow() {
        xdo({"windowmove", QString::number(seen_.window), "300", "350"});
        const auto moved = Clock::now() + std::chrono::seconds(5);
        while ((seen_ = look()).windowPlace.x() < 290 && Clock::now() < moved)
            sleepMs(40);
        EXPECT_GE(seen_.windowPlace.x(), 290) << "the window did not move";
        const int wide = seen_.windowPlace.width();
        click(widthButton());
        const auto narrowed = Clock::now() + std::chrono::seconds(5);
        while ((seen_ = look()).windowPlace.width() == wide && Clock::now() < narrowed)
            sleepMs(40);
        EXPECT_LT(seen_.windowPlace.width(), wide) << "the width button did nothing";
        return seen_.windowPlace;
    }
    // The stored place is the frame's; the X server gave the window's inside.
    static void expectPlaceStored(const AppSettings& s, QRect inside) {
        EXPECT_NEAR(s.windowLeft / 15, inside.x(), 12);
        EXPECT_NEAR(s.windowTop / 15, inside.y(), 40);
        EXPECT_EQ(s.windowWidth, kNarrowWidthTwips);
    }
};

TEST_F(ProgramEnd, EndedByTheSessionItSavesThePlaceAndTheSettingsWithoutAsking) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        ASSERT_NO_FATAL_FAILURE(start(false));
        const QRect inside = moveAndNarrow();
        ::kill(static_cast<pid_t>(zarv_.processId()), signal);
        ASSERT_TRUE(zarv_.waitForFinished(15000));
        EXPECT_EQ(zarv_.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(zarv_.exitCode(), 0);
        const AppSettings s = stored();
        expectPlaceStored(s, inside);
        EXPECT_EQ(s.hasRunBefore, kTrue);
    }
}

TEST_F(ProgramEnd, KilledOutrightSecondsAfterAChangeItHasSavedIt) {
    ASSERT_NO_FATAL_FAILURE(start(false));
    const QRect inside = moveAndNarrow();
    sleepMs(6000);
    ::kill(static_cast<pid_t>(zarv_.processId()), SIGKILL);
    ASSERT_TRUE(zarv_.waitForFinished(15000));
    expectPlaceStored(stored(), inside);
}

}  // namespace
}  // namespace zarv
