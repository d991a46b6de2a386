// The program used without a mouse, through a screen reader's eyes, and on a dark desktop:
// every window driven by keys alone on the real windows, the accessibility tree of every
// window walked, and the contrast of every text measured against what is drawn under it.
// With ZARV_SHOTS set to a folder, every window is saved there under a light and a dark
// palette.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QTest>
#include <functional>

#include "alarm/alarm_frm.h"
#include "alarm/alarm_msg_frm.h"
#include "alarm/alarm_service.h"
#include "core/settings_file.h"
#include "daylight/sunlight_frm.h"
#include "forms/access.h"
#include "mainwindow/application.h"
#include "mainwindow/menu_frm.h"
#include "mainwindow/tray_frm.h"
#include "platform/translations.h"
#include "prefs/prefs_frm.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"
#include "timesync/ctimes_frm.h"
#include "zones/set_time_frm.h"

namespace zarv {
namespace {

// Setting a colour without a group writes it to the active, inactive and disabled groups at once,
// so the three Disabled entries have to come last. Button text, for example, is first 0xee
// everywhere and then drops to 0x90 for disabled controls alone.
QPalette darkPalette() {
    QPalette p;
    const QColor window(0x32, 0x32, 0x32), base(0x24, 0x24, 0x24), text(0xee, 0xee, 0xee);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0x40, 0x40, 0x40));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Light, QColor(0x5a, 0x5a, 0x5a));
    p.setColor(QPalette::Midlight, QColor(0x48, 0x48, 0x48));
    p.setColor(QPalette::Mid, QColor(0x2a, 0x2a, 0x2a));
    p.setColor(QPalette::Dark, QColor(0x1e, 0x1e, 0x1e));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xe4));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x90, 0x90, 0x90));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x90, 0x90, 0x90));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x90, 0x90, 0x90));
    return p;
}

// Where the application's palette is put back whatever a test does.
class PaletteScope {
public:
    // The old palette is copied in the initialiser list, before the body replaces it; the other
    // way round the destructor would restore the new one.
    explicit PaletteScope(const QPalette& p) : saved_(QApplication::palette()) {
        QApplication::setPalette(p);
    }
    ~PaletteScope() { QApplication::setPalette(saved_); }

private:
    QPalette saved_;
};

// SetUp only writes the settings file and sets the fake time. The program itself does not exist
// until a test calls start(), so a test can put a palette or a language in place first. The
// members are destroyed in reverse order, the application before the fakes and the folder it was
// built on.
class KeyboardAccess : public ::testing::Test {
protected:
    void SetUp() override {
        AppSettings s;
        s.hasRunBefore = kTrue;
        s.windowWidth = 7625;
        s.windowHeight = 2290;
        // The tests lean on these values: the zone test steps the hours from the -5 of clock C,
        // and the accessibility test expects TOKYO in the name of clock D.
        s.clocks[kClockA].caption = "HOME";
        s.clocks[kClockC] = {"NEW YORK", -5, 0};
        s.clocks[kClockD] = {"TOKYO", 9, 0};
        ASSERT_TRUE(saveSettingsFile(folder.file("zarv.ini"), s));
        fakes.time.set({2026, 9, 16, 14, 25, 37});
    }
    // The application goes first, while the folder and the fakes still exist, and the events its
    // closing leaves behind are run before the next test.
    void TearDown() override {
        app.reset();
        QApplication::processEvents();
    }

    // The path gets its slash here because the folder name comes without one, while settings were
    // written to zarv.ini in that same folder. Events are run before the window is activated, so
    // that it has been shown by then.
    void start() {
        app = std::make_unique<Application>(folder.path() + "/", fakes.platform());
        app->start();
        QApplication::processEvents();
        activate(&app->window());
    }

