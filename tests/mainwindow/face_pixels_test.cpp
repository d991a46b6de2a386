// Real pixels of a face on an X display: hands drawn, the second hand moved cleanly.
#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>

#include "core/settings_file.h"
#include "mainwindow/application.h"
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
                if ((screen.pixel(at + QPoint(dx, dy)) & 0xFFFFFF) == 0) return true;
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

}  // namespace
}  // namespace zarv
