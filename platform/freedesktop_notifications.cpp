#include "platform/freedesktop_notifications.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QStringList>
#include <QVariantMap>
#include <atomic>

namespace zarv {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

QString uniqueConnectionName() {
    static std::atomic<int> next{0};
    return QStringLiteral("zarv-notifications-%1").arg(next++);
}

}  // namespace

FreedesktopNotifications::FreedesktopNotifications() : FreedesktopNotifications(Options{}) {}

FreedesktopNotifications::FreedesktopNotifications(Options options)
    : options_(std::move(options)), connectionName_(uniqueConnectionName()) {}

FreedesktopNotifications::~FreedesktopNotifications() {
    if (!options_.busAddress.isEmpty() && triedToConnect_)
        QDBusConnection::disconnectFromBus(connectionName_);
}

// Connects on first use, so a program that never notifies never touches the bus.
bool FreedesktopNotifications::connectBus() {
    if (triedToConnect_)
        return connected_;
    triedToConnect_ = true;
    QDBusConnection bus = options_.busAddress.isEmpty()
                              ? QDBusConnection::sessionBus()
                              : QDBusConnection::connectToBus(options_.busAddress, connectionName_);
    if (!bus.isConnected())
        return false;
    bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                SLOT(onActionInvoked(uint, QString)));
    bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                SLOT(onClosed(uint, uint)));
    connected_ = true;
    return true;
}

unsigned FreedesktopNotifications::notify(const QString& summary, const QString& body,
                                          const std::vector<Action>& actions,
                                          ActionHandler onAction) {
    if (!connectBus())
        return 0;
    QDBusConnection bus = options_.busAddress.isEmpty()
                              ? QDBusConnection::sessionBus()
                              : QDBusConnection(connectionName_);

    // What the service can show: buttons, and markup in the body.
    const QDBusMessage caps = bus.call(
        QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                       QStringLiteral("GetCapabilities")),
        QDBus::Block, options_.timeoutMs);
    if (caps.type() != QDBusMessage::ReplyMessage)
        return 0;
    const QStringList capabilities =
        caps.arguments().isEmpty() ? QStringList() : caps.arguments().constFirst().toStringList();
    const bool withActions = !actions.empty() && capabilities.contains(QStringLiteral("actions"));
    // The body is the user's own text: shown as written, never read as markup.
    const QString shownBody =
        capabilities.contains(QStringLiteral("body-markup")) ? body.toHtmlEscaped() : body;

    QStringList actionList;
    if (withActions) {
        for (const Action& a : actions)
            actionList << a.key << a.label;
    }
    QVariantMap hints;
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(2)));  // critical
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("zarv"));
    // The program's own window sounds the alarm; the desktop adds no sound of its own.
    hints.insert(QStringLiteral("suppress-sound"), true);
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                      QStringLiteral("Notify"));
    call << QStringLiteral("ZARV") << uint(0) << QStringLiteral("zarv") << summary << shownBody
         << actionList << hints << int(0);  // 0: it stays until withdrawn
    const QDBusMessage reply = bus.call(call, QDBus::Block, options_.timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return 0;
    const unsigned id = reply.arguments().constFirst().toUInt();
    if (id != 0 && withActions && onAction)
        handlers_[id] = std::move(onAction);
    return id;
}

void FreedesktopNotifications::withdraw(unsigned id) {
    if (id == 0 || !connected_)
        return;
    handlers_.erase(id);
    QDBusConnection bus = options_.busAddress.isEmpty()
                              ? QDBusConnection::sessionBus()
                              : QDBusConnection(connectionName_);
    // Without waiting: a notification the user closed already is no error worth a pause.
    bus.send(QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                            QStringLiteral("CloseNotification"))
             << uint(id));
}

void FreedesktopNotifications::onActionInvoked(uint id, const QString& key) {
    const auto it = handlers_.find(id);
    if (it == handlers_.end())
        return;  // another program's notification, or one withdrawn
    // Taken out first: the handler may withdraw this notification or post a new one.
    ActionHandler handler = std::move(it->second);
    handlers_.erase(it);
    handler(key);
}

void FreedesktopNotifications::onClosed(uint id, uint) {
    handlers_.erase(id);
}

}  // namespace zarv
