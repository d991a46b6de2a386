// A stand-in for the desktop's notification service on a private test bus: it owns the
// name org.freedesktop.Notifications, records what it is asked and shows nothing.
//
//   fake_notifications BUS-ADDRESS CAPABILITIES RECORD-FILE
//
// CAPABILITIES: comma-separated, as GetCapabilities answers ("body,actions", "body").
// Each Notify is appended to RECORD-FILE as "notify ID<TAB>SUMMARY<TAB>BODY<TAB>ACTIONS"
// (the action keys and labels joined by "|"), each CloseNotification as "close ID".
// Click(ID, KEY), which no real service has, plays the user picking an action: the
// service says ActionInvoked, then closes the notification as real ones do.
// Prints "ready" once the name is owned.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>
#include <QObject>
#include <QStringList>
#include <QTextStream>
#include <QVariantMap>
#include <cstdio>

class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    FakeNotifications(QStringList capabilities, QString record)
        : capabilities_(std::move(capabilities)), record_(std::move(record)) {}

public slots:
    QStringList GetCapabilities() { return capabilities_; }
    uint Notify(const QString&, uint, const QString&, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap&, int) {
        const uint id = ++lastId_;
        write(QStringLiteral("notify %1\t%2\t%3\t%4")
                  .arg(id)
                  .arg(summary, body, actions.join(QLatin1Char('|'))));
        return id;
    }
    void CloseNotification(uint id) {
        write(QStringLiteral("close %1").arg(id));
        emit NotificationClosed(id, 3);
    }
    void Click(uint id, const QString& key) {
        emit ActionInvoked(id, key);
        emit NotificationClosed(id, 2);
    }

signals:
    void ActionInvoked(uint id, const QString& key);
    void NotificationClosed(uint id, uint reason);

private:
    void write(const QString& line) {
        QFile file(record_);
        if (file.open(QIODevice::Append | QIODevice::Text))
            QTextStream(&file) << line << '\n';
    }

    QStringList capabilities_;
    QString record_;
    uint lastId_ = 0;
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: fake_notifications BUS-ADDRESS CAPABILITIES RECORD-FILE\n");
        return 2;
    }
    QDBusConnection bus =
        QDBusConnection::connectToBus(QString::fromLocal8Bit(argv[1]), QStringLiteral("fake"));
    FakeNotifications service(
        QString::fromLocal8Bit(argv[2]).split(QLatin1Char(','), Qt::SkipEmptyParts),
        QString::fromLocal8Bit(argv[3]));
    if (!bus.isConnected() ||
        !bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) ||
        !bus.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
        std::fprintf(stderr, "fake_notifications: cannot serve on %s\n", argv[1]);
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

#include "fake_notifications.moc"
