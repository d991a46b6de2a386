// The clock pop-up menu, driven as a user drives it: a right-click on the clock window,
// the pointer over the items, a click.
#include "mainwindow/menu_frm.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>

#include "about/abt_frm.h"
#include "core/twips.h"
#include "forms/controls.h"
#include "mainwindow/clock_app.h"
#include "zones/set_time_frm.h"

namespace zarv {
namespace {

// The pointer moving over `w` with no button held. Sent to the widget itself: the
// offscreen desktop would hand a move to whichever window it lists first, and the menu
// overlaps the clock window.
void hover(QWidget* w, QPoint at = QPoint(20, 8)) {
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

class PopupMenu : public ::testing::Test, public ClockApp {
protected:
    // A right-click: the press opens the menu, the release changes nothing.
    MenuFrm* rightClick(const char* name) {
        QTest::mousePress(control(name), Qt::RightButton, {}, QPoint(10, 10));
        QTest::mouseRelease(control(name), Qt::RightButton, {}, QPoint(10, 10));
        return MenuFrm::instance();
    }
    void choose(MenuFrm* menu, MenuItemId id) {
        QLabel* item = menu->item(id);
        hover(item);
        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(20, 8));
        QApplication::processEvents();
    }
    QString caption(MenuItemId id) { return MenuFrm::instance()->item(id)->text(); }
    bool menuOpen() { return MenuFrm::instance() && MenuFrm::instance()->isVisible(); }
};

TEST_F(PopupMenu, EachClockHasItsOwnSettingsItem) {
    AppSettings stored = userSettings();
    stored.datePanelShown = kFalse;
    start(&stored);
    struct Case {
        const char* control;
        const char* caption;
        const char* opens;
        const char* letter;
    };
    const Case cases[] = {
        {"LC", " Set Time / Get Updates", "system time", ""},
        {"GMTc", " Local Time Zone Settings", "settings B GMT / UTC", "B"},
        {"CC", " Settings for Clock 3", "settings C TOKYO", "C"},
        {"DTime", " Settings for Clock 4", "settings D NEW YORK", "D"},
        {"EC", " Settings for Clock 5", "settings E KATHMANDU", "E"},
        {"FTime", " Settings for Clock 6", "settings F ST JOHN'S", "F"},
        {"GC", " Settings for Clock 7", "settings G AUCKLAND", "G"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        run().clockEdit.letter.clear();
        settings().hasRunBefore = kFalse;
        opened.clear();
        MenuFrm* menu = rightClick(c.control);
        ASSERT_TRUE(menu);
        EXPECT_EQ(caption(MenuItemId::SetClock), c.caption);
        choose(menu, MenuItemId::SetClock);
        EXPECT_FALSE(MenuFrm::instance());
        EXPECT_EQ(opened, std::vector<std::string>{c.opens});
        EXPECT_EQ(run().clockEdit.letter, c.letter);
        // Only the GMT clock's item marks the program as set up, as its double-click does.
        EXPECT_EQ(settings().hasRunBefore, std::string(c.letter) == "B" ? kTrue : kFalse);
    }
}

TEST_F(PopupMenu, RightClickOnClockFiveOpensTheClockSettingsForClockFive) {
    AppSettings stored = userSettings();
    start(&stored, /*recordClockSettings=*/false);
    MenuFrm* menu = rightClick("EC");
    ASSERT_TRUE(menu);
    choose(menu, MenuItemId::SetClock);
    SetTimeFrm* settingsWindow = SetTimeFrm::instance();
    ASSERT_TRUE(settingsWindow);
    EXPECT_TRUE(settingsWindow->isVisible());
    EXPECT_EQ(settingsWindow->findChild<QLineEdit*>("LTxt")->text(), "KATHMANDU");
    EXPECT_EQ(run().clockEdit.letter, "E");
}

TEST_F(PopupMenu, OpensBesideTheClockThatWasClicked) {
    AppSettings stored = userSettings();  // window at 450, 300 twips
    start(&stored);
    const int mainX = window().x(), mainY = window().y();
    MenuFrm* menu = rightClick("DC");
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->size(), QSize(toPixels(2475), toPixels(2805)));
    EXPECT_EQ(menu->pos(), QPoint(toPixels(toTwips(mainX) + 3100), toPixels(toTwips(mainY) - 80)));
    // Clock 5's menu is only 200 twips further right, and still for clock 5.
    menu = rightClick("ETime");
    EXPECT_EQ(menu->x(), toPixels(toTwips(mainX) + 3300));
    EXPECT_EQ(caption(MenuItemId::SetClock), " Settings for Clock 5");
}

TEST_F(PopupMenu, NearTheBottomOfTheScreenItOpensUpwards) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    AppSettings stored = userSettings();
    stored.windowTop = toTwips(screen.height()) - 2805;  // the edge: upwards
    start(&stored);
    MenuFrm* menu = rightClick("GC");
    ASSERT_TRUE(menu);
    const int mainBottom = window().y() + toPixels(window().windowHeightTwips());
    EXPECT_NEAR(menu->geometry().bottom() + 1, mainBottom, 1);
    EXPECT_LT(menu->y(), window().y());
}

TEST_F(PopupMenu, OpensWhollyOnTheScreenWhereverTheClockWindowStands) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* name;
        int left, top;  // the clock window's, twips
        const char* clock;
    };
    const Case cases[] = {
        {"the clock window at the screen's top: not five pixels above it", 450, 0, "LC"},
        {"the clock window above the screen's top", 450, -600, "DC"},
        {"the clock window at the right edge: the last clock's menu", toTwips(screen.right()) - 7000,
         1500, "GC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppSettings stored = userSettings();
        stored.windowLeft = c.left;
        stored.windowTop = c.top;
        start(&stored);
        MenuFrm* menu = rightClick(c.clock);
        ASSERT_TRUE(menu);
        EXPECT_TRUE(screen.contains(menu->geometry()))
            << menu->x() << "," << menu->y() << " " << menu->width() << "x" << menu->height();
        EXPECT_GE(menu->x(), window().x());  // still beside its clock, not thrown far off
        MenuFrm::unload();
        QApplication::processEvents();
    }
}

