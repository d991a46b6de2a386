/*
 * Holds the alarm's rules apart from any window: it corrects what is typed, turns the boxes into a
 * target and decides at each tick whether the alarm fires. The box rules rest on numericValue(),
 * which yields nothing for text that is not wholly a number. set() stores interval and target and
 * arms the watch; tick() ignores calls while it is off and switches it off on firing.
 * ReminderFlash is independent of this and only counts the reminder's own ticks.
 */
#include "alarm/alarm_settings.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "core/text.h"

namespace zarv {
namespace {

// The integer part of a value that is 0 or more, as text without leading zeros.
std::string wholeText(double value) {
    return std::to_string(static_cast<long long>(std::floor(value)));
}

// Counts characters, not bytes, of UTF-8 text.
std::string firstChars(const std::string& text, std::size_t count) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Bytes of the form 10xxxxxx continue a character, so only the others are counted. The cut
        // falls where the first surplus character starts: "é!" is C3 A9 21, and a count of 1 cuts
        // at index 2, leaving "é" whole.
        if ((byte & 0xC0) != 0x80) {
            if (chars == count)
                return text.substr(0, i);
            ++chars;
        }
    }
    return text;
}

}  // namespace

std::optional<double> numericValue(const std::string& text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && isSpaceOrTab(text[i]))
        ++i;
    double sign = 1.0;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            sign = -1.0;
        ++i;
    }
    double value = 0.0;
    bool anyDigit = false;
    bool point = false;
    double scale = 1.0;
    for (; i < n; ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            anyDigit = true;
            if (point) {
                // Each decimal digit weighs a tenth of the one before: "1.25" goes 1, 1.2, 1.25.
                scale /= 10.0;
                value += (c - '0') * scale;
            } else {
                value = value * 10.0 + (c - '0');
            }
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    while (i < n && isSpaceOrTab(text[i]))
        ++i;
    // A stray character or a second point ends the loop early, so i falls short of n: "5x" and
    // "1.2.3" are refused. A lone sign or point fails for want of a digit.
    if (!anyDigit || i != n)
        return std::nullopt;
    return sign * value;
}

std::string hoursBoxChanged(const std::string& text) {
    std::string t = text;
    auto v = numericValue(t);
    if (!v || *v < 0)
        t = "01";
    else if (*v > 99)
        t = "99";
    // The corrected text is read again, so every result comes out as a plain whole number: "07"
    // gives "7", "5.9" gives "5", and "x" becomes "01" and then "1". The value is present because
    // t is either text that parsed or one of the literals.
    return wholeText(*numericValue(t));
}

std::string minutesBoxChanged(const std::string& text) {
    std::string t = text;
    auto v = numericValue(t);
    if (!v || *v < 0)
        t = "00";
    else if (*v > 59)
        t = "59";
    return wholeText(*numericValue(t));
}

std::string timeHoursBoxChanged(const std::string& text) {
    const auto v = numericValue(text);
    if (!v || *v < 0)
        return "0";
    if (*v > 23)
        return "23";
    // Text in range is returned as typed, unlike in the duration boxes, so "07" keeps its zero.
    return text;
}

std::string timeMinutesBoxChanged(const std::string& text) {
    const auto v = numericValue(text);
    if (!v || *v < 0)
        return "0";
    if (*v > 59)
        return "0";
    return text;
}

std::string timeBoxLeft(const std::string& text) {
    // The change rule has already made the text a number from 0 to 59.
    const auto v = numericValue(text);
    // Text without a value counts as 0 and comes out as "00".
    const long long whole = v && *v > 0 ? static_cast<long long>(std::floor(*v)) : 0;
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02lld", whole);
    return buffer;
}

void AlarmSettings::editHours(const std::string& text) {
    form_.hours = hoursBoxChanged(text);
}

void AlarmSettings::editMinutes(const std::string& text) {
    form_.minutes = minutesBoxChanged(text);
}

void AlarmSettings::editTimeHours(const std::string& text) {
    form_.timeHours = timeHoursBoxChanged(text);
}

void AlarmSettings::editTimeMinutes(const std::string& text) {
    form_.timeMinutes = timeMinutesBoxChanged(text);
}

void AlarmSettings::leaveTimeHours() {
    form_.timeHours = timeBoxLeft(form_.timeHours);
}

void AlarmSettings::leaveTimeMinutes() {
    form_.timeMinutes = timeBoxLeft(form_.timeMinutes);
}

void AlarmSettings::editMessage(const std::string& text) {
    form_.message = firstChars(text, AlarmForm::kMaxMessageChars);
}

void AlarmSettings::set() {
    if (form_.timed) {
        // With one tick a minute the target is simply a number of ticks: 1 hour 30 minutes gives
        // 90.
        intervalMs_ = kTimedIntervalMs;
        // The boxes hold whole numbers up to 99 and 59: at most 5999 minutes.
        const double minutes =
            numericValue(form_.hours).value_or(0) * 60 + numericValue(form_.minutes).value_or(0);
        targetMinutes_ = static_cast<std::int16_t>(std::nearbyint(minutes));
    } else {
        // Checked every second, so the alarm comes soon after the clock label changes to the
        // target minute.
        intervalMs_ = kTimeOfDayIntervalMs;
        // As leaving the boxes would: the target must read like the clock ("07:05"),
        // however the Set button was reached.
        leaveTimeHours();
        leaveTimeMinutes();
        targetTime_ = form_.timeHours + ":" + form_.timeMinutes;
    }
    minuteCount_ = 0;
    pending_ = true;
}

bool AlarmSettings::tick(const std::string& localDigitalTime) {
    if (!pending_)
        return false;
    bool fire = false;
    if (!form_.timed) {
        // A target equal to the minute already showing fires on the first tick.
        fire = localDigitalTime == targetTime_;
    } else {
        // An alarm that can never match (0 minutes) counts on without wrapping.
        if (minuteCount_ < std::numeric_limits<std::int16_t>::max())
            ++minuteCount_;
        // Compared after counting: a target of 5 fires on the fifth tick, while for 0 the count is
        // already 1 at the first comparison.
        fire = minuteCount_ == targetMinutes_;
    }
    if (fire)
        pending_ = false;
    return fire;
}

ReminderFlash::Step ReminderFlash::tick(bool soundOn) {
    ++flashCount_;
    // The first tick hides the exclamation silently, the second shows it with the sound, and so
    // on: at two ticks a second the sound comes once a second.
    const bool even = flashCount_ % 2 == 0;
    return {even, even && soundOn};
}

}  // namespace zarv
