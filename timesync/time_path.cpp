/*
 * Turns a measured time reading into a step of the clock, or into a report alone when network time
 * already keeps the clock, and words the result for the status list and the foot line.
 * applyReading looks at the clock's health first; it then either reports and returns, or notes the
 * time, steps the clock through a hook and describes the outcome. offsetWords phrases the offset
 * for all three outcomes, localClockText writes the times before and after, and refusalReason
 * names the cause of a refusal. No state is kept between calls: the clock is reached through the
 * hooks and the answer travels back in the TimePathResult.
 */
#include "timesync/time_path.h"

#include <cstdio>

#include "timesync/autoset_rules.h"
#include "timesync/status_texts.h"

namespace zarv {
namespace {

std::int64_t magnitude(std::int64_t v) {
    return v < 0 ? -v : v;
}

// Rounds towards minus infinity, where C++ division truncates towards zero: for -1 / 1000000000
// the quotient is 0, and the remainder with differing signs takes off 1, giving -1.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

}  // namespace

OffsetWords offsetWords(std::int64_t offsetNs, bool toTheMillisecond, bool wasSet,
                        const std::string& host) {
    OffsetWords w;
    const std::int64_t size = magnitude(offsetNs);
    // Positive: the source is ahead, so this clock is behind it.
    const bool ahead = offsetNs < 0;
    std::int64_t shown = 0;
    if (toTheMillisecond) {
        // Half a unit added before the division rounds to the nearest: 41600000 ns becomes 42 and
        // prints as "0.042 s".
        shown = (size + 500000) / 1000000;  // ms
        char text[40];
        std::snprintf(text, sizeof text, "%lld.%03lld s", static_cast<long long>(shown / 1000),
                      static_cast<long long>(shown % 1000));
        w.amount = text;
    } else {
        shown = (size + kNsPerSecond / 2) / kNsPerSecond;  // s
        w.amount = fillIn(kAboutSeconds, {std::to_string(shown)});
    }
    // Tested after rounding, so an offset below half a unit (400000 ns when shown to the
    // millisecond) is called right and gets no direction.
    if (shown == 0) {
        w.amount = toTheMillisecond ? ZARV_TRANSLATE_NOOP("zarv", "right to the ms")
                                    : ZARV_TRANSLATE_NOOP("zarv", "right to the second");
        w.second = fillIn(kByHost, {host});
    } else {
        w.amount = fillIn(ahead ? kAhead : kBehind, {w.amount});
        w.second = ahead ? fillIn(kOfHost, {host}) : host;
    }
    w.first = fillIn(wasSet ? kYourClockWas : kYourClockIs, {w.amount});
    return w;
}

std::string localClockText(const TimePathHooks& hooks, std::int64_t utcNs) {
    // The whole second the instant lies in, as a clock face shows it.
    const std::int64_t second = floorDiv(utcNs, kNsPerSecond) * kNsPerSecond;
    const LocalTime t = hooks.localAt(second);
    return hhmmss(t.hour, t.minute, t.second);
}

std::string refusalReason(const ClockAnswer& answer) {
    switch (answer.refusal) {
        case ClockAnswer::Refusal::None:
            return {};
        case ClockAnswer::Refusal::NotPermitted:
            return ZARV_TRANSLATE_NOOP("zarv", "no permission");
        case ClockAnswer::Refusal::NetworkTimeOn:
            return ZARV_TRANSLATE_NOOP("zarv", "network time is on");
        case ClockAnswer::Refusal::Failed:
            return ZARV_TRANSLATE_NOOP("zarv", "the system refused");
    }
    return {};
}

TimePathResult applyReading(const TimeReading& reading, const TimePathHooks& hooks) {
    TimePathResult r;
    r.offsetNs = reading.offsetNs();
    const bool toTheMs = reading.subSecond();
    // The health hook may be empty, and a default ClockHealth then stands in. The other hooks are
    // called untested on the setting path, so the caller must supply them.
    const ClockHealth health = hooks.clockHealth ? hooks.clockHealth() : ClockHealth{};
    r.lines.push_back(ZARV_TRANSLATE_NOOP("zarv", "Current time found."));
    const std::string leapLine =
        reading.leap > 0   ? ZARV_TRANSLATE_NOOP("zarv", "Leap second due (inserted)")
        : reading.leap < 0 ? ZARV_TRANSLATE_NOOP("zarv", "Leap second due (deleted)")
                           : "";

    if (health.keptByNetworkTime()) {
        // Network time keeps the clock: measured and told, never set from here.
        r.outcome = TimePathResult::Outcome::Measured;
        const OffsetWords words = offsetWords(r.offsetNs, toTheMs, false, reading.source);
        r.offsetLine = words.line();
        r.amount = words.amount;
        r.lines.push_back(words.first);
        r.lines.push_back(fillIn(kFullStop, {words.second}));
        if (!leapLine.empty())
            r.lines.push_back(leapLine);
        // The test is strict: an offset of exactly one second, either way, still gets the milder
        // lines.
        if (magnitude(r.offsetNs) > kNsPerSecond) {
            r.lines.push_back(ZARV_TRANSLATE_NOOP("zarv", "More than a second out:"));
            r.lines.push_back(ZARV_TRANSLATE_NOOP("zarv", "turn network time off, then"));
            r.lines.push_back(ZARV_TRANSLATE_NOOP("zarv", "click Retry to set it here."));
        } else {
            r.lines.push_back(ZARV_TRANSLATE_NOOP("zarv", "Network time keeps it right,"));
            r.lines.push_back(ZARV_TRANSLATE_NOOP("zarv", "so it was not set."));
        }
        r.closing = ZARV_TRANSLATE_NOOP("zarv", "TIME CHECKED.");
        return r;
    }

    // The step is taken from the clock as it stands at the call, so a midnight, a zone
    // change or a wait for a password between reading and setting changes nothing.
    const std::int64_t before = hooks.utcNowNs();
    r.lines.push_back(fillIn(kSystemTimeWas, {localClockText(hooks, before)}));
    r.answer = hooks.stepClock(r.offsetNs);
    // The clock has not moved, so the words say "is", not "was". The lines gathered so far stay,
    // while closing remains empty and the leap line is left out.
    if (!r.answer.ok()) {
        r.outcome = TimePathResult::Outcome::Refused;
        const OffsetWords words = offsetWords(r.offsetNs, toTheMs, false, reading.source);
        r.amount = words.amount;
        r.offsetLine = fillIn(kNotSetBecause, {words.line(), refusalReason(r.answer)});
        return r;
    }
    r.outcome = TimePathResult::Outcome::Set;
    const OffsetWords words = offsetWords(r.offsetNs, toTheMs, true, reading.source);
    r.amount = words.amount;
    r.offsetLine = words.line();
    // Worked out from the time read before the step; the clock is not read a second time.
    r.lines.push_back(fillIn(kSystemTimeSet, {localClockText(hooks, before + r.offsetNs)}));
    if (reading.hasDate)
        r.lines.push_back(ZARV_TRANSLATE_NOOP("zarv", "Date confirmed"));
    if (!leapLine.empty())
        r.lines.push_back(leapLine);
    r.closing = ZARV_TRANSLATE_NOOP("zarv", "TIME SET COMPLETE.");
    return r;
}

}  // namespace zarv
