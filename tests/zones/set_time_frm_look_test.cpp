// Renders the settings window in its main states and checks what a user would see.
// With ZARV_SCREENSHOT_DIR set, the pictures are also saved there as PNG files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "support/fake_platform.h"
#include "support/temp_folder.h"
#include "support/test_context.h"
#include "support/text_fit.h"
#include "zones/set_time_frm.h"

namespace zarv {
namespace {

// Opens the settings window over fake drivers with three clocks already set. Tests reach its
// controls by object name and judge them by their state or by the pixels of a grabbed picture.
class SetTimeFrmLookTest : public ::testing::Test, public TestContext {
protected:
    SetTimeFrmLookTest() {
        // The slash is needed because file names are appended to appFolder as they stand.
        run.appFolder = folder.path() + "/";
        // Clock B holds the local zone with its sign turned round: -1 appears as +1 in the hour
        // box, and a summer hour is stored as -1.
        settings.clocks[kClockB] = {"GMT / UTC", -1, -1};
        settings.clocks[kClockC] = {"NEW YORK", -5, 1};
        settings.clocks[kClockE] = {"BOMBAY", 5.5f, 0};
    }
    // An open window is reused by the next openFor, so it must not outlive its test. This body
    // runs before the members are destroyed, while the platform the window was given still exists.
    // After a close instance() is null, and deleting null does nothing.
    ~SetTimeFrmLookTest() override { delete SetTimeFrm::instance(); }

    SetTimeFrm* open(char letter, const QString& caption) {
        SetTimeFrm* w = SetTimeFrm::openFor(context, platform, letter, caption);
        QApplication::processEvents();
        // Called directly because there may be no window manager to activate the window, and
        // activation is what loads the clock's values.
        w->activated();
        return w;
    }
    QImage shot(SetTimeFrm* w, const char* name) {
        // Lets waiting layout and paint events run first, so that the picture shows the present
        // state.
        QApplication::processEvents();
        const QImage image = w->grab().toImage();
        if (const char* dir = std::getenv("ZARV_SCREENSHOT_DIR"))
            image.save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
        return image;
    }
    // The colour at the right end of a control, where no text stands.
    static QColor at(const QImage& image, QWidget* w) {
        // The picture shows the whole window, so the point is mapped from the control to the
        // window. The next line scales it to the picture's real pixels: at a ratio of 2, (100, 50)
        // becomes (200, 100).
        const QPoint point = w->mapTo(w->window(), QPoint(w->width() - 4, w->height() / 2));
        return image.pixelColor(point * image.devicePixelRatio());
    }

