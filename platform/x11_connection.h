// The toolkit's own connection to the X server, for the few requests it does not make.
#pragma once

#include <xcb/xcb.h>

namespace zarv {

// Null when the program does not run on X11 (another platform, or no application yet).
xcb_connection_t* x11Connection();

// The atom of `name` on that connection (a round trip), or none.
xcb_atom_t x11Atom(const char* name);

}  // namespace zarv
