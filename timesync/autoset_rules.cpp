/*
 * Picks the source slot an AutoSet run asks and turns the answer into a time of day and a date for
 * the clock. A run takes its slot from startingSlot and lets chooseSource move it past slots that
 * are switched off. The answer is one line with fixed character columns: looksLikeDateReply gives
 * it a rough test, readReplyFields cuts it up, readReplyTime and readDateText check the pieces,
 * and localTimeFromReply and dateMaySet work out what may be set. A web server's Date header is
 * first rewritten into the same columns, so the same readers serve both. The functions keep no
 * state between calls; chooseUpdateServer alone writes to an argument, the stored choice. Text
 * that can't be read as a date or time comes back as nullopt.
 */
#include "timesync/autoset_rules.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/codepage.h"
#include "core/text.h"

namespace zarv {
namespace {

// UTF-8 to code points; a byte that starts no valid sequence stands for itself.
std::u32string codePoints(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = b < 0x80             ? 0
                    : (b & 0xE0) == 0xC0 ? 1
                    : (b & 0xF0) == 0xE0 ? 2
                    : (b & 0xF8) == 0xF0 ? 3
                                         : -1;
        // The lead byte gives its low bits, and each following byte adds six more: C3 A9 starts as
        // 3 and becomes (3 << 6) | 0x29 = 0xE9.
        char32_t c = extra == 0   ? b
                     : extra == 1 ? (b & 0x1F)
                     : extra == 2 ? (b & 0x0F)
                                  : (b & 0x07);
        // An `extra` of -1 must be ruled out before the cast to an unsigned type. The second half
        // keeps the loop below from reading past the end when a sequence is cut short.
        bool valid = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                valid = false;
            else
                c = (c << 6) | (next & 0x3F);
        }
        // Only the one byte is used up here, so the bytes after a broken lead are decoded afresh
        // and a good character among them is not lost.
        if (!valid) {
            out.push_back(b);
            ++i;
        } else {
            out.push_back(c);
            i += static_cast<std::size_t>(extra) + 1;
        }
    }
    return out;
}

std::u32string trimmed(const std::u32string& s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && isBlankOrLineEnd(s[b]))
        ++b;
    while (e > b && isBlankOrLineEnd(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// Characters `from`..`to` (1-based, both included) of `s`; as many as there are.
std::u32string mid(const std::u32string& s, std::size_t from, std::size_t to) {
    // A reply shorter than the columns asked for gives an empty field instead of the exception
    // substr throws for a start past the end. A `to` beyond the end is clipped by substr itself.
    if (from < 1 || from > s.size())
        return {};
    return s.substr(from - 1, to - from + 1);
}

std::string utf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s)
        appendUtf8(out, c);
    return out;
}

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

constexpr std::array<const char*, 12> kMonths = {"january",   "february", "march",    "april",
                                                 "may",       "june",     "july",     "august",
                                                 "september", "october",  "november", "december"};
constexpr std::array<const char*, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

