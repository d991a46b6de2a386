/*
 * Tracks whether a window's pixels can be seen by combining Qt's events with X11 visibility
 * events. Both event filters feed `recheck`, which compares `exposed` with the last known state
 * and emits `exposedAgain`. `watchNativeWindow` attaches to the current native window and has to
 * run again whenever that window is replaced.
 */
#include "platform/window_exposure.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include "platform/x11_connection.h"

namespace zarv {

WindowExposure::WindowExposure(QWidget* window) : QObject(window), window_(window) {
    window_->installEventFilter(this);
    if (x11Connection())
        QCoreApplication::instance()->installNativeEventFilter(this);
    if (window_->windowHandle())
        watchNativeWindow();
    // Taken as the starting state, so a window already visible now does not count as newly exposed
    // at the next recheck.
    wasExposed_ = exposed();
}

WindowExposure::~WindowExposure() {
    if (auto* app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

bool WindowExposure::exposed() const {
    return window_->isVisible() && !window_->isMinimized() && handle_ && handle_->isExposed() &&
           !covered_;
}

void WindowExposure::watchNativeWindow() {
    QWindow* handle = window_->windowHandle();
    // The handle's filter is set before the X11 check below, so expose events are followed on
    // other platforms too.
    if (handle != handle_) {
        if (handle_)
            handle_->removeEventFilter(this);
        handle_ = handle;
        if (handle_)
            handle_->installEventFilter(this);
    }
    xcb_connection_t* c = x11Connection();
    if (!c || !handle_)
        return;
    window_->winId();  // made, if it was not
    const xcb_window_t id = x11WindowOf(window_);
    if (id == nativeId_)
        return;
    nativeId_ = id;
    covered_ = false;  // a new window: its first visibility event says
    // Qt asks for the events it needs; visibility is added to them, not put in their place.
    if (changeX11EventMask(id, XCB_EVENT_MASK_VISIBILITY_CHANGE, 0))
        xcb_flush(c);
}

void WindowExposure::recheck(bool exposeEvent) {
    const bool now = exposed();
    // An expose event signals even if the window was visible before, since its pixels are needed
    // again; other causes signal only on the change from hidden to visible. While the window is
    // fully covered, neither does.
    const bool again = now && (exposeEvent || !wasExposed_);
    wasExposed_ = now;
    if (again)
        emit exposedAgain();
}

bool WindowExposure::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) {
        switch (event->type()) {
            case QEvent::Show:
            // A new native window has neither this filter nor the visibility mask, so both are
            // attached before the state is judged.
            case QEvent::WinIdChange:
                watchNativeWindow();
                recheck();
                break;
            case QEvent::Hide:
            case QEvent::WindowStateChange:
                recheck();
                break;
            default:
                break;
        }
    } else if (watched == handle_ && event->type() == QEvent::Expose) {
        recheck(true);  // the window's own handling, which repaints, comes after
    }
    return false;
}

bool WindowExposure::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (nativeId_ == 0 || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client; masking it off leaves the event type.
    if ((event->response_type & 0x7f) != XCB_VISIBILITY_NOTIFY)
        return false;
    const auto* visibility = static_cast<const xcb_visibility_notify_event_t*>(message);
    if (visibility->window != nativeId_)
        return false;
    // Partial covering counts as visible, so going from partly covered to uncovered emits nothing.
    covered_ = visibility->state == XCB_VISIBILITY_FULLY_OBSCURED;
    recheck();
    return false;
}

}  // namespace zarv
