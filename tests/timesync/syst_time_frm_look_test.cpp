// Renders the system time window and checks what a user would see. With
// ZARV_SCREENSHOT_DIR set, the picture is also saved there as a PNG file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

#include "core/twips.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"
#include "support/test_context.h"
#include "timesync/syst_time_frm.h"

namespace zarv {
namespace {

TEST(SystTimeFrmLook, TheManualSettingAsItOpens) {
    TempFolder folder;
    TestContext app;
    app.run.appFolder = folder.path() + "/";
    FakePlatform fakes;
    fakes.time.set({2026, 12, 15, 14, 30, 5});
    Platform platform = fakes.platform();
    SystTimeFrm::Hooks hooks;
    hooks.localCaption = [] { return QStringLiteral("LONDON"); };
    SystTimeFrm* w = SystTimeFrm::open(app.context, platform, hooks);
    QApplication::processEvents();
    const QImage image = w->grab().toImage();
    if (const char* dir = std::getenv("ZARV_SCREENSHOT_DIR"))
        image.save(QString::fromLocal8Bit(dir) + "/system-time.png");

    // Green digits on black in both boxes.
    for (const char* name : {"Text1", "Text2"}) {
        auto* box = w->findChild<QLineEdit*>(name);
        ASSERT_NE(box, nullptr);
        const QPoint inside = box->mapTo(w, QPoint(box->width() - 5, box->height() / 2));
        EXPECT_EQ(image.pixelColor(inside * image.devicePixelRatio()), Qt::black) << name;
        bool green = false;
        for (int x = 0; x < box->width() && !green; ++x)
            for (int y = 0; y < box->height() && !green; ++y)
                green =
                    image.pixelColor(box->mapTo(w, QPoint(x, y)) * image.devicePixelRatio())
                            .green() > 200 &&
                    image.pixelColor(box->mapTo(w, QPoint(x, y)) * image.devicePixelRatio()).red() <
                        80;
        EXPECT_TRUE(green) << name;
    }
    // Everything lies inside the window (but the manual frame's top edge, hidden above
    // it), and no two controls that show overlap.
    const QList<QWidget*> shown = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* c : shown) {
        if (c->isHidden() || c->objectName() == "Frame1")
            continue;
        EXPECT_TRUE(w->rect().contains(c->geometry())) << c->objectName().toStdString();
    }
    for (QWidget* a : shown) {
        for (QWidget* b : shown) {
            if (a < b && !a->isHidden() && !b->isHidden() &&
                a->geometry().intersects(b->geometry()))
                ADD_FAILURE() << a->objectName().toStdString() << " overlaps "
                              << b->objectName().toStdString();
        }
    }
    // The AutoSet panel covers both frames when it shows.
    const QRect panel = w->findChild<QWidget*>("AutoPanel")->geometry();
    for (const char* frame : {"Frame1", "Frame2"}) {
        const QRect f = w->findChild<QWidget*>(frame)->geometry().intersected(w->rect());
        EXPECT_TRUE(panel.adjusted(-toPixels(60), -toPixels(90), 0, 0).contains(f)) << frame;
    }
    delete w;
}

}  // namespace
}  // namespace zarv