    // A fatal assertion returns only from the function it stands in, and that function must return
    // void. Callers that have to stop as well wrap the call in ASSERT_NO_FATAL_FAILURE; the same
    // goes for press and tabTo.
    static void activate(QWidget* w) {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w)) << w->objectName().toStdString();
    }

    // A key as the user presses it: to the control with the keyboard focus.
    static void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)  // a window without controls that take the focus has it itself
            focus = QApplication::activeWindow();
        ASSERT_NE(focus, nullptr) << "no window has the keyboard focus";
        // The target is looked up anew for each key, so a key that moves the focus decides where
        // the next one goes. Events are run afterwards so that the caller sees the queued effects
        // too.
        QTest::keyClick(focus, static_cast<Qt::Key>(key), mods);
        QApplication::processEvents();
    }

    // With no focus the answer is an empty string, so callers can compare it without a null check.
    static QString focusName() {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }

    // Tab until the control `name` has the focus; at most one round of the window.
    static void tabTo(const char* name) {
        // The name is tested before each press, so a control that already has the focus gets no
        // key. After 60 presses without a match the loop ends and the assertion below reports the
        // control the focus stopped at.
        for (int i = 0; i < 60 && focusName() != QLatin1String(name); ++i)
            ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Tab));
        ASSERT_EQ(focusName().toStdString(), name);
    }

    // Every window each step opens; the steps run in order.
    struct Step {
        const char* name;
        std::function<void()> open;
    };
    // Call it after start(), for the steps refer to the hooks of the running window and to the
    // fixture, and run them while the application lives. The first two steps are served by the
    // same settings form: if it is still open from the first, the second brings up no new window.
    std::vector<Step> everyWindow() {
        ClockWindowHooks& hooks = app->window().hooks();
        return {
            {"clock-settings", [&hooks] { hooks.openClockSettings('D', QStringLiteral("TOKYO")); }},
            {"local-zone", [&hooks] { hooks.openClockSettings('B', QStringLiteral("GMT / UTC")); }},
            {"alarm", [&hooks] { hooks.openAlarm(); }},
            {"system-time", [&hooks] { hooks.openSystemTime(); }},
            {"preferences", [&hooks] { hooks.openPreferences(); }},
            {"daylight", [this] { app->openDaylightMap(); }},
            {"help-topics", [&hooks] { hooks.openHelpTopics(); }},
            {"help", [&hooks] { hooks.openGettingStarted(); }},
        };
    }

    // The windows that `open` brought up.
    static std::vector<QWidget*> opened(const std::function<void()>& open) {
        // The result is the difference between what is visible before and after. A window that was
        // already showing is left out even if the call changed its content, so the list can be
        // empty although the call worked; a hidden window shown again is included.
        QSet<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                before.insert(w);
        open();
        QApplication::processEvents();
        std::vector<QWidget*> now;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !before.contains(w) && !w->inherits("QMenu") &&
                !w->inherits("QTipLabel"))
                now.push_back(w);
        return now;
    }

    TempFolder folder;
    FakePlatform fakes;
    std::unique_ptr<Application> app;
};

