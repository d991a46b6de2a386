// The texts the internet functions compose for their status list and the line under it,
// as patterns whose parts (a host, a time, a number) are filled in by fillIn; the window
// translates a line by finding its pattern again (forms::trComposed with
// kComposedStatusTexts). Plain C++.
#pragma once

#include <vector>

#include "core/translatable.h"
#include "timesync/newsletter.h"
#include "timesync/update_contents.h"
#include "timesync/update_signature.h"

namespace zarv {

// Defines the English patterns that status lines are composed from, and lists them in
// kComposedStatusTexts so that a finished line can be traced back to its pattern and parts.
// Composing and finding use the same constants, so a changed wording applies to both. Since a part
// can be nearly any text, several patterns may fit one line, and the place in the list decides
// which is found. A new pattern therefore also has to be entered in the list, ahead of the looser
// ones that would fit its lines.
inline constexpr const char* kServerLine = ZARV_TRANSLATE_NOOP("zarv", "ZARV server %1");
inline constexpr const char* kRetrievedDstInfo =
    ZARV_TRANSLATE_NOOP("zarv", "Retrieved DST info at %1 (local)");
inline constexpr const char* kRetrievedDstFile =
    ZARV_TRANSLATE_NOOP("zarv", "Retrieved DST file at %1 (local)");
// Has a colon and ends in a full stop, so kWhereWhy and kFullStop fit its lines as well. "Disk
// error: a.txt not saved." would be split by kWhereWhy into "Disk error" and "a.txt not saved.";
// the earlier place in the list keeps the file name as the only part.
inline constexpr const char* kDiskError = ZARV_TRANSLATE_NOOP("zarv", "Disk error: %1 not saved.");
inline constexpr const char* kCertificateRefused =
    ZARV_TRANSLATE_NOOP("zarv", "The update server's certificate was refused: %1");
// The part follows the 7 without a blank: "5" gives "Time source ATS75". A part that is to stand
// apart has to bring its own blank.
inline constexpr const char* kTimeSourceLine = ZARV_TRANSLATE_NOOP("zarv", "Time source ATS7%1");
inline constexpr const char* kTimeSourceFailed =
    ZARV_TRANSLATE_NOOP("zarv", "TS7%1 time source failed.");
// Also fits the longer lines that name a host, so the list tries kWasAheadOf, kWasBehind and
// kWasRightBy first. Otherwise "Your clock was 2 s behind host" would be taken apart with "2 s
// behind host" as one single part.
inline constexpr const char* kYourClockWas = ZARV_TRANSLATE_NOOP("zarv", "Your clock was %1");
inline constexpr const char* kYourClockIs = ZARV_TRANSLATE_NOOP("zarv", "Your clock is %1");
inline constexpr const char* kAboutSeconds = ZARV_TRANSLATE_NOOP("zarv", "about %1 s");
inline constexpr const char* kAhead = ZARV_TRANSLATE_NOOP("zarv", "%1 ahead");
inline constexpr const char* kBehind = ZARV_TRANSLATE_NOOP("zarv", "%1 behind");
inline constexpr const char* kByHost = ZARV_TRANSLATE_NOOP("zarv", "by %1");
inline constexpr const char* kOfHost = ZARV_TRANSLATE_NOOP("zarv", "of %1");
inline constexpr const char* kSystemTimeWas =
    ZARV_TRANSLATE_NOOP("zarv", "Your system time was %1 (local)");
inline constexpr const char* kSystemTimeSet =
    ZARV_TRANSLATE_NOOP("zarv", "System time now set at %1 (local)");
// Wraps a whole sentence as %1 and the reason as %2. It is tried before the "Your clock ..."
// patterns, since "Your clock is 2 s ahead of host (not set: reason)" also fits kIsAheadOf, which
// would take the bracket as part of the host.
inline constexpr const char* kNotSetBecause = ZARV_TRANSLATE_NOOP("zarv", "%1 (not set: %2)");
// The two escaped bytes are the plus-minus sign in UTF-8. A hex escape runs on over any hex digits
// that follow, so it matters that a percent sign comes next. healthLine fills %1 with an amount
// such as "0.8 ms".
inline constexpr const char* kSynchronisedWithError =
    ZARV_TRANSLATE_NOOP("zarv", "Synchronised by network time, error \xC2\xB1%1");
// The line under the list: "Your clock is 0.042 s ahead" and "of ntp.example.org" as one.
inline constexpr const char* kIsAheadOf =
    ZARV_TRANSLATE_NOOP("zarv", "Your clock is %1 ahead of %2");
inline constexpr const char* kWasAheadOf =
    ZARV_TRANSLATE_NOOP("zarv", "Your clock was %1 ahead of %2");
inline constexpr const char* kIsBehind = ZARV_TRANSLATE_NOOP("zarv", "Your clock is %1 behind %2");
inline constexpr const char* kWasBehind =
    ZARV_TRANSLATE_NOOP("zarv", "Your clock was %1 behind %2");
inline constexpr const char* kIsRightBy = ZARV_TRANSLATE_NOOP("zarv", "Your clock is %1 by %2");
inline constexpr const char* kWasRightBy = ZARV_TRANSLATE_NOOP("zarv", "Your clock was %1 by %2");
// "where: why" and a sentence's full stop after a composed part: tried last.
inline constexpr const char* kWhereWhy = ZARV_TRANSLATE_NOOP("zarv", "%1: %2");
// Fits anything that ends in a full stop, even the lines of kDiskError and kTimeSourceFailed, so
// it has to stay last in the list.
inline constexpr const char* kFullStop = ZARV_TRANSLATE_NOOP("zarv", "%1.");

// The patterns in the order they are tried: longer, more particular ones first.
inline const std::vector<const char*> kComposedStatusTexts = {kRetrievedDstInfo,
                                                              kRetrievedDstFile,
                                                              kDiskError,
                                                              kCertificateRefused,
                                                              kDownloadFailedBecause,
                                                              kSentWebPage,
                                                              kSentNothing,
                                                              kSentCompressed,
                                                              kSentNoPicture,
                                                              kSentBinary,
                                                              kSentForeignText,
                                                              kSentShortText,
                                                              kSentOtherText,
                                                              kSentUnsigned,
                                                              kSentOtherKey,
                                                              kSentBadSignature,
                                                              kNoUsableKey,
                                                              kTimeSourceFailed,
                                                              kSystemTimeWas,
                                                              kSystemTimeSet,
                                                              kNotSetBecause,
                                                              kIsAheadOf,
                                                              kWasAheadOf,
                                                              kIsBehind,
                                                              kWasBehind,
                                                              kIsRightBy,
                                                              kWasRightBy,
                                                              kSynchronisedWithError,
                                                              kYourClockWas,
                                                              kYourClockIs,
                                                              kServerLine,
                                                              kTimeSourceLine,
                                                              kAboutSeconds,
                                                              kAhead,
                                                              kBehind,
                                                              kByHost,
                                                              kOfHost,
                                                              kWhereWhy,
                                                              kFullStop};

}  // namespace zarv
