/*
 * Paints the reminder's pictures in code, so they come out sharp at whatever pixel ratio is asked
 * for. Each picture starts from a transparent square made by canvas() and is built up from back to
 * front in logical units, later shapes covering the ends of earlier ones. polar() places what lies
 * around a centre, such as clock marks, hands and corners. The exclamation and the clock share one
 * size, the two button pictures another.
 */
#include "alarm/reminder_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace zarv {
namespace {

QImage canvas(int size, qreal dpr) {
    // The image has size times dpr real pixels, for example 48 for a size of 32 at 1.5. Setting
    // the ratio afterwards lets the painter go on working in the 32 logical units.
    QImage image(qRound(size * dpr), qRound(size * dpr), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    // A new QImage holds undefined pixels, so it must be cleared before anything is painted.
    image.fill(Qt::transparent);
    return image;
}

QPointF polar(const QPointF& centre, qreal radius, qreal clockwiseFromNoon) {
    // The cosine is negated because y grows downwards: angle 0 gives a point straight above the
    // centre, and a quarter turn gives one to its right.
    return centre +
           QPointF(std::sin(clockwiseFromNoon) * radius, -std::cos(clockwiseFromNoon) * radius);
}

}  // namespace

QImage exclamationPicture(qreal dpr) {
    const int s = kReminderPictureSize;
    QImage image = canvas(s, dpr);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QPainterPath triangle;
    triangle.moveTo(s / 2.0, 2.0);
    triangle.lineTo(s - 1.5, s - 3.0);
    triangle.lineTo(1.5, s - 3.0);
    triangle.closeSubpath();
    // A soft shadow, then the sign.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawPath(triangle.translated(1.0, 1.5));
    p.setPen(QPen(QColor(40, 30, 0), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 214, 0));
    p.drawPath(triangle);

    // The mark: a tapering bar and a dot.
    QPainterPath bar;
    // The mark's heights are fixed numbers while the triangle follows s, so a new
    // kReminderPictureSize would need them adjusted.
    bar.moveTo(s / 2.0 - 2.4, 10.0);
    bar.lineTo(s / 2.0 + 2.4, 10.0);
    bar.lineTo(s / 2.0 + 1.2, 21.0);
    bar.lineTo(s / 2.0 - 1.2, 21.0);
    bar.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(bar);
    p.drawEllipse(QPointF(s / 2.0, 24.6), 1.9, 1.9);
    return image;
}

QImage ringingClockPicture(qreal dpr) {
    const int s = kReminderPictureSize;
    QImage image = canvas(s, dpr);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // With a radius of 10.5 the case reaches from 7.5 to 28.5, leaving room for the bells above
    // and the feet below.
    const QPointF centre(s / 2.0, 18.0);
    const qreal r = 10.5;
    const QColor red(210, 20, 20), dark(90, 0, 0);

    // Feet and bells behind the case.
    p.setPen(QPen(dark, 2.2, Qt::SolidLine, Qt::RoundCap));
    // The feet begin at r - 1, inside the case; the case is painted later and hides the inner
    // ends, so no gap shows.
    p.drawLine(polar(centre, r - 1, qDegreesToRadians(140.0)),
               polar(centre, r + 3.5, qDegreesToRadians(145.0)));
    p.drawLine(polar(centre, r - 1, qDegreesToRadians(220.0)),
               polar(centre, r + 3.5, qDegreesToRadians(215.0)));
    p.setPen(QPen(dark, 1.0));
    p.setBrush(red);
    for (qreal side : {-1.0, 1.0}) {
        const QPointF bell = polar(centre, r + 1.5, side * qDegreesToRadians(42.0));
        p.drawPie(QRectF(bell.x() - 5, bell.y() - 5, 10, 10), (side < 0 ? 20 : -20) * 16 + 45 * 16,
                  180 * 16);
    }
    p.setPen(QPen(dark, 1.4));
    p.drawLine(centre + QPointF(0, -r - 1), centre + QPointF(0, -r - 3.5));

    // The case and its white face.
    p.setPen(QPen(dark, 1.2));
    p.setBrush(red);
    p.drawEllipse(centre, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The smaller white disc leaves a red rim 2.4 units wide.
    p.drawEllipse(centre, r - 2.4, r - 2.4);
    p.setPen(QPen(Qt::black, 0.9));
    // An hour is 30 degrees, or pi / 6, and steps of 3 give marks at 12, 3, 6 and 9 only.
    for (int h = 0; h < 12; h += 3)
        p.drawLine(polar(centre, r - 3.0, h * M_PI / 6), polar(centre, r - 4.6, h * M_PI / 6));
    p.setPen(QPen(Qt::black, 1.6, Qt::SolidLine, Qt::RoundCap));
    // The shorter hand at 300 degrees points to 10 and the longer one to 12, so the clock reads
    // ten o'clock.
    p.drawLine(centre, polar(centre, 4.0, qDegreesToRadians(300.0)));
    p.drawLine(centre, polar(centre, 6.0, 0.0));

    // Ringing: short strokes beside the bells.
    p.setPen(QPen(QColor(40, 40, 40), 1.3, Qt::SolidLine, Qt::RoundCap));
    for (qreal side : {-1.0, 1.0}) {
        // side mirrors every horizontal offset, so one set of numbers serves both sides.
        const qreal x = s / 2.0 + side * 12.0;
        p.drawLine(QPointF(x, 3.5), QPointF(x + side * 2.0, 1.5));
        p.drawLine(QPointF(x + side * 0.8, 7.0), QPointF(x + side * 3.2, 6.0));
    }
    return image;
}

QImage stopPicture(qreal dpr) {
    const int s = kButtonPictureSize;
    QImage image = canvas(s, dpr);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(s / 2.0, s / 2.0);
    QPolygonF octagon;
    // Starting half a step round, at 22.5 degrees, puts corners at 22.5 and 337.5, equally high,
    // so the octagon has a flat edge on top rather than a point.
    for (int i = 0; i < 8; ++i)
        octagon << polar(centre, s / 2.0 - 1.0, qDegreesToRadians(22.5 + 45.0 * i));
    p.setPen(QPen(Qt::white, 1.6));
    p.setBrush(QColor(200, 16, 16));
    p.drawPolygon(octagon);
    // The same outline again, thinner and without a fill: the dark line of 0.8 lies in the middle
    // of the white one of 1.6, which stays visible on both sides.
    p.setPen(QPen(QColor(110, 0, 0), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(octagon);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(5.5, s / 2.0 - 2.2, s - 11.0, 4.4), 1.0, 1.0);
    return image;
}

QImage snoozePicture(qreal dpr) {
    const int s = kButtonPictureSize;
    QImage image = canvas(s, dpr);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(s / 2.0, s / 2.0);
    const qreal r = s / 2.0 - 1.5;
    p.setPen(QPen(QColor(0, 0, 96), 1.4));
    p.setBrush(Qt::white);
    p.drawEllipse(centre, r, r);
    // The five minutes to come, from the minute hand onwards.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 170, 60));
    // The square around a circle of radius r - 1.5, which keeps the green wedge clear of the dark
    // rim.
    const QRectF box(centre.x() - r + 1.5, centre.y() - r + 1.5, 2 * r - 3, 2 * r - 3);
    // Qt counts pie angles in sixteenths of a degree, anticlockwise from three o'clock. So 90
    // starts at twelve, and -30 runs clockwise to one o'clock: five minutes at 6 degrees each.
    p.drawPie(box, 90 * 16, -30 * 16);
    p.setPen(QPen(Qt::black, 0.9));
    for (int h = 0; h < 12; h += 3)
        p.drawLine(polar(centre, r - 1.2, h * M_PI / 6), polar(centre, r - 3.2, h * M_PI / 6));
    p.setPen(QPen(Qt::black, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, polar(centre, r - 2.0, 0.0));
    // 240 degrees is eight times 30, so the hour hand points to 8, and its shorter length tells it
    // from the minute hand at 12.
    p.drawLine(centre, polar(centre, r - 5.5, qDegreesToRadians(240.0)));
    return image;
}

}  // namespace zarv
