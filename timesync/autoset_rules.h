// The rules of AutoSet as plain functions: where a run starts and which time source it
// asks, the availability code, the update server choice, reading a time source's reply
// and turning it into the local time to set, the date rule, a web server's Date header as
// a reply, and the transfer indicator's frames.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/state.h"

namespace zarv {

// A time of day, 24-hour.
struct WallTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const WallTime& o) const {
        return hour == o.hour && minute == o.minute && second == o.second;
    }
};

// "07:05:09".
std::string hhmmss(int hour, int minute, int second);
inline std::string hhmmss(const WallTime& t) {
    return hhmmss(t.hour, t.minute, t.second);
}

// A random integer from `low` to `high`, both included.
using RandomInt = std::function<int(int low, int high)>;

// Wildcard match, case-sensitive: '?' one character, '*' any run of characters, '#' a
// digit, "[A-Z]" one character of a list or range, "[!A-Z]" one character not in it.
// Texts are UTF-8 and compared character by character.
bool likeMatch(const std::string& text, const std::string& pattern);

// Number of characters of a UTF-8 text.
std::size_t characterCount(const std::string& text);

// A downloaded body as UTF-8 text: valid UTF-8 as it is, anything else read as
// Windows-1252 (bytes that code page lacks keep their own value).
std::string bodyText(const std::string& bytes);

// The slot the run starts from (1..34): after the slot last answered on the first run
// of a window (`tries` 1), else after the current slot; a slot below 1 is replaced by a
// random one first.
int startingSlot(int tries, int lastTimeSource, int timeSourceIndex, const RandomInt& random);

struct SourceChoice {
    int slot = 4;           // stored as timeSourceIndex
    bool hasSource = true;  // false: every slot from here was switched off
};
// Moves `n` to the first time source at or after it that `availability` does not switch
// off, applying the slot rules once.
SourceChoice chooseSource(int n, const std::string& availability);

// The availability code kept after a fetch: `fetched` when it begins "ZY" and has at
// most 16 characters, else `remembered`; empty when that does not begin "ZY" either.
std::string acceptAvailabilityCode(const std::string& fetched, const std::string& remembered);

// SetMserver: the update server base chosen from updateServerChoice (which becomes 3
// after more than four runs in a row without an answer while it is 2).
std::string chooseUpdateServer(std::int16_t& updateServerChoice, int autoSetTries,
                               const std::string& primary, const std::string& alternate);

// "[F-W]*[B-U][D-T][C-T]*": a first character F..W, then somewhere three capitals that
// look like a zone.
bool looksLikeDateReply(const std::string& reply);

// The fields of a one-line date reply such as "Mon Dec 14 15:24:42 UTC 2026".
struct ReplyFields {
    std::string zone;      // characters 20..24, trimmed
    std::string dateText;  // characters 5..10 trimmed, a blank, the last five characters
    std::string timeText;  // characters 12..20, trimmed
    bool dateUsable = false;
};
ReplyFields readReplyFields(const std::string& reply, int slot);

// The time field "hh:mm:ss" as a time; nullopt when it is not a valid time of day.
std::optional<WallTime> readReplyTime(const std::string& timeText);

// Hours the zone of a reply adds to reach GMT ("PST" +8, "JST" -9, "GMT" 0).
int zoneCorrectionHours(const std::string& zone);

struct LocalSetting {
    WallTime gmt;    // the reply's time in GMT, one second added
    WallTime local;  // the time of day to set
};
// The reply's time in `zone` to local time, for a local zone where local time plus
// `correctionHours` (clock B's dstHours + gmtOffsetHours) is GMT.
LocalSetting localTimeFromReply(const WallTime& replyTime, const std::string& zone,
                                double correctionHours);

struct CivilDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;
    bool operator==(const CivilDate& o) const {
        return year == o.year && month == o.month && day == o.day;
    }
};
// "Dec 14 2026" (English month name or abbreviation, any case, blanks between): the
// date, or nullopt when it is not a real date.
std::optional<CivilDate> readDateText(const std::string& text);

// Whether the reply's date is also the local date to set: only from a usable date, and
// only while the GMT hour reckoned from the local hour `localHour` lies strictly between
// 0 and 24.
bool dateMaySet(const ReplyFields& fields, int localHour, double correctionHours);

// An HTTP Date header ("Sun, 06 Nov 1994 08:49:37 GMT", or the two older forms) as the
// classic date command's line, "Sun Nov  6 08:49:37 GMT 1994"; nullopt when unreadable.
std::optional<std::string> replyFromDateHeader(const std::string& header);

// The transfer indicator: the frame after `frame` (cells 1, 2, 3, 0, 1, ...).
std::int16_t nextIndicatorFrame(std::int16_t frame);

}  // namespace zarv
