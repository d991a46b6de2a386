#include "zones/set_time_frm.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTextBlock>
#include <filesystem>

#include "core/twips.h"
#include "forms/controls.h"
#include "platform/qt_zone_clock.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"
#include "support/test_context.h"
#include "well_known_places.h"
#include "zones/hotspots.h"
#include "zones/map_places.h"
#include "zones/zone_map.h"

namespace zarv {
namespace {

// The settings window over fake drivers and recording application services.
class SetTimeFrmTest : public ::testing::Test, public TestContext {
protected:
    SetTimeFrmTest() {
        run.appFolder = folder.path() + "/";
        context.saveSettings = [this] { ++saves; };
        context.pushClockCaptions = [this] { ++pushes; };
        context.updateCaptions = [] {};
        context.showHelp = [this](const std::string& key) { help.push_back(key); };
        context.alarmMessageVisible = [] { return false; };
        settings.clocks[kClockB] = {"GMT / UTC", -1, 0};
        settings.clocks[kClockC] = {"NEW YORK", -5, 0};
        settings.clocks[kClockD] = {"PARIS", 1, 0};
    }
    ~SetTimeFrmTest() override {
        if (SetTimeFrm* w = SetTimeFrm::instance())
            delete w;
    }

    SetTimeFrm* open(char letter, const QString& caption) {
        SetTimeFrm* w = SetTimeFrm::openFor(context, platform, letter, caption);
        QApplication::processEvents();
        if (w->windowTitle() == ".")
            w->activated();  // no window manager to activate it
        return w;
    }
    template <typename T>
    T* child(SetTimeFrm* w, const char* name) {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Scrolls `point` of the map into the middle of the view, as a user would, and clicks
    // it there; false when it still lies outside the view.
    bool clickMap(SetTimeFrm* w, const QPoint& point) {
        QWidget* map = child<QWidget>(w, "Map");
        child<QScrollBar>(w, "HScroll1")->setValue(std::clamp(-point.x() * 15 + 700, -5900, 1360));
        if (!map->parentWidget()->rect().contains(map->mapToParent(point)))
            return false;
        QTest::mouseClick(map, Qt::LeftButton, {}, point);
        return true;
    }
    QString text(SetTimeFrm* w, const char* label) { return child<QLabel>(w, label)->text(); }
    // How many times the sound file `name` of the program folder was played.
    int played(const std::string& name) const {
        return static_cast<int>(
            std::count(fakes.sound.played.begin(), fakes.sound.played.end(), run.appFolder + name));
    }

    TempFolder folder;
    FakePlatform fakes;
    Platform platform = fakes.platform();
    int saves = 0;
    int pushes = 0;
    std::vector<std::string> help;
};

// A pixel of the map (logical pixels on Map) that lies in `hotspot` and in no other
// rectangle of the table, found from the table's own numbers.
std::optional<QPoint> pointOnlyIn(const MapHotspot& hotspot) {
    // The map's top 30 twips lie above the viewport.
    for (int y = std::max(hotspot.top, 30) / 15; y * 15 < hotspot.top + hotspot.height; ++y) {
        for (int x = hotspot.left / 15; x * 15 < hotspot.left + hotspot.width; ++x) {
            if (mapPlaceAt(x * 15, y * 15))
                continue;  // land gives the place's own zone
            int covering = 0;
            bool inThis = false;
            for (const MapHotspot& h : kMapHotspots) {
                const bool in = x * 15 >= h.left && x * 15 < h.left + h.width && y * 15 >= h.top &&
                                y * 15 < h.top + h.height;
                covering += in;
                inThis = inThis || (in && &h == &hotspot);
            }
            if (inThis && covering == 1)
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}

TEST_F(SetTimeFrmTest, UserPointsClockFourAtIndiaOnTheMapAndApplies) {
    SetTimeFrm* w = open('D', "PARIS");
    EXPECT_EQ(w->windowTitle(), "Settings for Clock 4");
    EXPECT_EQ(text(w, "HourLbl"), "+1");
    EXPECT_EQ(child<QLineEdit>(w, "LTxt")->text(), "PARIS");

    // Scroll east with the arrow key until India is in the viewport.
    auto* scroll = child<QScrollBar>(w, "HScroll1");
    QWidget* map = child<QWidget>(w, "Map");
    QWidget* india = child<QWidget>(w, "Image49");  // +5.5
    scroll->setFocus();
    const QPoint target = india->geometry().center();
    QWidget* viewport = map->parentWidget();
    for (int i = 0; i < 60 && !viewport->rect().contains(map->mapToParent(target)); ++i)
        QTest::keyClick(scroll, Qt::Key_Right);
    ASSERT_TRUE(viewport->rect().contains(map->mapToParent(target)));
    EXPECT_TRUE(run.mapAutoScrollOff);

    // India's land: the place under the pointer, with India's zone.
    const std::optional<MapPlace> place = mapPlaceAt(target.x() * 15, target.y() * 15);
    ASSERT_TRUE(place);
    EXPECT_STREQ(place->zone.zone, "Asia/Kolkata");
    QTest::mouseClick(map, Qt::LeftButton, {}, target);
    EXPECT_EQ(text(w, "HourLbl"), "+5");
    EXPECT_EQ(text(w, "MinLbl"), "30");
    EXPECT_EQ(child<QLineEdit>(w, "LTxt")->text(), QString::fromUtf8(place->caption));
    EXPECT_EQ(child<QListWidget>(w, "CityList")->count(), 8);

    QTest::mouseClick(child<QPushButton>(w, "ApplyBtn"), Qt::LeftButton);
    EXPECT_EQ(child<QPushButton>(w, "ApplyBtn")->toolTip(),
              "settings saved - use the X button to close this window.");
    EXPECT_TRUE(w->close());
    QApplication::processEvents();

    EXPECT_EQ(settings.clocks[kClockD], (ClockSlot{place->caption, 5.5f, 0, "Asia/Kolkata"}));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(pushes, 1);
    EXPECT_EQ(run.faceRedraw, kRedrawClockApplied);
    EXPECT_EQ(SetTimeFrm::instance(), nullptr);
}

TEST_F(SetTimeFrmTest, LoadingPlaysTheOpeningSoundAndKeepsTheWindowOnTop) {
    SetTimeFrm* w = open('C', "NEW YORK");
    EXPECT_EQ(played("b.wav"), 1);
    EXPECT_EQ(fakes.stacking.calls.size(), 1u);
    EXPECT_TRUE(fakes.stacking.topmost);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(SetTimeFrmTest, TheWindowStaysBelowAVisibleAlarmReminder) {
    context.alarmMessageVisible = [] { return true; };
    open('C', "NEW YORK");
    EXPECT_TRUE(fakes.stacking.calls.empty());
}

TEST_F(SetTimeFrmTest, EveryZoneGivesItsOffsetWherePressedAloneOnTheSea) {
    SetTimeFrm* w = open('C', "NEW YORK");
    QWidget* map = child<QWidget>(w, "Map");
    auto* scroll = child<QScrollBar>(w, "HScroll1");
    int checked = 0;
    for (const MapHotspot& h : kMapHotspots) {
        const auto point = pointOnlyIn(h);
        if (!point)
            continue;  // wholly covered by land or by zones above it
        // Scroll the point into the middle of the viewport, as the user would.
        scroll->setValue(std::clamp(-point->x() * 15 + 700, -5900, 1360));
        ASSERT_TRUE(map->parentWidget()->rect().contains(map->mapToParent(*point))) << h.control;
        run.clockEdit.gmtOffsetHours = 99;
        if (h.reactsTo == HotspotEvent::Click) {
            QTest::mousePress(map, Qt::LeftButton, {}, *point);
            EXPECT_EQ(run.clockEdit.gmtOffsetHours, 99.0f) << h.control << " waits for the release";
            QTest::mouseRelease(map, Qt::LeftButton, {}, *point);
        } else {
            QTest::mousePress(map, Qt::RightButton, {}, *point);
            QTest::mouseRelease(map, Qt::RightButton, {}, *point);
        }
        EXPECT_EQ(run.clockEdit.gmtOffsetHours, h.offsetHours) << h.control;
        ++checked;
    }
    EXPECT_GE(checked, 70);
}

TEST_F(SetTimeFrmTest, PressingWellKnownPlacesOnTheMapGivesTheirOwnZones) {
    SetTimeFrm* w = open('C', "NEW YORK");
    QWidget* map = child<QWidget>(w, "Map");
    auto* scroll = child<QScrollBar>(w, "HScroll1");
    for (const WellKnownPlace& place : kWellKnownPlaces) {
        // Scroll the place into the viewport, as the user would, and press it.
        const QPoint point(place.x, place.y);
        scroll->setValue(std::clamp(-place.x * 15 + 700, -5900, 1360));
        ASSERT_TRUE(map->parentWidget()->rect().contains(map->mapToParent(point))) << place.name;
        run.clockEdit.gmtOffsetHours = 99;
        QTest::mouseClick(map, Qt::LeftButton, {}, point);
        EXPECT_EQ(run.clockEdit.gmtOffsetHours, place.offsetHours) << place.name;
    }
    // The last press: Auckland, +12.
    EXPECT_EQ(text(w, "HourLbl"), "+12");
    EXPECT_EQ(text(w, "MinLbl"), "00");
}

// A click on land offers the place under the pointer with its zone's standard offset and
// summer hour as the computer's tz database keeps them, never the first name of a list.
// With ZARV_SHOTS set to a folder, the window after each click is saved there.
TEST_F(SetTimeFrmTest, ALandClickOffersThePlaceUnderThePointer) {
    QtZoneClock realZones;
    platform.zones = &realZones;
    settings.clocks[kClockB] = {"GMT / UTC", 0, 0};
    const struct {
        const char* name;
        int x;  // the place's pixel on the picture
        int y;
        const char* zone;
        const char* caption;
        const char* hour;
        const char* minutes;
    } rows[] = {
        {"kathmandu", 301, 68, "Asia/Kathmandu", "KATHMANDU", "+5", "45"},
        {"urumqi", 288, 38, "Asia/Shanghai", "URUMQI", "+8", "00"},
        {"kiritimati", 11, 82, "Pacific/Kiritimati", "KIRITIMATI", "+14", "00"},
        {"cape-town", 200, 145, "Africa/Johannesburg", "CAPE TOWN", "+2", "00"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SetTimeFrm* w = open('C', "NEW YORK");
        const QPoint point(row.x, row.y);
        ASSERT_TRUE(clickMap(w, point));
        EXPECT_EQ(run.clockEdit.zone, row.zone);
        EXPECT_EQ(child<QLineEdit>(w, "LTxt")->text(), QString::fromUtf8(row.caption));
        EXPECT_EQ(text(w, "HourLbl"), row.hour);
        EXPECT_EQ(text(w, "MinLbl"), row.minutes);
        EXPECT_EQ(text(w, "HourOnLbl"), "0");  // none of them keeps summer time
        const QString shots = qEnvironmentVariable("ZARV_SHOTS");
        if (!shots.isEmpty())
            w->grab().save(QDir(shots).filePath(QStringLiteral("map-click-%1.png").arg(row.name)));
        delete w;
    }
}

// What the window shows for the clock after a choice on the map.
struct Chosen {
    float hours;
    std::string zone;
    QString caption;
    QString hour;
    QString minutes;
    bool operator==(const Chosen& o) const {
        return hours == o.hours && zone == o.zone && caption == o.caption && hour == o.hour &&
               minutes == o.minutes;
    }
};


// A pixel of the map, near its bottom right and above the viewport's lower edge, where
// neither a zone nor land lies.
QPoint barePoint() {
    const QSize map(toPixels(ZoneMap::kWidthTwips), toPixels(ZoneMap::kHeightTwips));
    for (int y = map.height() - 10; y > 0; --y)
        for (int x = map.width() - 1; x > 0; --x)
            if (!hotspotAt(x * 15, y * 15) && !mapPlaceAt(x * 15, y * 15))
                return {x, y};
    return {};
}

// The small islands by the date line and Lord Howe Island, which the picture draws no land
// for, are clicked where they lie (those past the date line by the east edge): each gives
// its zone, standard offset and the summer hour it keeps today.
TEST_F(SetTimeFrmTest, SmallIslandsByTheDateLineCanBeClicked) {
    QtZoneClock realZones;
    platform.zones = &realZones;
    // The GMT clock right for the computer's zone, so that only the clock offered is judged.
    const int localMinutes = computerZoneNow(realZones, realZones.utcNow()).offsetMinutes;
    settings.clocks[kClockB] = {"GMT / UTC", static_cast<float>(-localMinutes) / 60.0f, 0};
    const struct {
        const char* name;
        int x;
        int y;
        const char* zone;
        const char* caption;
        const char* hour;
        const char* minutes;
        const char* summer;  // the DST box while the place keeps its summer time
    } rows[] = {
        {"lord-howe", 384, 138, "Australia/Lord_Howe", "LORD HOWE Is", "+10", "30", "+0:30"},
        {"chatham", 397, 154, "Pacific/Chatham", "CHATHAM", "+12", "45", "+1"},
        {"tonga", 398, 109, "Pacific/Tongatapu", "TONGA", "+13", "00", "0"},
        {"samoa", 399, 100, "Pacific/Apia", "SAMOA", "+13", "00", "0"},
        {"kiritimati", 11, 82, "Pacific/Kiritimati", "KIRITIMATI", "+14", "00", "0"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SetTimeFrm* w = open('C', "NEW YORK");
        const QPoint point(row.x, row.y);
        ASSERT_TRUE(clickMap(w, point));
        EXPECT_EQ(run.clockEdit.zone, row.zone);
        EXPECT_EQ(child<QLineEdit>(w, "LTxt")->text(), QString::fromUtf8(row.caption));
        EXPECT_EQ(text(w, "HourLbl"), row.hour);
        EXPECT_EQ(text(w, "MinLbl"), row.minutes);
        const std::optional<ZoneNow> now = zoneNow(realZones, row.zone, realZones.utcNow());
        ASSERT_TRUE(now);
        EXPECT_EQ(text(w, "HourOnLbl"), now->dstMinutes() > 0 ? row.summer : "0");
        // The clock offered is right: nothing to put right.
        EXPECT_TRUE(child<QWidget>(w, "MendBtn")->isHidden());
        const QString shots = qEnvironmentVariable("ZARV_SHOTS");
        if (!shots.isEmpty())
            w->grab().save(QDir(shots).filePath(QStringLiteral("map-click-%1.png").arg(row.name)));
        delete w;
    }
}

// Zones too small to carry their label on their land have it on the sea beside them; a
// click on that label gives the zone it names, through the real map widget.
TEST_F(SetTimeFrmTest, ASmallZonesLabelOnTheSeaGivesThatZone) {
    struct Tag {
        int left, top, width, height;
        float offset;
    };
    const Tag tags[] = {
#include "timezone_map_labels.inc"
    };
    QtZoneClock realZones;
    platform.zones = &realZones;
    const int localMinutes = computerZoneNow(realZones, realZones.utcNow()).offsetMinutes;
    settings.clocks[kClockB] = {"GMT / UTC", static_cast<float>(-localMinutes) / 60.0f, 0};
    const struct {
        float offset;
        const char* zone;
        const char* hour;
        const char* minutes;
    } rows[] = {
        {12.75f, "Pacific/Chatham", "+12", "45"},   {14.0f, "Pacific/Kiritimati", "+14", "00"},
        {8.75f, "Australia/Eucla", "+8", "45"},     {-9.5f, "Pacific/Marquesas", "-9", "30"},
        {-3.5f, "America/St_Johns", "-3", "30"},   {13.0f, nullptr, "+13", "00"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.offset);
        const Tag* tag = nullptr;
        for (const Tag& t : tags) {
            // The sea label: the one the click table gives its zone's place, not a rectangle.
            if (t.offset == row.offset && mapPlaceAtPixel(t.left + t.width / 2, t.top + t.height / 2))
                tag = &t;
        }
        ASSERT_NE(tag, nullptr) << "no label on the map for this offset";
        SetTimeFrm* w = open('C', "NEW YORK");
        const QPoint point(tag->left + tag->width / 2, tag->top + tag->height / 2);
        ASSERT_TRUE(clickMap(w, point));
        if (row.zone) {
            EXPECT_EQ(run.clockEdit.zone, row.zone);
        }
        EXPECT_EQ(text(w, "HourLbl"), row.hour);
        EXPECT_EQ(text(w, "MinLbl"), row.minutes);
        EXPECT_TRUE(child<QWidget>(w, "MendBtn")->isHidden());
        delete w;
    }
}

// Lord Howe Island's summer is half an hour: the DST box shows and offers +0:30 there,
// whole in its box, by mouse and by keyboard, and Apply stores it.
TEST_F(SetTimeFrmTest, TheDstBoxShowsAndOffersLordHowesHalfHour) {
    QtZoneClock realZones;
    platform.zones = &realZones;
    settings.clocks[kClockE] = {"LORD HOWE Is", 10.5f, 0, "Australia/Lord_Howe"};
    settings.clocks[kClockE].dstExtraMinutes = 30;
    SetTimeFrm* w = open('E', "LORD HOWE Is");
    auto* box = child<QLabel>(w, "HourOnLbl");
    EXPECT_EQ(box->text(), "+0:30");
    EXPECT_EQ(text(w, "HourLbl"), "+10");
    EXPECT_EQ(text(w, "MinLbl"), "30");
    // The text fits its box in the font it is drawn with.
    auto* shown = dynamic_cast<forms::ClickLabel*>(box);
    ASSERT_NE(shown, nullptr);
    EXPECT_LE(QFontMetrics(shown->shownFont()).horizontalAdvance(box->text()),
              box->contentsRect().width());
    const QString shots = qEnvironmentVariable("ZARV_SHOTS");
    if (!shots.isEmpty())
        w->grab().save(QDir(shots).filePath(QStringLiteral("lord-howe-summer.png")));
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(box->text(), "0");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->text(), "+0:30");
    QTest::mouseClick(child<QPushButton>(w, "ApplyBtn"), Qt::LeftButton);
    EXPECT_EQ(settings.clocks[kClockE].dstExtraMinutes, 30);
    EXPECT_EQ(settings.clocks[kClockE].dstHours, 0);
    // Paris keeps a whole hour.
    delete w;
    w = open('D', "PARIS");
    box = child<QLabel>(w, "HourOnLbl");
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(box->text(), "+1");
}

TEST_F(SetTimeFrmTest, TheKeyboardCursorCrossesTheMapAndChoosesAsAClickThere) {
    QtZoneClock realZones;
    platform.zones = &realZones;
    const std::optional<QPoint> sea = pointOnlyIn(kMapHotspots[20]);
    ASSERT_TRUE(sea);
    const struct {
        const char* name;
        QPoint at;  // pixels on the map
    } rows[] = {
        {"kathmandu (land)", {301, 68}},
        {"kiritimati (land, far west)", {11, 82}},
        {"cape town (land)", {200, 145}},
        {"sea zone", *sea},
        {"zone waiting for a click", {3300 / 15, 2450 / 15}},
        {"bare picture", barePoint()},
        {"far west", {3, 60}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SetTimeFrm* w = open('C', "NEW YORK");
        auto* map = static_cast<ZoneMap*>(child<QWidget>(w, "Map"));
        QWidget* viewport = map->parentWidget();
        ASSERT_EQ(map->focusPolicy(), Qt::StrongFocus);
        map->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(map->hasFocus());
        // The cursor starts on the part of the map that is shown.
        EXPECT_TRUE(viewport->rect().contains(map->mapToParent(map->keyCursor())));

        // One arrow moves five pixels, with Shift one.
        const QPoint start = map->keyCursor();
        QTest::keyClick(map, Qt::Key_Right);
        EXPECT_EQ(map->keyCursor(), start + QPoint(5, 0));
        QTest::keyClick(map, Qt::Key_Down, Qt::ShiftModifier);
        EXPECT_EQ(map->keyCursor(), start + QPoint(5, 1));

        // Walk to the target as a user would: long steps, then single ones.
        for (int guard = 0; guard < 500 && map->keyCursor() != row.at; ++guard) {
            const QPoint d = row.at - map->keyCursor();
            const bool across = d.x() != 0;
            const int size = across ? d.x() : d.y();
            const Qt::Key key = across ? (size < 0 ? Qt::Key_Left : Qt::Key_Right)
                                       : (size < 0 ? Qt::Key_Up : Qt::Key_Down);
            QTest::keyClick(map, key, std::abs(size) >= 5 ? Qt::NoModifier : Qt::ShiftModifier);
        }
        ASSERT_EQ(map->keyCursor(), row.at);
        // The map scrolled after the cursor, and screen readers hear the zone under it.
        EXPECT_TRUE(viewport->rect().contains(map->mapToParent(row.at)));
        const QString said = map->zoneTextAt(row.at);
        EXPECT_TRUE(map->accessibleDescription().startsWith(said + ". ")) << said.toStdString();
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(map);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->text(QAccessible::Value), said);

        // Return chooses what a click at the same place chooses.
        const auto chosen = [&] {
            return Chosen{run.clockEdit.gmtOffsetHours, run.clockEdit.zone,
                          child<QLineEdit>(w, "LTxt")->text(), text(w, "HourLbl"),
                          text(w, "MinLbl")};
        };
        const Chosen before = chosen();
        QTest::keyClick(map, Qt::Key_Return);
        const Chosen byKey = chosen();
        delete w;

        w = open('C', "NEW YORK");
        map = static_cast<ZoneMap*>(child<QWidget>(w, "Map"));
        auto* scroll = child<QScrollBar>(w, "HScroll1");
        scroll->setValue(std::clamp(-row.at.x() * 15 + 700, kScrollEast, kScrollWest));
        ASSERT_TRUE(map->parentWidget()->rect().contains(map->mapToParent(row.at)));
        QTest::mouseClick(map, Qt::LeftButton, {}, row.at);
        EXPECT_EQ(byKey, chosen());
        if (std::string(row.name) == "bare picture")
            EXPECT_EQ(byKey, before);
        else
            EXPECT_FALSE(byKey == before);
        delete w;
    }
}

TEST_F(SetTimeFrmTest, TheHigherZoneTakesThePressWhereTwoOverlap) {
    SetTimeFrm* w = open('C', "NEW YORK");
    QTest::mouseClick(child<QWidget>(w, "Map"), Qt::LeftButton, {}, QPoint(640 / 15, 100 / 15));
    EXPECT_EQ(run.clockEdit.gmtOffsetHours, -8.0f);  // Image9 above Image10 (-7)
}

TEST_F(SetTimeFrmTest, ZoneWaitingForAClickIgnoresAReleaseElsewhere) {
    SetTimeFrm* w = open('C', "NEW YORK");
    QWidget* map = child<QWidget>(w, "Map");
    QTest::mousePress(map, Qt::LeftButton, {}, QPoint(3300 / 15, 2450 / 15));  // Image87
    QTest::mouseRelease(map, Qt::LeftButton, {}, QPoint(3000 / 15, 1500 / 15));
    EXPECT_EQ(run.clockEdit.gmtOffsetHours, -5.0f);
}

TEST_F(SetTimeFrmTest, BarePictureOutsideEveryZoneDoesNothing) {
    SetTimeFrm* w = open('C', "NEW YORK");
    const auto soundsBefore = fakes.sound.played.size();
    // Below every zone at the far east: x 6150, y 2700 twips.
    ASSERT_EQ(hotspotAt(6150, 2700), nullptr);
    QTest::mouseClick(child<QWidget>(w, "Map"), Qt::LeftButton, {}, QPoint(410, 180));
    EXPECT_EQ(fakes.sound.played.size(), soundsBefore);
    EXPECT_EQ(run.clockEdit.gmtOffsetHours, -5.0f);
    EXPECT_EQ(text(w, "HourLbl"), "-5");
}

TEST_F(SetTimeFrmTest, HourBoxButtonsStepTheHoursAndScrollTheMap) {
    SetTimeFrm* w = open('C', "NEW YORK");
    auto* hour = child<QLabel>(w, "HourLbl");
    auto* scroll = child<QScrollBar>(w, "HScroll1");
    EXPECT_EQ(scroll->value(), -500);
    QTest::mouseClick(hour, Qt::RightButton);
    EXPECT_EQ(hour->text(), "-4");
    EXPECT_EQ(scroll->value(), -800);
    EXPECT_EQ(child<QWidget>(w, "Map")->x(), toPixels(-800));
    EXPECT_EQ(child<QListWidget>(w, "CityList")->item(0)->text(), "ANTIGUA");
    QTest::mouseClick(hour, Qt::LeftButton);
    QTest::mouseClick(hour, Qt::LeftButton);
    EXPECT_EQ(hour->text(), "-6");
    EXPECT_EQ(run.clockEdit.gmtOffsetHours, -6.0f);
    EXPECT_EQ(played("a.wav"), 3);
}

TEST_F(SetTimeFrmTest, ScrollBarArrowsStepByAHundredAndTheEndsWrap) {
    SetTimeFrm* w = open('C', "NEW YORK");
    auto* scroll = child<QScrollBar>(w, "HScroll1");
    scroll->setFocus();
    QTest::keyClick(scroll, Qt::Key_Right);  // thumb right: the view moves east
    EXPECT_EQ(scroll->value(), -600);
    QTest::keyClick(scroll, Qt::Key_Left);
    QTest::keyClick(scroll, Qt::Key_Left);
    EXPECT_EQ(scroll->value(), -400);
    EXPECT_TRUE(run.mapAutoScrollOff);

    scroll->triggerAction(QAbstractSlider::SliderToMinimum);  // thumb fully right
    EXPECT_EQ(scroll->value(), 1350);
    EXPECT_EQ(child<QWidget>(w, "Map")->x(), toPixels(1350));
    scroll->triggerAction(QAbstractSlider::SliderToMaximum);  // thumb fully left
    EXPECT_EQ(scroll->value(), -5880);
    EXPECT_EQ(child<QWidget>(w, "Map")->x(), toPixels(-5880));
}

TEST_F(SetTimeFrmTest, ScrollBarArrowButtonsMoveTheViewTheirWayAndTakeTheFocus) {
    SetTimeFrm* w = open('C', "NEW YORK");
    w->show();
    w->activateWindow();
    auto* scroll = child<QScrollBar>(w, "HScroll1");
    auto* map = child<QWidget>(w, "Map");
    ASSERT_EQ(scroll->value(), -500);
    const int mapX = map->x();
    const QPoint rightArrow(scroll->width() - 2, scroll->height() / 2);
    const QPoint leftArrow(1, scroll->height() / 2);
    // The right arrow moves the view east: a lower value, the map further left.
    QTest::mouseClick(scroll, Qt::LeftButton, {}, rightArrow);
    EXPECT_EQ(scroll->value(), -600);
    EXPECT_LT(map->x(), mapX);
    EXPECT_TRUE(scroll->hasFocus());
    QTest::mouseClick(scroll, Qt::LeftButton, {}, leftArrow);
    QTest::mouseClick(scroll, Qt::LeftButton, {}, leftArrow);
    EXPECT_EQ(scroll->value(), -400);
    // With the focus taken by the click, the keys work as the arrows do.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(scroll->value(), -500);
    EXPECT_TRUE(run.mapAutoScrollOff);
}

TEST_F(SetTimeFrmTest, TheThumbStandsRightAndTheMapWestWhileScrollingIsOff) {
    run.mapAutoScrollOff = true;  // a map click in an earlier opening
    SetTimeFrm* w = open('C', "NEW YORK");
    auto* scroll = child<QScrollBar>(w, "HScroll1");
    EXPECT_EQ(scroll->value(), -6000);
    EXPECT_EQ(child<QWidget>(w, "Map")->x(), -2);
    // The thumb of a reversed range stands at the right end.
    QStyleOptionSlider option;
    option.initFrom(scroll);
    option.orientation = Qt::Horizontal;
    option.minimum = scroll->minimum();
    option.maximum = scroll->maximum();
    option.sliderPosition = scroll->sliderPosition();
    option.sliderValue = scroll->value();
    option.upsideDown = scroll->invertedAppearance();
    option.pageStep = scroll->pageStep();
    option.singleStep = scroll->singleStep();
    const QRect slider = scroll->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                         QStyle::SC_ScrollBarSlider, scroll);
    EXPECT_GT(slider.center().x(), scroll->width() / 2);
}

TEST_F(SetTimeFrmTest, LocalZoneModeCoversTheCaptionAndStoresTheFixedCaption) {
    SetTimeFrm* w = open('B', "GMT / UTC");
    EXPECT_EQ(w->windowTitle(), "Settings for GMT / UTC Clock");
    EXPECT_TRUE(child<QWidget>(w, "GMTpanel1")->isVisible());
    EXPECT_EQ(text(w, "HourLbl"), "+1");
    EXPECT_EQ(text(w, "InfoDisply"),
              "USE THE SCROLL BAR TO FIND YOUR PRESENT LOCATION ON THE MAP THEN CLICK ON THAT "
              "AREA.");
    auto* list = child<QListWidget>(w, "CityList");
    EXPECT_EQ(list->toolTip(), "Examples only! Clicking has no effect when setting local zone.");
    const int aBefore = played("a.wav");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(played("a.wav"), aBefore);
    QTest::mouseClick(child<QLabel>(w, "HourOnLbl"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(w, "ApplyBtn"), Qt::LeftButton);
    EXPECT_EQ(settings.clocks[kClockB], (ClockSlot{"GMT / UTC", -1.0f, -1}));
    QTest::mouseClick(child<QWidget>(w, "HlpImg2"), Qt::LeftButton);
    EXPECT_EQ(help, std::vector<std::string>{"Setting Your Own Time Zone"});
}

TEST_F(SetTimeFrmTest, PlaceListClickCopiesThePlaceIntoTheCaption) {
    SetTimeFrm* w = open('C', "NEW YORK");
    auto* list = child<QListWidget>(w, "CityList");
    ASSERT_EQ(list->count(), 46);
    QListWidgetItem* boston = list->findItems("BOSTON", Qt::MatchExactly).value(0);
    ASSERT_NE(boston, nullptr);
    list->scrollToItem(boston);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(boston).center());
    EXPECT_EQ(child<QLineEdit>(w, "LTxt")->text(), "BOSTON");
    EXPECT_EQ(run.clockEdit.caption, "BOSTON");
}

TEST_F(SetTimeFrmTest, ClickingTheSelectedPlaceAgainCopiesItAgain) {
    SetTimeFrm* w = open('C', "NEW YORK");
    auto* list = child<QListWidget>(w, "CityList");
    auto* caption = child<QLineEdit>(w, "LTxt");
    QListWidgetItem* boston = list->findItems("BOSTON", Qt::MatchExactly).value(0);
    ASSERT_NE(boston, nullptr);
    list->scrollToItem(boston);
    const QPoint at = list->visualItemRect(boston).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    const int sounds = played("a.wav");
    caption->selectAll();
    QTest::keyClicks(caption, "MY OFFICE");
    ASSERT_EQ(run.clockEdit.caption, "MY OFFICE");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(caption->text(), "BOSTON");
    EXPECT_EQ(run.clockEdit.caption, "BOSTON");
    EXPECT_EQ(played("a.wav"), sounds + 1);
    // Choosing with the arrow keys copies each place once.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(caption->text(), list->item(list->row(boston) + 1)->text());
    EXPECT_EQ(played("a.wav"), sounds + 2);
}

TEST_F(SetTimeFrmTest, TypedCaptionIsLimitedToFifteenCharacters) {
    SetTimeFrm* w = open('C', "NEW YORK");
    auto* caption = child<QLineEdit>(w, "LTxt");
    caption->selectAll();
    QTest::keyClicks(caption, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(caption->text(), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(run.clockEdit.caption, "ABCDEFGHIJKLMNO");
}

TEST_F(SetTimeFrmTest, ChangesAfterApplyTurnTheTooltipBack) {
    SetTimeFrm* w = open('C', "NEW YORK");
    auto* apply = child<QPushButton>(w, "ApplyBtn");
    EXPECT_EQ(apply->toolTip(), "Save changes to clock 3");
    QTest::mouseClick(apply, Qt::LeftButton);
    EXPECT_EQ(apply->toolTip(), "settings saved - use the X button to close this window.");
    QTest::mouseClick(child<QLabel>(w, "MinLbl"), Qt::LeftButton);
    EXPECT_EQ(apply->toolTip(), "save new changes");
    EXPECT_EQ(run.clockEdit.gmtOffsetHours, -5.5f);
}

TEST_F(SetTimeFrmTest, RetargetingAnOpenWindowLoadsTheOtherClock) {
    SetTimeFrm* first = open('C', "NEW YORK");
    SetTimeFrm* second = SetTimeFrm::openFor(context, platform, 'D', "PARIS");
    EXPECT_EQ(first, second);
    EXPECT_EQ(child<QLineEdit>(second, "LTxt")->text(), "PARIS");
    second->activated();
    EXPECT_EQ(second->windowTitle(), "Settings for Clock 4");
    EXPECT_EQ(text(second, "HourLbl"), "+1");
}

TEST_F(SetTimeFrmTest, DstPanelSearchesAndTheCloseBoxClosesThePanelFirst) {
    SetTimeFrm* w = open('C', "NEW YORK");
    QTest::mouseClick(child<QLabel>(w, "HourLbl"), Qt::RightButton);  // not applied
    QTest::mouseDClick(child<QLabel>(w, "ItemLabel(5)"), Qt::LeftButton);
    auto* panel = child<QWidget>(w, "DSPanel");
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(w->windowTitle(), "DST Information");
    EXPECT_FALSE(child<QLabel>(w, "HourLbl")->isVisible());
    EXPECT_TRUE(std::filesystem::exists(folder.file("dst.txt")));

    auto* search = child<QLineEdit>(w, "SearchText");
    auto* text1 = child<QPlainTextEdit>(w, "Text1");
    QTest::keyClicks(search, "tokyo");
    EXPECT_EQ(child<QPushButton>(w, "Command2")->toolTip(), "Search for 'TOKYO'");
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(text1->textCursor().selectedText(), "Tokyo");
    EXPECT_EQ(text(w, "InstructLbl"), "To set clocks click the X button (top right corner).");
    // The editor keeps the line the match is on.
    EXPECT_EQ(text1->textCursor().block().text(), " Tokyo, Japan = GMT+9  ");
    QTest::mouseClick(child<QPushButton>(w, "Command2"), Qt::LeftButton);
    EXPECT_EQ(text(w, "InstructLbl"), "No further matches were found.");

    EXPECT_FALSE(w->close());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(w->windowTitle(), "Settings for Clock 3");
    EXPECT_EQ(text(w, "HourLbl"), "-5");
    EXPECT_TRUE(child<QLabel>(w, "HourLbl")->isVisible());
    EXPECT_TRUE(w->close());
}

TEST_F(SetTimeFrmTest, EveryCaptionLabelOpensTheDstPanelOnADoubleClick) {
    for (const char* label : {"ItemLabel(0)", "ItemLabel(1)", "ItemLabel(4)", "ItemLabel(5)"}) {
        SetTimeFrm* w = open('C', "NEW YORK");
        QTest::mouseDClick(child<QLabel>(w, label), Qt::LeftButton);
        EXPECT_TRUE(child<QWidget>(w, "DSPanel")->isVisible()) << label;
        EXPECT_FALSE(w->close());
        EXPECT_TRUE(w->close());
        QApplication::processEvents();
    }
}

TEST_F(SetTimeFrmTest, ClickInTheDstTextStartsTheNextSearchAfterTheCaret) {
    SetTimeFrm* w = open('C', "NEW YORK");
    QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
    auto* search = child<QLineEdit>(w, "SearchText");
    auto* text1 = child<QPlainTextEdit>(w, "Text1");
    QTest::keyClicks(search, "No DST");
    QTest::keyClick(search, Qt::Key_Return);
    const int first = text1->textCursor().selectionStart();
    QTest::keyClick(search, Qt::Key_Return);
    const int second = text1->textCursor().selectionStart();
    ASSERT_GT(second, first);
    // Click right before the first match: the next step skips it and finds the second.
    text1->moveCursor(QTextCursor::Start);
    QTextCursor c = text1->textCursor();
    c.setPosition(first);
    text1->setTextCursor(c);
    text1->ensureCursorVisible();
    const QPoint at = text1->cursorRect().center();
    QTest::mouseClick(text1->viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(text1->textCursor().position(), first);
    EXPECT_TRUE(search->hasFocus() || QApplication::focusWidget() == nullptr);
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(text1->textCursor().selectionStart(), second);
}

}  // namespace
}  // namespace zarv

namespace zarv {
namespace {

TEST_F(SetTimeFrmTest, ComingBackFromTheClockWindowShowsTheStoredZoneAgain) {
    SetTimeFrm* w = open('C', "NEW YORK");
    QTest::mouseClick(child<QLabel>(w, "HourLbl"), Qt::RightButton);
    ASSERT_EQ(text(w, "HourLbl"), "-4");
    QWidget clockWindow;
    clockWindow.show();
    clockWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&clockWindow));
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(text(w, "HourLbl"), "-5");
    EXPECT_EQ(run.clockEdit.gmtOffsetHours, -5.0f);
}

TEST_F(SetTimeFrmTest, ShowingTheWindowActivatesItWithTheClocksValues) {
    SetTimeFrm* w = SetTimeFrm::openFor(context, platform, 'C', "NEW YORK");
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(w->windowTitle(), "Settings for Clock 3");
    EXPECT_EQ(text(w, "HourLbl"), "-5");
}

}  // namespace
}  // namespace zarv

namespace zarv {
namespace {

TEST_F(SetTimeFrmTest, TheMapShowsItsPicture) {
    SetTimeFrm* w = open('C', "TOKYO");
    const QImage shown = child<QWidget>(w, "Map")->grab().toImage();
    int coloured = 0;
    for (int y = 0; y < shown.height(); y += 3)
        for (int x = 0; x < shown.width(); x += 3)
            coloured += (shown.pixel(x, y) & 0xFFFFFF) != 0;
    EXPECT_GT(coloured, 500);  // land in zone colours, not a black box
}

}  // namespace
}  // namespace zarv
