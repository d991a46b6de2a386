// What the X server shows of a widget, beside what the widget paints now.
#pragma once

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>

namespace zarv {

inline QImage screenOf(QWidget* w) {
    QApplication::processEvents();
    QApplication::sync();
    const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
    return w->screen()
        ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

inline QImage paintedNow(QWidget* w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace zarv
