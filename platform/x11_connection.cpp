#include "platform/x11_connection.h"

#include <QGuiApplication>

namespace zarv {

xcb_connection_t* x11Connection() {
    // Asked several times a tick; the lookup behind it is a chain of casts, and the
    // connection lives as long as the application.
    static const QGuiApplication* knownApp = nullptr;
    static xcb_connection_t* known = nullptr;
    auto* app = qGuiApp;
    if (!app) return nullptr;
    if (app != knownApp) {
        auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
        known = x11 ? x11->connection() : nullptr;
        knownApp = app;
    }
    return known;
}

}  // namespace zarv
