/*
 * Reads a top-level window's state from the X server and asks the window manager to change it.
 * `x11WindowView` gathers the map state and two window manager properties into one result, while
 * `x11Present` and `x11KeepAbove` send client messages through `tellWindowManager`. Without a
 * connection or a native window, the reader returns its defaults and the other two do nothing.
 */
#include "platform/window_presence.h"

#include <xcb/xcb.h>

#include <QWidget>
#include <cstdlib>

#include "platform/x11_connection.h"

namespace zarv {
namespace {

xcb_window_t idOf(const QWidget* window) {
    return x11WindowOf(window);
}

xcb_window_t rootOf(xcb_connection_t* c) {
    // Takes the root of the first screen in the connection's setup.
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// A request to the window manager about `window`, as the EWMH says to send it.
void tellWindowManager(xcb_connection_t* c, xcb_window_t window, const char* type,
                       const uint32_t (&data)[5]) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = x11Atom(type);
    for (int i = 0; i < 5; ++i)
        message.data.data32[i] = data[i];
    // Sent to the root window with the substructure masks, because that is where a window manager
    // listens; `message.window` says which window is meant.
    xcb_send_event(c, 0, rootOf(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
}

}  // namespace

X11WindowView x11WindowView(const QWidget* window) {
    X11WindowView view;
    xcb_connection_t* c = x11Connection();
    const xcb_window_t id = idOf(window);
    if (!c || !id)
        return view;
    const auto attributesCookie = xcb_get_window_attributes(c, id);
    const auto wmStateCookie =
        xcb_get_property(c, 0, id, x11Atom("WM_STATE"), XCB_GET_PROPERTY_TYPE_ANY, 0, 2);
    const auto netStateCookie =
        xcb_get_property(c, 0, id, x11Atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 32);
    // The three requests were issued before this first wait for one of their replies, so the
    // server can work on them together.
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, attributesCookie, nullptr);
    xcb_get_property_reply_t* wmState = xcb_get_property_reply(c, wmStateCookie, nullptr);
    xcb_get_property_reply_t* netState = xcb_get_property_reply(c, netStateCookie, nullptr);
    if (attributes) {
        view.known = true;
        view.viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }
    constexpr uint32_t kIconicState = 3;
    // A missing property comes back with format 0, and the length test ensures there is a first
    // value to read. That value is the state.
    if (wmState && wmState->format == 32 && xcb_get_property_value_length(wmState) >= 4)
        view.iconic = *static_cast<const uint32_t*>(xcb_get_property_value(wmState)) ==
                      kIconicState;
    if (netState && netState->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(netState));
        // The length is in bytes and an atom takes four, so 12 bytes hold three atoms.
        const int n = xcb_get_property_value_length(netState) / 4;
        const xcb_atom_t hidden = x11Atom("_NET_WM_STATE_HIDDEN");
        const xcb_atom_t above = x11Atom("_NET_WM_STATE_ABOVE");
        for (int i = 0; i < n; ++i) {
            // Adds to what WM_STATE said: either source is enough to make the window iconic.
            view.iconic |= atoms[i] == hidden;
            view.above |= atoms[i] == above;
        }
    }
    std::free(attributes);
    std::free(wmState);
    std::free(netState);
    return view;
}

void x11Present(const QWidget* window) {
    xcb_connection_t* c = x11Connection();
    const xcb_window_t id = idOf(window);
    if (!c || !id)
        return;
    constexpr uint32_t kFromPager = 2;  // honoured whatever the focus-stealing rules
    tellWindowManager(c, id, "_NET_ACTIVE_WINDOW", {kFromPager, XCB_CURRENT_TIME, 0, 0, 0});
    // The map and raise requests go out as well as the message, in the same flush, so showing the
    // window does not rest on the activation request alone.
    xcb_map_window(c, id);
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c, id, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_flush(c);
}

void x11KeepAbove(const QWidget* window, bool above) {
    xcb_connection_t* c = x11Connection();
    const xcb_window_t id = idOf(window);
    if (!c || !id)
        return;
    constexpr uint32_t kRemove = 0, kAdd = 1, kFromPager = 2;
    // The values are the action, the state to change, no second state, and the source of the
    // request. Turning it on therefore sends 1, the atom, 0, 2, 0.
    tellWindowManager(c, id, "_NET_WM_STATE",
                      {above ? kAdd : kRemove, x11Atom("_NET_WM_STATE_ABOVE"), 0, kFromPager, 0});
    xcb_flush(c);
}

}  // namespace zarv
