// One analogue face: the dial picture and the hands drawn on it, kept between paints.
#pragma once

#include <QImage>

#include "core/clock_math.h"
#include "core/state.h"

namespace zarv {

class FaceSurface {
public:
    // Logical size in pixels (915 x 885 twips).
    static constexpr int kWidth = 61;
    static constexpr int kHeight = 59;

    explicit FaceSurface(qreal devicePixelRatio = 1.0);

    // The picture shown under the hands; cleared faces show it again.
    void setDial(const QImage& dial);
    void setBackground(const QColor& colour) { background_ = colour; }

    // Removes every drawn line.
    void clear();
    // Hour or minute hand: copy pen, 2 pixels wide.
    void drawHand(HandPoint end, Colour colour);
    // Second hand: exclusive-or pen, 1 pixel wide; drawing it twice restores the face.
    void drawSecondHand(HandPoint end, Colour colour);

    const QImage& image() const { return image_; }
    qreal devicePixelRatio() const { return image_.devicePixelRatio(); }

    // Where a point of the -16..16 grid (y up) lands, in logical pixels.
    static QPointF toPixel(double x, double y);

private:
    void drawLine(HandPoint end, const QColor& colour, int width, bool exclusiveOr);

    QImage image_;
    QImage dial_;
    QColor background_{192, 192, 192};
};

}  // namespace zarv
