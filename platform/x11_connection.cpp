/*
 * Gives the other X11 code the toolkit's connection, the current native window id, atoms and event
 * mask changes. The helpers go through `x11Connection` where they need the server and report null,
 * zero or false when it is not there.
 */
#include "platform/x11_connection.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>

namespace zarv {

xcb_connection_t* x11Connection() {
    // Asked several times a tick; the lookup behind it is a chain of casts, and the
    // connection lives as long as the application.
    static const QGuiApplication* knownApp = nullptr;
    static xcb_connection_t* known = nullptr;
    auto* app = qGuiApp;
    if (!app) return nullptr;
    // The lookup is repeated only for a different application object. A null result is kept too,
    // so other platforms also pay for it once.
    if (app != knownApp) {
        auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
        known = x11 ? x11->connection() : nullptr;
        knownApp = app;
    }
    return known;
}

xcb_window_t x11WindowOf(const QWidget* window) {
    if (!window)
        return 0;
    const QWindow* handle = window->windowHandle();
    // `winId` would create a native window if there were none, so the platform handle is tested
    // first. The fallback id creates nothing and may be 0.
    if (handle && handle->handle())
        return static_cast<xcb_window_t>(handle->winId());
    return static_cast<xcb_window_t>(window->internalWinId());
}

xcb_atom_t x11Atom(const char* name) {
    xcb_connection_t* c = x11Connection();
    if (!c)
        return XCB_ATOM_NONE;
    // The 0 asks the server to create the atom if no client has named it yet.
    const auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

bool changeX11EventMask(xcb_window_t window, uint32_t add, uint32_t remove, bool onlyUnmapped) {
    xcb_connection_t* c = x11Connection();
    if (!c)
        return false;
    xcb_get_window_attributes_reply_t* reply =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    if (!reply)
        return false;
    const bool change = !onlyUnmapped || reply->map_state == XCB_MAP_STATE_UNMAPPED;
    // Setting the mask replaces all of this client's events on the window, so the new one is built
    // from the current one. With 0110, adding 1000 and removing 0010 gives 1100; a bit in both
    // arguments ends up removed.
    const uint32_t mask = (reply->your_event_mask | add) & ~remove;
    std::free(reply);
    if (change)
        xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
    return change;
}

}  // namespace zarv
