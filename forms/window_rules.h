// Rules most windows of the program follow, in one place.
#pragma once

#include <QWidget>
#include <string>

#include "core/app_context.h"
#include "ports/platform.h"

namespace zarv::forms {

// Plays `file` ("a.wav", "b.wav", "alarm.wav") from the program folder.
void playSound(const AppContext& context, const Platform& platform, const std::string& file);

// Whether the alarm reminder is on screen.
bool reminderVisible(const AppContext& context);

// Keeps `window` above all other windows, unless the alarm reminder is on screen (it
// must not be covered).
void keepOnTop(QWidget* window, const AppContext& context, const Platform& platform);

// What a window does when it loads: plays `sound` (none when empty) and keeps itself on
// top unless the reminder is up; it also takes the program's icon.
struct LoadRules {
    std::string sound = "b.wav";
    bool onTop = true;
};
void applyLoadRules(QWidget* window, const AppContext& context, const Platform& platform,
                    const LoadRules& rules = {});

// A window whose frame offers no minimise button cannot be left minimised: a window
// manager that minimises it all the same (openbox offers the action on every window) has
// it back at once. One that is closing goes.
void refuseMinimise(QWidget* window);

// Puts a shown `window` above the others and gives it the keyboard.
void raiseAndActivate(QWidget* window);

// Shows `window`, puts it above the others and gives it the keyboard: how a window the
// user asked for comes up, whether it was loaded already or not.
void bringToFront(QWidget* window);

}  // namespace zarv::forms
