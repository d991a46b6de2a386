#include "mainwindow/corner_probe.h"

#include <QChildEvent>
#include <QImage>
#include <QWidget>

namespace zarv {

CornerProbe::CornerProbe(QWidget* window, QPoint at) : QObject(window), window_(window), at_(at) {
    watchTree(window_);
}

void CornerProbe::watchTree(QObject* object) {
    if (!object->isWidgetType())
        return;
    object->installEventFilter(this);
    for (QObject* child : object->children())
        watchTree(child);
}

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

bool CornerProbe::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ChildAdded:
            watchTree(static_cast<QChildEvent*>(event)->child());
            colour_.reset();
            break;
        case QEvent::PaletteChange:
        case QEvent::ApplicationPaletteChange:
        case QEvent::StyleChange:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
        case QEvent::ParentChange:
        case QEvent::ChildRemoved:
            colour_.reset();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zarv
