// Everything the program takes from the computer, as one bundle of small interfaces.
// The application hands in the real drivers (platform/real_platform.h); tests hand in
// fakes. The interfaces in this folder are all that the rest of the program knows of the
// computer: those in plain C++ serve core/ and the Qt-free rules too, the others only
// windows. This folder includes nothing of the program's own, so any folder may use it.
#pragma once

#include "ports/clock_health.h"
#include "ports/clock_setter.h"
#include "ports/desktop_notifications.h"
#include "ports/file_attributes.h"
#include "ports/message_box.h"
#include "ports/precise_clock.h"
#include "ports/printer.h"
#include "ports/process_starter.h"
#include "ports/shell_opener.h"
#include "ports/sound.h"
#include "ports/time_servers.h"
#include "ports/time_source.h"
#include "ports/timers.h"
#include "ports/tray_icon.h"
#include "ports/window_stacking.h"
#include "ports/zone_clock.h"

namespace zarv {

struct Platform {
    TimeSource* time = nullptr;
    Timers* timers = nullptr;
    SoundPlayer* sound = nullptr;
    WindowStacking* stacking = nullptr;
    FileAttributes* files = nullptr;
    MessageBoxes* messages = nullptr;
    ShellOpener* shell = nullptr;
    Printer* printer = nullptr;
    ClockSetter* clock = nullptr;
    TrayIcon* tray = nullptr;
    ProcessStarter* processes = nullptr;
    ZoneClock* zones = nullptr;
    ClockHealthReader* health = nullptr;
    TimeServerFinder* timeServers = nullptr;
    // None: the alarm shows its reminder window alone.
    DesktopNotifications* notifications = nullptr;
    PreciseClock* precise = nullptr;
};

}  // namespace zarv
