// One analogue face: the dial picture and the hands drawn on it, kept between paints.
#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

#include "core/clock_math.h"
#include "core/state.h"
#include "core/tick.h"

class QPainter;

namespace zarv {

class FaceSurface {
public:
    // Logical size in pixels (915 x 885 twips).
    static constexpr int kWidth = 61;
    static constexpr int kHeight = 59;

    explicit FaceSurface(qreal devicePixelRatio = 1.0);

    // The picture shown under the hands; cleared faces show it again.
    void setDial(const QImage& dial);
    void setBackground(const QColor& colour) {
        background_ = colour;
        drawn_.known = false;  // the next redraw must clear with it
    }

    // Removes every drawn line.
    void clear();
    // Hour or minute hand: copy pen, 2 pixels wide.
    void drawHand(HandPoint end, Colour colour);
    // Second hand: exclusive-or pen, 1 pixel wide; drawing it twice restores the face.
    void drawSecondHand(HandPoint end, Colour colour);

    // This face's share of one tick's drawing (`face` is its clock index), in order and
    // with one painter. Returns whether anything was drawn. The face counts as changed
    // only in the box of the pixels that differ from before.
    bool drawTick(const std::vector<FaceOp>& ops, int face, Colour handColour,
                  Colour secondHandColour);

    // The part of the face that drawing has changed since the last call, in logical
    // pixels; empty when nothing changed.
    QRect takeChanged();

    const QImage& image() const { return image_; }
    qreal devicePixelRatio() const { return image_.devicePixelRatio(); }

    // Where a point of the -16..16 grid (y up) lands, in logical pixels.
    static QPointF toPixel(double x, double y);
    // Every pixel a hand from the centre to `end` can touch, in logical pixels.
    static QRect handBounds(HandPoint end);

private:
    void clearWith(QPainter& p);
    void lineWith(QPainter& p, HandPoint end, const QColor& colour, int width, bool exclusiveOr);
    static void strokeLine(QPainter& p, HandPoint end, const QColor& colour, int width,
                           bool exclusiveOr);
    // The device pixels (offsets into the picture) a second hand to `end` flips.
    const std::vector<int>& secondHandPixels(HandPoint end);
    // Flips the pixels of one or two second hands (null for none) and counts the box of
    // the pixels that change.
    void flipSecondHands(const HandPoint* first, const HandPoint* second, Colour colour);

    // A full redraw that only moves the second hand, done as two flips; false when the
    // face does not hold exactly the hands the redraw would give it.
    bool redrawBySecondHand(const std::vector<const FaceOp*>& mine, Colour handColour,
                            Colour secondHandColour);
    void rememberDrawn(const std::vector<const FaceOp*>& mine, Colour handColour,
                       Colour secondHandColour);
    QRect deviceRect(const QRect& logical) const;
    QRect logicalRect(int left, int top, int right, int bottom) const;
    QRect changedSince(const QImage& before, const QRect& area) const;

    QImage image_;
    QImage dial_;
    QImage before_;  // the face before a tick that redraws it
    // The second hand's pixels by end point, found by drawing it: an exclusive-or line
    // flips the same pixels whatever lies under it. Every face of the same size shares
    // one table.
    struct HandPixelTable;
    static std::shared_ptr<HandPixelTable> sharedHandPixels(const QImage& like);
    std::shared_ptr<HandPixelTable> handPixels_;
    std::vector<int> farHandPixels_;
    QColor background_{192, 192, 192};
    // What the picture holds when it is exactly the dial with an hour and a minute hand
    // and at most one second hand on top: a redraw that changes only the second hand is
    // then two flips of pixels instead of a new picture.
    struct Drawn {
        bool known = false;
        HandPoint hour, minute;
        Colour handColour = 0, secondHandColour = 0;
        bool hasSecond = false;
        HandPoint second;
    } drawn_;
    std::vector<const FaceOp*> own_;
    QRect changed_;
};

// One analogue face on the window: shows its surface and nothing else.
class FaceWidget : public QWidget {
    Q_OBJECT
public:
    explicit FaceWidget(QWidget* parent);
    FaceSurface& surface() { return surface_; }
    const FaceSurface& surface() const { return surface_; }
    void setDial(const QImage& dial);
    void setBackground(const QColor& colour);
    const QImage& dial() const { return dial_; }

    // The whole face is painted again, as the surface holds it now.
    void repaintAll();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FaceSurface surface_;
    QImage dial_;
};

}  // namespace zarv
