// Topmost on a real X display: the window stays where it was, visible, at its size.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "platform/window_stacking.h"

namespace zarv {
namespace {

TEST(Stacking, TopmostAndBackWithoutMovingOrHiding) {
    QWidget w;
    w.setGeometry(120, 80, 300, 100);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QRect before = w.geometry();
    QtWindowStacking stacking;

    stacking.setTopmost(&w);
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.geometry().size(), before.size());
    EXPECT_EQ(w.geometry().topLeft(), before.topLeft());

    stacking.setTopmost(&w);  // again: nothing changes
    EXPECT_TRUE(w.isVisible());

    stacking.clearTopmost(&w);
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.geometry().size(), before.size());
}

}  // namespace
}  // namespace zarv
