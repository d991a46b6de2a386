// The tray mode: while the clock window is minimised with minimizeToTray set, it leaves
// the taskbar and an icon in the notification area carries the live time as its tip.
// A double-click on the icon restores the window; the right button opens a small menu.
// The tip is the window caption as it changes, so it is never more than a tick old.
#pragma once

#include <QMenu>
#include <QObject>
#include <array>

#include "core/app_context.h"
#include "mainwindow/accessories.h"
#include "platform/platform.h"

namespace zarv {

class ZarvFrm;

class STrayFrm : public QObject {
public:
    STrayFrm(AppContext& context, Platform& platform, ZarvFrm& main);
    ~STrayFrm() override;

    // Puts the clock window in the tray: the icon, then the window hidden. Where the
    // desktop has no tray, the window stays minimised on the taskbar and the user is told
    // once why.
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
    void tell(const std::string& text);

    AppContext& context_;
    Platform& platform_;
    ZarvFrm& main_;
    QMenu menu_;
    std::array<QAction*, kAccessoryCount> accessoryItems_{};
    bool noTrayTold_ = false;
};

}  // namespace zarv
