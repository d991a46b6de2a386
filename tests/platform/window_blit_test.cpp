// Which part of a widget its window system pixels may be sent to directly.
#include "platform/window_blit.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace zarv {
namespace {

QWidget* child(QWidget* parent, const QRect& geometry, bool fillsItsBackground) {
    auto* w = new QWidget(parent);
    w->setGeometry(geometry);
    w->setAutoFillBackground(fillsItsBackground);
    return w;
}

TEST(WindowBlit, OnlyWhatNoWidgetAboveCoversIsSentDirectly) {
    QWidget window;
    window.resize(100, 100);
    QWidget* panel = child(&window, {10, 10, 80, 80}, true);
    child(panel, {0, 0, 40, 40}, true);                      // below the picture: no matter
    QWidget* picture = child(panel, {5, 5, 40, 40}, false);  // at 15,15 in the window
    child(panel, {0, 0, 20, 20}, true);                      // above, paints all of itself
    child(panel, {30, 30, 20, 20}, false);                   // above, lets it show through
    QWidget* hidden = child(panel, {5, 5, 40, 40}, true);    // above but hidden
    hidden->hide();
    QWidget* pin = child(&window, {50, 15, 10, 10}, false);  // over the panel
    window.show();

    QRegion seeThrough;
    const QRegion direct = WindowBlitter::uncovered(picture, picture->rect(), &seeThrough);
    QRegion expected(15, 15, 40, 40);
    expected -= QRect(10, 10, 20, 20);
    expected -= QRect(40, 40, 20, 20);
    expected -= pin->geometry();
    EXPECT_EQ(direct, expected);
    EXPECT_EQ(seeThrough, QRegion(40, 40, 15, 15) + QRegion(50, 15, 5, 10));

    // A part of the picture: only that part is considered.
    EXPECT_EQ(WindowBlitter::uncovered(picture, {20, 0, 10, 10}, &seeThrough),
              QRegion(35, 15, 10, 10));
    EXPECT_TRUE(seeThrough.isEmpty());

    // Outside its parent or the window nothing is sent.
    panel->move(80, 80);
    EXPECT_EQ(WindowBlitter::uncovered(picture, picture->rect()),
              QRegion(QRect(85, 85, 15, 15)) - QRect(80, 80, 20, 20));
}

}  // namespace
}  // namespace zarv
