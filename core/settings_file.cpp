#include "core/settings_file.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "core/codepage.h"
#include "ports/own_files.h"

namespace zarv {
namespace {

constexpr std::uint16_t kTagEmpty = 0;
constexpr std::uint16_t kTagText = 8;

// Records from this one on came later; see core/settings_records.def.
constexpr int kFirstLaterRecord = 43;

// The declaration lists every record once, in file order.
constexpr int kDeclaredRecords[] = {
#define ZARV_SETTING(record, kind, name, default_) record,
#define ZARV_CLOCK(record, kind, clock, member) record,
#define ZARV_PART(record, kind, name) record,
#define ZARV_FIXED(record, kind, value) record,
#include "core/settings_records.def"
};

constexpr bool inFileOrder() {
    for (int i = 0; i < kRecordCount; ++i)
        if (kDeclaredRecords[i] != i + 1)
            return false;
    return true;
}
static_assert(inFileOrder(), "settings_records.def lists records 1, 2, 3... each once");

using Record = std::array<unsigned char, kRecordSize>;

// Reads one record of a file image; bytes past the end of the image read as zero.
Record recordAt(const std::string& bytes, int n) {
    Record r{};
    const std::size_t start = static_cast<std::size_t>(n - 1) * kRecordSize;
    for (std::size_t i = 0; i < kRecordSize && start + i < bytes.size(); ++i)
        r[i] = static_cast<unsigned char>(bytes[start + i]);
    return r;
}

std::uint16_t u16(const Record& r, std::size_t at) {
    return static_cast<std::uint16_t>(r[at] | (r[at + 1] << 8));
}

std::int32_t asInt32(const Record& r) {
    const std::uint32_t v =
        static_cast<std::uint32_t>(r[0]) | (static_cast<std::uint32_t>(r[1]) << 8) |
        (static_cast<std::uint32_t>(r[2]) << 16) | (static_cast<std::uint32_t>(r[3]) << 24);
    return static_cast<std::int32_t>(v);
}

// Text of `len` bytes starting at `at`; nullopt if it runs past the record or the
// bytes are not Windows-1252.
std::optional<std::string> textAt(const Record& r, std::size_t at, std::size_t len) {
    if (at + len > kRecordSize)
        return std::nullopt;
    return decodeAnsi(std::string(reinterpret_cast<const char*>(r.data()) + at, len));
}

// The value of a record, or nullopt when it cannot be decoded.
template <SettingKind K>
std::optional<SettingType<K>> decoded(const Record& r) {
    if constexpr (K == SettingKind::Int16) {
        return static_cast<std::int16_t>(u16(r, 0));
    } else if constexpr (K == SettingKind::Int32 || K == SettingKind::Rgb) {
        return asInt32(r);
    } else if constexpr (K == SettingKind::Single) {
        const std::uint32_t bits = static_cast<std::uint32_t>(asInt32(r));
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // A non-finite offset cannot be a zone; it loads as 0.
        return std::isfinite(f) ? f : 0.0f;
    } else if constexpr (K == SettingKind::Tagged) {
        switch (u16(r, 0)) {
            case kTagEmpty:
                return std::optional<std::string>{};
            case kTagText: {
                auto text = textAt(r, 4, u16(r, 2));
                if (!text)
                    return std::nullopt;
                return std::optional<std::string>{*text};
            }
            default:
                return std::nullopt;
        }
    } else {  // Text, Halves
        return textAt(r, 2, u16(r, 0));
    }
}

// What a record holding nothing loads as.
template <SettingKind K, typename D>
void applyDefault(SettingType<K>& v, const D& value) {
    if constexpr (K == SettingKind::Rgb) {
        // Black and the system colours are not shown where a default colour is declared.
        if (value != 0 && v < 1)
            v = value;
    } else if constexpr (K == SettingKind::Tagged) {
        if (!v)
            v = value;
    } else if constexpr (K == SettingKind::Text || K == SettingKind::Halves) {
        if (v.empty())
            v = value;
    } else {
        if (v == 0)
            v = static_cast<SettingType<K>>(value);
    }
}

class RecordReader {
public:
    explicit RecordReader(const std::string& bytes) : bytes_(bytes) {}

    // A record that cannot be decoded loads as empty, unless it ended the reading: then
    // the field keeps what it held.
    template <SettingKind K>
    void read(int n, SettingType<K>& v) {
        if (const auto value = next<K>(n))
            v = *value;
        else if (!stopped_)
            v = SettingType<K>{};
    }

    // The rest of a value begun in an earlier record.
    template <SettingKind K>
    void readPart(int n, SettingType<K>& v) {
        if (const auto value = next<K>(n))
            v += *value;
    }

