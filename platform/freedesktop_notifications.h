// Desktop notifications through the notification service of Linux desktops
// (org.freedesktop.Notifications on the session bus), which GNOME, KDE and the small
// notification daemons all serve.
#pragma once

#include <QObject>
#include <QString>
#include <map>

#include "ports/desktop_notifications.h"

namespace zarv {

class FreedesktopNotifications final : public QObject, public DesktopNotifications {
    Q_OBJECT
public:
    struct Options {
        // The bus that carries the service; empty for the session bus.
        QString busAddress;
        // How long a call may wait for the service (which the bus may have to start).
        int timeoutMs = 3000;
    };

    FreedesktopNotifications();
    explicit FreedesktopNotifications(Options options);
    ~FreedesktopNotifications() override;

    unsigned notify(const QString& summary, const QString& body,
                    const std::vector<Action>& actions, ActionHandler onAction) override;
    void withdraw(unsigned id) override;

private slots:
    void onActionInvoked(uint id, const QString& key);
    void onClosed(uint id, uint reason);

private:
    bool connectBus();

    Options options_;
    QString connectionName_;
    bool connected_ = false;
    bool triedToConnect_ = false;
    std::map<unsigned, ActionHandler> handlers_;
};

}  // namespace zarv
