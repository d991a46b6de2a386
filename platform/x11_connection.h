// The toolkit's own connection to the X server, for the few requests it does not make.
#pragma once

#include <xcb/xcb.h>

class QWidget;

namespace zarv {

// Null when the program does not run on X11 (another platform, or no application yet).
xcb_connection_t* x11Connection();

// The X window the top-level `window` has now, or 0. Changing a window flag (floating on
// top) makes a new one, which the widget's own id does not follow.
xcb_window_t x11WindowOf(const QWidget* window);

// The atom of `name` on that connection (a round trip), or none.
xcb_atom_t x11Atom(const char* name);

// Adds and takes away kinds of events this program asks of `window`, keeping the rest the
// toolkit asked for (a round trip). With `onlyUnmapped`, nothing changes while the window
// is mapped. Returns whether the events asked for were changed; the caller flushes.
bool changeX11EventMask(xcb_window_t window, uint32_t add, uint32_t remove,
                        bool onlyUnmapped = false);

}  // namespace zarv
