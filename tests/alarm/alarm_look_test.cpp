// What a user sees of the alarm window and the reminder: their pictures, nothing cut,
// the flashing picture. With ZARV_SCREENSHOT_DIR set the windows are saved there as PNG.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "alarm/alarm_frm.h"
#include "alarm/alarm_msg_frm.h"
#include "alarm/alarm_service.h"
#include "alarm/reminder_pictures.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"
#include "support/test_context.h"

namespace zarv {
namespace {

// Share of a picture's pixels, at full opacity, whose colour passes `test`.
double share(const QImage& picture, const std::function<bool(const QColor&)>& test) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    int hits = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Half-transparent edge pixels fail the alpha check, so blended colours at a shape's
            // rim never count as hits.
            if (c.alpha() == 255 && test(c))
                ++hits;
        }
    // The divisor is the whole picture, transparent pixels included: 256 hits in a 32 by 32
    // picture give 0.25. An empty picture gives 0/0, a NaN that fails both EXPECT_GE and
    // EXPECT_LT.
    return double(hits) / (image.width() * image.height());
}

// Yellow needs green above 160 and red needs it below 60, so no pixel counts as both. The check
// that the two reminder pictures differ relies on this.
bool yellow(const QColor& c) {
    return c.red() > 200 && c.green() > 160 && c.blue() < 80;
}
bool red(const QColor& c) {
    return c.red() > 150 && c.green() < 60 && c.blue() < 60;
}
bool green(const QColor& c) {
    return c.green() > 120 && c.red() < 80 && c.blue() < 120;
}
bool white(const QColor& c) {
    return c.red() > 240 && c.green() > 240 && c.blue() > 240;
}
// Lightness is the mean of the largest and smallest channel, so pure red, at about 127, is not
// dark.
bool dark(const QColor& c) {
    return c.lightness() < 60;
}

// Draws each picture at single and double scale and measures how much of it has the expected
// colour. The shares are relative to the picture's area, so one lower bound serves both scales.
TEST(ReminderPictures, EachShowsItsShapeAndColoursAtAnyScale) {
    struct Case {
        const char* name;
        QImage (*draw)(qreal);
        int size;
        std::function<bool(const QColor&)> main;
        double least;  // share of the main colour
    };
    const Case cases[] = {
        {"exclamation: a yellow sign", exclamationPicture, kReminderPictureSize, yellow, 0.2},
        {"ringing clock: a red case", ringingClockPicture, kReminderPictureSize, red, 0.12},
        {"stop: a red octagon", stopPicture, kButtonPictureSize, red, 0.3},
        {"snooze: five green minutes", snoozePicture, kButtonPictureSize, green, 0.015},
    };
    for (const auto& c : cases) {
        for (qreal dpr : {1.0, 2.0}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(dpr));
            const QImage image = c.draw(dpr);
            // The pixel width grows with the scale while the device-independent size stays the
            // same. An image that did not carry its device pixel ratio would pass at 1.0 and fail
            // the next check at 2.0.
            EXPECT_EQ(image.width(), qRound(c.size * dpr));
            EXPECT_EQ(image.deviceIndependentSize(), QSizeF(c.size, c.size));
            EXPECT_GE(share(image, c.main), c.least);
            // Transparent corners: the shapes sit on whatever is behind them.
            EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
        }
    }
    // The mark on the sign and the bar across the stop sign.
    EXPECT_GE(share(exclamationPicture(1), dark), 0.05);
    EXPECT_GE(share(stopPicture(1), white), 0.08);
    // The two pictures that take turns are plainly different.
    EXPECT_LT(share(ringingClockPicture(1), yellow), 0.01);
    EXPECT_LT(share(exclamationPicture(1), red), 0.01);
}

