// Where the clock window is: on the desktop, minimised on the taskbar, or in the tray
// (hidden, with an icon in its place). One place decides, from the window system's
// reports and the user's requests, whatever order they come in.
#pragma once

namespace zarv {

enum class WindowPlace { Desktop, Taskbar, Tray };

// What the window must do after an event; nothing when all are false.
struct WindowMoves {
    bool addIcon = false;
    bool removeIcon = false;
    bool hideWindow = false;    // after the event that minimised it
    bool showWindow = false;    // in its normal state, in front
    bool noTrayNotice = false;  // the desktop has no notification area: said once
    bool iconify = false;       // the window manager is asked to minimise the window

    bool operator==(const WindowMoves& o) const {
        return addIcon == o.addIcon && removeIcon == o.removeIcon && hideWindow == o.hideWindow &&
               showWindow == o.showWindow && noTrayNotice == o.noTrayNotice &&
               iconify == o.iconify;
    }
};

class WindowLife {
public:
    // The window system says the window is now minimised or not. In the tray the window
    // is withdrawn, and what the window manager still says of it is out of date: a late
    // answer to the minimise, or the state it forgets on the withdrawal.
    WindowMoves stateReported(bool minimised, bool trayWanted, bool trayAvailable);
    // The program minimises its window (its minimise control, the pop-up menu, a start
    // minimised). Bound for the tray, the window is withdrawn at once: asked to iconify
    // first, the window manager could carry that out after the window was shown again,
    // and leave it minimised with no icon. Otherwise the window manager minimises it.
    WindowMoves minimiseAsked(bool trayWanted, bool trayAvailable);
    // The user wants the window back: the icon, the tray menu, a second start, the exit.
    WindowMoves restoreAsked();
    // The desktop's notification area came or went. Gone, it takes the icon with it,
    // and a window in the tray comes back rather than be lost.
    WindowMoves trayHostChanged(bool available);

    WindowPlace place() const { return place_; }

private:
    WindowPlace place_ = WindowPlace::Desktop;
    bool noTrayTold_ = false;
};

}  // namespace zarv