TEST_F(PopupMenu, EveryCaptionFitsItsItem) {
    AppSettings stored = userSettings();
    start(&stored);
    for (const char* clock : {"LC", "GMTc", "CC", "GC"}) {
        MenuFrm* menu = rightClick(clock);
        for (int i = 0; i < kMenuItemCount; ++i) {
            QLabel* item = menu->item(static_cast<MenuItemId>(i));
            SCOPED_TRACE(item->text().toStdString());
            EXPECT_TRUE(
                forms::textFits(item->font(), item->text(), item->contentsRect().size(), false));
            EXPECT_TRUE(menu->rect().contains(item->geometry()));
        }
    }
}

TEST_F(PopupMenu, CaptionsFollowTheClockWindow) {
    AppSettings stored = userSettings();
    stored.datePanelShown = kTrue;
    start(&stored);
    rightClick("LC");
    EXPECT_EQ(caption(MenuItemId::WinWidth), " Fewer Clocks");
    EXPECT_EQ(caption(MenuItemId::CalOrUtc), " GMT/UTC Clock");
    choose(MenuFrm::instance(), MenuItemId::CalOrUtc);
    EXPECT_FALSE(control("DateFrame")->isVisible());
    EXPECT_EQ(settings().datePanelShown, kFalse);

    rightClick("LC");
    EXPECT_EQ(caption(MenuItemId::CalOrUtc), " Calendar");
    choose(MenuFrm::instance(), MenuItemId::WinWidth);
    EXPECT_EQ(window().windowWidthTwips(), ZarvFrm::kNarrowWidth);

    rightClick("LC");
    EXPECT_EQ(caption(MenuItemId::WinWidth), " More Clocks");
    choose(MenuFrm::instance(), MenuItemId::CalOrUtc);
    EXPECT_TRUE(control("DateFrame")->isVisible());
    EXPECT_EQ(settings().datePanelShown, kTrue);
    // With the panel in its place, a right-click on the date is one on the GMT clock.
    rightClick("DateLbl");
    EXPECT_EQ(caption(MenuItemId::SetClock), " Local Time Zone Settings");
}

