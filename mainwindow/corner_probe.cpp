#include "mainwindow/corner_probe.h"

#include <QImage>
#include <QWidget>

namespace zarv {

CornerProbe::CornerProbe(QWidget* window, QPoint at)
    : QObject(window), window_(window), at_(at), watch_(window, [this] { colour_.reset(); }) {}

QRgb CornerProbe::colour() {
    if (!colour_) {
        // What the window paints there: its background and every child over the point.
        QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
        pixel.fill(Qt::transparent);
        window_->render(
            &pixel, QPoint(), QRegion(at_.x(), at_.y(), 1, 1),
            QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
        colour_ = pixel.pixel(0, 0) & 0xFFFFFFu;
        ++renders_;
    }
    return *colour_;
}

}  // namespace zarv
