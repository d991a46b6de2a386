// The alarm as the rest of the program sees it: the alarm window, loaded on first show and
// kept (hidden) while an alarm is pending, and the reminder it opens when the alarm fires.
// Both are unloaded (deleted) when the alarm is over; the next show starts afresh.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>

#include "core/app_context.h"
#include "ports/platform.h"

class QWidget;

namespace zarv {

class AlarmFrm;
class AlarmMsgFrm;

// What the alarm needs of the other windows; bound by the application.
struct AlarmHooks {
    // Sets the clock window's caption.
    std::function<void(const QString&)> setMainCaption;
    // The clock window's local digital time label ("HH:MM").
    std::function<QString()> localDigitalTime;
    // Whether the clock window floats on top (its float button is down).
    std::function<bool()> mainWindowFloats;
    // The system time window when it is visible, else nullptr.
    std::function<QWidget*()> visibleSystemTimeWindow;
    // A visible help window in its normal state moves to the top of the screen and takes
    // 3600 twips of height, so that it stands above the alarm window.
    std::function<void()> liftHelpWindow;
};

class AlarmService {
public:
    AlarmService(AppContext& context, Platform& platform, AlarmHooks hooks);
    ~AlarmService();
    AlarmService(const AlarmService&) = delete;
    AlarmService& operator=(const AlarmService&) = delete;

    // Shows the alarm window with its current contents, loading it first if need be.
    void open();
    // Gives a visible alarm window the focus.
    void focus();

    // An alarm is pending exactly while the alarm window's timer runs.
    bool pending() const;
    // Stops or restarts that timer (the exit and download questions).
    void setPending(bool on);

    bool alarmWindowVisible() const;
    bool messageVisible() const;
    AlarmFrm* alarmWindow() const;
    AlarmMsgFrm* messageWindow() const;

    // Used by the two windows.
    void fire();         // the alarm moment: the reminder comes up, flashing
    void unloadAlarm();  // the alarm window goes, and the reminder with it
    void stopAlarm();    // "Stop Alarm"
    void snooze();       // "5 Minutes More"
    void newAlarm();     // double-click on the reminder's message
    void unloadMessage();

    AppContext& context() { return context_; }
    Platform& platform() { return platform_; }
    const AlarmHooks& hooks() const { return hooks_; }
    void setMainCaption(const char* caption);

private:
    AlarmFrm& loadAlarm();
    void postNotification();
    void withdrawNotification();

    AppContext& context_;
    Platform& platform_;
    AlarmHooks hooks_;
    QPointer<AlarmFrm> alarm_;
    QPointer<AlarmMsgFrm> message_;
    // Unloaded windows wait for the event loop to delete them (an unload may come from
    // one of their own handlers); any still here at the end are deleted with the service.
    std::vector<QPointer<QWidget>> unloaded_;
    // The desktop's notification of the reminder on screen; 0: none.
    unsigned notification_ = 0;
};

}  // namespace zarv