// ---------------------------------------------------------------------------------------
TEST_F(KeyboardAccess, PointsClock3AtAQuarterHourZoneByKeysAlone) {
    start();
    ASSERT_NO_FATAL_FAILURE(tabTo("CC"));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Return));
    // A guarded pointer, because the form may be deleted when it closes: it then turns null and
    // the last check can still be made.
    QPointer<SetTimeFrm> settings = SetTimeFrm::instance();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->isVisible());
    ASSERT_NO_FATAL_FAILURE(activate(settings));

    ASSERT_NO_FATAL_FAILURE(tabTo("LTxt"));
    // Selects what the field holds, so that the typed name replaces it. Otherwise the caption
    // could come out as a mixture of old and new and the exact comparison below would fail.
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_A, Qt::ControlModifier));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("KATHMANDU"));
    ASSERT_NO_FATAL_FAILURE(tabTo("HourLbl"));
    auto* hours = settings->findChild<QLabel*>(QStringLiteral("HourLbl"));
    auto* minutes = settings->findChild<QLabel*>(QStringLiteral("MinLbl"));
    // The counts below start from this value, hence a fatal check.
    ASSERT_EQ(hours->text(), QStringLiteral("-5"));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Down));
    EXPECT_EQ(hours->text(), QStringLiteral("-6"));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Plus));
    EXPECT_EQ(hours->text(), QStringLiteral("-5"));
    // Ten steps up from -5 end at +5. The expected text also shows that positive hours carry a
    // sign.
    for (int i = 0; i < 10; ++i)
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Up));
    EXPECT_EQ(hours->text(), QStringLiteral("+5"));
    ASSERT_NO_FATAL_FAILURE(tabTo("MinLbl"));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Up));
    EXPECT_EQ(minutes->text(), QStringLiteral("30"));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Up));
    EXPECT_EQ(minutes->text(), QStringLiteral("45"));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Down));  // one back, and forward again
    EXPECT_EQ(minutes->text(), QStringLiteral("30"));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Up));
    ASSERT_EQ(minutes->text(), QStringLiteral("45"));

    // Return anywhere but on a button presses Apply.
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Return));
    const ClockSlot& c = app->settings().clocks[kClockC];
    EXPECT_EQ(c.caption, "KATHMANDU");
    // The hours and minutes end up in one number: 5 hours and 45 minutes are 5 + 45/60 = 5.75.
    EXPECT_FLOAT_EQ(c.gmtOffsetHours, 5.75f);
    EXPECT_EQ(app->window().captionLabel(kClockC)->text(), QStringLiteral("KATHMANDU"));

    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Escape));
    // Deleted or merely hidden, both count as closed.
    EXPECT_TRUE(settings.isNull() || !settings->isVisible());
}

TEST_F(KeyboardAccess, PopupMenuOpensAtAFaceAndIsWalkedByKeys) {
    start();
    ASSERT_NO_FATAL_FAILURE(tabTo("DC"));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_F10, Qt::ShiftModifier));
    MenuFrm* menu = MenuFrm::instance();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->item(MenuItemId::SetClock)->text(), QStringLiteral(" Settings for Clock 4"));
    // The keyboard stays with the clock window, the menu takes its keys from there.
    EXPECT_EQ(focusName(), QStringLiteral("DC"));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Down));
    EXPECT_TRUE(menu->highlighted(MenuItemId::CalOrUtc));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Down));
    EXPECT_TRUE(menu->highlighted(MenuItemId::Sunlight));
    EXPECT_FALSE(menu->highlighted(MenuItemId::CalOrUtc));
    // From Sunlight the first Up goes back to CalOrUtc and the second leaves the top of the menu
    // for Exit, so CalOrUtc is the first stop of the walk although the menu also has a SetClock
    // item.
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Up));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Up));
    EXPECT_TRUE(menu->highlighted(MenuItemId::Exit));  // round from the top to the bottom
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Escape));
    QApplication::processEvents();
    // The menu has to be gone, not just hidden, so pending events are run before the instance is
    // asked for.
    EXPECT_EQ(MenuFrm::instance(), nullptr);
    EXPECT_TRUE(app->window().isVisible());

    // The menu key opens it again; the third item down is the alarm.
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Menu));
    ASSERT_NE(MenuFrm::instance(), nullptr);
    // The new menu starts afresh: the three presses go over CalOrUtc and Sunlight to Alarm,
    // whatever was highlighted in the one before.
    for (int i = 0; i < 3; ++i)
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Down));
    // Fatal, because Return on a wrong item would carry out that item, Exit included.
    ASSERT_TRUE(MenuFrm::instance()->highlighted(MenuItemId::Alarm));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Return));
    QApplication::processEvents();
    EXPECT_EQ(MenuFrm::instance(), nullptr);
    EXPECT_TRUE(app->alarm().alarmWindowVisible());
}

