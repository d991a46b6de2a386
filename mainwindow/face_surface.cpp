#include "mainwindow/face_surface.h"

#include <QPainter>

#include "mainwindow/colours.h"

namespace zarv {

FaceSurface::FaceSurface(qreal devicePixelRatio)
    : image_(qRound(kWidth * devicePixelRatio), qRound(kHeight * devicePixelRatio),
             QImage::Format_RGB32) {
    image_.setDevicePixelRatio(devicePixelRatio);
    clear();
}

void FaceSurface::setDial(const QImage& dial) {
    dial_ = dial;
    clear();
}

void FaceSurface::clear() {
    image_.fill(background_);
    if (dial_.isNull()) return;
    QPainter p(&image_);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Drawn at its natural size from the top left, as a picture box shows its picture.
    const QSizeF natural = QSizeF(dial_.size()) / dial_.devicePixelRatio();
    p.drawImage(QRectF(QPointF(0, 0), natural), dial_);
}

QPointF FaceSurface::toPixel(double x, double y) {
    // The grid's edges are the outer pixel rows; its centre is the middle pixel.
    const double cx = (kWidth - 1) / 2.0;
    const double cy = (kHeight - 1) / 2.0;
    return {cx + x * cx / 16.0, cy - y * cy / 16.0};
}

void FaceSurface::drawHand(HandPoint end, Colour colour) {
    drawLine(end, toQColor(colour), 2, false);
}

void FaceSurface::drawSecondHand(HandPoint end, Colour colour) {
    drawLine(end, toQColor(colour), 1, true);
}

void FaceSurface::drawLine(HandPoint end, const QColor& colour, int width, bool exclusiveOr) {
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (exclusiveOr) p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    QPen pen(colour);
    pen.setWidth(width);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.drawLine(toPixel(0, 0), toPixel(end.x, end.y));
}

}  // namespace zarv
