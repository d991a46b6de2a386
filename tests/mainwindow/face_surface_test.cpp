#include "mainwindow/face_surface.h"

#include <gtest/gtest.h>

#include <QPainter>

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

INSTANTIATE_TEST_SUITE_P(Scales, FaceSurfaceTest, ::testing::Values(1.0, 2.0));

TEST(FaceSurface, GridEdgesAreTheOuterPixels) {
    EXPECT_EQ(FaceSurface::toPixel(-16, 16), QPointF(0, 0));
    EXPECT_EQ(FaceSurface::toPixel(16, -16), QPointF(60, 58));
    EXPECT_EQ(FaceSurface::toPixel(0, 0), QPointF(30, 29));
}

}  // namespace
}  // namespace zarv
