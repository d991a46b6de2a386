/*
 * Holds the logic behind the system time window, without its controls: the entry text, whether
 * that text still follows the clock, and the local caption. load starts the running time and
 * timerTick renews the text until a click or typing ends it; after that only another load starts
 * it again. keepClicked reads the entry back and sets the clock with it. healthLine and warningFor
 * turn clock states and refusals into texts to show.
 */
#include "timesync/system_time.h"

#include <cstdio>

#include "core/text.h"
#include "core/time_of_day.h"
#include "timesync/status_texts.h"

namespace zarv {
namespace {

std::string timeText(const LocalTime& now) {
    return hhmmss(TimeOfDay{now.hour, now.minute, now.second});
}

// Microseconds as a short amount: "0.8 ms", "12 ms", "1.5 s".
std::string errorAmount(std::int64_t us) {
    // The unit is chosen before rounding, so 9999 gives "10.0 ms" and 999600 gives "1000 ms";
    // 12345 gives "12 ms".
    char text[32];
    if (us < 10000)
        std::snprintf(text, sizeof text, "%.1f ms", static_cast<double>(us) / 1000.0);
    else if (us < 1000000)
        std::snprintf(text, sizeof text, "%lld ms", static_cast<long long>((us + 500) / 1000));
    else
        std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(us) / 1000000.0);
    return text;
}

}  // namespace

std::string healthLine(const ClockHealth& health) {
    if (health.synchronised()) {
        std::string line = ZARV_TRANSLATE_NOOP("zarv", "Synchronised by network time");
        // The error is given only if the kernel was read and itself reports being synchronised;
        // otherwise the plain sentence stands.
        if (health.kernelRead && health.kernelSynchronised)
            return fillIn(kSynchronisedWithError, {errorAmount(health.estimatedErrorUs)});
        return line;
    }
    if (health.networkTime == ClockHealth::NetworkTime::On)
        return ZARV_TRANSLATE_NOOP("zarv", "Network time on, not synchronised yet");
    // Unknown needs both sources to be silent; if either gave an answer, the last line is
    // returned.
    if (!health.kernelRead && health.networkTime == ClockHealth::NetworkTime::Unknown)
        return ZARV_TRANSLATE_NOOP("zarv", "Clock synchronisation unknown");
    return ZARV_TRANSLATE_NOOP("zarv", "Not synchronised by network time");
}

TimeWarning warningFor(const ClockSetResult& refusal) {
    switch (refusal.outcome) {
        case ClockSetResult::Outcome::NetworkTimeOn:
            return {kNetworkTimeOnProblem};
        case ClockSetResult::Outcome::NoSuchTime:
            return {kSkippedTimeProblem};
        case ClockSetResult::Outcome::NotPermitted:
        case ClockSetResult::Outcome::Failed:
            // What the setter said: the time service's refusal, or the missing right.
            if (!refusal.detail.empty())
                return {std::string(kTimePermissionProblem) + "\n\n(" + refusal.detail + ")"};
            return {kTimePermissionProblem};
        case ClockSetResult::Outcome::Set:
            break;
    }
    return {kTimePermissionProblem};
}

SystemTime::SystemTime(AppContext& context, ClockSetter& clock, PlaySound play)
    : context_(context), clock_(clock), play_(std::move(play)) {}

void SystemTime::load(const std::string& localCaption, const LocalTime& now) {
    captionText_ = localCaption;
    runningTime_ = true;
    entryText_ = timeText(now);
    context_.run->timeSourceIndex = 0;
}

void SystemTime::timerTick(const LocalTime& now) {
    if (runningTime_)
        entryText_ = timeText(now);
}

void SystemTime::entryClicked() {
    runningTime_ = false;
}

void SystemTime::entryEdited(const std::string& text) {
    // Typing stops the running time as a click does: a keyboard user may never click.
    runningTime_ = false;
    entryText_ = firstCharacters(text, kTimeEntryLength);
}

SystemTime::KeepResult SystemTime::keepClicked() {
    const std::optional<TimeOfDay> typed = readTimeOfDay(entryText_);
    if (!typed)
        return {false, TimeWarning{kTimeEntryProblem}};
    // Events may run during this call and the window that owns this object may be deleted, so only
    // locals are used after it.
    const ClockSetResult set = clock_.setLocalTimeOfDay(*typed);
    if (!set.ok())
        return {false, warningFor(set)};
    return {true, std::nullopt};
}

std::string SystemTime::captionEdited(const std::string& text) {
    captionText_ = firstCharacters(text, kLocalCaptionLength);
    std::string caption = trimBlanks(captionText_);
    // The setting gets the trimmed text while captionText_ keeps the blanks as typed: "A " is
    // stored as "A".
    context_.settings->clocks[kClockA].caption = caption;
    return caption;
}

void SystemTime::closing() {
    if (play_)
        play_("b.wav");
}

void SystemTime::painted() {
    if (play_)
        play_("a.wav");
}

}  // namespace zarv
