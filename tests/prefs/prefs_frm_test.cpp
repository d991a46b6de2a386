// The preferences window driven through its controls, over fake drivers.
#include "prefs/prefs_frm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/twips.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"
#include "support/test_context.h"
#include "support/text_fit.h"

namespace zarv {
namespace {

class PrefsFrmTest : public ::testing::Test, public TestContext {
protected:
    PrefsFrmTest() {
        run.appFolder = folder.path() + "/";
        context.saveSettings = [this] { ++saves; };
        context.releaseFloat = [this] { ++floatReleases; };
        context.showHelp = [this](const std::string& key) { help.push_back(key); };
        services.colChg = [this] { ++colChgs; };
        services.applyLabelColours = [this] { ++labelColourings; };
        services.setSchedulerTimer = [this](bool on) { schedulerOn = on; };
        services.accessoryButtonShown = [](int) { return true; };
        settings.startupLaunchFlags = "00000";
        settings.autoCorrectTime = std::string("05:45");
    }
    ~PrefsFrmTest() override { delete PrefsFrm::instance(); }

    PrefsFrm* open() {
        PrefsFrm* w = PrefsFrm::open(context, platform, services);
        QApplication::processEvents();
        return w;
    }
    template <typename T = QWidget>
    T* child(PrefsFrm* w, const char* name) {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    int heightTwips(PrefsFrm* w, const char* frame) { return toTwips(child(w, frame)->height()); }
    void click(PrefsFrm* w, const char* name) {
        QWidget* c = child(w, name);
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
    }

    TempFolder folder;
    Preferences::Services services;
    FakePlatform fakes;
    Platform platform = fakes.platform();
    int saves = 0, floatReleases = 0, colChgs = 0, labelColourings = 0;
    bool schedulerOn = false;
    std::vector<std::string> help;
};

TEST_F(PrefsFrmTest, OpensCollapsedWithTheStoredChoices) {
    settings.minimizedCaptionMode = -1;
    settings.connectionType = 1;
    PrefsFrm* w = open();
    EXPECT_EQ(w->windowTitle(), "ZARV Preferences");
    EXPECT_EQ(w->size(), QSize(275, 353));  // 4125 x 5295 twips
    EXPECT_EQ(floatReleases, 1);
    EXPECT_EQ(heightTwips(w, "Frame1"), 675);
    EXPECT_EQ(heightTwips(w, "Frame5"), 675);
    EXPECT_EQ(heightTwips(w, "Frame4"), 630);
    EXPECT_TRUE(child<QRadioButton>(w, "NormOpt")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(w, "Option1")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(w, "DirectOpt")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(w, "Option2")->isChecked());
    EXPECT_FALSE(child(w, "AutCorrTime")->isEnabled());
    EXPECT_EQ(child<QPushButton>(w, "StartOptCmd")->text(), "&More");
    EXPECT_EQ(child<QPushButton>(w, "ClkDisCmd")->text(), "&Clocks");
}

TEST_F(PrefsFrmTest, ExpandedFramesLieOverTheFramesBelow) {
    PrefsFrm* w = open();
    click(w, "StartOptCmd");
    EXPECT_EQ(heightTwips(w, "Frame1"), 1905);
    EXPECT_EQ(child<QPushButton>(w, "StartOptCmd")->text(), "&Close");
    EXPECT_TRUE(child(w, "dummy")->hasFocus() || !w->isActiveWindow());
    // The middle of "When on taskbar show..." now shows the startup frame.
    const QPoint inTaskbarFrame = child(w, "Frame3")->geometry().center();
    EXPECT_EQ(w->childAt(inTaskbarFrame)->objectName().left(3), "Acc");

    click(w, "ClkDisCmd");
    EXPECT_EQ(heightTwips(w, "Frame5"), 3195);
    EXPECT_EQ(child<QPushButton>(w, "ClkDisCmd")->text(), "&Cancel");
    QWidget* at = w->childAt(child(w, "Frame4")->geometry().center());
    ASSERT_NE(at, nullptr);
    EXPECT_TRUE(at == child(w, "Frame5") || at->parentWidget() == child(w, "Frame5"));
}

TEST_F(PrefsFrmTest, ChoosingProxyShowsTheProxyBoxAndDirectHidesIt) {
    PrefsFrm* w = open();
    auto* frame = child(w, "Frame4");
    auto* box = child<QLineEdit>(w, "Text1");
    const auto boxShown = [&] { return frame->rect().contains(box->geometry()); };
    click(w, "Proxy");
    EXPECT_EQ(heightTwips(w, "Frame4"), 1215);
    EXPECT_EQ(settings.connectionType, 2);
    EXPECT_TRUE(boxShown());
    EXPECT_EQ(box->text(), "your.proxy.server:8080");
    click(w, "DirectOpt");
    EXPECT_EQ(heightTwips(w, "Frame4"), 630);
    EXPECT_EQ(settings.connectionType, 1);
    EXPECT_FALSE(boxShown());
    click(w, "SystemOpt");
    EXPECT_EQ(heightTwips(w, "Frame4"), 630);
    EXPECT_EQ(settings.connectionType, 0);

    click(w, "Proxy");
    box->selectAll();
    QTest::keyClicks(box, " proxy.lan:3128 ");
    EXPECT_EQ(settings.proxyServer, "proxy.lan:3128");
    auto* label = child<QLabel>(w, "Label2");
    EXPECT_EQ(label->text(), "Proxy Server Configuration...");

    // No more than 30 characters stay in the box, and the label says the text was cut.
    box->selectAll();
    QTest::keyClicks(box, "a-very-long-proxy-host.example.net:3128");
    EXPECT_EQ(box->text(), "a-very-long-proxy-host.example");
    EXPECT_EQ(settings.proxyServer, "a-very-long-proxy-host.example");
    EXPECT_EQ(label->text(), "Cut at 30 characters: check it");
    box->selectAll();
    QTest::keyClicks(box, "proxy.lan");
    EXPECT_EQ(label->text(), "Give the proxy as host:port");
    EXPECT_TRUE(clippedTexts(label).isEmpty()) << label->text().toStdString();
    box->selectAll();
    QTest::keyClicks(box, "proxy lan:80");
    EXPECT_EQ(label->text(), "No blanks in host:port, please");
    EXPECT_TRUE(clippedTexts(label).isEmpty()) << label->text().toStdString();
}

TEST_F(PrefsFrmTest, CloseRefuses2500WithTheMessageThenAccepts730As0730) {
    settings.autoCorrectEnabled = kTrue;
    PrefsFrm* w = open();
    auto* box = child<QLineEdit>(w, "AutCorrTime");
    EXPECT_TRUE(box->isEnabled());
    box->selectAll();
    QTest::keyClicks(box, "25:00");
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].text,
              "The time set in the Auto Scheduler must be in the form HH:MM (24 hour clock).");
    EXPECT_EQ(fakes.messages.shown[0].buttons, MessageBoxes::Buttons::Ok);
    EXPECT_EQ(settings.autoCorrectTime, std::optional<std::string>("05:45"));
    EXPECT_EQ(box->text(), "25:00");
    EXPECT_EQ(saves, 0);