TEST_F(PopupMenu, ItemsLightUpUnderThePointer) {
    AppSettings stored = userSettings();
    start(&stored);
    MenuFrm* menu = rightClick("CC");
    const QColor idle = menu->findChild<QLabel*>("Xlabel")->palette().color(QPalette::WindowText);
    struct Case {
        MenuItemId id;
        QColor background;  // invalid: the desktop's active title colour
    };
    const Case cases[] = {{MenuItemId::CalOrUtc, QColor()},
                          {MenuItemId::SetClock, QColor(128, 0, 0)},
                          {MenuItemId::Help, QColor(0, 128, 0)},
                          {MenuItemId::Exit, QColor(128, 0, 0)},
                          {MenuItemId::Minimize, QColor()}};
    for (const auto& c : cases) {
        QLabel* item = menu->item(c.id);
        SCOPED_TRACE(item->objectName().toStdString());
        hover(item, QPoint(30, 8));
        for (int i = 0; i < kMenuItemCount; ++i)
            EXPECT_EQ(menu->highlighted(static_cast<MenuItemId>(i)),
                      static_cast<MenuItemId>(i) == c.id);
        const QColor expected =
            c.background.isValid() ? c.background : menu->palette().color(QPalette::Highlight);
        EXPECT_EQ(item->palette().color(QPalette::Window), expected);
        EXPECT_NE(item->palette().color(QPalette::WindowText), idle);
        // What the user sees: the blank right end of the item in the highlight colour.
        const QImage shot = item->grab().toImage();
        EXPECT_EQ(QColor(shot.pixel(shot.width() - 3, shot.height() / 2)), expected);
    }
    // Into the gap between two items: every highlight goes.
    QWidget* area = menu->findChild<QWidget*>("Image1");
    const QPoint gap =
        area->mapFrom(menu, menu->item(MenuItemId::Alarm)->geometry().bottomLeft() + QPoint(20, 3));
    hover(area, gap);
    for (int i = 0; i < kMenuItemCount; ++i)
        EXPECT_FALSE(menu->highlighted(static_cast<MenuItemId>(i)));
    EXPECT_EQ(menu->item(MenuItemId::Exit)->palette().color(QPalette::WindowText), idle);
    // The logo too.
    hover(menu->item(MenuItemId::Help));
    hover(menu->findChild<QWidget*>("Image6"), QPoint(5, 40));
    EXPECT_FALSE(menu->highlighted(MenuItemId::Help));
    EXPECT_TRUE(menuOpen());
}