TEST_F(KeyboardAccess, SetsAndStopsAnAlarmByKeysAlone) {
    start();
    ASSERT_NO_FATAL_FAILURE(tabTo("AlmBtn"));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Space));
    AlarmFrm* alarm = app->alarm().alarmWindow();
    ASSERT_NE(alarm, nullptr);
    ASSERT_TRUE(alarm->isVisible());
    ASSERT_NO_FATAL_FAILURE(activate(alarm));
    ASSERT_NO_FATAL_FAILURE(tabTo("Timed"));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Space));
    ASSERT_NO_FATAL_FAILURE(tabTo("MinTxt"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    ASSERT_NO_FATAL_FAILURE(tabTo("Text1"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Tea"));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Return));  // the default button: Set
    EXPECT_TRUE(app->alarm().pending());
    // The form is read through a plain pointer after it has closed, so the test relies on the
    // alarm window being hidden here and not deleted.
    EXPECT_FALSE(alarm->isVisible());

    // The alarm is set off directly, so the test neither waits nor moves the fake time.
    app->alarm().fire();
    QApplication::processEvents();
    AlarmMsgFrm* reminder = app->alarm().messageWindow();
    ASSERT_NE(reminder, nullptr);
    ASSERT_NO_FATAL_FAILURE(activate(reminder));
    ASSERT_NO_FATAL_FAILURE(tabTo("Command1"));  // "Stop Alarm"
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Return));
    QApplication::processEvents();
    EXPECT_FALSE(app->alarm().messageVisible());
    EXPECT_FALSE(app->alarm().pending());
}

// Each window is closed before the next step runs. That is why the local zone step must bring up a
// window here, although it shares its form with the step before.
TEST_F(KeyboardAccess, EscClosesEveryWindowThatHasACloseButton) {
    start();
    for (const Step& step : everyWindow()) {
        const std::vector<QWidget*> windows = opened(step.open);
        ASSERT_FALSE(windows.empty()) << step.name;
        for (QWidget* shown : windows) {
            const QPointer<QWidget> w = shown;  // a window may go on closing
            // Keys go to whatever has the focus, so without this Esc could reach another window
            // and the check would blame the wrong one.
            ASSERT_NO_FATAL_FAILURE(activate(w)) << step.name;
            ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Escape)) << step.name;
            QApplication::processEvents();
            EXPECT_TRUE(w.isNull() || !w->isVisible()) << step.name;
        }
    }
    // Not the clock window: closing it would end the program.
    activate(&app->window());
    ASSERT_NO_FATAL_FAILURE(tabTo("CC"));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Escape));
    EXPECT_TRUE(app->window().isVisible());
}