    box->selectAll();
    QTest::keyClicks(box, "7:30");
    EXPECT_TRUE(w->close());
    QApplication::processEvents();
    EXPECT_EQ(settings.autoCorrectTime, std::optional<std::string>("07:30"));
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(schedulerOn);
    EXPECT_EQ(PrefsFrm::instance(), nullptr);
}

TEST_F(PrefsFrmTest, AnOddColourSampleChangesOnlyTheDayLabels) {
    settings.digitalColour = 0x0000FF00;
    settings.dayColour = 0x000000FF;
    PrefsFrm* w = open();
    click(w, "ClkDisCmd");
    auto* sample = child<QLabel>(w, "DCcolsel(5)");
    EXPECT_EQ(sample->text(), "Sun");
    QTest::mouseClick(sample, Qt::LeftButton);
    EXPECT_EQ(settings.dayColour, 0x00FFFF00);  // cyan
    EXPECT_EQ(settings.digitalColour, 0x0000FF00);
    EXPECT_EQ(labelColourings, 1);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(heightTwips(w, "Frame5"), 675);  // collapsed at once

    click(w, "ClkDisCmd");
    QTest::mouseClick(child(w, "DCcolsel(4)"), Qt::LeftButton);
    EXPECT_EQ(settings.digitalColour, 0x0000FFFF);  // yellow
    EXPECT_EQ(settings.dayColour, 0x00FFFF00);
}

TEST_F(PrefsFrmTest, FaceSamplesAndTheCustomListChooseTheFaceStyle) {
    PrefsFrm* w = open();
    const int colChgsAtOpen = colChgs;
    click(w, "ClkDisCmd");
    QTest::mouseClick(child(w, "ClockColImg(4)"), Qt::LeftButton);
    EXPECT_EQ(settings.faceStyle, 4);
    EXPECT_EQ(colChgs, colChgsAtOpen + 1);
    EXPECT_EQ(run.faceRedraw, kRedrawStyleChanged);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(heightTwips(w, "Frame5"), 675);

    click(w, "ClkDisCmd");
    auto* list = child<QListWidget>(w, "CustomClockLst");
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    EXPECT_EQ(items, (QStringList{"10", "9", "8", "7", "6", "5"}));
    list->scrollToItem(list->item(3));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(3)).center());
    EXPECT_EQ(settings.faceStyle, 7);
    EXPECT_EQ(saves, 2);
}

