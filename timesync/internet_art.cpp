/*
 * Paints small pictures into transparent images and returns them as pixmaps. indicatorStrip()
 * draws a row of cells, calling drawArrowHalf() twice for each arrow frame and drawFace() for the
 * last two cells, and indicatorCell() cuts single cells from a strip it keeps after its first
 * call. wasteBin() stands apart and draws afresh on each call. QPixmap needs the GUI application
 * object, so none of them may run before that exists.
 */
#include "timesync/internet_art.h"

#include <QPainter>
#include <QPainterPath>

namespace zarv {
namespace {

const QColor kArrowRed(208, 24, 24);
const QColor kArrowBlue(24, 56, 208);

// Half a circle of arrow from `startDegrees`, with its head at the far end.
void drawArrowHalf(QPainter& p, const QPointF& centre, double radius, double startDegrees,
                   const QColor& colour) {
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPen pen(colour, 2.2, Qt::SolidLine, Qt::FlatCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const double sweep = 130.0;
    // Qt takes arc angles in sixteenths of a degree, anticlockwise from three o'clock: a start of
    // 20 degrees is passed as 320 and the sweep as 2080.
    p.drawArc(box, static_cast<int>(startDegrees * 16), static_cast<int>(sweep * 16));

    // The head: a triangle at the end of the arc, pointing along it (anticlockwise).
    const double end = (startDegrees + sweep) * M_PI / 180.0;
    // Screen y grows downwards, hence the minus before the sine. An arc starting at 20 degrees
    // ends at 150, which for radius 5.2 lies about 4.5 left of the centre and 2.6 above it.
    const QPointF tip(centre.x() + radius * std::cos(end), centre.y() - radius * std::sin(end));
    const QPointF along(-std::sin(end), -std::cos(end));  // the arc's direction on screen
    const QPointF out(std::cos(end), -std::sin(end));     // away from the centre
    QPainterPath head;
    // The point lies 3.2 ahead of the arc's end and the base 0.8 behind it, 3.0 to either side, so
    // the head overlaps the flat end of the line and leaves no gap.
    head.moveTo(tip + along * 3.2);
    head.lineTo(tip + out * 3.0 - along * 0.8);
    head.lineTo(tip - out * 3.0 - along * 0.8);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(head);
}

// Only the outline follows the cell's size. The eyes and mouth use fixed offsets that suit a
// 16-pixel cell, so a change of kIndicatorCellSize means changing them too.
void drawFace(QPainter& p, const QRectF& cell, bool smiling) {
    const QRectF face = cell.adjusted(1.5, 1.5, -1.5, -1.5);
    p.setPen(QPen(QColor(60, 40, 0), 1.0));
    p.setBrush(smiling ? QColor(255, 220, 0) : QColor(150, 190, 230));
    p.drawEllipse(face);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const double cx = face.center().x();
    p.drawEllipse(QPointF(cx - 2.5, face.top() + 4.5), 1.1, 1.3);
    p.drawEllipse(QPointF(cx + 2.5, face.top() + 4.5), 1.1, 1.3);
    p.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    if (smiling) {
        // Negative angles run clockwise: from -20 through the lowest point to -160, which gives
        // the smile.
        p.drawArc(QRectF(cx - 3.8, face.top() + 4.0, 7.6, 6.5), -20 * 16, -140 * 16);
    } else {
        // Runs from 25 over the top to 155 degrees, which gives the downturned mouth.
        p.drawArc(QRectF(cx - 3.5, face.top() + 8.6, 7.0, 5.0), 25 * 16, 130 * 16);
    }
}

}  // namespace

QPixmap indicatorStrip() {
    const int s = kIndicatorCellSize;
    QImage strip(s * kIndicatorCells, s, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before painting.
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    for (int frame = 0; frame < 4; ++frame) {
        // Each frame turns the pair of arrows a quarter further, anticlockwise.
        const QPointF centre(frame * s + s / 2.0, s / 2.0);
        const double turn = frame * 90.0;
        // The two halves start 180 degrees apart. Each sweeps 130, which leaves 50 degrees between
        // them for the heads.
        drawArrowHalf(p, centre, 5.2, 20 + turn, kArrowRed);
        drawArrowHalf(p, centre, 5.2, 200 + turn, kArrowBlue);
    }
    drawFace(p, QRectF(4 * s, 0, s, s), true);
    drawFace(p, QRectF(5 * s, 0, s, s), false);
    // Painting has to finish before the image is converted.
    p.end();
    return QPixmap::fromImage(strip);
}

QPixmap indicatorCell(int cell) {
    // Drawn on the first call and kept, so later calls only copy from it.
    static const QPixmap strip = indicatorStrip();
    // An index outside the strip gives a null pixmap. The last valid one, 5, starts at x = 80.
    if (cell < 0 || cell >= kIndicatorCells)
        return {};
    return strip.copy(cell * kIndicatorCellSize, 0, kIndicatorCellSize, kIndicatorCellSize);
}

QPixmap wasteBin(int size, bool burning) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything below is drawn on a 32 by 32 grid whatever the size asked for; a size of 16
    // halves each coordinate.
    p.scale(size / 32.0, size / 32.0);

    if (burning) {
        // Flames rising out of the bin.
        const struct {
            QColor colour;
            double grow;
        } layers[] = {
            {QColor(230, 60, 0), 1.0}, {QColor(255, 150, 0), 0.7}, {QColor(255, 230, 60), 0.42}};
        // Largest first, so that the smaller, brighter flames stay visible on top.
        for (const auto& layer : layers) {
            QPainterPath flame;
            const double g = layer.grow;
            // "g" narrows the flame about the middle, x = 16: the base spans 6 to 26 at 1.0 but
            // 11.8 to 20.2 at 0.42. The peaks sink as well, the first from y = 1 to about 4.5.
            flame.moveTo(16 - 10 * g, 14);
            flame.cubicTo(16 - 12 * g, 8, 16 - 6 * g, 6 - 4 * g, 16 - 4 * g, 1 + 6 * (1 - g));
            flame.cubicTo(16 - 2 * g, 7, 16, 5, 16 + 1 * g, 2 + 6 * (1 - g));
            flame.cubicTo(16 + 3 * g, 6, 16 + 8 * g, 5, 16 + 7 * g, 3 + 6 * (1 - g));
            flame.cubicTo(16 + 12 * g, 8, 16 + 11 * g, 12, 16 + 10 * g, 14);
            flame.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(layer.colour);
            p.drawPath(flame);
        }
    }

    // The bin: a tapering green body with ribs, under a rim.
    const QColor green(0, 140, 40), dark(0, 80, 20), light(90, 200, 110);
    // Drawn after the flames so that it covers their base and they seem to rise from inside.
    QPainterPath body;
    body.moveTo(7, 12);
    body.lineTo(25, 12);
    body.lineTo(23, 30);
    body.lineTo(9, 30);
    body.closeSubpath();
    // Shades from left to right only; the highlight at 0.35 falls at x = 13.3.
    QLinearGradient shade(7, 0, 25, 0);
    shade.setColorAt(0, dark);
    shade.setColorAt(0.35, light);
    shade.setColorAt(1, green);
    p.setPen(QPen(dark, 1.0));
    p.setBrush(shade);
    p.drawPath(body);
    p.setPen(QPen(dark, 1.0));
    for (double x : {12.0, 16.0, 20.0})
        p.drawLine(QPointF(x, 14), QPointF(x + (x - 16) * 0.1, 28));
    p.setBrush(green);
    // Comes last to cover the body's top edge at y = 12; the ribs start at 14, just below the rim.
    p.drawRoundedRect(QRectF(5.5, 10, 21, 3), 1.2, 1.2);
    p.end();
    return QPixmap::fromImage(image);
}

}  // namespace zarv