TEST_F(KeyboardAccess, NoControlLiesOutsideTheClockWindow) {
    start();
    // The window's own coordinates, starting at 0,0. Each control is mapped into them below, since
    // its position is otherwise relative to its direct parent.
    const QRect inside = app->window().rect();
    for (QWidget* w : app->window().findChildren<QWidget*>()) {
        // Hidden controls and those Tab does not stop at are passed over, as the focus cannot get
        // lost on them by tabbing.
        if (!w->isVisibleTo(&app->window()) || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        const QRect at(w->mapTo(&app->window(), QPoint(0, 0)), w->size());
        // Being partly inside is enough: a control 20 wide passes at x = -10 and fails at x = -20,
        // where its last column is -1.
        EXPECT_TRUE(inside.intersects(at)) << w->objectName().toStdString();
    }
}

// ---------------------------------------------------------------------------------------
// Every focusable control of `root`'s tree, with no name.
void unnamedFocusable(QAccessibleInterface* a, QStringList& out, int depth = 0) {
    // A child may come back as null, and the depth limit ends the walk if a tree should lead back
    // into itself.
    if (!a || depth > 40)
        return;
    const QAccessible::State s = a->state();
    // A name of blanks alone counts as none, since a screen reader has nothing to say for it.
    if (s.focusable && !s.invisible && a->text(QAccessible::Name).trimmed().isEmpty()) {
        // Accessible items need not have an object behind them. Such an item is still listed, with
        // empty name and class, and the role is then the only clue.
        QObject* o = a->object();
        out << QStringLiteral("%1 (%2, role %3)")
                   .arg(o ? o->objectName() : QString(),
                        o ? QString::fromLatin1(o->metaObject()->className()) : QString())
                   .arg(a->role());
    }
    for (int i = 0; i < a->childCount(); ++i)
        unnamedFocusable(a->child(i), out, depth + 1);
}

TEST_F(KeyboardAccess, EveryFocusableControlHasANameAndTheFacesTellTheTime) {
    start();
    ZarvFrm& clock = app->window();
    std::vector<std::pair<QString, QWidget*>> windows = {{"clock", &clock}};
    // The windows stay open while the others are opened, because all of them are walked afterwards
    // through these pointers.
    for (const Step& step : everyWindow())
        for (QWidget* w : opened(step.open))
            windows.emplace_back(QString::fromLatin1(step.name), w);
    for (const auto& [name, w] : windows) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(a, nullptr) << name.toStdString();
        EXPECT_TRUE(a->role() == QAccessible::Window || a->role() == QAccessible::Dialog)
            << name.toStdString() << " role " << a->role();
        EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty()) << name.toStdString();
        QStringList unnamed;
        unnamedFocusable(a, unnamed);
        EXPECT_TRUE(unnamed.isEmpty()) << name.toStdString() << ": "
                                       << unnamed.join(QStringLiteral("; ")).toStdString();
    }

    for (int i = 0; i < kClockCount; ++i) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(clock.face(i));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), QAccessible::Clock) << i;
        const QString time = clock.timeLabel(i)->text();
        EXPECT_EQ(a->text(QAccessible::Value), time) << i;
        // Faces are counted from 1, so index 3 reads as Clock 4. Caption and time go in with one
        // call, so a percent sign with a digit in a caption is not taken for a place to fill.
        EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Clock %1, %2, %3")
                                                  .arg(i + 1)
                                                  .arg(clock.captionLabel(i)->text(), time));
    }
    // Asks for the name afresh on each call, so the two readings can differ.
    auto faceName = [&clock] {
        return QAccessible::queryAccessibleInterface(clock.face(kClockD))
            ->text(QAccessible::Name);
    };
    const QString before = faceName();
    EXPECT_TRUE(before.startsWith(QStringLiteral("Clock 4, TOKYO, "))) << before.toStdString();
    // A minute later the names carry the new time.
    fakes.time.set({2026, 9, 16, 14, 26, 2});
    clock.tick();
    EXPECT_NE(faceName(), before);
    EXPECT_EQ(faceName(), QStringLiteral("Clock 4, TOKYO, ") + clock.timeLabel(kClockD)->text());

    // The map is one picture with a description, not its zones.
    ASSERT_NE(SetTimeFrm::instance(), nullptr);
    auto* map = SetTimeFrm::instance()->findChild<QWidget*>(QStringLiteral("Map"));
    ASSERT_NE(map, nullptr);
    QAccessibleInterface* m = QAccessible::queryAccessibleInterface(map);
    EXPECT_EQ(m->role(), QAccessible::Graphic);
    EXPECT_EQ(m->childCount(), 0);
    EXPECT_FALSE(m->text(QAccessible::Description).isEmpty());
}

// ---------------------------------------------------------------------------------------
bool largeText(const QFont& f) {
    // QFontInfo describes the font really used, which can differ from the one asked for when that
    // is not installed.
    const QFontInfo info(f);
    // At 96 dots per inch 24 pixels are 18 points, and 19 pixels are just over 14 points, the
    // sizes from which WCAG counts plain and bold text as large.
    return info.pixelSize() >= 24 || (info.bold() && info.pixelSize() >= 19);
}

