#include "core/tick.h"

#include <cstdio>

namespace zarv {

void runTick(const LocalTime& now, const std::array<ClockSlot, kClockCount>& clocks,
             RunState& run, TickMemory& memory, const std::function<bool()>& cornerIsWhite,
             TickResult& out) {
    out.localDayRefreshed = false;
    out.ops.clear();

    // Local clock: the digital label only; its weekday is written when hands are drawn.
    out.clocks[kClockA] = {formatHoursMinutes(now.hour, now.minute), 0};
    const std::int16_t localMinutes = wrap16(now.hour * 60 + now.minute);

    // Clock B turns local time into GMT (it holds minus the local offset); the other
    // clocks are GMT plus their own offset. Not normalised until the clock-time rule.
    std::array<ClockTime, kClockCount> times{};
    times[kClockA] = {now.hour, now.minute, 0};
    const std::int16_t gmtMinutes = wrap16(
        localMinutes +
        zoneCorrectionMinutes(clocks[kClockB].gmtOffsetHours, clocks[kClockB].dstHours,
                              clocks[kClockB].dstExtraMinutes));
    auto computeClock = [&](int i, std::int16_t minuteCount) {
        times[i] = clockTimeFromMinutes(minuteCount);
        out.clocks[i] = {formatHoursMinutes(times[i].hours, times[i].minutes),
                         times[i].dayOffset};
    };
    auto zoneClock = [&](int i) {
        computeClock(i, wrap16(gmtMinutes + zoneCorrectionMinutes(clocks[i].gmtOffsetHours,
                                                                  clocks[i].dstHours,
                                                                  clocks[i].dstExtraMinutes)));
    };
    computeClock(kClockB, gmtMinutes);
    zoneClock(kClockC);
    zoneClock(kClockD);
    zoneClock(kClockE);

    // A new minute (or a last-drawn clock that is not on local time) clears every face.
    // A white corner means the window may have lost what it showed: the second hand is
    // forgotten, so the faces are cleared too; a hand left on a persistent face and
    // forgotten would stay there beside every later one.
    if (memory.lastHour != now.hour || memory.lastMinute != now.minute ||
        (cornerIsWhite && cornerIsWhite())) {
        out.ops.push_back({FaceOp::ClearAll, FaceOp::kAllFaces, {}});
        memory.secondHandX = TickMemory::kNoSecondHand;
    }

    zoneClock(kClockF);
    zoneClock(kClockG);

    // Hands redrawn while the second hand is on the faces (a redraw request within the
    // minute) go under it: it is lifted off the face first and put back on top, so the
    // exclusive-or that later removes it finds exactly what it drew.
    const bool secondHandShown = memory.secondHandX != TickMemory::kNoSecondHand;
    const HandPoint shownSecond{memory.secondHandX, memory.secondHandY};
    for (int i = 0; i < kClockCount; ++i) {
        const int h = times[i].hours;
        const int m = times[i].minutes;
        if (!secondHandShown || run.faceRedraw == kRedrawClockApplied ||
            run.faceRedraw == kRedrawStyleChanged) {
            if (i > kClockA && run.faceRedraw == kRedrawClockApplied &&
                run.clockEdit.letter.size() == 1 && run.clockEdit.letter[0] == letterOf(i)) {
                out.ops.push_back({FaceOp::ClearOne, i, {}});
                run.faceRedraw = kRedrawEditedCleared;
            } else if (secondHandShown) {
                out.ops.push_back({FaceOp::SecondHand, i, shownSecond});
            }
            out.ops.push_back({FaceOp::HourHand, i, hourHandEnd(h, m)});
            out.localDayRefreshed = true;
            out.ops.push_back({FaceOp::MinuteHand, i, minuteHandEnd(m)});
            if (secondHandShown) out.ops.push_back({FaceOp::SecondHand, i, shownSecond});
            memory.lastMinute = wrap16(m);
            memory.lastHour = wrap16(h);
        }
        // The edited clock has been redrawn: the rest waits for the next tick.
        if (run.faceRedraw == kRedrawEditedCleared) {
            run.faceRedraw = kRedrawNone;
            return;
        }
    }

    // After a style change the hour and minute hands are redrawn every tick and the
    // second hand waits for the next full minute.
    if (now.second != 0 && run.faceRedraw == kRedrawStyleChanged) return;

    run.faceRedraw = kRedrawNone;
    const HandPoint second = secondHandEnd(now.second);
    if (memory.secondHandX != TickMemory::kNoSecondHand)
        out.ops.push_back(
            {FaceOp::SecondHand, FaceOp::kAllFaces, {memory.secondHandX, memory.secondHandY}});
    out.ops.push_back({FaceOp::SecondHand, FaceOp::kAllFaces, second});
    memory.secondHandX = second.x;
    memory.secondHandY = second.y;
}

LabelChanges labelChanges(LabelMemory& shown, const LocalTime& now, const TickResult& r) {
    LabelChanges c;
    const int date = now.year * 10000 + now.month * 100 + now.day;
    for (int i = 0; i < kClockCount; ++i) {
        const ClockReading& reading = r.clocks[static_cast<std::size_t>(i)];
        const unsigned bit = 1u << i;
        if (!shown.valid || shown.times[i] != reading.time) {
            shown.times[i] = reading.time;
            c.times |= bit;
        }
        if (i == kClockA) continue;
        if (!shown.valid || shown.date != date || shown.dayOffsets[i] != reading.dayOffset) {
            shown.dayOffsets[i] = reading.dayOffset;
            c.days |= bit;
        }
    }
    if (r.localDayRefreshed && (!shown.valid || shown.localDayDate != date)) {
        shown.localDayDate = date;
        c.days |= 1u;
    }
    shown.date = date;
    shown.valid = true;
    return c;
}

std::string clock3Caption(const std::string& time, const std::string& caption,
                          const std::string& day) {
    return time + " " + caption + "  (" + day + ".) ZARV ";
}

namespace {

// `value` with at least `width` digits, as printf's %0*d writes it.
void appendPadded(std::string& out, int value, int width) {
    if (value < 0) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%0*d", width, value);
        out += buf;
        return;
    }
    char digits[12];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int i = n; i < width; ++i)
        out += '0';
    while (n > 0)
        out += digits[--n];
}

}  // namespace

std::string localCaption(const LocalTime& now, const std::string& weekdayName,
                         const std::string& monthName) {
    // Once a second while the window is minimised: put together by hand, not by printf.
    std::string out;
    out.reserve(32 + weekdayName.size() + monthName.size());
    appendPadded(out, now.hour % 100, 2);
    out += ':';
    appendPadded(out, now.minute % 100, 2);
    out += ':';
    appendPadded(out, now.second % 100, 2);
    out += ' ';
    out += weekdayName;
    out += ", ";
    out += monthName;
    out += ' ';
    appendPadded(out, now.day % 100, 2);
    out += ' ';
    appendPadded(out, now.year % 10000, 4);
    out += " (local) ";
    return out;
}

}  // namespace zarv
