#include "core/time_of_day.h"

#include <cstdio>
#include <vector>

#include "core/text.h"

namespace zarv {
namespace {

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isSpaceOrTab(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpaceOrTab(s.back()))
        s.remove_suffix(1);
    return s;
}

}  // namespace

std::optional<TimeOfDay> readTimeOfDay(std::string_view text) {
    std::string_view s = trimmed(text);

    // 0 none, 1 AM, 2 PM.
    int meridiem = 0;
    if (s.size() >= 2 && lower(s.back()) == 'm') {
        const char ap = lower(s[s.size() - 2]);
        if (ap == 'a' || ap == 'p') {
            meridiem = ap == 'a' ? 1 : 2;
            s = trimmed(s.substr(0, s.size() - 2));
        }
    }

    std::vector<int> fields;
    std::size_t i = 0;
    while (true) {
        std::size_t digits = 0;
        int value = 0;
        while (i < s.size() && isDigit(s[i]) && digits < 3) {
            value = value * 10 + (s[i] - '0');
            ++i;
            ++digits;
        }
        if (digits == 0 || digits > 2)
            return std::nullopt;
        fields.push_back(value);
        if (i == s.size())
            break;
        if (s[i] != ':' || fields.size() == 3)
            return std::nullopt;
        ++i;
    }
    if (fields.size() < 2)
        return std::nullopt;

    TimeOfDay t{fields[0], fields[1], fields.size() == 3 ? fields[2] : 0};
    if (meridiem != 0) {
        if (t.hour < 1 || t.hour > 12)
            return std::nullopt;
        t.hour = t.hour % 12 + (meridiem == 2 ? 12 : 0);
    }
    if (t.hour > 23 || t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

std::string hhmmss(const TimeOfDay& t) {
    char out[16];
    std::snprintf(out, sizeof out, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return out;
}

std::string hhmm(const TimeOfDay& t) {
    char out[16];
    std::snprintf(out, sizeof out, "%02d:%02d", t.hour, t.minute);
    return out;
}

}  // namespace zarv
