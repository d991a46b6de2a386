#include "platform/system_clock_setter.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDateTime>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "core/time_of_day.h"

namespace zarv {
namespace {

const QString kService = QStringLiteral("org.freedesktop.timedate1");
const QString kPath = QStringLiteral("/org/freedesktop/timedate1");
const QString kInterface = QStringLiteral("org.freedesktop.timedate1");

ClockSetResult result(ClockSetResult::Outcome outcome, const QString& detail = {}) {
    return {outcome, detail.toStdString()};
}

// Errors that mean nobody is there to ask: no service of that name, or one that cannot
// be started (systemd missing, the unit masked).
bool meansNoService(const QString& name) {
    static const QStringList absent = {
        QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"),
        QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner"),
        QStringLiteral("org.freedesktop.DBus.Error.NoServer"),
        QStringLiteral("org.freedesktop.DBus.Error.Disconnected"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
    };
    return absent.contains(name) ||
           name.startsWith(QLatin1String("org.freedesktop.DBus.Error.Spawn.")) ||
           name.startsWith(QLatin1String("org.freedesktop.systemd1."));
}

bool meansNotPermitted(const QString& name) {
    return name == QLatin1String("org.freedesktop.DBus.Error.AccessDenied") ||
           name == QLatin1String("org.freedesktop.DBus.Error.InteractiveAuthorizationRequired") ||
           name == QLatin1String("org.freedesktop.DBus.Error.AuthFailed") ||
           name.startsWith(QLatin1String("org.freedesktop.PolicyKit1.Error."));
}

}  // namespace

SystemClockSetter::SystemClockSetter() = default;

SystemClockSetter::SystemClockSetter(Options options) : options_(std::move(options)) {}

ClockSetResult SystemClockSetter::setLocalTimeOfDay(const TimeOfDay& t) {
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime target(now.date(), QTime(t.hour, t.minute, t.second));
    if (!target.isValid() || target.time() != QTime(t.hour, t.minute, t.second))
        return result(ClockSetResult::Outcome::NoSuchTime,
                      QStringLiteral("%1 does not exist today on this computer's clock (the "
                                     "clocks change for daylight saving time).")
                          .arg(QString::fromStdString(hhmmss(t))));
    return setUtc(target.toMSecsSinceEpoch() * 1000, false);
}

ClockSetResult SystemClockSetter::setLocalDate(int year, int month, int day) {
    const QDate date(year, month, day);
    if (!date.isValid())
        return result(ClockSetResult::Outcome::Failed,
                      QStringLiteral("%1-%2-%3 is not a date.").arg(year).arg(month).arg(day));
    // A move by the difference keeps the running time of day to the microsecond.
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime target(date, now.time());
    if (!target.isValid())
        return result(ClockSetResult::Outcome::Failed,
                      QStringLiteral("The time of day does not exist on that date."));
    return setUtc((target.toMSecsSinceEpoch() - now.toMSecsSinceEpoch()) * 1000, true);
}

ClockSetResult SystemClockSetter::stepBy(std::int64_t offsetNs) {
    // Ties away from zero, so a step is never shortened by the rounding's direction.
    const qint64 usec = offsetNs >= 0 ? (offsetNs + 500) / 1000 : -((-offsetNs + 500) / 1000);
    if (std::optional<ClockSetResult> answered = setThroughTimeService(usec, true))
        return *answered;
    if (!options_.directFallback)
        return result(ClockSetResult::Outcome::Failed, QStringLiteral("No time service answered."));
    return stepDirectly(offsetNs);
}

ClockSetResult SystemClockSetter::setUtc(qint64 usec, bool relative) {
    if (std::optional<ClockSetResult> answered = setThroughTimeService(usec, relative))
        return *answered;
    if (!options_.directFallback)
        return result(ClockSetResult::Outcome::Failed, QStringLiteral("No time service answered."));
    return setDirectly(usec, relative);
}

std::optional<ClockSetResult> SystemClockSetter::setThroughTimeService(qint64 usec, bool relative) {
    const bool ownBus = !options_.busAddress.isEmpty();
    const QString connectionName = QStringLiteral("zarv-clock-setter");
    std::optional<QDBusMessage> reply;
    {
        const QDBusConnection bus =
            ownBus ? QDBusConnection::connectToBus(options_.busAddress, connectionName)
                   : QDBusConnection::systemBus();
        if (bus.isConnected()) {
            QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                               QStringLiteral("SetTime"));
            // SetTime(x usec_utc, b relative, b interactive).
            call << static_cast<qlonglong>(usec) << relative << true;
            call.setInteractiveAuthorizationAllowed(true);
            // The clocks keep ticking while the desktop asks for a password; clicks wait.
            reply = bus.call(call, QDBus::BlockWithGui, options_.timeoutMs);
        }
    }
    // A connection of our own is closed once the last handle on it is gone.
    if (ownBus)
        QDBusConnection::disconnectFromBus(connectionName);
    if (!reply)
        return std::nullopt;

    if (reply->type() == QDBusMessage::ReplyMessage)
        return result(ClockSetResult::Outcome::Set);
    const QString name = reply->errorName();
    const QString message = reply->errorMessage();
    if (meansNoService(name))
        return std::nullopt;
    if (meansNotPermitted(name))
        return result(ClockSetResult::Outcome::NotPermitted, message);
    if (name == QLatin1String("org.freedesktop.timedate1.AutomaticTimeSyncEnabled") &&
        !message.contains(QLatin1String("Previous request")))
        return result(ClockSetResult::Outcome::NetworkTimeOn, message);
    if (name == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
        name == QLatin1String("org.freedesktop.DBus.Error.Timeout"))
        return result(ClockSetResult::Outcome::Failed,
                      QStringLiteral("The system's time service did not answer."));
    return result(ClockSetResult::Outcome::Failed, message.isEmpty() ? name : message);
}

namespace {

ClockSetResult settimeResult(const timespec& ts) {
    if (clock_settime(CLOCK_REALTIME, &ts) == 0)
        return result(ClockSetResult::Outcome::Set);
    const int error = errno;
    if (error == EPERM || error == EACCES)
        return result(ClockSetResult::Outcome::NotPermitted,
                      QStringLiteral("This program has no right to set the system clock: "
                                     "that needs root or the CAP_SYS_TIME capability, and no "
                                     "time service was there to ask for permission."));
    return result(ClockSetResult::Outcome::Failed, QString::fromLocal8Bit(std::strerror(error)));
}

}  // namespace

ClockSetResult SystemClockSetter::stepDirectly(std::int64_t offsetNs) {
    constexpr std::int64_t kNs = 1000000000;
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    const std::int64_t target = static_cast<std::int64_t>(ts.tv_sec) * kNs + ts.tv_nsec + offsetNs;
    if (target < 0)
        return result(ClockSetResult::Outcome::Failed,
                      QStringLiteral("The new time lies before 1970."));
    ts.tv_sec = static_cast<time_t>(target / kNs);
    ts.tv_nsec = static_cast<long>(target % kNs);
    return settimeResult(ts);
}

ClockSetResult SystemClockSetter::setDirectly(qint64 usec, bool relative) {
    timespec ts{};
    if (relative) {
        clock_gettime(CLOCK_REALTIME, &ts);
        usec += static_cast<qint64>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
    }
    if (usec < 0)
        return result(ClockSetResult::Outcome::Failed,
                      QStringLiteral("The new time lies before 1970."));
    ts.tv_sec = static_cast<time_t>(usec / 1000000);
    ts.tv_nsec = static_cast<long>(usec % 1000000) * 1000;
    return settimeResult(ts);
}

}  // namespace zarv
