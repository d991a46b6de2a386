// An icon in the desktop's notification area (system tray) with a tip and mouse events.
#pragma once

#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>

#include "ports/tray_icon.h"

class QScreen;
class QSystemTrayIcon;

namespace zarv {

// Hears the X11 platform's notice that the notification area's window changed.
class TrayHostWatch : public QObject {
    Q_OBJECT
public:
    std::function<void()> changed;
public slots:
    void trayWindowChanged(QScreen*) {
        if (changed)
            changed();
    }
};

// QSystemTrayIcon, made on first use: asking the desktop about its tray may open a
// D-Bus connection that a program never minimised to the tray does not need.
class QtTrayIcon final : public TrayIcon {
public:
    QtTrayIcon();
    ~QtTrayIcon() override;
    bool available() override;
    void add(const QIcon& icon, const QString& tip) override;
    void modify(const QString& tip) override;
    void remove() override;
    bool shown() const override;
    // The icon's place on the screen (empty while not shown or when the desktop does not
    // tell).
    QRect geometry() const;

private:
    void watchHost();

    QSystemTrayIcon* icon_ = nullptr;
    TrayHostWatch hostWatch_;
    bool watching_ = false;
};

}  // namespace zarv
