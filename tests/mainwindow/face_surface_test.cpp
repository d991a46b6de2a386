#include "mainwindow/face_surface.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/tick.h"

namespace zarv {
namespace {

constexpr Colour kWhite = 0x00FFFFFF;
constexpr Colour kBlack = 0x00000000;
constexpr Colour kYellow = 0x0000FFFF;

QImage whiteDial() {
    QImage dial(FaceSurface::kWidth, FaceSurface::kHeight, QImage::Format_RGB32);
    dial.fill(Qt::white);
    QPainter p(&dial);
    p.setPen(Qt::black);
    p.drawEllipse(2, 2, 56, 54);  // something under the hands that is not flat
    return dial;
}

int countPixels(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
    return n;
}

class FaceSurfaceTest : public ::testing::TestWithParam<qreal> {};

TEST_P(FaceSurfaceTest, SecondHandDrawnTwiceLeavesTheFaceAsItWas) {
    FaceSurface face(GetParam());
    face.setDial(whiteDial());
    face.drawHand({8, 0}, kBlack);
    face.drawHand({0, 13}, kBlack);
    const QImage before = face.image().copy();
    for (int s = 0; s < 60; ++s) {
        const HandPoint end = secondHandEnd(s);
        face.drawSecondHand(end, kWhite);
        ASSERT_NE(face.image(), before) << "second " << s << " drew nothing";
        face.drawSecondHand(end, kWhite);
        ASSERT_EQ(face.image(), before) << "second " << s;
    }
}

TEST_P(FaceSurfaceTest, WhiteSecondHandShowsBlackOnAWhiteDial) {
    FaceSurface face(GetParam());
    face.setDial(whiteDial());
    const int blackBefore = countPixels(face.image(), qRgb(0, 0, 0));
    face.drawSecondHand({13, 0}, kWhite);  // 3 o'clock: along the centre row
    const qreal dpr = GetParam();
    const QPointF end = FaceSurface::toPixel(10, 0) * dpr;
    EXPECT_EQ(face.image().pixel(end.toPoint()) & 0xFFFFFF, 0u);
    EXPECT_GT(countPixels(face.image(), qRgb(0, 0, 0)), blackBefore);
}

TEST_P(FaceSurfaceTest, HandsAreTwoPixelsWideInTheirColourAndClearRemovesThem) {
    const qreal dpr = GetParam();
    FaceSurface face(dpr);
    face.setDial(whiteDial());
    const QImage dialOnly = face.image().copy();
    face.drawHand({0, 13}, kYellow);  // straight up from the centre
    const int yellow = countPixels(face.image(), qRgb(255, 255, 0));
    // 13 grid units upwards on a 59-pixel face is about 23 pixels; two pixels wide.
    const double length = (FaceSurface::toPixel(0, 0).y() - FaceSurface::toPixel(0, 13).y());
    EXPECT_NEAR(yellow, 2 * length * dpr * dpr, 4 * dpr * dpr);
    face.clear();
    EXPECT_EQ(face.image(), dialOnly);
}

// Two minutes of ticks on both paths: the last clock on local time (the second hand
// moves by exclusive-or) and elsewhere (every face cleared and drawn each second), with a
// clock's settings applied and a style change on the way.
std::vector<TickResult> twoMinutesOfTicks(bool lastClockLocal) {
    std::array<ClockSlot, kClockCount> clocks{};
    if (!lastClockLocal) {
        clocks[kClockB] = {"", -1.0f, 0};
        clocks[kClockG] = {"", 5.5f, 0};
    }
    RunState run;
    TickMemory memory;
    std::vector<TickResult> ticks;
    for (int minute = 20; minute < 22; ++minute) {
        for (int second = 0; second < 60; ++second) {
            if (minute == 20 && second == 30) {
                run.faceRedraw = kRedrawClockApplied;
                run.clockEdit.letter = "C";
            }
            if (minute == 21 && second == 10)
                run.faceRedraw = kRedrawStyleChanged;
            TickResult r;
            runTick(
                {2026, 12, 15, 10, minute, second}, clocks, run, memory, [] { return false; }, r);
            ticks.push_back(r);
        }
    }
    return ticks;
}

void drawOpByOpWithNewPainters(FaceSurface& f, const TickResult& r, int face) {
    for (const FaceOp& op : r.ops) {
        if (op.face != face && op.face != FaceOp::kAllFaces)
            continue;
        switch (op.kind) {
            case FaceOp::ClearAll:
            case FaceOp::ClearOne:
                f.clear();
                break;
            case FaceOp::HourHand:
            case FaceOp::MinuteHand:
                f.drawHand(op.end, kBlack);
                break;
            case FaceOp::SecondHand:
                f.drawSecondHand(op.end, kWhite);
                break;
        }
    }
}

// The box of the pixels that differ between two pictures, in logical pixels.
QRect differingBox(const QImage& a, const QImage& b, qreal dpr) {
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    if (box.isEmpty())
        return box;
    return QRect(QPoint(int(std::floor(box.left() / dpr)), int(std::floor(box.top() / dpr))),
                 QPoint(int(std::ceil((box.right() + 1) / dpr)) - 1,
                        int(std::ceil((box.bottom() + 1) / dpr)) - 1));
}

TEST_P(FaceSurfaceTest, ATickDrawnWithOnePainterLooksAsDrawnLineByLine) {
    const qreal dpr = GetParam();
    for (bool lastClockLocal : {true, false}) {
        SCOPED_TRACE(lastClockLocal ? "exclusive-or path" : "full-redraw path");
        const std::vector<TickResult> ticks = twoMinutesOfTicks(lastClockLocal);
        for (int face : {0, 2, 6}) {
            FaceSurface batched(dpr), reference(dpr);
            batched.setDial(whiteDial());
            reference.setDial(whiteDial());
            batched.takeChanged();
            for (std::size_t t = 0; t < ticks.size(); ++t) {
                const QImage before = batched.image().copy();
                batched.drawTick(ticks[t].ops, face, kBlack, kWhite);
                drawOpByOpWithNewPainters(reference, ticks[t], face);
                ASSERT_EQ(batched.image(), reference.image()) << "face " << face << " tick " << t;
                // What goes to the screen is exactly the box of what changed.
                ASSERT_EQ(batched.takeChanged(), differingBox(before, batched.image(), dpr))
                    << "face " << face << " tick " << t;
            }
        }
    }
}

TEST_P(FaceSurfaceTest, ARedrawAfterNewColoursOrBackgroundIsPaintedAgain) {
    // Redraws that only move the second hand are done as flips; a new background or new
    // hand colours must still give the face painted anew.
    const qreal dpr = GetParam();
    QImage dial(FaceSurface::kWidth, FaceSurface::kHeight, QImage::Format_ARGB32);
    dial.fill(Qt::transparent);  // the background shows in the corners
    {
        QPainter p(&dial);
        p.setBrush(Qt::white);
        p.drawEllipse(2, 2, 56, 54);
    }
    const std::vector<TickResult> ticks = twoMinutesOfTicks(false);
    FaceSurface fast(dpr);
    fast.setDial(dial);
    QColor background(192, 192, 192);
    Colour hand = kBlack, second = kWhite;
    for (std::size_t t = 0; t < 30; ++t) {  // the first half minute: a full redraw each tick
        if (t == 10) {
            background = Qt::darkBlue;
            fast.setBackground(background);
        }
        if (t == 20) hand = kYellow;
        if (t == 25) second = Colour{0x00C0C0C0};
        fast.drawTick(ticks[t].ops, 4, hand, second);
        FaceSurface expected(dpr);
        expected.setBackground(background);
        expected.setDial(dial);
        for (const FaceOp& op : ticks[t].ops) {
            if (op.face != 4 && op.face != FaceOp::kAllFaces) continue;
            if (op.kind == FaceOp::HourHand || op.kind == FaceOp::MinuteHand)
                expected.drawHand(op.end, hand);
            if (op.kind == FaceOp::SecondHand) expected.drawSecondHand(op.end, second);
        }
        ASSERT_EQ(fast.image(), expected.image()) << "tick " << t;
    }
}

TEST_P(FaceSurfaceTest, TheSecondHandMovesByTheSamePixelsAsThePainterFlips) {
    // Ordinary ticks flip the second hand's pixels without a painter: bit for bit what the
    // painter's exclusive-or pen does, for every second and every style's colour.
    const qreal dpr = GetParam();
    for (Colour colour : {kWhite, Colour{0x0000FFFF}, Colour{0x000000FF}, Colour{0x00C0C0C0},
                          Colour{0x00FFFF00}, Colour{0x0080FF80}, kBlack}) {
        FaceSurface fast(dpr), painted(dpr);
        fast.setDial(whiteDial());
        painted.setDial(whiteDial());
        HandPoint shown{};
        for (int s = 0; s <= 60; ++s) {
            const HandPoint end = secondHandEnd(s % 60);
            std::vector<FaceOp> ops;
            if (s > 0) {
                ops.push_back({FaceOp::SecondHand, FaceOp::kAllFaces, shown});
                painted.drawSecondHand(shown, colour);
            }
            ops.push_back({FaceOp::SecondHand, FaceOp::kAllFaces, end});
            painted.drawSecondHand(end, colour);
            fast.drawTick(ops, 3, kBlack, colour);
            shown = end;
            const QImage& a = fast.image();
            const QImage& b = painted.image();
            ASSERT_EQ(std::memcmp(a.constBits(), b.constBits(), std::size_t(a.sizeInBytes())), 0)
                << "colour " << std::hex << colour << std::dec << " second " << s;
        }
    }
}

TEST_P(FaceSurfaceTest, AnOrdinaryTickChangesASmallPartOfTheFace) {
    const qreal dpr = GetParam();
    const std::vector<TickResult> ticks = twoMinutesOfTicks(false);
    FaceSurface face(dpr);
    face.setDial(whiteDial());
    long changedPixels = 0;
    for (const TickResult& r : ticks) {
        face.drawTick(r.ops, 1, kBlack, kWhite);
        const QRect changed = face.takeChanged();
        changedPixels += changed.width() * changed.height();
    }
    // Cleared and drawn again every second, yet on average only the moved second hand's
    // few hundred pixels of the face's 3,599 differ.
    EXPECT_LT(changedPixels / static_cast<long>(ticks.size()), 400);
}

TEST_P(FaceSurfaceTest, AHandStaysInsideItsBounds) {
    const qreal dpr = GetParam();
    FaceSurface blank(dpr);
    for (int s = 0; s < 60; ++s) {
        for (HandPoint end : {secondHandEnd(s), hourHandEnd(s % 24, s), minuteHandEnd(s)}) {
            FaceSurface face(dpr);
            face.drawHand(end, kYellow);
            const QRect drawn = differingBox(blank.image(), face.image(), dpr);
            ASSERT_FALSE(drawn.isEmpty());
            ASSERT_TRUE(FaceSurface::handBounds(end).contains(drawn))
                << "end " << end.x << "," << end.y;
            ASSERT_TRUE(face.takeChanged().contains(drawn));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, FaceSurfaceTest, ::testing::Values(1.0, 2.0));

TEST(FaceSurface, GridEdgesAreTheOuterPixels) {
    EXPECT_EQ(FaceSurface::toPixel(-16, 16), QPointF(0, 0));
    EXPECT_EQ(FaceSurface::toPixel(16, -16), QPointF(60, 58));
    EXPECT_EQ(FaceSurface::toPixel(0, 0), QPointF(30, 29));
}

}  // namespace
}  // namespace zarv
