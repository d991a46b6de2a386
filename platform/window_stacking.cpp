#include "platform/window_stacking.h"

#include <QWidget>
#include <QWindow>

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
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    if (QWindow* handle = window->windowHandle()) {
        // Told to the native window as it stands. Changing the widget's flags would make
        // the native window anew, hidden and shown again: the window flickers, programs
        // that follow it by its id lose it, and a show that comes before the window system
        // has answered the hide is one the toolkit reports as an internal error.
        window->overrideWindowFlags(flags);
        handle->setFlags(flags);
        if (on && window->isVisible()) window->raise();
        return;
    }
    window->setWindowFlags(flags);  // no native window yet: it is made with them
}

}  // namespace

void QtWindowStacking::setTopmost(QWidget* window) { setStaysOnTop(window, true); }

void QtWindowStacking::clearTopmost(QWidget* window) { setStaysOnTop(window, false); }

}  // namespace zarv