    template <SettingKind K>
    void check(int n) {
        next<K>(n);
    }

private:
    template <SettingKind K>
    std::optional<SettingType<K>> next(int n) {
        if (stopped_)
            return std::nullopt;
        auto value = decoded<K>(recordAt(bytes_, n));
        if (!value && n >= kFirstLaterRecord)
            stopped_ = true;
        return value;
    }

    const std::string& bytes_;
    bool stopped_ = false;
};

class RecordWriter {
public:
    RecordWriter() : bytes_(kSettingsFileSize, '\0') {}

    template <SettingKind K>
    void write(int n, const SettingType<K>& v) {
        if constexpr (K == SettingKind::Int16) {
            put(n, 0, static_cast<std::uint16_t>(v));
        } else if constexpr (K == SettingKind::Int32 || K == SettingKind::Rgb) {
            const auto u = static_cast<std::uint32_t>(v);
            put(n, 0, static_cast<std::uint16_t>(u & 0xFFFF));
            put(n, 2, static_cast<std::uint16_t>(u >> 16));
        } else if constexpr (K == SettingKind::Single) {
            std::uint32_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            write<SettingKind::Int32>(n, static_cast<std::int32_t>(bits));
        } else if constexpr (K == SettingKind::Tagged) {
            if (!v) {
                put(n, 0, kTagEmpty);
                return;
            }
            put(n, 0, kTagText);
            text(n, 2, encodeAnsi(*v), kMaxStoredText - 2);
        } else if constexpr (K == SettingKind::Halves) {
            // Split by characters of the stored code page.
            text(n, 0, ltrimBlanks(encodeAnsi(v).substr(0, kMaxStoredText)), kMaxStoredText);
        } else {  // Text; longer ones are cut to what the record holds after its header
            text(n, 0, encodeAnsi(v), kMaxStoredText);
        }
    }

    template <SettingKind K>
    void writePart(int n, const SettingType<K>& v) {
        static_assert(K == SettingKind::Halves, "only a text of two halves has a part");
        const std::string ansi = encodeAnsi(v);
        text(n, 0,
             rtrimBlanks(ansi.size() > kMaxStoredText ? ansi.substr(kMaxStoredText, kMaxStoredText)
                                                      : ""),
             kMaxStoredText);
    }

    const std::string& bytes() const { return bytes_; }

private:
    static std::string ltrimBlanks(const std::string& s) {
        const auto p = s.find_first_not_of(' ');
        return p == std::string::npos ? std::string() : s.substr(p);
    }

    static std::string rtrimBlanks(const std::string& s) {
        const auto p = s.find_last_not_of(' ');
        return p == std::string::npos ? std::string() : s.substr(0, p + 1);
    }

    std::size_t offset(int n, std::size_t at) const {
        return static_cast<std::size_t>(n - 1) * kRecordSize + at;
    }
    void put(int n, std::size_t at, std::uint16_t v) {
        bytes_[offset(n, at)] = static_cast<char>(v & 0xFF);
        bytes_[offset(n, at) + 1] = static_cast<char>(v >> 8);
    }
    void text(int n, std::size_t at, const std::string& ansi, std::size_t max) {
        const std::string cut = ansi.substr(0, max);
        put(n, at, static_cast<std::uint16_t>(cut.size()));
        bytes_.replace(offset(n, at + 2), cut.size(), cut);
    }

