// The About card on its own, beside a stand-in clock window.
#include "about/abt_frm.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTime>

#include "core/twips.h"
#include "core/version.h"
#include "support/fake_platform.h"
#include "support/test_context.h"

namespace zarv {
namespace {

// Each test starts with a visible main window and a hand-driven clock; floatReleases counts how
// often opening a card calls context.releaseFloat.
class AboutCard : public ::testing::Test, public TestContext {
protected:
    AboutCard() {
        context.releaseFloat = [this] { ++floatReleases; };
        main.setGeometry(100, 100, 300, 100);
        main.show();
    }
    // A card left open is deleted directly. Deferred deletions would otherwise wait for an event
    // loop, so they are flushed here, while the context and the fakes still exist.
    ~AboutCard() override {
        if (AbtFrm* card = AbtFrm::instance())
            delete card;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    AbtFrm* open() { return AbtFrm::open(context, platform, &main); }
    // Needs an open card, because instance() is used unchecked. A name that matches no child gives
    // null.
    QWidget* child(const char* name) { return AbtFrm::instance()->findChild<QWidget*>(name); }

    // Declared before platform, whose initialiser calls it.
    FakePlatform fake;
    Platform platform = fake.platform();
    QWidget main;
    int floatReleases = 0;
};

TEST_F(AboutCard, ClosesBySelfAfterSixSecondsAndGivesTheScreenBack) {
    AbtFrm* card = open();
    EXPECT_EQ(card->size(), QSize(toPixels(4395), toPixels(2490)));
    EXPECT_EQ(card->geometry().center(), main.screen()->geometry().center());
    EXPECT_EQ(floatReleases, 1);
    main.hide();
    // The limit is exact: at 5999 ms the card is still up, and one more millisecond closes it.
    fake.timers.advance(5999);
    EXPECT_TRUE(AbtFrm::instance());
    main.show();
    fake.timers.advance(1);
    EXPECT_FALSE(AbtFrm::instance());
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(fake.timers.running(), 0);
}

TEST_F(AboutCard, AClickAnywhereButTheAddressClosesIt) {
    const QPoint places[] = {{10, 10}, {150, 30}, {280, 150}, {20, 80}};
    for (const QPoint& at : places) {
        SCOPED_TRACE(at.x());
        AbtFrm* card = open();
        QWidget* area = child("Image2");
        // The points are in card coordinates, so they are mapped into Image2, which receives the
        // click.
        QTest::mouseClick(area, Qt::LeftButton, {}, area->mapFrom(card, at));
        EXPECT_FALSE(AbtFrm::instance());
    }
    open();
    QWidget* address = child("Label6");
    // A single click on the address neither closes the card nor opens the site; the double click
    // opens the site, and the card stays.
    QTest::mouseClick(address, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(AbtFrm::instance());
    EXPECT_TRUE(fake.shell.opened.empty());
    QTest::mouseDClick(address, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(fake.shell.opened, std::vector<QString>{"https://www.zarv.example/zarv"});
    EXPECT_TRUE(AbtFrm::instance());
}

TEST_F(AboutCard, ShowsTheUpdateServersPageOnceThatIsKnown) {
    open();
    EXPECT_EQ(static_cast<QLabel*>(child("Label6"))->text(), "www.zarv.example/zarv");
    AbtFrm::instance()->close();
    // Set while no card is open, so the next card has to build its text from the new base.
    run.updateServerBase = "https://updates.zarv.example/";
    open();
    EXPECT_EQ(static_cast<QLabel*>(child("Label6"))->text(),
              "https://updates.zarv.example/zarv.htm");
    EXPECT_EQ(static_cast<QLabel*>(child("Label2"))->text(), "World Time Zone Clocks");
    EXPECT_EQ(static_cast<QLabel*>(child("Label1"))->text(), kProgramVersion);
}

TEST_F(AboutCard, AHiddenClockWindowKeepsItsFloat) {
    // Hidden before the card opens, so releaseFloat is not called, against one call for a visible
    // window.
    main.hide();
    open();
    EXPECT_EQ(floatReleases, 0);
}

}  // namespace
}  // namespace zarv