// The colour drawn most often over the part of `w` that can be seen: what its text is
// read on (the text itself covers fewer pixels than the ground under it).
QColor backgroundUnder(const QImage& shot, const QWidget* window, const QWidget* w,
                       const QRect& seen) {
    const QPoint at = w->mapTo(window, QPoint(0, 0));
    const qreal dpr = shot.devicePixelRatio();
    QMap<QRgb, int> counts;
    for (int y = seen.top(); y <= seen.bottom(); ++y)
        for (int x = seen.left(); x <= seen.right(); ++x) {
            // The picture is in device pixels, the widget positions are not: at a ratio of 2 the
            // point 10,5 is read at pixel 20,10. One pixel is sampled for each logical point.
            const QPoint p = (at + QPoint(x, y)) * dpr;
            if (shot.rect().contains(p))
                ++counts[shot.pixel(p)];
        }
    QRgb best = 0;
    int most = 0;
    // The map is sorted by colour value, so on a tie the lowest value wins. If no point fell
    // inside the picture the result is black.
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return QColor::fromRgb(best);
}

// Every shown text of `window` whose contrast against what lies under it is too low.
QStringList lowContrast(QWidget* window) {
    // One picture serves all the texts. It is rendered by the widgets themselves, so other windows
    // lying on top do not show in it.
    const QImage shot = window->grab().toImage();
    QStringList out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->width() < 6 || w->height() < 6)
            continue;
        QString text;
        QColor colour;
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().trimmed().isEmpty()) {
            text = l->text();
            // The text colour comes from the palette because the pixels of smoothed letters are
            // mixed with the ground. The active group is used even if the control is disabled or
            // the window is not in front.
            colour = l->palette().color(QPalette::Active, l->foregroundRole());
        } else if (auto* b = qobject_cast<QRadioButton*>(w); b && !b->text().isEmpty()) {
            text = b->text();
            colour = b->palette().color(QPalette::Active, b->foregroundRole());
        } else if (auto* p = qobject_cast<QPushButton*>(w); p && !p->text().isEmpty()) {
            // The face inside the frame the style draws round it.
            text = p->text();
            colour = p->palette().color(QPalette::Active, QPalette::ButtonText);
        } else {
            continue;
        }
        // Only what can be seen: a label clipped by a collapsed frame or covered by another
        // control is not read.
        QRect seen = w->visibleRegion().boundingRect();
        // A button of 80 by 24 is read over its inner 72 by 16, so that the colours of its border
        // do not count as ground.
        if (qobject_cast<QPushButton*>(w))
            seen &= w->rect().adjusted(4, 4, -4, -4);
        // The size is tested again after clipping: a control of normal size that is wholly covered
        // has an empty region here.
        if (seen.width() < 6 || seen.height() < 6)
            continue;
        const QColor back = backgroundUnder(shot, window, w, seen);
        const double ratio = forms::contrastRatio(colour, back);
        // The WCAG minimum ratios: a text at 4:1 passes if it is large and fails if it is not.
        const double needed = largeText(w->font()) ? 3.0 : 4.5;
        if (ratio < needed)
            out << QStringLiteral("%1 \"%2\": %3 on %4, %5:1")
                       .arg(w->objectName(), text.left(20), colour.name(), back.name())
                       .arg(ratio, 0, 'f', 2);
    }
    return out;
}

