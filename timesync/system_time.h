// What the system time window decides: the running time in the entry box, stopping it
// on a click, "Keep This Setting" (read the typed time, set the computer's clock, report
// a refusal) and the local clock's caption. The internet functions on the same window
// keep their own state (internet_services.h). The window only shows this and forwards
// its events.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/app_context.h"
#include "core/tick.h"
#include "ports/clock_health.h"
#include "ports/clock_setter.h"
#include "core/translatable.h"

namespace zarv {

inline constexpr const char* kSystemTimeCaption = ZARV_TRANSLATE_NOOP("zarv", "Set Local System Time");
inline constexpr const char* kTimeProblemTitle = "ZARV - System Time Adjustment Problem";
inline constexpr const char* kTimeEntryProblem =
    "There is a problem with the way you have entered the new time.";
inline constexpr const char* kTimePermissionProblem =
    "Check that you have permission to set your system time.";
inline constexpr const char* kNetworkTimeOnProblem =
    "Your computer keeps its clock right by itself with network time, so the time cannot be "
    "set by hand. To set it yourself, first turn off automatic (network) time in your "
    "system's date and time settings, for example with: timedatectl set-ntp false";

inline constexpr const char* kSkippedTimeProblem =
    "That time does not exist today on this computer's clock: the clocks go forward for "
    "daylight saving time and skip it. Enter a time before or after the change.";

// Characters the entry box and the caption box take.
constexpr int kTimeEntryLength = 9;
constexpr int kLocalCaptionLength = 12;

// A warning for the user: a message box with the warning icon.
struct TimeWarning {
    std::string text;
    std::string title = kTimeProblemTitle;
};

// The clock health line of the window: whether network time keeps the clock
// synchronised, and the kernel's estimated error ("Synchronised by network time, error
// ±12 ms").
std::string healthLine(const ClockHealth& health);

// The message for a refused setting: the permission warning, or why the system refused.
TimeWarning warningFor(const ClockSetResult& refusal);

class SystemTime {
public:
    // Plays one of the program's sound files ("a.wav", "b.wav").
    using PlaySound = std::function<void(const std::string& fileName)>;

    SystemTime(AppContext& context, ClockSetter& clock, PlaySound play);

    // Text1: the running time until the user clicks it, then what the user types.
    const std::string& entryText() const { return entryText_; }
    bool runningTime() const { return runningTime_; }  // Timer1 enabled
    // Text2: the local clock's caption.
    const std::string& captionText() const { return captionText_; }

    // Once per load, with the main window's local caption and the time now.
    void load(const std::string& localCaption, const LocalTime& now);
    // Timer1, every second while it runs.
    void timerTick(const LocalTime& now);
    // A click into Text1: the running time stops so the user can type.
    void entryClicked();
    // The user changed Text1's text (which also stops the running time).
    void entryEdited(const std::string& text);

    struct KeepResult {
        bool closeWindow = false;
        std::optional<TimeWarning> warning;
    };
    // "Keep This Setting": sets the local time of day to the typed time; the date stays.
    KeepResult keepClicked();

    // Text2 changed: the trimmed text becomes clock A's caption, which the window shows
    // on the clock window at once. Returns that caption.
    std::string captionEdited(const std::string& text);

    // Any closing of the window.
    void closing();
    // Every paint of the window.
    void painted();

private:
    AppContext& context_;
    ClockSetter& clock_;
    PlaySound play_;
    std::string entryText_;
    bool runningTime_ = false;
    std::string captionText_;
};

}  // namespace zarv
