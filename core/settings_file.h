// zarv.ini: fixed records of 17 bytes, little-endian, texts in Windows-1252, as
// core/settings_records.def lists them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/state.h"

namespace zarv {

constexpr std::size_t kRecordSize = 17;
// One record per line of core/settings_records.def.
constexpr int kRecordCount = 0
#define ZARV_SETTING(record, kind, name, default_) +1
#define ZARV_CLOCK(record, kind, clock, member) +1
#define ZARV_PART(record, kind, name) +1
#define ZARV_FIXED(record, kind, value) +1
#include "core/settings_records.def"
    ;
// 1139 bytes: the first 867 as they always were, then the clocks' zones (to 1037), then
// their DST minutes beyond the whole hours.
constexpr std::size_t kSettingsFileSize = kRecordSize * kRecordCount;
constexpr int kMaxStoredText = 15;  // characters per record
constexpr const char* kSettingsFileName = "zarv.ini";

// Fills `s` from the file image `bytes` (any length; missing records read as zero or
// empty, bytes past the last record are ignored). Starts from the values `s` already
// holds: records from 43 on stop at the first one that cannot be decoded and leave the
// rest as they were. Applies the declared defaults and joins the two proxy halves. A clock
// offset further from GMT than kLargestOffsetHours, or DST hours beyond kLargestDstHours
// (either way), or DST minutes beyond kLargestDstExtraMinutes, is a damaged record: it
// loads as 0. Returns how many clocks had one.
int decodeSettings(const std::string& bytes, AppSettings& s);

// Hours: the furthest any zone lies from GMT (UTC+14), and the largest daylight-saving
// shift in use (2 hours), either way.
constexpr float kLargestOffsetHours = 14.0f;
constexpr int kLargestDstHours = 2;
// The minutes a DST adds beyond its whole hours are less than an hour, either way.
constexpr int kLargestDstExtraMinutes = 59;

// The whole image of `s`: the 867 bytes of the first 51 records, then the clocks' zones
// and DST minutes.
// Texts longer than a record holds are cut to fit.
std::string encodeSettings(const AppSettings& s);

enum class LoadResult {
    Loaded,      // read an existing file
    Created,     // there was none; an empty one was created
    NotCreated,  // there was none and none could be made (a folder that cannot be written)
    Unreadable,  // something is there that cannot be read (no permission, a folder, a pipe,
                 // a link leading nowhere): defaults only, and it must not be saved over
    KeptAside,   // a file not of this layout: moved to `LoadDetails::keptAs` untouched, an
                 // empty one made in its place; defaults only
    NotKeptAside,  // a file not of this layout that could not be moved: defaults only, and
                   // it must not be saved over
};

// The suffix of a settings file kept aside; ".1", ".2"... follow when it is taken.
constexpr const char* kDamagedSuffix = ".damaged";

struct LoadDetails {
    int damagedOffsets = 0;  // decodeSettings' count of damaged clocks
    std::string notTheLayout;  // why the file found is not a settings file, in words
    std::string keptAs;        // where it was put (KeptAside)
};

// Why a file of `size` bytes beginning with `start` (a UTF-8 byte order mark already
// taken off) is not a settings file of this layout, in words for the user ("it is cut
// short: 400 bytes"); empty when it is one. An empty file is one (a first run that ended
// before its first save); so is a file of an earlier version, ending after record 42.
std::string settingsLayoutProblem(const std::string& start, std::uintmax_t size);

// Reads the settings file at `path`, creating it empty when nothing is there, then
// decodes it. Never blocks on a pipe or device and never creates a link's target. A
// leading UTF-8 byte order mark (an editor's) is passed over. A file that is there but not
// of this layout is never decoded nor saved over: it is kept aside first.
LoadResult loadSettingsFile(const std::string& path, AppSettings& s, LoadDetails* details);
// The same; `damagedOffsets`, when given, receives decodeSettings' count of damaged clocks.
LoadResult loadSettingsFile(const std::string& path, AppSettings& s, int* damagedOffsets = nullptr);

// Writes the whole record beside `path`, flushes it to the disk and renames it into
// place, so that the file is either the old or the new one; never writes through a link.
// Returns false, leaving the old file, when that fails or the file is marked read-only.
bool saveSettingsFile(const std::string& path, const AppSettings& s);

}  // namespace zarv