    std::string bytes_;
};

}  // namespace

int decodeSettings(const std::string& image, AppSettings& s) {
    // A record the file ends inside reads as missing, like those past the end.
    const std::string bytes = image.substr(0, image.size() - image.size() % kRecordSize);
    auto& c = s.clocks;

    RecordReader r(bytes);
#define ZARV_SETTING(record, kind, name, default_) r.read<SettingKind::kind>(record, s.name);
#define ZARV_CLOCK(record, kind, clock, member) r.read<SettingKind::kind>(record, c[clock].member);
#define ZARV_PART(record, kind, name) r.readPart<SettingKind::kind>(record, s.name);
#define ZARV_FIXED(record, kind, value) r.check<SettingKind::kind>(record);
#include "core/settings_records.def"

    // No zone lies further than 14 hours from GMT, nor shifts more than 2 hours for
    // daylight saving; a larger value is a damaged record and would give nonsense hours
    // wherever it is used.
    int damaged = 0;
    for (int clock = kClockB; clock < kClockCount; ++clock) {
        ClockSlot& slot = c[static_cast<std::size_t>(clock)];
        const bool badOffset = std::fabs(slot.gmtOffsetHours) > kLargestOffsetHours;
        const bool badDst = std::abs(slot.dstHours) > kLargestDstHours;
        const bool badExtra = std::abs(slot.dstExtraMinutes) > kLargestDstExtraMinutes;
        if (badOffset)
            slot.gmtOffsetHours = 0.0f;
        if (badDst)
            slot.dstHours = 0;
        if (badExtra)
            slot.dstExtraMinutes = 0;
        if (badOffset || badDst || badExtra)
            ++damaged;
    }

    // Also for the fields a stopped reading left as they were.
#define ZARV_SETTING(record, kind, name, default_) \
    applyDefault<SettingKind::kind>(s.name, default_);
#include "core/settings_records.def"
    return damaged;
}

std::string encodeSettings(const AppSettings& s) {
    RecordWriter w;
#define ZARV_SETTING(record, kind, name, default_) w.write<SettingKind::kind>(record, s.name);
#define ZARV_CLOCK(record, kind, clock, member) \
    w.write<SettingKind::kind>(record, s.clocks[clock].member);
#define ZARV_PART(record, kind, name) w.writePart<SettingKind::kind>(record, s.name);
#define ZARV_FIXED(record, kind, value) w.write<SettingKind::kind>(record, value);
#include "core/settings_records.def"
    return w.bytes();
}

std::string settingsLayoutProblem(const std::string& start, std::uintmax_t size) {
    if (size == 0)
        return {};
    constexpr std::uintmax_t kEarliest = kRecordSize * (kFirstLaterRecord - 1);
    const std::string bytes = std::to_string(size) + (size == 1 ? " byte" : " bytes");
    if (size > kSettingsFileSize)
        return "it is larger than a settings file: " + bytes + ", where ZARV writes " +
               std::to_string(kSettingsFileSize);
    if (size < kEarliest || size % kRecordSize != 0)
        return "it is cut short: " + bytes + ", where ZARV writes " +
               std::to_string(kSettingsFileSize);
    if (start.find_first_not_of('\0') == std::string::npos)
        return "it holds nothing but zero bytes";
    // Every version begins with its 15-character banner.
    const Record banner = recordAt(start, 1);
    bool bannerText = u16(banner, 0) == kMaxStoredText;
    for (std::size_t i = 2; bannerText && i < kRecordSize; ++i)
        bannerText = banner[i] >= 0x20 && banner[i] != 0x7F;
    if (!bannerText)
        return "it does not begin as a ZARV settings file does";
    return {};
}

LoadResult loadSettingsFile(const std::string& path, AppSettings& s, LoadDetails* details) {
    LoadDetails found;
    LoadResult result = LoadResult::Unreadable;
    static const std::string kByteOrderMark = "\xEF\xBB\xBF";
    FileRead file = readRegularFile(path, kSettingsFileSize + kByteOrderMark.size());
    switch (file.status) {
        case FileRead::Status::Read:
            result = LoadResult::Loaded;
            // No settings file begins with these bytes (its first is the banner's length),
            // so they are an editor's mark in front of one.
            if (file.bytes.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0) {
                file.bytes.erase(0, kByteOrderMark.size());
                file.size -= kByteOrderMark.size();
            }
            found.notTheLayout = settingsLayoutProblem(file.bytes, file.size);
            if (!found.notTheLayout.empty()) {
                // The user's settings may be in there: kept as they are, out of the way of
                // the saves to come.
                found.keptAs = keepAside(path, kDamagedSuffix);
                result = found.keptAs.empty() ? LoadResult::NotKeptAside : LoadResult::KeptAside;
                if (result == LoadResult::KeptAside)
                    createEmptyFile(path);
            }
            break;
        case FileRead::Status::Missing:
            // Created empty, as a first run expects.
            result = createEmptyFile(path) ? LoadResult::Created : LoadResult::NotCreated;
            break;
        case FileRead::Status::Unreadable:
            break;
    }
    found.damagedOffsets =
        decodeSettings(result == LoadResult::Loaded ? file.bytes : std::string(), s);
    if (details)
        *details = found;
    return result;
}

LoadResult loadSettingsFile(const std::string& path, AppSettings& s, int* damagedOffsets) {
    LoadDetails details;
    const LoadResult result = loadSettingsFile(path, s, &details);
    if (damagedOffsets)
        *damagedOffsets = details.damagedOffsets;
    return result;
}

bool saveSettingsFile(const std::string& path, const AppSettings& s) {
    return replaceFile(path, encodeSettings(s)) == ReplaceResult::Replaced;
}

bool AppSettings::operator==(const AppSettings& o) const {
    return clocks == o.clocks
#define ZARV_SETTING(record, kind, name, default_) &&name == o.name
#include "core/settings_records.def"
        ;
}

}  // namespace zarv
