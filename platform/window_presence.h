// What the X server says of a top-level window, whatever the toolkit last heard, and a
// push that puts the window back on the screen. The window manager carries out requests
// in its own time: a window shown again can still be iconified by an old request, and
// only the server's answer tells.
#pragma once

class QWidget;

namespace zarv {

struct X11WindowView {
    bool known = false;  // on X11, the window made
    bool viewable = false;
    bool iconic = false;  // WM_STATE iconic, or the window manager's hidden state
    bool above = false;   // the window manager keeps it above others
};

// Round trips to the server.
X11WindowView x11WindowView(const QWidget* window);

// Asks the window manager to show the window in front, as a pager does, and maps it and
// raises it: whatever iconic state it still holds goes.
void x11Present(const QWidget* window);

// Asks the window manager to keep the window above others, or not.
void x11KeepAbove(const QWidget* window, bool above);

}  // namespace zarv
