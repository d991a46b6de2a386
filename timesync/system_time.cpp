#include "timesync/system_time.h"

#include "core/text.h"
#include "core/time_of_day.h"

namespace zarv {
namespace {

std::string timeText(const LocalTime& now) {
    return hhmmss(TimeOfDay{now.hour, now.minute, now.second});
}

}  // namespace

TimeWarning warningFor(const ClockSetResult& refusal) {
    switch (refusal.outcome) {
        case ClockSetResult::Outcome::NetworkTimeOn:
            return {kNetworkTimeOnProblem};
        case ClockSetResult::Outcome::Failed:
            if (!refusal.detail.empty())
                return {std::string(kTimePermissionProblem) + "\n\n(" + refusal.detail + ")"};
            return {kTimePermissionProblem};
        case ClockSetResult::Outcome::NotPermitted:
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
    const ClockSetResult set = clock_.setLocalTimeOfDay(*typed);
    if (!set.ok())
        return {false, warningFor(set)};
    return {true, std::nullopt};
}

std::string SystemTime::captionEdited(const std::string& text) {
    captionText_ = firstCharacters(text, kLocalCaptionLength);
    std::string caption = trimBlanks(captionText_);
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
