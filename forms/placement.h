// Placing controls by the twips of a window's design (15 twips are one pixel).
#pragma once

#include <QRect>
#include <QWidget>

#include "core/twips.h"

namespace zarv::forms {

inline QRect twipsRect(int left, int top, int width, int height) {
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

// Position relative to the control's container, size of the control.
inline void placeTwips(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(twipsRect(left, top, width, height));
}
inline void moveTwips(QWidget* w, int left, int top) {
    w->move(toPixels(left), toPixels(top));
}
inline void setLeftTwips(QWidget* w, int left) {
    w->move(toPixels(left), w->y());
}
inline void setTopTwips(QWidget* w, int top) {
    w->move(w->x(), toPixels(top));
}

}  // namespace zarv::forms