    TempFolder folder;
    FakePlatform fakes;
    // Members are initialised in the order they are declared, so fakes has to stand before
    // platform.
    Platform platform = fakes.platform();
};

TEST_F(SetTimeFrmLookTest, ClockSettingsShowTheValueBoxesInTheirColours) {
    SetTimeFrm* w = open('E', "BOMBAY");
    const QImage image = shot(w, "settings-clock5-india");
    EXPECT_EQ(at(image, w->findChild<QWidget*>("HourLbl")), Qt::black);
    EXPECT_EQ(at(image, w->findChild<QWidget*>("HourOnLbl")), Qt::black);
    EXPECT_EQ(at(image, w->findChild<QWidget*>("LTxt")), Qt::white);
}

TEST_F(SetTimeFrmLookTest, ALongPlaceNameShowsWholeInTheCaptionBox) {
    SetTimeFrm* w = open('D', "MASSACHUSETTS");
    shot(w, "settings-long-caption");
    EXPECT_EQ(w->findChild<QLineEdit*>("LTxt")->text(), "MASSACHUSETTS");
    EXPECT_EQ(clippedTexts(w), QStringList());
}

TEST_F(SetTimeFrmLookTest, MapScrolledToSeveralZones) {
    SetTimeFrm* w = open('C', "NEW YORK");
    shot(w, "settings-clock3-americas");
    auto* scroll = w->findChild<QScrollBar*>("HScroll1");
    for (int value : {-1950, -4400}) {
        scroll->setValue(value);
        shot(w, value == -1950 ? "settings-map-europe" : "settings-map-japan");
        // The scroll bar counts in twips and the map moves in pixels, with the fraction dropped:
        // -1950 puts it at x -130 and -4400 at -293. A lower value shows a part further east.
        EXPECT_EQ(w->findChild<QWidget*>("Map")->x(), value / 15);
    }
}

TEST_F(SetTimeFrmLookTest, LocalZoneModeHidesTheCaptionBox) {
    SetTimeFrm* w = open('B', "GMT / UTC");
    // The caption box keeps its place under the panel, so reading the picture there gives the
    // colour of whatever covers it.
    const QImage image = shot(w, "settings-local-zone");
    // The panel covers the white caption box.
    EXPECT_NE(at(image, w->findChild<QWidget*>("LTxt")), Qt::white);
}

TEST_F(SetTimeFrmLookTest, DstPanelWithASearchHit) {
    SetTimeFrm* w = open('C', "NEW YORK");
    QTest::mouseClick(w->findChild<QWidget*>("Command1"), Qt::LeftButton);
    auto* search = w->findChild<QLineEdit*>("SearchText");
    QTest::keyClicks(search, "tunis");
    QTest::keyClick(search, Qt::Key_Return);
    // The keys went to SearchText, which holds the focus. A text box without focus paints its
    // selection in the Inactive colours, hence the colour group looked up below.
    const QImage image = shot(w, "settings-dst-search");
    auto* text1 = w->findChild<QPlainTextEdit*>("Text1");
    // The match is marked in the highlight colour somewhere in the text box.
    const QColor highlight = text1->palette().color(QPalette::Inactive, QPalette::Highlight);
    const QRect area(text1->mapTo(w, QPoint(0, 0)), text1->size());
    bool marked = false;
    for (int y = area.top(); y < area.bottom() && !marked; ++y)
        for (int x = area.left(); x < area.right() && !marked; ++x)
            marked = image.pixelColor(x, y) == highlight;
    EXPECT_TRUE(marked);
}

TEST_F(SetTimeFrmLookTest, BesideTheCaptionTheZoneTheClockFollowsOrThatItIsNotWatched) {
    constexpr std::int64_t kJul15Noon = 1784116800;  // 2026-07-15 12:00 UTC
    // A fixed date in the northern summer makes the result independent of the day the test runs.
    // Offsets in the fake zones are seconds, so -25200 is -7 hours.
    fakes.zones.now = kJul15Noon;
    fakes.zones.zones["America/Los_Angeles"] = {-25200, {}};  // summer: GMT-7
    fakes.zones.zones["Europe/London"] = {3600, {}};
    fakes.zones.localZone = "Europe/London";
    // Clock B agrees with London in July: a zero offset with its sign turned, and one summer hour.
    settings.clocks[kClockB] = {"GMT / UTC", -0.0f, -1};
    struct Row {
        const char* caption;
        const char* shown;
        const char* shot;
    };
    const Row rows[] = {
        {"LOS ANGELES", "follows America/Los_Angeles", "settings-zone-los-angeles"},
        {"l.a.", "follows America/Los_Angeles", "settings-zone-la"},
        {"MY HOUSE", "not watched: ZARV knows no place of this name", "settings-zone-not-watched"},
        {"TOKYO", "not watched: this computer lacks Asia/Tokyo", "settings-zone-missing"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.caption);
        // Stored before opening, since the window reads the clock's values when it is activated.
        // From the second row on, open() points the same window at the new caption.
        settings.clocks[kClockD] = {r.caption, -8, 0};
        SetTimeFrm* w = open('D', QString::fromUtf8(r.caption));
        shot(w, r.shot);
        auto* zone = w->findChild<QLabel*>("ZoneLbl");
        ASSERT_NE(zone, nullptr);
        EXPECT_TRUE(zone->isVisible());
        EXPECT_EQ(zone->text(), QString::fromUtf8(r.shown));
        // Left to itself a QLabel guesses whether its text is markup; plain text is shown as it
        // stands.
        EXPECT_EQ(zone->textFormat(), Qt::PlainText);
        EXPECT_EQ(clippedTexts(w), QStringList());
    }
    // Los Angeles at -8 without DST in July: an hour behind, and Put Right offered.
    settings.clocks[kClockD] = {"LOS ANGELES", -8, 0};
    SetTimeFrm* w = open('D', "LOS ANGELES");
    shot(w, "settings-zone-put-right");
    EXPECT_TRUE(w->findChild<QLabel*>("MendLbl")->isVisible());
    // Typing another caption tells at once.
    auto* caption = w->findChild<QLineEdit*>("LTxt");
    caption->clear();
    QTest::keyClicks(caption, "Delhi");
    // No Apply and no wait for events comes before this check, so the label has to follow the
    // typing itself. Delhi is a known place, but the fake zones hold no Asia/Kolkata.
    EXPECT_EQ(w->findChild<QLabel*>("ZoneLbl")->text(),
              "not watched: this computer lacks Asia/Kolkata");
    // Clock B: the panel covers the caption, and the label with it.
    w = open('B', "GMT / UTC");
    EXPECT_FALSE(w->findChild<QLabel*>("ZoneLbl")->isVisible());
}

}  // namespace
}  // namespace zarv