TEST_F(PopupMenu, ClosingRules) {
    AppSettings stored = userSettings();
    stored.datePanelShown = kTrue;
    start(&stored);
    struct Case {
        const char* name;
        std::function<void(MenuFrm*)> act;
        bool staysOpen;
    };
    auto moveOver = [this](const char* name) {
        return [this, name](MenuFrm*) { hover(control(name), QPoint(3, 3)); };
    };
    const Case cases[] = {
        {"the clock panel's background",
         [this](MenuFrm*) { hover(control("Cpanel"), QPoint(70, 10)); }, false},
        {"a caption", moveOver("DCap"), false},
        {"the local time", moveOver("LocTime"), false},
        {"the control strip", moveOver("CtrlPanel1"), false},
        {"a face, no button held", moveOver("EC"), false},
        {"a time label, no button held", moveOver("DTime"), false},
        {"the year label", moveOver("YrLbl"), true},
        {"a day label", moveOver("LocDay"), true},
        {"a face with the right button held",
         [this](MenuFrm*) {
             QTest::mousePress(control("FC"), Qt::RightButton, {}, QPoint(10, 10));
             QTest::mouseMove(control("FC"), QPoint(12, 12));
         },
         true},
        {"a key in the clock window", [this](MenuFrm*) { QTest::keyClick(&window(), Qt::Key_A); },
         false},
        {"the menu's own margin", [](MenuFrm* m) { hover(m, QPoint(m->width() - 2, 2)); }, false},
        {"a button released on the margin",
         [](MenuFrm* m) { QTest::mouseRelease(m, Qt::LeftButton, {}, QPoint(m->width() - 2, 2)); },
         false},
        {"the last separator clicked",
         [](MenuFrm* m) { QTest::mouseClick(m->findChild<QWidget*>("Image3"), Qt::LeftButton); },
         false},
        {"the other separators are no items",
         [](MenuFrm* m) { QTest::mouseClick(m->findChild<QWidget*>("Image4"), Qt::LeftButton); },
         true},
        {"the daylight map or preferences ask",
         [this](MenuFrm*) { app->context().closePopupMenu(); }, false},
        {"the menu activated: the focus goes back, the menu stays",
         [](MenuFrm* m) {
             QEvent activate(QEvent::WindowActivate);
             QApplication::sendEvent(m, &activate);
             QApplication::processEvents();
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MenuFrm* menu = rightClick("CC");
        ASSERT_TRUE(menuOpen());
        c.act(menu);
        QApplication::processEvents();
        EXPECT_EQ(menuOpen(), c.staysOpen);
        QTest::mouseRelease(control("FC"), Qt::RightButton, {}, QPoint(10, 10));
        MenuFrm::unload();
    }
}

TEST_F(PopupMenu, OpeningReleasesTheFloatUnlessTheReminderIsUp) {
    AppSettings stored = userSettings();
    start(&stored);
    QTest::mouseClick(control("Option1"), Qt::LeftButton);
    ASSERT_TRUE(window().floating());
    fake.sound.played.clear();
    MenuFrm* menu = rightClick("CC");
    EXPECT_FALSE(window().floating());
    EXPECT_EQ(control("Option1")->toolTip(), "Click to float ZARV on top");
    EXPECT_EQ(fake.stacking.topmostCalls(menu), 1);
    ASSERT_FALSE(fake.sound.played.empty());
    EXPECT_EQ(fake.sound.played.front(), sound("b.wav"));  // the menu's own sound first
    MenuFrm::unload();

    bool reminderUp = true;
    app->context().alarmMessageVisible = [&reminderUp] { return reminderUp; };
    QTest::mouseClick(control("Option1"), Qt::LeftButton);  // refused while the reminder is up
    reminderUp = false;
    QTest::mouseClick(control("Option1"), Qt::LeftButton);
    ASSERT_TRUE(window().floating());
    reminderUp = true;
    menu = rightClick("CC");
    EXPECT_TRUE(window().floating());
    EXPECT_EQ(fake.stacking.topmostCalls(menu), 0);
}

TEST_F(PopupMenu, ItemsOpenTheirWindows) {
    AppSettings stored = userSettings();
    start(&stored);
    struct Case {
        MenuItemId id;
        const char* opens;
    };
    const Case cases[] = {{MenuItemId::Sunlight, "daylight map"},
                          {MenuItemId::Alarm, "alarm"},
                          {MenuItemId::Help, "help topics"},
                          {MenuItemId::Prefs, "preferences"}};
    for (const auto& c : cases) {
        opened.clear();
        MenuFrm* menu = rightClick("GMTc");
        choose(menu, c.id);
        EXPECT_EQ(opened, std::vector<std::string>{c.opens});
        EXPECT_FALSE(MenuFrm::instance());
    }
    // The preferences come up after the menu has gone.
    bool menuGone = false;
    window().hooks().openPreferences = [&menuGone] { menuGone = !MenuFrm::instance(); };
    choose(rightClick("GMTc"), MenuItemId::Prefs);
    EXPECT_TRUE(menuGone);

    // The logo opens the About card.
    MenuFrm* menu = rightClick("GMTc");
    QTest::mouseClick(menu->findChild<QWidget*>("Image6"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(AbtFrm::instance());
    EXPECT_FALSE(MenuFrm::instance());
    AbtFrm::instance()->close();
}

TEST_F(PopupMenu, MinimizeAndExit) {
    AppSettings stored = userSettings();
    start(&stored);
    choose(rightClick("CC"), MenuItemId::Minimize);
    EXPECT_TRUE(window().isMinimized());
    window().showNormal();

    alarmPending = true;
    fake.messages.answers = {MessageBoxes::Answer::No};
    choose(rightClick("CC"), MenuItemId::Exit);
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].title, "Warning");
    EXPECT_TRUE(window().isVisible());  // the user said no
    EXPECT_FALSE(MenuFrm::instance());

    fake.messages.answers = {MessageBoxes::Answer::Yes};
    choose(rightClick("CC"), MenuItemId::Exit);
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(storedSettings().hasRunBefore, kTrue);
}

}  // namespace
}  // namespace zarv