// The name becomes the file name, such as dark-alarm.png. A picture that cannot be written fails
// the test without stopping it.
void save(const QString& name, QWidget* w) {
    const QString folder = qEnvironmentVariable("ZARV_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    EXPECT_TRUE(w->grab().toImage().save(folder + "/" + name + ".png")) << name.toStdString();
}

// The palettes the windows are read under: the style's light one, a dark one, and the one
// the desktop gives (with the desktop's language, as the program loads it): under a real
// desktop with a dark platform theme, that is what its users see.
enum class Theme { Light, Dark, Desktop };

class Contrast : public KeyboardAccess, public ::testing::WithParamInterface<Theme> {};

TEST_P(Contrast, EveryTextReadsOnItsBackground) {
    const Theme which = GetParam();
    // In place before start(), so that the windows are built under it. It is put back when the
    // test body ends, which is before TearDown destroys the application.
    const PaletteScope scope(which == Theme::Dark    ? darkPalette()
                             : which == Theme::Light ? QApplication::style()->standardPalette()
                                                     : QApplication::palette());
    // Declared outside the condition so that it lives as long as the test body, and loaded before
    // start() so that the windows are built with the translated texts. These can be longer and
    // wrap or clip differently.
    Translations language;
    if (which == Theme::Desktop)
        language.load(QLocale::system(), QStringLiteral(ZARV_PROGRAM_DIR "/translations"));
    const QString theme = which == Theme::Dark    ? QStringLiteral("dark")
                          : which == Theme::Light ? QStringLiteral("light")
                                                  : QStringLiteral("desktop");
    start();
    // Each window is read as it is opened: a later step may change a window (the clock
    // settings serve the local zone too).
    const auto check = [&theme](const QString& name, QWidget* w) {
        // Saved before it is judged, so a failing window has its picture too. The failures are not
        // fatal, and one run reports on all windows.
        save(theme + "-" + name, w);
        const QStringList low = lowContrast(w);
        EXPECT_TRUE(low.isEmpty()) << theme.toStdString() << " " << name.toStdString() << ": "
                                   << low.join(QStringLiteral("; ")).toStdString();
    };
    check(QStringLiteral("clock"), &app->window());
    ClockWindowHooks& hooks = app->window().hooks();
    for (const Step& step : everyWindow()) {
        // When the settings form is already open, opened() finds nothing new for the local zone
        // step. The same instance before and after tells that it was reused, and it is then read
        // again with its new content.
        QWidget* before = SetTimeFrm::instance();
        std::vector<QWidget*> now = opened(step.open);
        if (now.empty() && before && before == SetTimeFrm::instance())
            now.push_back(before);  // the clock settings, now for another clock
        for (QWidget* w : now)
            check(QString::fromLatin1(step.name), w);
    }
    for (QWidget* w : opened([&hooks] { hooks.openAbout(); }))
        check(QStringLiteral("about"), w);
    // A named variable because the newsletter and the tray form below both work with it. It has to
    // outlive them: the newsletter is deleted by hand at the end, and the tray form is declared
    // later and so destroyed earlier.
    Platform platform = fakes.platform();
    const Newsletter news{"ZARV TIMES", "Summer time begins on Sunday.", std::string(), true};
    for (QWidget* w : opened([&] { CTimesFrm::open(app->context(), platform, news, {}); }))
        check(QStringLiteral("newsletter"), w);
    for (QWidget* w : opened([&hooks] { hooks.openPopupMenu(); }))
        check(QStringLiteral("menu"), w);
    // The reminder comes up without an alarm having been set, as firing does not depend on one
    // here.
    app->alarm().fire();
    QApplication::processEvents();
    check(QStringLiteral("reminder"), app->alarm().messageWindow());
    // The tray menu, as the tray icon shows it.
    std::unique_ptr<STrayFrm> ownTray;
    // The application may have no tray form, in which case one is built for this test and owned by
    // it; otherwise the existing one is only borrowed.
    STrayFrm* trayFrm = app->trayWindow();
    if (!trayFrm) {
        ownTray = std::make_unique<STrayFrm>(app->context(), platform, app->window());
        trayFrm = ownTray.get();
    }
    QMenu& tray = trayFrm->menu();
    // popup() returns at once, where exec() would wait for a choice. The menu goes to the check
    // directly because opened() leaves out QMenu windows.
    tray.popup(QPoint(20, 20));
    QApplication::processEvents();
    check(QStringLiteral("tray-menu"), &tray);
    tray.hide();
    delete CTimesFrm::instance();  // it holds this test's platform
}

// The function at the end turns each theme into the last part of the test's name, so that a single
// theme can be picked with a filter. The names must differ from one another and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Themes, Contrast,
                         ::testing::Values(Theme::Light, Theme::Dark, Theme::Desktop),
                         [](const ::testing::TestParamInfo<Theme>& p) {
                             return p.param == Theme::Dark    ? "Dark"
                                    : p.param == Theme::Light ? "Light"
                                                              : "Desktop";
                         });

}  // namespace
}  // namespace zarv
