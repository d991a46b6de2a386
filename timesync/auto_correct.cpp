/*
 * Starts the clock correction at the set minute of the day, repeats a failed run once and words
 * the result for the note, whose own state NoteRules keeps. autoCorrectState carries the progress
 * between ticks: 0 is idle, 1 means the first run has ended, 2 means there is a result to report.
 * waiting_ holds ticks off while a run is under way.
 */
#include "timesync/auto_correct.h"

#include <cstdio>

namespace zarv {
namespace {

std::string hhmm(int hour, int minute) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
    return text;
}

// Day and minute together, so the same minute on the next day counts as a new start.
std::string dayKey(const LocalTime& t, const std::string& minute) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d ", t.year, t.month, t.day);
    return text + minute;
}

// "not set: no permission" as "no permission".
std::string withoutNotSet(const std::string& reason) {
    const std::string prefix = "not set: ";
    return reason.rfind(prefix, 0) == 0 ? reason.substr(prefix.size()) : reason;
}

}  // namespace

std::string noteTime(const LocalTime& now) {
    // Names the minute before now, on a twelve-hour clock: 00:00 gives -1, wraps to 1439 and reads
    // 11:59pm, while 00:01 gives hour 0 and reads 12:00am.
    int minutes = now.hour * 60 + now.minute - 1;
    if (minutes < 0)
        minutes += 24 * 60;
    const int hour = minutes / 60;
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    return hhmm(twelve, minutes % 60) + (hour < 12 ? "am" : "pm");
}

AutoCorrect::AutoCorrect(AppContext& context, AutoCorrectHooks hooks)
    : context_(context), hooks_(std::move(hooks)) {}

void AutoCorrect::tick() {
    if (!waiting_)
        step();
}

void AutoCorrect::step() {
    const AppSettings& s = *context_.settings;
    RunState& run = *context_.run;
    const bool enabled = s.autoCorrectEnabled != kFalse;
    const std::int16_t state = run.autoCorrectState;

    if (state == 2 && enabled) {
        report();
        return;
    }
    if (run.autoSetStatus == 4 && state == 1) {
        run.autoCorrectState = 2;  // reported on the next tick
        return;
    }
    if (state == 1) {
        startRun(2);  // the first run failed: once more at once
        return;
    }
    if (!enabled || state >= 1 || !s.autoCorrectTime)
        return;
    const LocalTime now = hooks_.now();
    const std::string minute = hhmm(now.hour, now.minute);
    // Both sides must be zero-padded, as in 09:05. The match is exact, so a minute in which no
    // tick comes starts nothing.
    if (minute != *s.autoCorrectTime)
        return;
    const std::string key = dayKey(now, minute);
    if (key == lastStart_)
        return;
    lastStart_ = key;
    startRun(1);
}

void AutoCorrect::startRun(std::int16_t stateAfter) {
    // Set before the hook is called, so that a run finishing inside the call still leaves it
    // false. The callback uses this object, which must outlive the run.
    waiting_ = true;
    hooks_.runAutoSet([this, stateAfter] {
        waiting_ = false;
        context_.run->autoCorrectState = stateAfter;
        step();
    });
}

void AutoCorrect::report() {
    const AppSettings& s = *context_.settings;
    RunState& run = *context_.run;
    if (run.autoSetStatus == 4 && run.autoSetCheckedOnly)
        hooks_.showNote(kCheckedNote + noteTime(hooks_.now()) + kCheckedNoteEnd +
                        (run.autoSetOffset.empty() ? "." : " (" + run.autoSetOffset + ")."));
    else if (run.autoSetStatus == 4)
        hooks_.showNote(kCorrectedNote + noteTime(hooks_.now()));
    else if (!run.autoSetOffset.empty() && !run.autoSetRefusal.empty())
        // Measured, then refused: the note says so, not that nothing was checked.
        hooks_.showNote(kRefusedNote + run.autoSetOffset + kRefusedNoteMiddle +
                        withoutNotSet(run.autoSetRefusal) + ".");
    else if (!run.autoSetRefusal.empty())
        hooks_.showNote(std::string(kNotCorrectedNote) + " (" + run.autoSetRefusal + ")");
    else
        hooks_.showNote(kNotCorrectedNote);
    if (s.autoFetchNewsletter != kFalse && hooks_.retrieveUpdates)
        hooks_.retrieveUpdates();
    // Back to idle; lastStart_ still blocks a second start within the same minute.
    run.autoCorrectState = 0;
}

void NoteRules::dragStarted() {
    labelShown = false;
    binShown = true;
}

void NoteRules::droppedOnPaper() {
    binShown = false;
    labelShown = true;
}

void NoteRules::droppedOnBin() {
    binOnFire = true;
    timerOn = true;
}

bool NoteRules::timerTick() {
    ++ticks_;
    // False on the first two ticks, true from the third.
    return ticks_ > 2;
}

void NoteRules::binDoubleClicked() {
    caption = "whooosh!";
}

}  // namespace zarv
