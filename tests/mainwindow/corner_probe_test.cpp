/*
 * Checks that a CornerProbe reports the colour painted at a window's top-left corner, and that its
 * render count rises by one per change to the window, not per read.
 */
#include "mainwindow/corner_probe.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <functional>

namespace zarv {
namespace {

void fill(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    // Without this a child widget leaves its background unpainted, and the parent shows through.
    w->setAutoFillBackground(true);
}

TEST(CornerProbe, ReadsWhatTheWindowPaintsAndLooksAgainOnlyAfterAChange) {
    QWidget window;
    window.resize(100, 60);
    fill(&window, QColor(200, 200, 200));
    auto* panel = new QWidget(&window);
    panel->setGeometry(0, 1, 100, 59);  // just below the corner
    fill(panel, Qt::black);
    CornerProbe probe(&window);
    window.show();

    // 200 is 0xC8, and the expected value carries no alpha bits.
    EXPECT_EQ(probe.colour(), 0xC8C8C8u);
    for (int i = 0; i < 5; ++i) probe.colour();
    EXPECT_EQ(probe.renders(), 1);

    struct Change {
        const char* what;
        std::function<void()> make;
        QRgb colour;
    };
    // The order matters, as each change starts from what the last one left: hiding the panel gives
    // 0xC8C8C8 only because the style sheet is already gone.
    const Change changes[] = {
        {"style sheet", [&] { window.setStyleSheet("QWidget { background-color: white; }"); },
         0xFFFFFF},
        {"style sheet gone", [&] { window.setStyleSheet(QString()); }, 0xC8C8C8},
        {"panel moved over the corner", [&] { panel->move(0, 0); }, 0x000000},
        {"panel hidden", [&] { panel->hide(); }, 0xC8C8C8},
        {"palette", [&] { fill(&window, Qt::white); }, 0xFFFFFF},
        {"a new child over the corner",
         [&] {
             auto* w = new QWidget(&window);
             w->setGeometry(0, 0, 5, 5);
             fill(w, Qt::red);
             // A child added to a window already shown stays hidden until this call.
             w->show();
         },
         0xFF0000},
    };
    int renders = probe.renders();
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.make();
        EXPECT_EQ(probe.colour(), c.colour);
        // The count must rise by exactly one, so both a stale answer and a needless second render
        // fail.
        EXPECT_EQ(probe.renders(), ++renders);
    }
    EXPECT_FALSE(probe.isWhite());
}

}  // namespace
}  // namespace zarv
