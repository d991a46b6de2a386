// An icon in the desktop's notification area (system tray) with a tip and mouse events.
#pragma once

#include <QIcon>
#include <QPoint>
#include <QString>
#include <functional>

namespace zarv {

class TrayIcon {
public:
    enum class Mouse { LeftDoubleClick, RightButtonDown, Other };

    virtual ~TrayIcon() = default;
    // Whether the desktop has a notification area to show an icon in.
    virtual bool available() = 0;
    // Shows the icon with `tip`; showing it again only changes the picture and tip.
    virtual void add(const QIcon& icon, const QString& tip) = 0;
    // Changes the tip of the icon shown; does nothing while none is.
    virtual void modify(const QString& tip) = 0;
    // Removes the icon; removing an icon that is not there has no effect.
    virtual void remove() = 0;
    virtual bool shown() const = 0;

    // Mouse events on the icon, with the pointer's place on the screen.
    std::function<void(Mouse, QPoint)> onMouse;
    // The desktop's notification area came (true) or went (false, and the icon with it).
    std::function<void(bool available)> onHostChanged;
};

}  // namespace zarv
