/*
 * Owns the alarm window and the reminder and passes control between them: fire() turns a running
 * alarm into a reminder, and stopAlarm(), snooze() and newAlarm() end it in three ways. The
 * pointer to a window is cleared before that window is unloaded, so a nested or repeated unload
 * finds null and returns. Unloaded windows are queued for deletion, since the call may come from
 * their own handlers. A desktop notification accompanies the reminder and is withdrawn with it.
 */
#include "alarm/alarm_service.h"

#include <QCoreApplication>
#include <QWidget>
#include <algorithm>

#include "alarm/alarm_frm.h"
#include "alarm/alarm_msg_frm.h"
#include "forms/window_rules.h"

namespace zarv {
namespace {

// Entries whose window the event loop has already deleted have turned null and are dropped here,
// so the list does not grow with every alarm.
void retire(std::vector<QPointer<QWidget>>& unloaded, QWidget* w) {
    unloaded.erase(std::remove(unloaded.begin(), unloaded.end(), nullptr), unloaded.end());
    unloaded.emplace_back(w);
    w->deleteLater();
}

}  // namespace

AlarmService::AlarmService(AppContext& context, Platform& platform, AlarmHooks hooks)
    : context_(context), platform_(platform), hooks_(std::move(hooks)) {}

AlarmService::~AlarmService() {
    // Goes first because the notification's callback holds a plain pointer to this service.
    withdrawNotification();
    // The program ends: the windows go without their closing events.
    delete message_.data();
    // Deleted after the reminder, which holds a reference to this window.
    delete alarm_.data();
    for (const QPointer<QWidget>& w : unloaded_)
        delete w.data();
}

AlarmFrm& AlarmService::loadAlarm() {
    if (!alarm_)
        alarm_ = new AlarmFrm(*this);
    return *alarm_;
}

void AlarmService::open() {
    AlarmFrm& w = loadAlarm();
    forms::bringToFront(&w);
}

void AlarmService::focus() {
    if (alarm_ && alarm_->isVisible())
        forms::raiseAndActivate(alarm_);
}

AlarmFrm* AlarmService::alarmWindow() const {
    return alarm_.data();
}

AlarmMsgFrm* AlarmService::messageWindow() const {
    return message_.data();
}

bool AlarmService::pending() const {
    return alarm_ && alarm_->timerEnabled();
}

void AlarmService::setPending(bool on) {
    if (alarm_)
        alarm_->setTimerEnabled(on);
}

bool AlarmService::alarmWindowVisible() const {
    return alarm_ && alarm_->isVisible();
}

bool AlarmService::messageVisible() const {
    return message_ && message_->isVisible();
}

void AlarmService::setMainCaption(const char* caption) {
    if (hooks_.setMainCaption)
        hooks_.setMainCaption(QString::fromUtf8(caption));
}

void AlarmService::fire() {
    if (!alarm_)
        return;
    // Starting the reminder's timer loads it; then it shows; the alarm's timer is off.
    if (!message_)
        message_ = new AlarmMsgFrm(*this, *alarm_);
    message_->startTimer();
    forms::bringToFront(message_);
    alarm_->setTimerEnabled(false);
    postNotification();
}

// Beside the reminder window, the desktop's own notification, with the window's two
// buttons where the desktop shows buttons.
void AlarmService::postNotification() {
    if (!platform_.notifications || !alarm_)
        return;
    // Only one id is kept, so an earlier notification must go before its id is overwritten.
    withdrawNotification();
    const std::vector<DesktopNotifications::Action> actions = {
        {QStringLiteral("snooze"), QCoreApplication::translate("zarv", "5 Minutes More")},
        {QStringLiteral("stop"), QCoreApplication::translate("zarv", "Stop Alarm")},
    };
    notification_ = platform_.notifications->notify(
        QCoreApplication::translate("zarv", "ZARV Reminder"), alarm_->messageText(), actions,
        [this](const QString& key) {
            // Clearing the id also keeps the unload inside snooze() or stopAlarm() from
            // withdrawing a notification that has gone.
            notification_ = 0;  // the desktop has closed it
            if (!message_)
                return;  // the reminder was dealt with in its window meanwhile
            // The keys must match those in actions. Any other key leaves the reminder on screen.
            if (key == QLatin1String("snooze"))
                snooze();
            else if (key == QLatin1String("stop"))
                stopAlarm();
        });
}

void AlarmService::withdrawNotification() {
    if (notification_ && platform_.notifications)
        platform_.notifications->withdraw(notification_);
    notification_ = 0;
}

void AlarmService::unloadMessage() {
    withdrawNotification();
    if (!message_)
        return;
    AlarmMsgFrm* w = message_.data();
    message_ = nullptr;
    w->unload();
    retire(unloaded_, w);
}

void AlarmService::unloadAlarm() {
    if (!alarm_)
        return;
    AlarmFrm* w = alarm_.data();
    alarm_ = nullptr;
    w->unload();
    setMainCaption(kCaptionNoAlarm);
    // The reminder is unloaded, and so queued for deletion, before the alarm window it refers to.
    unloadMessage();
    retire(unloaded_, w);
}

void AlarmService::stopAlarm() {
    if (message_)
        message_->stopTimer();
    if (alarm_)
        alarm_->setTimerEnabled(false);
    unloadAlarm();
    // Does nothing if unloadAlarm() has already taken the reminder along; it is needed when there
    // is no alarm window, as unloadAlarm() then returns at once.
    unloadMessage();
}

void AlarmService::snooze() {
    if (message_)
        message_->stopTimer();
    if (alarm_) {
        // Works the alarm window as a user would: timed mode, 0 hours and 5 minutes, then Set.
        // Mode and duration must be in place before Set(), and they replace what was chosen
        // before.
        alarm_->clickTimed();
        alarm_->typeDuration(QStringLiteral("0"), QStringLiteral("5"));
        alarm_->Set();
    }
    unloadMessage();
}

void AlarmService::newAlarm() {
    if (message_) {
        message_->stopTimer();
        if (alarm_)
            alarm_->setTimerEnabled(false);
        message_->showMinimized();
    }
    unloadAlarm();
    unloadMessage();
    // unloadAlarm() has cleared alarm_, so this creates a new window even though the old one may
    // still await deletion.
    open();  // from the window's design values
}

}  // namespace zarv
