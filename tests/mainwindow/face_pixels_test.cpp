// Real pixels of a face on an X display: hands drawn, the second hand moved cleanly.
#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>
#include <memory>

#include "core/settings_file.h"
#include "mainwindow/application.h"
#include "mainwindow/screen_pixels.h"
#include "platform/window_exposure.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

namespace zarv {
namespace {

// The screen's pixels around a point of a widget, read back from the X server.
struct ScreenSample {
    QImage screen;
    QPoint at;
    QRgb centre() const { return screen.pixel(at) & 0xFFFFFF; }
    bool blackNearby() const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if ((screen.pixel(at + QPoint(dx, dy)) & 0xFFFFFF) == 0)
                    return true;
        return false;
    }
};

ScreenSample sample(QWidget* w, QPointF logical) {
    QApplication::processEvents();
    QApplication::sync();
    return {w->screen()->grabWindow(0).toImage(), w->mapToGlobal(logical.toPoint())};
}

TEST(FacePixels, SecondHandMovesWithoutATrace) {
    TempFolder folder;
    AppSettings s;
    s.hasRunBefore = kTrue;  // no help window at start
    s.windowWidth = 7625;
    s.windowHeight = 2290;
    ASSERT_TRUE(saveSettingsFile(folder.file("zarv.ini"), s));
    FakePlatform fake;
    fake.time.set({2026, 12, 15, 10, 20, 15});
    Application app(folder.path() + "/", fake.platform());
    app.start();
    ZarvFrm& w = app.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    FaceWidget* face = w.face(kClockC);
    QTest::qWait(50);

    // 15 seconds: the white second hand shows black on the white dial at 3 o'clock.
    const QPointF onSecond15 = FaceSurface::toPixel(8, 0);
    const QPointF onSecond16 = FaceSurface::toPixel(7.96, -0.84);  // along 16 seconds
    EXPECT_EQ(sample(face, onSecond15).centre(), 0x000000u);
    EXPECT_FALSE(sample(face, onSecond16).blackNearby());
    // The hour hand (10:20, towards ten o'clock) is drawn in black too.
    EXPECT_TRUE(sample(face, FaceSurface::toPixel(-3, 2.5)).blackNearby());

    fake.time.set({2026, 12, 15, 10, 20, 16});
    w.tick();
    QTest::qWait(50);
    EXPECT_EQ(sample(face, onSecond15).centre(), 0xFFFFFFu);  // removed: the dial again
    EXPECT_TRUE(sample(face, onSecond16).blackNearby());
    EXPECT_EQ(w.tickMemory().secondHandX, 13);
}

// Counts the faces' paint events.
class FacePaints : public QObject {
public:
    explicit FacePaints(ZarvFrm& w) {
        for (int i = 0; i < kClockCount; ++i)
            w.face(i)->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

class ScreenTest : public ::testing::Test {
protected:
    void start(bool lastClockLocal) {
        AppSettings s;
        s.hasRunBefore = kTrue;
        s.windowWidth = 7625;
        s.windowHeight = 2290;
        s.windowLeft = 600;
        s.windowTop = 600;
        if (!lastClockLocal) {
            s.clocks[kClockB] = {"", -1.0f, 0};
            s.clocks[kClockG] = {"DELHI", 5.5f, 0};
        }
        ASSERT_TRUE(saveSettingsFile(folder_.file("zarv.ini"), s));
        fake_.time.set({2026, 12, 15, 10, 20, 15});
        app_ = std::make_unique<Application>(folder_.path() + "/", fake_.platform());
        app_->start();
        window().secondTimer().stop();  // the test ticks
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
        QTest::qWait(50);
    }
    void tickAt(int minute, int second) {
        fake_.time.set({2026, 12, 15, 10, minute, second});
        window().tick();
        QApplication::processEvents();
    }
    ZarvFrm& window() { return app_->window(); }

    TempFolder folder_;
    FakePlatform fake_;
    std::unique_ptr<Application> app_;
};

TEST_F(ScreenTest, AfterEveryKindOfTickTheScreenShowsWhatTheWindowPaints) {
    for (bool lastClockLocal : {true, false}) {
        SCOPED_TRACE(lastClockLocal ? "exclusive-or path" : "full-redraw path");
        start(lastClockLocal);
        FacePaints paints(window());
        for (int second = 16; second < 60; ++second)
            tickAt(20, second);
        // The second hands went straight to the screen, past the window's repaint.
        EXPECT_EQ(paints.count, 0);
        EXPECT_EQ(screenOf(&window()), paintedNow(&window()));
        for (int second = 0; second < 3; ++second)
            tickAt(21, second);  // a new minute
        EXPECT_EQ(screenOf(&window()), paintedNow(&window()));
        app_.reset();
    }
}

TEST_F(ScreenTest, CoveredFacesWaitAndShowTheTimeWhenSeenAgain) {
    start(true);
    QWidget cover(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    cover.setGeometry(window().geometry().adjusted(-10, -10, 10, 10));
    cover.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window().exposure().exposed(); }, 2000));

    FacePaints paints(window());
    const QImage before = window().face(kClockC)->surface().image();
    for (int second = 16; second <= 25; ++second)
        tickAt(20, second);
    // Nobody could see them: not painted, not even drawn.
    EXPECT_EQ(paints.count, 0);
    EXPECT_EQ(window().face(kClockC)->surface().image(), before);
    EXPECT_EQ(window().tickMemory().secondHandX, secondHandEnd(25).x);

    cover.hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().exposure().exposed(); }, 2000));
    QTest::qWait(50);
    // No trace of the hands drawn while covered: the faces as they are now, one hand each.
    EXPECT_EQ(screenOf(&window()), paintedNow(&window()));
    const QPointF onSecond25 = FaceSurface::toPixel(3.25, -5.63);  // halfway to 5 o'clock
    const QPointF onSecond15 = FaceSurface::toPixel(8, 0);
    EXPECT_TRUE(sample(window().face(kClockC), onSecond25).blackNearby());
    EXPECT_EQ(sample(window().face(kClockC), onSecond15).centre(), 0xFFFFFFu);
}

}  // namespace
}  // namespace zarv
