// The tray mode: while the clock window is minimised with minimizeToTray set, it leaves
// the taskbar and an icon in the notification area carries the live time as its tip.
// A double-click on the icon restores the window; the right button opens a small menu.
// The tip is the window caption as it changes, so it is never more than a tick old.
#pragma once

#include <QMenu>
#include <QObject>
#include <array>
#include <functional>

#include "core/app_context.h"
#include "mainwindow/accessories.h"
#include "mainwindow/window_life.h"
#include "ports/platform.h"

namespace zarv {

class ZarvFrm;

class STrayFrm : public QObject {
public:
    STrayFrm(AppContext& context, Platform& platform, ZarvFrm& main);
    ~STrayFrm() override;

    // The clock window's state changed (the window system's report, or the program's own
    // change): minimised with minimizeToTray set, the window goes to the tray. Where the
    // desktop has no tray, it stays minimised on the taskbar and the user is told once why.
    void stateChanged(bool minimised);
    // The program minimises its window: to the tray at once when that is where it goes,
    // otherwise the window manager is asked.
    void minimiseAsked();
    // Whether the window is in the tray: hidden, and the icon in its place.
    bool inTray() const { return life_.place() == WindowPlace::Tray; }

    // Puts the clock window in the tray: the icon, then the window hidden.
    void ToTray();
    // Removes the icon (nothing happens when there is none).
    void KillSTray();
    void restoreFromTray();

    // Which accessory items the menu offers (accessories 1 to 4).
    void setAccessoryItems(const std::array<bool, kAccessoryCount>& shown);

    QMenu& menu() { return menu_; }

private:
    void addTrayIcon();
    void refreshTrayTip();
    void onMouse(TrayIcon::Mouse mouse, QPoint at);
    void buildMenu();
    // An item named `name` at the end of `into`; `chosen` runs when it is chosen.
    QAction* addItem(QMenu& into, const char* name, const QString& text,
                     std::function<void()> chosen);
    void tell(const std::string& text);
    void apply(const WindowMoves& moves);
    // Back on the desktop: the window manager may still carry out an old request, so the
    // window's state is read from the X server a few times over the next seconds and put
    // right, the stacking with it. Nothing runs once that is done.
    void confirmShown(int round);

    AppContext& context_;
    Platform& platform_;
    ZarvFrm& main_;
    QMenu menu_;
    std::array<QAction*, kAccessoryCount> accessoryItems_{};
    WindowLife life_;
    int restores_ = 0;  // which restore the pending confirmations belong to
    bool seenAway_ = false;  // the last confirmation found the window off the screen
};

}  // namespace zarv
