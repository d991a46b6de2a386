// The daily auto-correct: at the chosen minute the clock window's ACTTimer opens the
// system time window and runs AutoSet, retries at once when that fails, then leaves a
// note saying whether the clock was set (and, if asked, fetches the updates). Also the
// note window's drag-to-bin rules.
#pragma once

#include <functional>
#include <string>

#include "core/app_context.h"
#include "core/tick.h"

namespace zarv {

inline constexpr const char* kCorrectedNote = "ZARV automatically adjusted your system time at ";
// Where network time keeps the clock: checked, not set. The time and the offset follow.
inline constexpr const char* kCheckedNote = "ZARV checked the clock at ";
inline constexpr const char* kCheckedNoteEnd = " and left it to network time";
inline constexpr const char* kNotCorrectedNote =
    "Please note: ZARV didn't get to check the system time.";
// The clock was measured, but the system would not set it. The offset and the reason
// follow.
inline constexpr const char* kRefusedNote = "Please note: ZARV found your clock ";
inline constexpr const char* kRefusedNoteMiddle = " but could not set it: ";

// "05:44am": the time one minute before `now`, on the 12-hour clock.
std::string noteTime(const LocalTime& now);

struct AutoCorrectHooks {
    std::function<LocalTime()> now;
    // Shows the system time window with its AutoSet panel and runs AutoSet; `done` runs
    // once the run has ended (never from inside this call's own stack frame is fine too).
    std::function<void(std::function<void()> done)> runAutoSet;
    std::function<void(const std::string& text)> showNote;
    // The scheduler's update retrieval: ZARVLBL_DblClick(1) twice.
    std::function<void()> retrieveUpdates;
};

class AutoCorrect {
public:
    AutoCorrect(AppContext& context, AutoCorrectHooks hooks);

    // ACTTimer's tick, every 60 seconds while the correction is on.
    void tick();
    // A step waits for its AutoSet run; ticks meanwhile do nothing.
    bool waiting() const { return waiting_; }

private:
    void step();
    void report();
    void startRun(std::int16_t stateAfter);

    AppContext& context_;
    AutoCorrectHooks hooks_;
    bool waiting_ = false;
    // The day and chosen minute of the last correction started: a correction that moved
    // the clock back over that minute does not start a second one.
    std::string lastStart_;
};

// The note window ACTdoneFrm: the message is dragged into the bin to throw it away.
class NoteRules {
public:
    bool labelShown = true;
    bool binShown = false;
    bool binOnFire = false;
    bool timerOn = false;  // Timer1, 150 ms
    std::string caption = "note";

    // The drag starts (it passes over the message at once).
    void dragStarted();
    // Dropped on the note's paper: the drag is abandoned and the message comes back.
    void droppedOnPaper();
    void droppedOnBin();
    // Timer1; true when the note is to be minimised and closed (the third tick).
    bool timerTick();
    // Double-click on the bin; the note closes.
    void binDoubleClicked();

private:
    int ticks_ = 0;
};

}  // namespace zarv
