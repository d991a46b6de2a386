// The real drivers of the computer's interfaces, as the application runs them.
#pragma once

#include "platform/file_attributes.h"
#include "platform/freedesktop_notifications.h"
#include "platform/message_box.h"
#include "platform/precise_clock.h"
#include "platform/printer.h"
#include "platform/process_starter.h"
#include "platform/qt_timers.h"
#include "platform/qt_zone_clock.h"
#include "platform/shell_opener.h"
#include "platform/sound.h"
#include "platform/system_clock_health.h"
#include "platform/system_clock_setter.h"
#include "platform/system_time_servers.h"
#include "platform/time_source.h"
#include "platform/tray_icon.h"
#include "platform/window_stacking.h"
#include "ports/platform.h"

namespace zarv {

// The real drivers, alive as long as this object.
class RealPlatform {
public:
    // Hands out addresses of this object's own members, so the result owns nothing and must not
    // outlive it; a copy of this object would need its own call, since the pointers lead to the
    // original's drivers. The braces are filled by position: a driver added or moved here has to
    // stand where Platform expects it.
    Platform platform() {
        return {&time_,   &timers_,   &sound_, &stacking_, &files_,       &messages_,
                &shell_,  &printer_,  &clock_, &tray_,     &processes_,   &zones_,
                &health_, &timeServers_, &notifications_, &precise_};
    }

private:
    // Members are built from here downwards and destroyed in reverse, so time_ exists before the
    // other drivers and goes after them.
    SystemTimeSource time_;
    QtTimers timers_;
    QtSoundPlayer sound_;
    QtWindowStacking stacking_;
    PosixFileAttributes files_;
    QtMessageBoxes messages_;
    QtShellOpener shell_;
    QtPrinter printer_;
    SystemClockSetter clock_;
    QtTrayIcon tray_;
    QtProcessStarter processes_;
    QtZoneClock zones_;
    SystemClockHealth health_;
    SystemTimeServers timeServers_;
    FreedesktopNotifications notifications_;
    SystemPreciseClock precise_;
};

}  // namespace zarv
