#include "platform/system_clock_health.h"

#include <sys/timex.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>

namespace zarv {
namespace {

const QString kService = QStringLiteral("org.freedesktop.timedate1");
const QString kPath = QStringLiteral("/org/freedesktop/timedate1");
const QString kInterface = QStringLiteral("org.freedesktop.timedate1");

// One boolean property of the time service; nullopt when it did not answer.
std::optional<bool> property(const QDBusConnection& bus, const QString& name, int timeoutMs) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << kInterface << name;
    const QDBusMessage reply = bus.call(call, QDBus::Block, timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    const QVariant value = reply.arguments().first().value<QDBusVariant>().variant();
    if (value.metaType().id() != QMetaType::Bool)
        return std::nullopt;
    return value.toBool();
}

}  // namespace

void readKernelDiscipline(int state, int status, long estimatedErrorUs, long maximumErrorUs,
                          ClockHealth& health) {
    health.kernelRead = state >= 0;
    if (!health.kernelRead)
        return;
    health.kernelSynchronised = state != TIME_ERROR && (status & STA_UNSYNC) == 0;
    health.estimatedErrorUs = estimatedErrorUs;
    health.maximumErrorUs = maximumErrorUs;
}

SystemClockHealth::SystemClockHealth() = default;

SystemClockHealth::SystemClockHealth(Options options) : options_(std::move(options)) {}

ClockHealth SystemClockHealth::read() {
    ClockHealth health;
    timex tx{};
    tx.modes = 0;  // read only
    const int state = ntp_adjtime(&tx);
    readKernelDiscipline(state, tx.status, tx.esterror, tx.maxerror, health);

    const bool ownBus = !options_.busAddress.isEmpty();
    const QString connectionName = QStringLiteral("zarv-clock-health");
    {
        const QDBusConnection bus =
            ownBus ? QDBusConnection::connectToBus(options_.busAddress, connectionName)
                   : QDBusConnection::systemBus();
        if (bus.isConnected()) {
            if (const std::optional<bool> ntp =
                    property(bus, QStringLiteral("NTP"), options_.timeoutMs)) {
                health.networkTime =
                    *ntp ? ClockHealth::NetworkTime::On : ClockHealth::NetworkTime::Off;
                health.serviceSynchronised =
                    property(bus, QStringLiteral("NTPSynchronized"), options_.timeoutMs);
            }
            if (const QDBusConnectionInterface* names = bus.interface())
                health.timesyncRunning =
                    names->isServiceRegistered(QStringLiteral("org.freedesktop.timesync1"));
        }
    }
    if (ownBus)
        QDBusConnection::disconnectFromBus(connectionName);
    return health;
}

}  // namespace zarv
