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
    int face;  // clock index 0..6, or kAllFaces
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
// (0, 0); it is only called when no minute has changed. Updates `memory` and
// `run.faceRedraw`; `out` is overwritten (its storage is reused).
void runTick(const LocalTime& now, const std::array<ClockSlot, kClockCount>& clocks,
             RunState& run, TickMemory& memory, const std::function<bool()>& cornerIsWhite,
             TickResult& out);

// Caption of the minimized window showing clock 3: "08:15 TOKYO  (Tue.) ZARV ".
std::string clock3Caption(const std::string& time, const std::string& caption,
                          const std::string& day);

// Caption of the minimized window showing local time:
// "hh:mm:ss dddd, mmmm dd yyyy (local) ", with the names given in the system language.
std::string localCaption(const LocalTime& now, const std::string& weekdayName,
                         const std::string& monthName);

}  // namespace zarv
