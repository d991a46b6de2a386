// What the alarm window decides: the four time boxes and their rules, the two modes,
// Set, and the watch that counts minutes or compares the local digital time. The window
// only shows this state and forwards its events; it owns the real timer and starts or
// stops it as pending() says.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/translatable.h"

namespace zarv {

// Main window captions while an alarm is pending and after the alarm window goes.
inline constexpr const char* kCaptionAlarmSet = "ZARV 2000 (alarm set)";
inline constexpr const char* kCaptionNoAlarm = "ZARV 2000";
inline constexpr const char* kAlarmSetSuffix = " (alarm set)";

inline constexpr const char* kExitAlarmQuestion =
    "A reminder alarm has been set in ZARV.  If you exit ZARV now that alarm will not occur. "
    "Are you sure you want to exit?  If you click 'Yes' the alarm will NOT occur.";
inline constexpr const char* kCloseAlarmQuestion = ZARV_TRANSLATE_NOOP(
    "zarv",
    "A reminder alarm has been set.  Do you want to cancel the alarm?  If you click ' Yes ' the "
    "alarm will NOT occur.");
inline constexpr const char* kAlarmCancelledNotice =
    ZARV_TRANSLATE_NOOP("zarv", "You have cancelled the alarm. No alarm will occur.");
inline constexpr const char* kAlarmHelpTopic = "Alarm Clock";

// The value of a box text, when the text is a number: blanks around it, an optional sign,
// digits with at most one decimal point, at least one digit ("5", " 7", "-5", "1.", ".5").
std::optional<double> numericValue(const std::string& text);

// The rules each box applies to its own text on every change, and the time boxes also on
// leaving. Each returns the text the box shows afterwards; applied to its own result a
// rule changes nothing, so a box that re-runs it on its own change settles at once.
std::string hoursBoxChanged(const std::string& text);        // HrTxt: 0..99, "x" -> "1"
std::string minutesBoxChanged(const std::string& text);      // MinTxt: 0..59, "" -> "0"
std::string timeHoursBoxChanged(const std::string& text);    // TimHrTxt: above 23 -> "23"
std::string timeMinutesBoxChanged(const std::string& text);  // TimMinTxt: above 59 -> "0"
std::string timeBoxLeft(const std::string& text);            // both: "7" -> "07"

// The alarm window's controls as the user left them: its design values at load.
struct AlarmForm {
    static constexpr std::size_t kMaxBoxChars = 2;
    static constexpr std::size_t kMaxMessageChars = 70;

    bool timed = true;                                    // Timed; Timeset is its opposite
    std::string hours = "0";                              // HrTxt
    std::string minutes = "30";                           // MinTxt
    std::string timeHours = "12";                         // TimHrTxt
    std::string timeMinutes = "00";                       // TimMinTxt
    std::string message = "This is your alarm message.";  // Text1, UTF-8
    bool soundOn = true;  // soundOn ("Audible Alarm"); soundOff ("No Sound") is its opposite
};

class AlarmSettings {
public:
    static constexpr int kTimedIntervalMs = 60000;
    static constexpr int kTimeOfDayIntervalMs = 1000;

    const AlarmForm& form() const { return form_; }

    // Typing into a box: the box's rule runs on the new text.
    void editHours(const std::string& text);
    void editMinutes(const std::string& text);
    void editTimeHours(const std::string& text);
    void editTimeMinutes(const std::string& text);
    // Leaving a time box writes its value with two digits.
    void leaveTimeHours();
    void leaveTimeMinutes();
    // The message keeps at most 70 characters.
    void editMessage(const std::string& text);

    // The mode buttons; the hour and minute boxes are enabled in the timed mode only,
    // the time-of-day boxes in the other.
    void chooseTimed() { form_.timed = true; }
    void chooseTimeOfDay() { form_.timed = false; }
    bool durationBoxesEnabled() const { return form_.timed; }
    bool timeOfDayBoxesEnabled() const { return !form_.timed; }
    void chooseSound(bool on) { form_.soundOn = on; }

    // The click on the second row's "Set the alarm for": the timed length becomes 0.
    void clickLabel3() { targetMinutes_ = 0; }

    // Set: takes the length or the time of day from the boxes, starts the count at 0 and
    // arms the watch. Replaces a pending alarm.
    void set();

    // The one sign that an alarm is pending (the window's timer runs). Cancelling is
    // setPending(false); the exit and close questions switch it off and back on.
    bool pending() const { return pending_; }
    void setPending(bool on) { pending_ = on; }
    // The timer's interval for the mode chosen at the last Set.
    int intervalMs() const { return intervalMs_; }

    // One timer tick. `localDigitalTime` is the clock window's local time label ("HH:MM").
    // The mode is read from the buttons now, not as it was at Set. Returns true when the
    // alarm fires; the watch is then off.
    bool tick(const std::string& localDigitalTime);

    std::int16_t targetMinutes() const { return targetMinutes_; }
    std::int16_t minuteCount() const { return minuteCount_; }
    const std::string& targetTime() const { return targetTime_; }

private:
    AlarmForm form_;
    bool pending_ = false;
    int intervalMs_ = kTimedIntervalMs;
    std::int16_t targetMinutes_ = 0;  // minutes, at most 5999
    std::int16_t minuteCount_ = 0;    // minute ticks since Set; stops at 32767
    std::string targetTime_;          // "HH:MM"
};

// The reminder's half-second tick: the flashing picture and the sound.
class ReminderFlash {
public:
    struct Step {
        bool exclaimVisible;  // the exclamation in front; hidden it uncovers the other picture
        bool sound;           // beep, then "alarm.wav"
    };
    // `soundOn` is the alarm window's choice as it stands at this tick.
    Step tick(bool soundOn);
    std::int32_t flashCount() const { return flashCount_; }

private:
    std::int32_t flashCount_ = 0;  // ticks since the reminder was loaded
};

}  // namespace zarv
