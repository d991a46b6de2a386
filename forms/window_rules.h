// Rules most windows of the program follow, in one place.
#pragma once

#include <QRect>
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

// The free area (without panels) of the screen a window belongs on, screen pixels: the
// screen under `wanted`'s centre, else the one `near` is on, else the primary one. Empty
// when no screen is known.
QRect freeAreaFor(const QRect& wanted, const QWidget* near = nullptr);

// Where a window whose outer rectangle (frame included, screen pixels) would be `wanted`
// stands wholly on that free area, moved the least: its outer top-left corner.
QPoint whollyOnScreen(const QRect& wanted, const QWidget* near = nullptr);

}  // namespace zarv::forms
