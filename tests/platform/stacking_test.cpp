// Topmost on a real X display: the window stays where it was, visible, at its size.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <vector>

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

// Qt's internal-error lines, counted while a test runs.
int internalErrors = 0;
QtMessageHandler previousHandler = nullptr;
void countInternalErrors(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QLatin1String("internal error")))
        ++internalErrors;
    if (previousHandler)
        previousHandler(type, context, text);
}

TEST(Stacking, TheSameNativeWindowFloatsAndIsReleasedWithoutAnInternalError) {
    internalErrors = 0;
    previousHandler = qInstallMessageHandler(countInternalErrors);
    QWidget w;
    w.setGeometry(120, 80, 300, 100);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const WId id = w.windowHandle()->winId();
    QtWindowStacking stacking;
    for (int i = 0; i < 5; ++i) {
        stacking.setTopmost(&w);
        EXPECT_TRUE(w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        stacking.clearTopmost(&w);
        EXPECT_FALSE(w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    }
    QTest::qWait(200);  // the window system's answers, had there been hides and shows
    EXPECT_EQ(w.windowHandle()->winId(), id);  // not made anew
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(internalErrors, 0);
    // Hidden (as in the tray) and shown again, it comes back floating.
    stacking.setTopmost(&w);
    w.hide();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    qInstallMessageHandler(previousHandler);
}

// The top-level windows of the display, bottom to top (no window manager runs here, so
// the program's windows are the root's own children).
std::vector<xcb_window_t> stackingOrder() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    std::vector<xcb_window_t> order;
    if (!tree)
        return order;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    order.assign(children, children + xcb_query_tree_children_length(tree));
    std::free(tree);
    return order;
}

bool above(const QWidget& upper, const QWidget& lower) {
    const auto order = stackingOrder();
    // The native window of the moment: changing the topmost flag may make a new one.
    const auto u = std::find(order.begin(), order.end(), upper.windowHandle()->winId());
    const auto l = std::find(order.begin(), order.end(), lower.windowHandle()->winId());
    return u != order.end() && l != order.end() && u > l;
}

TEST(Stacking, TopmostAgainOvertakesAWindowThatWentTopmostLater) {
    QWidget first, second;
    first.setGeometry(100, 100, 200, 80);
    second.setGeometry(150, 120, 200, 80);
    first.show();
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    QtWindowStacking stacking;

    stacking.setTopmost(&first);
    stacking.setTopmost(&second);
    EXPECT_TRUE(QTest::qWaitFor([&] { return above(second, first); }, 3000));
    stacking.setTopmost(&first);  // already topmost: comes to the top again
    EXPECT_TRUE(QTest::qWaitFor([&] { return above(first, second); }, 3000));
    EXPECT_TRUE(first.isVisible());
}

}  // namespace
}  // namespace zarv
