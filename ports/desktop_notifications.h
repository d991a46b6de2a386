// Notifications shown by the desktop beside the program's own windows (the bubbles or
// banners of the desktop's notification service), with buttons where the service offers
// them.
#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace zarv {

class DesktopNotifications {
public:
    struct Action {
        QString key;    // what `onAction` receives
        QString label;  // the button's text
    };
    // The key of the action a user picks from a notification.
    using ActionHandler = std::function<void(const QString& key)>;

    virtual ~DesktopNotifications() = default;
    // Shows a notification that stays until the program withdraws it or the user closes
    // it. The actions are offered only where the service can show them; `onAction` runs
    // (on the user-interface thread) when the user picks one. Returns the notification's
    // id, or 0 where no notification service answers: the caller's own window then
    // stands alone.
    virtual unsigned notify(const QString& summary, const QString& body,
                            const std::vector<Action>& actions, ActionHandler onAction) = 0;
    // Takes the notification away; its actions are forgotten. 0 or an unknown id is
    // ignored.
    virtual void withdraw(unsigned id) = 0;
};

}  // namespace zarv
