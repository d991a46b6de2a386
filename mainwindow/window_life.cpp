#include "mainwindow/window_life.h"

namespace zarv {

WindowMoves WindowLife::stateReported(bool minimised, bool trayWanted, bool trayAvailable) {
    WindowMoves m;
    if (place_ == WindowPlace::Tray)
        return m;
    if (!minimised) {
        place_ = WindowPlace::Desktop;
        m.removeIcon = true;
        return m;
    }
    if (trayWanted && trayAvailable) {
        place_ = WindowPlace::Tray;
        m.addIcon = true;
        m.hideWindow = true;
        return m;
    }
    place_ = WindowPlace::Taskbar;
    m.removeIcon = true;
    if (trayWanted && !noTrayTold_) {
        noTrayTold_ = true;
        m.noTrayNotice = true;
    }
    return m;
}

WindowMoves WindowLife::minimiseAsked(bool trayWanted, bool trayAvailable) {
    WindowMoves m;
    if (place_ == WindowPlace::Tray)
        return m;
    if (trayWanted && trayAvailable) {
        place_ = WindowPlace::Tray;
        m.addIcon = true;
        m.hideWindow = true;
        return m;
    }
    // Where it goes follows from the window manager's answer (stateReported).
    m.iconify = true;
    return m;
}

WindowMoves WindowLife::restoreAsked() {
    WindowMoves m;
    place_ = WindowPlace::Desktop;
    m.showWindow = true;
    m.removeIcon = true;
    return m;
}

WindowMoves WindowLife::trayHostChanged(bool available) {
    if (available || place_ != WindowPlace::Tray)
        return {};
    return restoreAsked();
}

}  // namespace zarv
