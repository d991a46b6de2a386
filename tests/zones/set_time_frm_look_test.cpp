// Renders the settings window in its main states and checks what a user would see.
// With ZARV_SCREENSHOT_DIR set, the pictures are also saved there as PNG files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "support/fake_platform.h"
#include "support/temp_folder.h"
#include "support/text_fit.h"
#include "zones/set_time_frm.h"

namespace zarv {
namespace {

class SetTimeFrmLookTest : public ::testing::Test {
protected:
    SetTimeFrmLookTest() {
        run.appFolder = folder.path() + "/";
        context.settings = &settings;
        context.run = &run;
        settings.clocks[kClockB] = {"GMT / UTC", -1, -1};
        settings.clocks[kClockC] = {"NEW YORK", -5, 1};
        settings.clocks[kClockE] = {"BOMBAY", 5.5f, 0};
    }
    ~SetTimeFrmLookTest() override { delete SetTimeFrm::instance(); }

    SetTimeFrm* open(char letter, const QString& caption) {
        SetTimeFrm* w = SetTimeFrm::openFor(context, platform, letter, caption);
        QApplication::processEvents();
        w->activated();
        return w;
    }
    QImage shot(SetTimeFrm* w, const char* name) {
        QApplication::processEvents();
        const QImage image = w->grab().toImage();
        if (const char* dir = std::getenv("ZARV_SCREENSHOT_DIR"))
            image.save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
        return image;
    }
    // The colour at the right end of a control, where no text stands.
    static QColor at(const QImage& image, QWidget* w) {
        const QPoint point = w->mapTo(w->window(), QPoint(w->width() - 4, w->height() / 2));
        return image.pixelColor(point * image.devicePixelRatio());
    }

    TempFolder folder;
    AppSettings settings;
    RunState run;
    AppContext context;
    FakePlatform fakes;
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
        EXPECT_EQ(w->findChild<QWidget*>("Map")->x(), value / 15);
    }
}

TEST_F(SetTimeFrmLookTest, LocalZoneModeHidesTheCaptionBox) {
    SetTimeFrm* w = open('B', "GMT / UTC");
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

}  // namespace
}  // namespace zarv