// Runs the real alarm windows on fake platform services. The service is declared last because it
// is built from the context and platform, and so it is also destroyed before them.
class AlarmLookTest : public ::testing::Test, public TestContext {
protected:
    AlarmLookTest() {
        run.appFolder = folder.path() + "/";
        // The lambda reads service only when it is called, so it must not outlive this fixture.
        context.alarmMessageVisible = [this] { return service.messageVisible(); };
    }
    ~AlarmLookTest() override {
        // Windows waiting for deferred deletion go now, while the service and the platform they
        // may use still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Handles pending events first so that the grab shows the window's current state. The image is
    // returned for pixel checks whether or not it is also saved.
    QImage shot(QWidget* w, const char* name) {
        QApplication::processEvents();
        const QImage image = w->grab().toImage();
        if (const char* dir = std::getenv("ZARV_SCREENSHOT_DIR"))
            image.save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
        return image;
    }
    // Every text of the window's labels, buttons and boxes fits its control.
    static void expectNothingCut(QWidget* window) {
        for (QWidget* w : window->findChildren<QWidget*>()) {
            QString text;
            int room = w->width();
            if (auto* l = qobject_cast<QLabel*>(w)) {
                // A wrapped label may be narrower than its text; the reminder test checks its
                // height instead.
                if (l->wordWrap() || l->text().isEmpty())
                    continue;
                text = l->text();
                room -= 2 * l->frameWidth();
            } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                if (b->text().isEmpty())
                    continue;
                text = b->text();
                // The size hint includes the room the style needs around the text, so it is
                // compared with the full width.
                EXPECT_LE(b->sizeHint().width(), b->width()) << text.toStdString();
                continue;
            } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
                text = e->text();
                // The text may use all but 8 pixels of the box's width.
                room -= 8;
                const int needed = QFontMetrics(e->font()).horizontalAdvance(text);
                if (e->objectName() == "Text1")
                    continue;  // a long message scrolls
                EXPECT_LE(needed, room) << e->objectName().toStdString();
                continue;
            } else {
                continue;
            }
            EXPECT_LE(QFontMetrics(w->font()).horizontalAdvance(text), room) << text.toStdString();
        }
    }

    TempFolder folder;
    FakePlatform fakes;
    Platform platform = fakes.platform();
    AlarmService service{context, platform, {}};
};

TEST_F(AlarmLookTest, TheAlarmWindowShowsEveryTextWhole) {
    service.open();
    AlarmFrm* w = service.alarmWindow();
    shot(w, "alarm-window-timed");
    expectNothingCut(w);
    w->findChild<QAbstractButton*>("Timeset")->click();
    w->findChild<QLineEdit*>("TimHrTxt")->setText("23");
    shot(w, "alarm-window-time-of-day");
    // Every control lies inside the window.
    for (QWidget* c : w->findChildren<QWidget*>()) {
        // Asks whether the control would show if the window did, so controls hidden on purpose are
        // left out.
        if (!c->isVisibleTo(w))
            continue;
        // A control's own position is relative to its parent, which may be a frame, so it is
        // mapped to the window before the comparison.
        const QRect inWindow(c->mapTo(w, QPoint(0, 0)), c->size());
        EXPECT_TRUE(w->rect().contains(inWindow)) << c->objectName().toStdString();
    }
}

TEST_F(AlarmLookTest, TheReminderFlashesBetweenItsTwoPictures) {
    service.open();
    // The message is entered before the alarm fires, so the reminder opens with a text long enough
    // to need wrapping.
    service.alarmWindow()->findChild<QLineEdit*>("Text1")->setText(
        "Leave for the airport - the taxi is waiting at the door");
    service.fire();
    AlarmMsgFrm* r = service.messageWindow();
    ASSERT_NE(r, nullptr);
    expectNothingCut(r);
    QWidget* picture = r->findChild<QWidget*>("ExclaimPic");
    const QPoint centre = picture->geometry().center();
    const QImage first = shot(r, "reminder-exclamation");
    // Widget positions are in logical pixels and the grab is in device pixels: at a ratio of 2 a
    // centre of (40, 40) is read at (80, 86). geometry() is relative to the parent, so this holds
    // only while the picture sits directly in the window.
    EXPECT_TRUE(yellow(first.pixelColor(centre * first.devicePixelRatio() + QPoint(0, 6))));
    // One flash step by hand, with no waiting for a timer.
    r->timerTick();
    const QImage second = shot(r, "reminder-clock");
    EXPECT_NE(first, second);
    // Only the picture's own area is measured; over the whole window the red share would be
    // diluted.
    EXPECT_GE(share(second.copy(QRect(picture->geometry().topLeft() * second.devicePixelRatio(),
                                      picture->size() * second.devicePixelRatio())),
                    red),
              0.1);
    // The message wraps inside its label.
    auto* message = r->findChild<QLabel*>("AlmMessg(0)");
    EXPECT_TRUE(message->wordWrap());
    // The height the wrapped text needs at this width must not exceed the label's height, or the
    // last lines would be cut.
    EXPECT_LE(message->heightForWidth(message->width()), message->height());
}

}  // namespace
}  // namespace zarv
