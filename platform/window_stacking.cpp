#include "platform/window_stacking.h"

#include <QWidget>

namespace zarv {
namespace {

void setStaysOnTop(QWidget* window, bool on) {
    if (!window) return;
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) {
        // Already topmost: to the top of the topmost windows again, over any window that
        // made itself topmost since.
        if (on && window->isVisible()) window->raise();
        return;
    }
    // Changing a window flag re-creates the native window, which hides it; put it back
    // where it was, in the state it was.
    const bool wasVisible = window->isVisible();
    const QRect geometry = window->geometry();
    const Qt::WindowStates states = window->windowState();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (wasVisible) {
        window->setGeometry(geometry);
        window->setWindowState(states);
        window->show();
    }
}

}  // namespace

void QtWindowStacking::setTopmost(QWidget* window) { setStaysOnTop(window, true); }

void QtWindowStacking::clearTopmost(QWidget* window) { setStaysOnTop(window, false); }

}  // namespace zarv