bool leapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// `month` must be 1..12, as it indexes the table; readDateText turns away month 0 before it calls
// this.
int daysInMonth(int year, int month) {
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leapYear(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

// 1..12 for an English month name or its first three letters, any case; 0 otherwise.
int monthNumber(std::string name) {
    // Lower-cased to match kMonths. Only A..Z change, so the result does not depend on the locale.
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    for (std::size_t m = 0; m < kMonths.size(); ++m) {
        const std::string full = kMonths[m];
        if (name == full || (name.size() == 3 && full.compare(0, 3, name) == 0))
            return static_cast<int>(m) + 1;
    }
    return 0;
}

// 0 Sunday .. 6 Saturday (Zeller-free: days since 1970-01-01, a Thursday).
int weekday(const CivilDate& d) {
    // The year is taken to begin in March, which puts the leap day last, so January and February
    // belong to the year before. For 1994-11-06: era 4, yoe 394, mp 8, doy 250, doe 144155, which
    // makes 9075 days since 1970-01-01.
    const int y = d.month <= 2 ? d.year - 1 : d.year;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int mp = (d.month + 9) % 12;
    const int doy = (153 * mp + 2) / 5 + d.day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const long days = static_cast<long>(era) * 146097 + doe - 719468;
    // The remainder is negative for dates before 1970; adding 11 (the Thursday's 4 plus 7) keeps
    // the sum positive. For 9075 days the remainder is 3, and (3 + 11) % 7 = 0, a Sunday.
    return static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 is 4 (Thursday)
}

std::vector<std::string> words(const std::string& text, const std::string& separators) {
    std::vector<std::string> out;
    std::string word;
    for (char c : text) {
        // A run of separators ends one word only and yields no empty ones, so "Nov  6" with two
        // blanks still gives two words. Callers rely on this when they count words.
        if (separators.find(c) != std::string::npos) {
            if (!word.empty())
                out.push_back(word);
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    if (!word.empty())
        out.push_back(word);
    return out;
}

// Callers run this before std::stoi: the length limits and the digit test keep it from throwing on
// empty, signed or oversized text.
bool allDigits(const std::string& s, std::size_t min, std::size_t max) {
    if (s.size() < min || s.size() > max)
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

}  // namespace

std::string hhmmss(int hour, int minute, int second) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour, minute, second);
    return text;
}

std::size_t characterCount(const std::string& text) {
    return codePoints(text).size();
}

std::string bodyText(const std::string& bytes) {
    return validUtf8(bytes) ? bytes : decodeAnsiLoosely(bytes);
}

bool likeMatch(const std::string& textUtf8, const std::string& patternUtf8) {
    const std::u32string text = codePoints(textUtf8);
    const std::u32string pat = codePoints(patternUtf8);

    // One pattern element matches one character, except '*'.
    struct Element {
        enum Kind { Star, Any, Digit, Literal, List } kind = Star;
        char32_t literal = 0;
        std::vector<std::pair<char32_t, char32_t>> ranges;
        bool negated = false;
    };
    auto element = [](Element::Kind kind, char32_t literal = 0) {
        Element e;
        e.kind = kind;
        e.literal = literal;
        return e;
    };
    std::vector<Element> elements;
    for (std::size_t i = 0; i < pat.size(); ++i) {
        const char32_t c = pat[i];
        if (c == U'*') {
            elements.push_back(element(Element::Star));
        } else if (c == U'?') {
            elements.push_back(element(Element::Any));
        } else if (c == U'#') {
            elements.push_back(element(Element::Digit));
        } else if (c == U'[') {
            // The first ']' after the '[' ends the list, so a list cannot hold ']' itself. A '['
            // that is never closed stands for itself.
            const std::size_t close = pat.find(U']', i + 1);
            if (close == std::u32string::npos) {
                elements.push_back(element(Element::Literal, c));
                continue;
            }
            Element e = element(Element::List);
            std::size_t k = i + 1;
            if (k < close && pat[k] == U'!') {
                e.negated = true;
                ++k;
            }
            for (; k < close; ++k) {
                // A '-' makes a range only with a character on both sides inside the brackets; in
                // "[A-]" it is an ordinary member. The extra step of 2 and the loop's own step
                // pass over all three characters.
                if (k + 2 < close && pat[k + 1] == U'-') {
                    e.ranges.emplace_back(pat[k], pat[k + 2]);
                    k += 2;
                } else {
                    e.ranges.emplace_back(pat[k], pat[k]);
                }
            }
            elements.push_back(e);
            i = close;
        } else {
            elements.push_back(element(Element::Literal, c));
        }
    }

    auto matchesOne = [](const Element& e, char32_t c) {
        switch (e.kind) {
            case Element::Any:
                return true;
            case Element::Digit:
                return isDigit(c);
            case Element::Literal:
                return c == e.literal;
            case Element::List: {
                bool in = false;
                for (const auto& r : e.ranges)
                    in = in || (c >= r.first && c <= r.second);
                // With no members, "[]" matches nothing and "[!]" matches any one character.
                return in != e.negated;
            }
            case Element::Star:
                break;
        }
        return false;
    };

    // Greedy with one backtrack point: each '*' retries one character further on.
    std::size_t t = 0, p = 0;
    std::size_t starP = std::string::npos, starT = 0;
    while (t < text.size()) {
        if (p < elements.size() && elements[p].kind == Element::Star) {
            // The star first takes no characters at all. Only the latest star is remembered: the
            // elements before it have already matched as early as they can, so retrying an older
            // star could gain nothing.
            starP = p++;
            starT = t;
        } else if (p < elements.size() && matchesOne(elements[p], text[t])) {
            ++p;
            ++t;
        } else if (starP != std::string::npos) {
            // The star swallows one more character and the elements after it start over. For "*C"
            // on "CBC", the first C matches too early, and two retries later the last C ends the
            // text.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // The text is used up; stars left over match nothing and do no harm, but any other element
    // left means the pattern asked for more.
    while (p < elements.size() && elements[p].kind == Element::Star)
        ++p;
    return p == elements.size();
}

int startingSlot(int tries, int lastTimeSource, int timeSourceIndex, const RandomInt& random) {
    // On the first try the -1 here and the +1 below cancel out, so a lastTimeSource of 8 starts at
    // slot 8 again. On other tries a timeSourceIndex of 8 leads to 9.
    int n = tries == 1 ? lastTimeSource - 1 : timeSourceIndex;
    if (n < 1)
        n = random(1, 34);
    n += 1;
    // Slot 34 is followed by 1. This also brings any larger stored index back into 1..34.
    if (n >= 35)
        n = 1;
    return n;
}

SourceChoice chooseSource(int n, const std::string& availability) {
    // A slot's character is its place in A..Z followed by 1..9 and 0: slot 4 is 'D', 24 is 'X', 25
    // is '1', 34 is '0'. An empty code switches nothing off.
    auto off = [&](char code) { return availability.find(code) != std::string::npos; };
    // The tests below must stay in rising order, because a slot that is off or holds no source
    // hands `n` on to a later test. Starting at 9 gives 18, or 23 when 'R' is in the code. Slots 6
    // and 7 jump ahead to 25 and 28, passing over the sources between.
    if (n >= 1 && n <= 3)
        n = 4;
    if (n == 4) {
        if (!off('D'))
            return {4, true};
        n = 5;
    }
    if (n == 5) {
        if (!off('E'))
            return {5, true};
        n = 8;
    }
    if (n == 6)
        n = 25;
    else if (n == 7)
        n = 28;
    if (n == 8) {
        if (!off('H'))
            return {8, true};
        n = 18;
    }
    if (n >= 9 && n <= 17)
        n = 18;
    if (n == 18) {
        if (!off('R'))
            return {18, true};
        n = 23;
    }
    if (n >= 19 && n <= 22)
        n = 23;
    if (n == 23) {
        if (!off('W'))
            return {23, true};
        n = 24;
    }
    if (n == 24) {
        if (!off('X'))
            return {24, true};
        n = 25;
    }
    if (n == 25) {
        if (!off('1'))
            return {25, true};
        n = 28;
    }
    if (n == 26 || n == 27)
        n = 28;
    if (n == 28) {
        if (!off('4'))
            return {28, true};
        n = 30;
    }
    if (n == 29)
        n = 30;
    if (n == 30) {
        if (!off('6'))
            return {30, true};
        n = 31;
    }
    if (n == 31) {
        if (!off('7'))
            return {31, true};
        n = 32;
    }
    if (n == 32) {
        if (!off('8'))
            return {32, true};
        n = 33;
    }
    if (n == 33) {
        if (!off('9'))
            return {33, true};
        n = 34;
    }
    if (n == 34) {
        if (!off('0'))
            return {34, true};
        // The search does not go round to slot 4 again. The slot number is only for storing and
        // showing; with hasSource false, askTimeSource asks an empty address.
        return {4, false};
    }
    return {n, false};  // outside 1..34: no slot holds a source there
}

std::string acceptAvailabilityCode(const std::string& fetched, const std::string& remembered) {
    std::string code = fetched;
    if (!startsWith(code, "ZY") || characterCount(code) > 16)
        code = remembered;
    // This matters for the remembered code, as a fetched one that was kept has passed already. The
    // empty code that results leaves every source switched on.
    if (!startsWith(code, "ZY"))
        code.clear();
    return code;
}

std::string chooseUpdateServer(std::int16_t& updateServerChoice, int autoSetTries,
                               const std::string& primary, const std::string& alternate) {
    if (updateServerChoice == 2) {
        // The alternate is returned by the call that moves the choice from 2 to 3. With any choice
        // but 2 the primary is returned and nothing changes.
        if (autoSetTries > 4) {
            updateServerChoice = 3;
            return alternate;
        }
        return primary;
    }
    return primary;
}

bool looksLikeDateReply(const std::string& reply) {
    // In "Mon Dec 14 15:24:42 UTC 2026" the M fits the first list and U, T, C the last three. A
    // web page beginning with '<' fails at its first character.
    return likeMatch(reply, "[F-W]*[B-U][D-T][C-T]*");
}

ReplyFields readReplyFields(const std::string& reply, int slot) {
    const std::u32string r = codePoints(reply);
    ReplyFields f;
    // The columns are one wider than the zone and time themselves, and trimming removes the
    // blanks. In "Mon Dec 14 15:24:42 UTC 2026" characters 20 to 24 are " UTC " and 12 to 20 are
    // "15:24:42 ".
    f.zone = utf8(trimmed(mid(r, 20, 24)));
    f.timeText = utf8(trimmed(mid(r, 12, 20)));
    // The date is taken only from slots 4 and 30, and only in GMT or UTC. Otherwise dateText stays
    // empty and dateMaySet says no.
    f.dateUsable = (f.zone == "GMT" || f.zone == "UTC") && (slot == 4 || slot == 30) &&
                   !startsWith(f.zone, "BS");
    if (f.dateUsable) {
        const std::u32string whole = trimmed(r);
        // Five characters take in the blank before a four-digit year, so dateText can hold two
        // blanks in a row; readDateText splits on runs of blanks and does not mind.
        const std::u32string last5 = whole.size() > 5 ? whole.substr(whole.size() - 5) : whole;
        f.dateText = utf8(trimmed(mid(r, 5, 10))) + " " + utf8(last5);
    }
    return f;
}

std::optional<WallTime> readReplyTime(const std::string& t) {
    if (t.size() != 8 || t[2] != ':' || t[5] != ':')
        return std::nullopt;
    const std::string h = t.substr(0, 2), m = t.substr(3, 2), s = t.substr(6, 2);
    if (!allDigits(h, 2, 2) || !allDigits(m, 2, 2) || !allDigits(s, 2, 2))
        return std::nullopt;
    const WallTime w{std::stoi(h), std::stoi(m), std::stoi(s)};
    // A leap second written as 60 is refused, and so is 24:00:00.
    if (w.hour > 23 || w.minute > 59 || w.second > 59)
        return std::nullopt;
    return w;
}

int zoneCorrectionHours(const std::string& zone) {
    // Only the first two letters count and the prefixes exclude one another, so at most one line
    // adds anything. A zone not listed here is treated as GMT.
    int hours = 0;
    if (startsWith(zone, "BS"))
        hours += -1;
    if (startsWith(zone, "ED"))
        hours += 4;
    if (startsWith(zone, "ES") || startsWith(zone, "CD"))
        hours += 5;
    if (startsWith(zone, "CS"))
        hours += 6;
    if (startsWith(zone, "MD"))
        hours += 6;
    if (startsWith(zone, "MS"))
        hours += 7;
    if (startsWith(zone, "PD"))
        hours += 7;
    if (startsWith(zone, "PS"))
        hours += 8;
    if (startsWith(zone, "JS"))
        hours += -9;
    return hours;
}

LocalSetting localTimeFromReply(const WallTime& replyTime, const std::string& zone,
                                double correctionHours) {
    LocalSetting out;
    int hours = replyTime.hour + zoneCorrectionHours(zone);
    // The zone adds between -9 and +8 to an hour of 0..23, so one turn either way is enough.
    if (hours >= 24)
        hours -= 24;
    if (hours < 0)
        hours += 24;
    int minutes = replyTime.minute;
    int seconds = replyTime.second;
    // One second for the time the answer took; minutes may reach 60 here.
    if (seconds == 59) {
        seconds = 0;
        minutes += 1;
    } else {
        seconds += 1;
    }
    out.gmt = {hours, minutes, seconds};

    // A minute of 60 is harmless here: 23:59:59 becomes 23:60:00, which is 1440 minutes, and with
    // no correction ends as 00:00:00.
    const int gmtMinutes = hours * 60 + minutes;
    // Rounded half to even, as the current rounding mode does by default.
    const long localMinutes = std::lrint(static_cast<double>(gmtMinutes) - correctionHours * 60.0);
    long h = localMinutes / 60;  // truncated towards zero
    long m = localMinutes - 60 * h;
    // Division towards zero leaves negative minutes when local time falls on the day before. GMT
    // 02:10 with a correction of 5 gives -170: h is -2 and m is -50, put right to -3 and 10, and
    // so 21:10.
    if (m < 0) {
        m += 60;
        h -= 1;
    }
    // Within a day of GMT one turn of 24 hours is enough; the remainder keeps any
    // correction (however damaged the settings it came from) to a time of day.
    h %= 24;
    if (h < 0)
        h += 24;
    out.local = {static_cast<int>(h), static_cast<int>(m), seconds};
    return out;
}

std::optional<CivilDate> readDateText(const std::string& text) {
    const std::vector<std::string> parts = words(text, " \t\r\n,");
    if (parts.size() != 3)
        return std::nullopt;
    const int month = monthNumber(parts[0]);
    if (month == 0 || !allDigits(parts[1], 1, 2) || !allDigits(parts[2], 4, 4))
        return std::nullopt;
    const CivilDate d{std::stoi(parts[2]), month, std::stoi(parts[1])};
    // The month is known to be 1..12 by now, as daysInMonth needs. Feb 29 2024 passes, Feb 29 2023
    // does not.
    if (d.year < 1 || d.day < 1 || d.day > daysInMonth(d.year, d.month))
        return std::nullopt;
    return d;
}

bool dateMaySet(const ReplyFields& fields, int localHour, double correctionHours) {
    // The local hour plus the correction is the GMT hour, and outside the day the reply's date is
    // not the local one. At local hour 10 with correction 5 GMT is 15 and the date may be set; at
    // 21 it would be 26, so it may not. A GMT hour of exactly 0 is refused too.
    return fields.dateUsable && readDateText(fields.dateText) && !startsWith(fields.zone, "BS") &&
           correctionHours < 24.0 - localHour && -correctionHours < localHour;
}

std::optional<std::string> replyFromDateHeader(const std::string& header) {
    // IMF-fixdate "Sun, 06 Nov 1994 08:49:37 GMT", RFC 850 "Sunday, 06-Nov-94 08:49:37
    // GMT", asctime "Sun Nov  6 08:49:37 1994".
    const std::vector<std::string> w = words(header, " \t,");
    if (w.size() < 4)
        return std::nullopt;
    std::string dayText, monthText, yearText, timeText;
    if (w.size() == 5 && w[1].find('-') == std::string::npos && monthNumber(w[1]) != 0) {
        dayText = w[2];  // asctime
        monthText = w[1];
        timeText = w[3];
        yearText = w[4];
    } else if (w.size() == 4 && w[3] == "GMT") {
        const std::vector<std::string> d = words(w[1], "-");
        if (d.size() != 3)
            return std::nullopt;
        dayText = d[0];
        monthText = d[1];
        yearText = d[2];
        timeText = w[2];
        if (allDigits(yearText, 2, 2)) {
            // Two-digit years: the nearer century.
            const int y = std::stoi(yearText);
            // 69 is read as 2069 and 70 as 1970.
            yearText = std::to_string(y < 70 ? 2000 + y : 1900 + y);
        }
    } else if (w.size() == 6 && w[5] == "GMT") {
        dayText = w[1];
        monthText = w[2];
        yearText = w[3];
        timeText = w[4];
    } else {
        return std::nullopt;
    }
    // Put in month, day, year order so that readDateText can check it. The weekday the header
    // names is not used; it is worked out again from the date.
    const std::optional<CivilDate> date = readDateText(monthText + " " + dayText + " " + yearText);
    const std::optional<WallTime> time = readReplyTime(timeText);
    if (!date || !time)
        return std::nullopt;
    char line[64];
    // The widths keep the columns readReplyFields cuts at: the month at 5, the time at 12, the
    // zone at 21. A one-digit day is padded with a blank, since without it everything after would
    // move one place to the left.
    std::snprintf(line, sizeof line, "%s %.3s %2d %s GMT %04d", kWeekdays[weekday(*date)],
                  std::string(kMonths[static_cast<std::size_t>(date->month - 1)]).c_str(),
                  date->day, hhmmss(*time).c_str(), date->year);
    std::string out = line;
    out[4] = static_cast<char>(out[4] - 'a' + 'A');  // "Nov", as the date command writes it
    return out;
}

std::int16_t nextIndicatorFrame(std::int16_t frame) {
    // Values above 4 count as 0, so the next frame is 1. Within the turning arrow, 3 goes back to
    // 0.
    if (frame > 4)
        frame = 0;
    return frame == 3 ? 0 : static_cast<std::int16_t>(frame + 1);
}

}  // namespace zarv