TEST_F(PrefsFrmTest, BlackActsOnlyOnceThePointerHasBeenOverIt) {
    settings.darkPanel = 1;
    PrefsFrm* w = open();
    EXPECT_TRUE(child<QRadioButton>(w, "Black")->isChecked());
    EXPECT_EQ(colChgs, 0);
    click(w, "Option2");
    EXPECT_EQ(settings.darkPanel, 0);
    auto* black = child<QRadioButton>(w, "Black");
    QTest::mouseMove(black, QPoint(5, 5));
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                     {});
    QApplication::sendEvent(black, &move);
    click(w, "Black");
    EXPECT_EQ(settings.darkPanel, 1);
    EXPECT_EQ(run.faceRedraw, kRedrawStyleChanged);
}

TEST_F(PrefsFrmTest, StartupFlagsRoundTripThroughTheBoxes) {
    settings.startupLaunchFlags = "10001";
    run.accessoryPresence = 4;  // accessory 3 absent, accessory 4 present
    PrefsFrm* w = open();
    EXPECT_FALSE(child<QCheckBox>(w, "Acc3StartupChk")->isEnabled());
    EXPECT_TRUE(child<QCheckBox>(w, "Acc4StartupChk")->isEnabled());
    EXPECT_TRUE(child<QCheckBox>(w, "Acc1StartupChk")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(w, "SunMapStartOptn")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(w, "Acc2StartupChk")->isChecked());
    click(w, "StartOptCmd");
    click(w, "Acc1StartupChk");
    click(w, "Acc3StartupChk");  // disabled: no change
    click(w, "Acc4StartupChk");
    EXPECT_TRUE(w->close());
    EXPECT_EQ(settings.startupLaunchFlags, "00011");
}

TEST_F(PrefsFrmTest, OptionsAndTheTrayBoxChangeTheSettingsAtOnce) {
    PrefsFrm* w = open();
    click(w, "MinOpt");
    EXPECT_EQ(settings.startMinimized, kTrue);
    click(w, "Option1");
    EXPECT_EQ(settings.minimizedCaptionMode, -1);
    click(w, "StChk");
    EXPECT_EQ(settings.minimizeToTray, kTrue);
    EXPECT_EQ(saves, 0);
}

TEST_F(PrefsFrmTest, HelpPicturesShowTheirTopics) {
    PrefsFrm* w = open();
    click(w, "ClkDisCmd");
    for (const char* icon : {"HelpImg", "HlpImg4", "HlpImg5"})
        QTest::mouseClick(child(w, icon), Qt::LeftButton);
    click(w, "ClkDisCmd");
    for (const char* icon : {"HlpImg2", "HlpImg3"})
        QTest::mouseClick(child(w, icon), Qt::LeftButton);
    EXPECT_EQ(help, (std::vector<std::string>{"Startup Options", "Taskbar Options",
                                              "Clock Display Options", "Auto Scheduling",
                                              "Internet Connection"}));
}

}  // namespace
}  // namespace zarv
