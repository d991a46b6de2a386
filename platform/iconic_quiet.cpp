#include "platform/iconic_quiet.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include "platform/x11_connection.h"

namespace zarv {
IconicQuiet::IconicQuiet(QWidget* window) : QObject(window), window_(window) {
    if (!x11Connection())
        return;
    window_->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
    nativeId_ = static_cast<quint32>(x11WindowOf(window_));  // made already, perhaps
    update();
}

IconicQuiet::~IconicQuiet() {
    if (auto* app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

void IconicQuiet::update() {
    xcb_connection_t* c = x11Connection();
    // Minimised, or withdrawn to the tray.
    if (quiet_ || nativeId_ == 0 || !c || !(window_->isMinimized() || window_->isHidden()))
        return;
    // A window started minimised is never mapped at all, so the server is asked. Should
    // the window be mapped after this, its map event comes after the change.
    if (!changeX11EventMask(nativeId_, 0, XCB_EVENT_MASK_PROPERTY_CHANGE, /*onlyUnmapped=*/true))
        return;
    xcb_flush(c);
    quiet_ = true;
}

void IconicQuiet::hear() {
    xcb_connection_t* c = x11Connection();
    quiet_ = false;
    if (!c)
        return;
    changeX11EventMask(nativeId_, XCB_EVENT_MASK_PROPERTY_CHANGE, 0);
    // Whatever the window manager changed while nobody listened is read again by the
    // toolkit when it hears of a change: an empty event mask sends it to this program only.
    xcb_property_notify_event_t notice{};
    notice.response_type = XCB_PROPERTY_NOTIFY;
    notice.window = nativeId_;
    notice.time = XCB_CURRENT_TIME;
    notice.state = XCB_PROPERTY_NEW_VALUE;
    for (const char* name : {"WM_STATE", "_NET_FRAME_EXTENTS"}) {
        notice.atom = x11Atom(name);
        if (notice.atom == XCB_ATOM_NONE)
            continue;
        xcb_send_event(c, 0, nativeId_, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&notice));
    }
    xcb_flush(c);
}

bool IconicQuiet::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_)
        return false;
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::WinIdChange: {
            const auto id = static_cast<quint32>(x11WindowOf(window_));
            if (id != nativeId_) {
                nativeId_ = id;  // a new window: the toolkit asked for every event it needs
                quiet_ = false;
            }
            update();
            break;
        }
        case QEvent::WindowStateChange:
            update();
            break;
        default:
            break;
    }
    return false;
}

bool IconicQuiet::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (nativeId_ == 0 || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
        case XCB_UNMAP_NOTIFY:
            if (static_cast<const xcb_unmap_notify_event_t*>(message)->window == nativeId_)
                update();
            break;
        case XCB_MAP_NOTIFY:
            if (static_cast<const xcb_map_notify_event_t*>(message)->window == nativeId_ && quiet_)
                hear();
            break;
        default:
            break;
    }
    return false;
}

}  // namespace zarv
