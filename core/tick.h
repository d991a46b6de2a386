// The once-a-second computation of all seven clocks, without any window.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/clock_math.h"
#include "core/state.h"

namespace zarv {

// The local date-time of one tick, captured once at its start.
struct LocalTime {
    int year = 2000;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Values the clock window keeps between ticks (16-bit, as the hands are tracked).
struct TickMemory {
    static constexpr std::int16_t kNoSecondHand = -999;
    std::int16_t lastMinute = -1;  // -1 makes the first tick redraw every face
    std::int16_t lastHour = 0;
    std::int16_t secondHandX = kNoSecondHand;
    std::int16_t secondHandY = 0;
};

struct FaceOp {
    enum Kind { ClearAll, ClearOne, HourHand, MinuteHand, SecondHand };
    static constexpr int kAllFaces = -1;
    Kind kind;
    int face;  // clock index 0..6, or kAllFaces (ClearAll always, SecondHand mostly)
    HandPoint end;
    bool operator==(const FaceOp& o) const {
        return kind == o.kind && face == o.face && end == o.end;
    }
};

// One clock's digital label and its weekday, as days from the local date.
struct ClockReading {
    std::string time;  // "hh:mm"
    int dayOffset = 0;
};

struct TickResult {
    std::array<ClockReading, kClockCount> clocks;  // [0] is the local clock
    // The local weekday was written and the date panel must be checked: only on
    // ticks that redrew hands.
    bool localDayRefreshed = false;
    std::vector<FaceOp> ops;  // in the order they must be drawn
};

// Runs one tick. `cornerIsWhite` reads the window's own pixel at its client point
// (0, 0); it is only called when no minute has changed, and a white corner clears the
// faces. Updates `memory` and `run.faceRedraw`; `out` is overwritten (its storage is
// reused).
void runTick(const LocalTime& now, const std::array<ClockSlot, kClockCount>& clocks, RunState& run,
             TickMemory& memory, const std::function<bool()>& cornerIsWhite, TickResult& out);

// What the digital labels were last given, so that a tick rewrites only those whose
// text changes (the times once a minute, the weekdays once a day).
struct LabelMemory {
    bool valid = false;
    std::array<std::string, kClockCount> times;
    std::array<int, kClockCount> dayOffsets{};
    int date = 0;          // the local date the weekdays were written for, yyyymmdd
    int localDayDate = 0;  // the same for the local weekday, written on redraw ticks only
};

// Bit i (clock index) set: that clock's time or weekday label must be written.
struct LabelChanges {
    unsigned times = 0;
    unsigned days = 0;  // bit 0: the local weekday, only on ticks that redraw hands
    bool any() const { return times != 0 || days != 0; }
};

// Compares a tick with what the labels show and remembers the tick as shown.
LabelChanges labelChanges(LabelMemory& shown, const LocalTime& now, const TickResult& r);

// Caption of the minimized window showing clock 3: "08:15 TOKYO  (Tue.) ZARV ".
std::string clock3Caption(const std::string& time, const std::string& caption,
                          const std::string& day);

// Caption of the minimized window showing local time:
// "hh:mm:ss dddd, mmmm dd yyyy (local) ", with the names given in the system language.
std::string localCaption(const LocalTime& now, const std::string& weekdayName,
                         const std::string& monthName);

}  // namespace zarv
