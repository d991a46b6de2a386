/*
 * Writes a window title as two X properties, UTF-8 and Latin-1, in one flush. All the checks come
 * before the first write, so a false return leaves both properties untouched.
 */
#include "platform/window_name.h"

#include <xcb/xcb.h>

#include <QByteArray>
#include <QString>
#include <QWidget>

#include "platform/x11_connection.h"

namespace zarv {

bool writeWindowName(const QWidget& window, const QString& name) {
    xcb_connection_t* c = x11Connection();
    const auto id = x11WindowOf(&window);
    if (!c || id == 0)
        return false;
    const QByteArray latin1 = name.toLatin1();
    // Characters outside Latin-1 do not survive the round trip: "Café" passes, "€5" does not.
    if (QString::fromLatin1(latin1) != name)
        return false;
    // Looked up on the first call that gets this far, when a connection is certain; later calls
    // skip the round trips.
    static const xcb_atom_t netName = x11Atom("_NET_WM_NAME");
    static const xcb_atom_t utf8 = x11Atom("UTF8_STRING");
    if (netName == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE)
        return false;
    const QByteArray text = name.toUtf8();
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, netName, utf8, 8,
                        static_cast<uint32_t>(text.size()), text.constData());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        static_cast<uint32_t>(latin1.size()), latin1.constData());
    xcb_flush(c);
    return true;
}

}  // namespace zarv
