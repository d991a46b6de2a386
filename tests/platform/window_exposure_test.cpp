// On a real X display: when a window can be seen, and pixels sent straight onto it.
#include "platform/window_exposure.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "platform/window_blit.h"

namespace zarv {
namespace {

// A window of the window manager's kind that nothing moves: placed exactly where asked.
void placeAt(QWidget& w, const QRect& geometry) {
    w.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    w.setGeometry(geometry);
}

QImage screenAt(const QRect& r) {
    QApplication::processEvents();
    QApplication::sync();
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

TEST(WindowExposure, ACoveredWindowIsNotExposedAndSaysWhenItIsAgain) {
    QWidget w;
    placeAt(w, {100, 100, 200, 120});
    WindowExposure exposure(&w);
    QSignalSpy again(&exposure, &WindowExposure::exposedAgain);
    EXPECT_FALSE(exposure.exposed());  // not shown yet
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE(exposure.exposed());
    EXPECT_GE(again.count(), 1);

    QWidget partly;
    placeAt(partly, {250, 150, 100, 100});
    partly.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&partly));
    QTest::qWait(100);
    EXPECT_TRUE(exposure.exposed());  // still partly seen

    QWidget cover;
    placeAt(cover, {90, 90, 220, 140});
    cover.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !exposure.exposed(); }, 2000));
    EXPECT_TRUE(exposure.fullyCovered());

    again.clear();
    cover.hide();
    EXPECT_TRUE(QTest::qWaitFor([&] { return exposure.exposed(); }, 2000));
    EXPECT_GE(again.count(), 1);

    w.hide();
    EXPECT_FALSE(exposure.exposed());
}

// A widget that paints a picture, and a see-through one over part of it.
class PictureWidget : public QWidget {
public:
    using QWidget::QWidget;
    QImage picture;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter(this).drawImage(0, 0, picture);
    }
};

class Ring : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(Qt::red, 2));
        p.drawRect(rect().adjusted(1, 1, -1, -1));
    }
};

TEST(WindowBlit, PixelsSentStraightOntoTheWindowShowAsPainted) {
    QWidget w;
    placeAt(w, {100, 300, 160, 100});
    QPalette pal = w.palette();
    pal.setColor(QPalette::Window, Qt::gray);
    w.setPalette(pal);
    w.setAutoFillBackground(true);
    auto* picture = new PictureWidget(&w);
    picture->setGeometry(20, 20, 60, 60);
    picture->setAttribute(Qt::WA_OpaquePaintEvent);
    picture->picture = QImage(60, 60, QImage::Format_RGB32);
    picture->picture.fill(Qt::white);
    auto* ring = new Ring(&w);  // above the picture's right edge
    ring->setGeometry(70, 30, 20, 20);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::qWait(50);

    WindowBlitter blitter(&w);
    const int paintsBefore = picture->paints;
    // A part first: left of it the old picture stays until it is sent or repainted.
    picture->picture.fill(Qt::blue);
    ASSERT_TRUE(blitter.put(picture, picture->picture, QRect(10, 0, 50, 60)));
    blitter.flush();
    QTest::qWait(50);
    QImage shown = screenAt(w.geometry());
    EXPECT_EQ(shown.pixel(25, 50), QColor(Qt::white).rgb());
    EXPECT_EQ(shown.pixel(35, 50), QColor(Qt::blue).rgb());
    EXPECT_EQ(shown.pixel(75, 31), QColor(Qt::red).rgb());  // the ring is painted over it

    ASSERT_TRUE(blitter.put(picture, picture->picture, picture->rect()));
    blitter.flush();
    QTest::qWait(50);
    shown = screenAt(w.geometry());
    // Sent past the repaint, apart from the part under the see-through ring.
    EXPECT_LE(picture->paints - paintsBefore, 2);
    // The window as the toolkit paints it now: the same pixels are on the screen.
    EXPECT_EQ(shown, w.grab().toImage().convertToFormat(QImage::Format_RGB32));
}

}  // namespace
}  // namespace zarv
