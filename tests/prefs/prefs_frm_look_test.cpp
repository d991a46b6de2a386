// Renders the preferences window in its states and checks what a user would see. With
// ZARV_SCREENSHOT_DIR set, the pictures are also saved there as PNG files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "prefs/prefs_frm.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"
#include "support/test_context.h"

namespace zarv {
namespace {

class PrefsFrmLookTest : public ::testing::Test, public TestContext {
protected:
    PrefsFrmLookTest() {
        run.appFolder = folder.path() + "/";
        services.accessoryButtonShown = [](int n) { return n == 1; };
        settings.startupLaunchFlags = "10001";
        settings.autoCorrectEnabled = kTrue;
        settings.autoCorrectTime = std::string("06:15");
    }
    ~PrefsFrmLookTest() override { delete PrefsFrm::instance(); }

    PrefsFrm* open() {
        PrefsFrm* w = PrefsFrm::open(context, platform, services);
        QApplication::processEvents();
        return w;
    }
    QImage shot(PrefsFrm* w, const char* name) {
        QApplication::processEvents();
        const QImage image = w->grab().toImage();
        if (const char* dir = std::getenv("ZARV_SCREENSHOT_DIR"))
            image.save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
        return image;
    }
    static QColor at(const QImage& image, QWidget* w, QPoint p) {
        return image.pixelColor(w->mapTo(w->window(), p) * image.devicePixelRatio());
    }
    void click(PrefsFrm* w, const char* name) {
        QTest::mouseClick(w->findChild<QWidget*>(QString::fromLatin1(name)), Qt::LeftButton);
    }

    TempFolder folder;
    Preferences::Services services;
    FakePlatform fakes;
    Platform platform = fakes.platform();
};

// Every control of a frame lies inside it, and no two of its controls overlap.
void expectTidy(QWidget* frame) {
    const QList<QWidget*> kids = frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* a : kids) {
        if (a->isHidden() || a->y() >= frame->height())
            continue;
        EXPECT_TRUE(frame->rect().contains(a->geometry()))
            << a->objectName().toStdString() << " leaves " << frame->objectName().toStdString();
        for (QWidget* b : kids) {
            if (a < b && !b->isHidden() && b->y() < frame->height()) {
                EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                    << a->objectName().toStdString() << " overlaps "
                    << b->objectName().toStdString();
            }
        }
    }
}

TEST_F(PrefsFrmLookTest, Collapsed) {
    PrefsFrm* w = open();
    shot(w, "prefs-collapsed");
    for (const char* f : {"Frame1", "Frame3", "Frame5", "Frame7", "Frame4"})
        expectTidy(w->findChild<QWidget*>(f));
}

TEST_F(PrefsFrmLookTest, StartupOptionsExpanded) {
    PrefsFrm* w = open();
    click(w, "StartOptCmd");
    shot(w, "prefs-startup-expanded");
    expectTidy(w->findChild<QWidget*>("Frame1"));
}

TEST_F(PrefsFrmLookTest, DisplayExpandedShowsTheSamplesInTheirColours) {
    PrefsFrm* w = open();
    click(w, "ClkDisCmd");
    const QImage image = shot(w, "prefs-display-expanded");
    expectTidy(w->findChild<QWidget*>("Frame5"));
    // Each colour sample: black ground; its text in the sample's colour somewhere.
    for (int i = 0; i < 10; ++i) {
        auto* label = w->findChild<QLabel*>(QStringLiteral("DCcolsel(%1)").arg(i));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(at(image, label, QPoint(3, 3)), Qt::black) << i;
        const Colour c = kColourSamples[static_cast<std::size_t>(i)].colour;
        const QColor want(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        bool found = false;
        for (int y = 0; y < label->height() && !found; ++y)
            for (int x = 0; x < label->width() && !found; ++x)
                found = at(image, label, QPoint(x, y)) == want;
        EXPECT_TRUE(found) << i;
    }
    // The face samples' dials: white, white, light yellow, black, left to right.
    const struct {
        const char* name;
        QColor fill;
    } faces[] = {{"ClockColImg(0)", Qt::white},
                 {"ClockColImg(4)", Qt::white},
                 {"ClockColImg(1)", QColor(255, 255, 128)},
                 {"ClockColImg(2)", Qt::black}};
    int lastX = -1;
    for (const auto& f : faces) {
        QWidget* sample = w->findChild<QWidget*>(f.name);
        ASSERT_NE(sample, nullptr);
        EXPECT_GT(sample->x(), lastX) << f.name;
        lastX = sample->x();
        const QPoint upperLeftOfCentre(sample->width() / 2 - 6, sample->height() / 2 - 6);
        EXPECT_EQ(at(image, sample, upperLeftOfCentre), f.fill) << f.name;
    }
}

TEST_F(PrefsFrmLookTest, ProxyChosen) {
    settings.connectionType = 2;
    PrefsFrm* w = open();
    shot(w, "prefs-proxy");
    expectTidy(w->findChild<QWidget*>("Frame4"));
    QWidget* box = w->findChild<QWidget*>("Text1");
    EXPECT_TRUE(w->rect().contains(box->mapTo(w, box->rect().bottomRight())));
}

}  // namespace
}  // namespace zarv
