/*
 * Tests the settings codec and the file operations built on it with GoogleTest. The codec tests
 * lay out a file image by hand, one 17-byte record after another, run it through decodeSettings
 * and compare the result with literal expectations, then check the bytes that encodeSettings
 * writes at fixed offsets. The file tests work in a temporary folder and put a damaged file, a
 * folder, a link, a pipe or a permission change at the settings path before calling
 * loadSettingsFile or saveSettingsFile. They check the result code and also what is left on disk,
 * including the ".new" and ".damaged" names beside the file. Tests share the fixture kFullRecords
 * and its decoded counterpart expectedFull(), so the two have to be changed together.
 */
#include "core/settings_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "ports/own_files.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"

namespace zarv {
namespace {

// A file image put together record by record from the layout table, independent of
// the encoder: each entry is (record number, bytes from the record's first byte).
struct RecordBytes {
    // Counted from 1, so record 5 starts at byte (5 - 1) * 17 = 68.
    int record;
    std::vector<unsigned char> bytes;
};

// Records not listed stay zero, so a test names just the bytes it cares about. The default 867 is
// 51 records of 17 bytes; other sizes give cut or overlong files.
std::string imageFrom(const std::vector<RecordBytes>& records, std::size_t size = 867) {
    std::string image(size, '\0');
    for (const auto& r : records) {
        const std::size_t at = static_cast<std::size_t>(r.record - 1) * 17;
        // The second bound drops bytes past the end of the image, which is how a cut file is made.
        // With size 72, record 5 starts at 68 and keeps four of its bytes.
        for (std::size_t i = 0; i < r.bytes.size() && at + i < size; ++i)
            image[at + i] = static_cast<char>(r.bytes[i]);
    }
    return image;
}

// Builds a text record: a two-byte little-endian length, then the characters. The argument holds
// code page bytes, not UTF-8. "TOKYO" gives 05 00 and five letters, and the zero-filled image
// supplies the other ten bytes of the record.
std::vector<unsigned char> text(const std::string& ansi) {
    // Filled in place: GCC 12 at -O2 takes an insert after the two bytes for a write past them.
    std::vector<unsigned char> b(ansi.size() + 2, 0);
    // Only the low length byte is set; the high one stays 0, which is enough for the 15 characters
    // a record can hold.
    b[0] = static_cast<unsigned char>(ansi.size());
    std::copy(ansi.begin(), ansi.end(), b.begin() + 2);
    return b;
}

// Every field set, texts including characters beyond ASCII (0xFC u-umlaut, 0x80 euro).
const std::vector<RecordBytes> kFullRecords = {
    {1, text("ZARV WORLDCLOCK")},
    {2, {0xF2, 0x08}},                    // windowHeight 2290
    {3, {0x00, 0x00}},                    // reserved, empty tag
    {4, {0x00, 0x00, 0x80, 0xBF}},        // clock B offset -1.0
    {5, text("TOKYO")},
    {6, {0x00, 0x00, 0x10, 0x41}},        // +9.0
    {7, text("Z\xFCrich")},
    {8, {0x00, 0x00, 0x80, 0x3F}},        // +1.0
    {9, text("KATHMANDU")},
    {10, {0x00, 0x00, 0xB8, 0x40}},       // +5.75
    {11, {0, 0, 0, 0}},
    {12, {0x00, 0x00}},                   // C dst 0
    {13, {0x01, 0x00}},                   // D dst 1
    {14, {0x00, 0x00}},
    {15, {0xFF, 0xFF}},                   // B dst -1
    {16, {0x01, 0x00}},                   // darkPanel 1
    {17, {0x2C, 0x01, 0x00, 0x00}},       // windowTop 300
    {18, {0xB0, 0xFF, 0xFF, 0xFF}},       // windowLeft -80
    {19, {0xFF, 0xFF}},                   // analoguesHidden -1
    {20, text("HOME")},
    {21, {0x02, 0x00}},                   // updateServerChoice 2
    {22, text("NEWFOUNDLAND")},
    {23, {0x00, 0x00, 0x60, 0xC0}},       // -3.5
    {24, {0x01, 0x00}},
    {25, text("PRICE \x80 ZONE")},
    {26, {0x00, 0x00, 0x40, 0x41}},       // +12.0
    {27, {0x00, 0x00}},
    {28, {0xFF, 0xFF}},                   // startMinimized -1
    {29, {0xC9, 0x1D}},                   // windowWidth 7625
    {30, {0x08, 0x00, 0x05, 0x00, '0', '6', ':', '3', '0'}},  // "06:30"
    {31, {0xFF, 0xFF}},
    {32, {0x00, 0x00}},
    {33, {0x02, 0x00}},                   // proxy
    {34, text("proxy.example.o")},
    {35, text("rg:8080")},
    {36, {0x07, 0x00}},
    {37, {0xFF, 0xFF}},
    {38, {0xFF, 0xFF}},
    {39, {0xFF, 0xFF}},
    {40, {0xE8, 0x03, 0x00, 0x00}},       // 1000
    {41, {0xD0, 0x07, 0x00, 0x00}},       // 2000
    {42, {0xC0, 0xC0, 0xC0, 0x00}},
    {43, {0xFF, 0x00, 0x00, 0x00}},       // red hands
    {44, {0xFF, 0xFF, 0x00, 0x00}},       // yellow
    {45, {0x00, 0xFF, 0xFF, 0x00}},
    {46, {0xFF, 0x00, 0xFF, 0x00}},
    {47, {0x02, 0x00}},
    {48, {0xFF, 0xFF}},
    {49, {0x00, 0x00}},
    {50, text("10101")},
    {51, text("ZY1234567890123")},
};

// The same settings as kFullRecords in their decoded form, written by hand so that neither decoder
// nor encoder is used to check itself. Captions are UTF-8 here: the single byte 0xFC in the record
// becomes C3 BC, and 0x80 becomes E2 82 AC.
AppSettings expectedFull() {
    AppSettings s;
    s.windowHeight = 2290;
    s.windowWidth = 7625;
    s.windowTop = 300;
    s.windowLeft = -80;
    s.clocks[kClockA].caption = "HOME";
    // The initialiser order is caption, offset from GMT in hours, whole DST hours. The values come
    // from three separate records, for clock C records 5, 6 and 12.
    s.clocks[kClockB] = {"", -1.0f, -1};
    s.clocks[kClockC] = {"TOKYO", 9.0f, 0};
    s.clocks[kClockD] = {"Z\xC3\xBCrich", 1.0f, 1};
    s.clocks[kClockE] = {"KATHMANDU", 5.75f, 0};
    s.clocks[kClockF] = {"NEWFOUNDLAND", -3.5f, 1};
    s.clocks[kClockG] = {"PRICE \xE2\x82\xAC ZONE", 12.0f, 0};
    s.darkPanel = 1;
    s.analoguesHidden = -1;
    s.startMinimized = -1;
    s.minimizeToTray = -1;
    s.minimizedCaptionMode = -1;
    s.datePanelShown = -1;
    s.hasRunBefore = -1;
    s.faceStyle = 2;
    // Colours are 32-bit little-endian with red in the lowest byte: record bytes FF 00 00 00 are
    // 0xFF, and 00 FF FF 00 in record 45 are 0xFFFF00.
    s.handColour = 0xFF;
    s.secondHandColour = 0xFFFF;
    s.digitalColour = 0xFFFF00;
    s.dayColour = 0xFF00FF;
    s.startupLaunchFlags = "10101";
    s.autoCorrectEnabled = -1;
    s.autoCorrectTime = "06:30";
    s.autoFetchNewsletter = 0;
    s.connectionType = 2;
    // Joined from two records: the 15 characters "proxy.example.o" in record 34 and "rg:8080" in
    // record 35.
    s.proxyServer = "proxy.example.org:8080";
    s.updateServerChoice = 2;
    s.lastTimeSource = 7;
    s.timeServerList = "ZY1234567890123";
    s.daylightMapLeft = 1000;
    s.daylightMapTop = 2000;
    s.daylightMapBackColour = 0xC0C0C0;
    return s;
}

TEST(SettingsFile, FullFixtureLoadsEveryFieldAndSavesBackByteForByte) {
    const std::string image = imageFrom(kFullRecords);
    ASSERT_EQ(image.size(), 867u);

    AppSettings loaded;
    decodeSettings(image, loaded);
    const AppSettings expected = expectedFull();
    // The texts that need conversion or joining are compared one by one first, because a failure
    // here prints both values while the comparison of the whole struct only says false.
    EXPECT_EQ(loaded.clocks[kClockD].caption, expected.clocks[kClockD].caption);
    EXPECT_EQ(loaded.clocks[kClockG].caption, expected.clocks[kClockG].caption);
    EXPECT_EQ(loaded.proxyServer, expected.proxyServer);
    EXPECT_EQ(loaded.autoCorrectTime, expected.autoCorrectTime);
    EXPECT_TRUE(loaded == expected);

    // Byte for byte; a record added later is appended and leaves these as they are.
    const std::string saved = encodeSettings(loaded);
    // An assertion rather than an expectation, since the loop below indexes into saved. The saved
    // file is longer than the 867-byte image, and the loop covers the image's 51 records.
    ASSERT_EQ(saved.size(), kSettingsFileSize);
    for (std::size_t i = 0; i < image.size(); ++i)
        ASSERT_EQ(static_cast<unsigned char>(saved[i]), static_cast<unsigned char>(image[i]))
            << "byte " << i << " (record " << i / 17 + 1 << ")";
}

// A first run: the load itself puts an empty file in place, and the first save then brings it to
// full size.
TEST(SettingsFile, MissingFileIsCreatedEmptyAndLoadsDefaults) {
    TempFolder folder;
    const std::string path = folder.file("zarv.ini");
    AppSettings s;
    EXPECT_EQ(loadSettingsFile(path, s), LoadResult::Created);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    // Black is a valid hand colour and stays 0, while the three colours below it get a visible
    // substitute when the file supplies none.
    EXPECT_EQ(s.handColour, 0);
    EXPECT_EQ(s.secondHandColour, 0x00FFFFFF);
    EXPECT_EQ(s.digitalColour, 0x0000FF00);
    EXPECT_EQ(s.dayColour, 0x000000FF);
    EXPECT_EQ(s.hasRunBefore, 0);
    EXPECT_EQ(s.clocks[kClockC].caption, "");

    ASSERT_TRUE(saveSettingsFile(path, s));
    EXPECT_EQ(std::filesystem::file_size(path), kSettingsFileSize);
    // The temporary name must be gone after a successful save, because the new file was renamed
    // from it.
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

// A value other than the one a field holds, which every field can hold and load back.
void change(std::int16_t& v) {
    // The values 1 and 2 lie inside the ranges that loading accepts for hours and minutes, so the
    // changed field is not reset as damaged. The cast is needed because the conditional yields an
    // int.
    v = static_cast<std::int16_t>(v == 1 ? 2 : 1);
}
void change(std::int32_t& v) {
    // Neither result is 0: loading replaces a black second hand, digit or day colour by its
    // default, and such a field would not load back as saved.
    v = v == 1 ? 2 : 1;
}
void change(float& v) {
    v = v == 1.0f ? 2.0f : 1.0f;
}
void change(std::string& v) {
    // One ASCII character fits every text record and needs no conversion or cutting, so it loads
    // back exactly.
    v = v == "Q" ? "R" : "Q";
}
void change(std::optional<std::string>& v) {
    // An optional without a value compares unequal to "Q", so it becomes "Q" and the field changes
    // from absent to present.
    v = v == "Q" ? "R" : "Q";
}

// Whatever the declaration holds: each field is saved in its own record and only there,
// loads back, and a change to it alone makes the settings differ.
TEST(SettingsFile, EveryDeclaredFieldIsSavedInItsRecordAndCompared) {
    // The lambdas capture nothing and therefore convert to plain function pointers, which keeps a
    // row a simple aggregate.
    struct Field {
        const char* name;
        int record;
        void (*change)(AppSettings&);
    };
    // Including the record list turns its entries into rows, so a newly declared field is tested
    // without touching this table. The overload of change() is picked by the member's type.
    const Field fields[] = {
#define ZARV_SETTING(record, kind, name, default_) \
    {#name, record, [](AppSettings& s) { change(s.name); }},
#define ZARV_CLOCK(record, kind, clock, member) \
    {#clock "." #member, record, [](AppSettings& s) { change(s.clocks[clock].member); }},
#include "core/settings_records.def"
    };
    // Decoding an empty image first puts the default colours into base. Otherwise loading could
    // substitute a colour and make the result differ from changed in a second field.
    AppSettings base;
    decodeSettings("", base);
    const std::string baseImage = encodeSettings(base);
    for (const Field& f : fields) {
        SCOPED_TRACE(f.name);
        AppSettings changed = base;
        f.change(changed);
        // Fails when a field was declared but the comparison of AppSettings leaves it out.
        EXPECT_FALSE(changed == base);
        const std::string image = encodeSettings(changed);
        // For record 30 this is 29 * 17 = 493, so bytes 493 to 509 must differ and the parts
        // before and after must be equal. For the last record, 67, the tail starts at 1139, the
        // size of the image, where substr returns an empty string instead of throwing.
        const std::size_t at = static_cast<std::size_t>(f.record - 1) * kRecordSize;
        EXPECT_NE(image.substr(at, kRecordSize), baseImage.substr(at, kRecordSize));
        EXPECT_EQ(image.substr(0, at), baseImage.substr(0, at));
        EXPECT_EQ(image.substr(at + kRecordSize), baseImage.substr(at + kRecordSize));
        AppSettings loaded;
        decodeSettings(image, loaded);
        EXPECT_TRUE(loaded == changed);
    }
}

// Uses decodeSettings directly, as loadSettingsFile would set a file of zeros aside before
// decoding it.
TEST(SettingsFile, RecordsHoldingNothingLoadTheDeclaredDefaults) {
    AppSettings s;
    s.timeServerList = "not kept";  // a record that decodes replaces what was held
    // Zeros at full length make every record present but without content, a different case from a
    // file that ends early.
    decodeSettings(std::string(kSettingsFileSize, '\0'), s);
#define ZARV_SETTING(record, kind, name, default_) \
    EXPECT_TRUE(s.name == SettingType<SettingKind::kind>(default_)) << #name;
#include "core/settings_records.def"
}

TEST(SettingsFile, BlackIsReplacedForSecondHandDigitsAndDaysButNotForHands) {
    // Record 43 holds the hand colour, 44 to 46 the second hand, digits and days. Four FF bytes
    // read as the signed value -1, which shows that the substitution tests for values below 1 and
    // not just for 0.
    const std::string image = imageFrom({{43, {0, 0, 0, 0}}, {44, {0, 0, 0, 0}},
                                         {45, {0, 0, 0, 0}}, {46, {0xFF, 0xFF, 0xFF, 0xFF}}});
    AppSettings s;
    s.handColour = 0x123456;  // a value that loading must overwrite
    decodeSettings(image, s);
    EXPECT_EQ(s.handColour, 0);
    EXPECT_EQ(s.secondHandColour, 0x00FFFFFF);
    EXPECT_EQ(s.digitalColour, 0x0000FF00);
    EXPECT_EQ(s.dayColour, 0x000000FF);  // -1 is below 1 too
}

TEST(SettingsFile, FileOfAnEarlierVersionStopsAfterRecord42) {
    std::string image = imageFrom(kFullRecords);
    // Keeps 714 bytes. Records 43 to 51 are gone, among them the colours, the face style in record
    // 47 and the launch flags in record 50, so these must come from defaults while earlier records
    // still load.
    image.resize(42 * 17);
    AppSettings s;
    decodeSettings(image, s);
    EXPECT_EQ(s.clocks[kClockC].caption, "TOKYO");
    EXPECT_EQ(s.daylightMapBackColour, 0xC0C0C0);
    EXPECT_EQ(s.handColour, 0);
    EXPECT_EQ(s.secondHandColour, 0x00FFFFFF);
    EXPECT_EQ(s.digitalColour, 0x0000FF00);
    EXPECT_EQ(s.dayColour, 0x000000FF);
    EXPECT_EQ(s.faceStyle, 0);
    EXPECT_EQ(s.startupLaunchFlags, "");
}

// A text record holds 15 characters, so a proxy path gets two of them and at most 30 characters.
// Blanks are trimmed on the way into the file, which is why the record contents are compared as
// well as the reloaded value.
TEST(SettingsFile, ProxyPathIsSplitAcrossTwoRecords) {
    struct Case {
        const char* name;
        std::string proxy;
        std::string record34;
        std::string record35;
        std::string loadsAs;
    };
    // Exactly 30 characters, filling both halves. Different characters at the two ends would show
    // a lost or shifted one, and with no blanks there is nothing to trim.
    const std::string thirty = "h" + std::string(28, 'x') + "t";
    // The last row has 19 characters: the first 15 go to record 34, and the remaining "pq" with
    // two blanks is stored in record 35 as "pq".
    const Case cases[] = {
        {"short path stays in the first record", "abc", "abc", "", "abc"},
        {"thirty characters load back unchanged", thirty, thirty.substr(0, 15),
         thirty.substr(15), thirty},
        {"leading blanks of the first half are dropped", "  ab", "ab", "", "ab"},
        {"trailing blanks of the second half are dropped", "abcdefghijklmnopq  ",
         "abcdefghijklmno", "pq", "abcdefghijklmnopq"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppSettings s;
        s.proxyServer = c.proxy;
        const std::string image = encodeSettings(s);
        const std::string expected = imageFrom({{34, text(c.record34)}, {35, text(c.record35)}});
        // Record 34 starts at 33 * 17 = 561, and 34 bytes cover both records, including the zero
        // padding after short texts.
        EXPECT_EQ(image.substr(33 * 17, 34), expected.substr(33 * 17, 34));
        AppSettings back;
        decodeSettings(image, back);
        EXPECT_EQ(back.proxyServer, c.loadsAs);
    }
}

TEST(SettingsFile, TextsFillTheirRecordAndLongerOnesAreCut) {
    AppSettings s;
    s.clocks[kClockC].caption = "ABCDEFGHIJKLMNO";       // exactly 15
    s.clocks[kClockD].caption = "ABCDEFGHIJKLMNOPQRST";  // 20: cut to 15
    s.autoCorrectTime = "0123456789ABCDEF";              // tagged: 13 fit after the tag
    const std::string image = encodeSettings(s);
    // The byte count is passed to the string constructor because the literal contains zero bytes,
    // at which it would otherwise end. Length 15 plus the two length bytes fills the 17-byte
    // record.
    EXPECT_EQ(image.substr(4 * 17, 17), std::string("\x0F\x00", 2) + "ABCDEFGHIJKLMNO");
    EXPECT_EQ(image.substr(6 * 17, 17), std::string("\x0F\x00", 2) + "ABCDEFGHIJKLMNO");
    // This record starts with the tag 08 00 and then the length, four bytes in total, which leaves
    // 17 - 4 = 13 characters. The 16 given are cut to "0123456789ABC" and the stored length is 13,
    // not 16.
    EXPECT_EQ(image.substr(29 * 17, 17), std::string("\x08\x00\x0D\x00", 4) + "0123456789ABC");
    // Characters the code page lacks are stored as '?'.
    s.clocks[kClockE].caption = "\xE6\x9D\xB1\xE4\xBA\xAC";  // two CJK characters
    // The length counts characters of the code page, not UTF-8 bytes: six bytes in the caption
    // become two question marks and a length of 2.
    EXPECT_EQ(encodeSettings(s).substr(8 * 17, 4), std::string("\x02\x00??", 4));
}

// No field of AppSettings is set for these records here, so their content comes from the encoder.
// The banner in record 1 matters most, as loading rejects a file that does not begin with it.
TEST(SettingsFile, ReservedRecordsAreWrittenAsTheirFixedValues) {
    AppSettings s = expectedFull();
    const std::string image = encodeSettings(s);
    EXPECT_EQ(image.substr(0, 17), std::string("\x0F\x00", 2) + "ZARV WORLDCLOCK");
    EXPECT_EQ(image.substr(2 * 17, 17), std::string(17, '\0'));   // record 3
    EXPECT_EQ(image.substr(10 * 17, 17), std::string(17, '\0'));  // record 11
    EXPECT_EQ(image.substr(48 * 17, 17), std::string(17, '\0'));  // record 49
}

// Damaged files: no crash, no read outside a record, undecodable records load empty.
TEST(SettingsFile, DamagedRecordsLoadAsEmpty) {
    struct Case {
        const char* name;
        std::vector<RecordBytes> records;
        std::size_t size;
        void (*check)(const AppSettings&);
    };
    // In the code page byte 0x81 has no character, and it empties the whole caption instead of
    // leaving "A" and "B". In the tagged record, a length of 0x20 claims 32 characters where 13
    // fit, so the optional stays without a value.
    const Case cases[] = {
        {"caption length above 15", {{5, {200, 0, 'A', 'B'}}, {6, {0, 0, 0x10, 0x41}}}, 867,
         [](const AppSettings& s) {
             EXPECT_EQ(s.clocks[kClockC].caption, "");
             // The neighbouring record must still load: records lie at fixed offsets, so a bad
             // length in one does not move the next.
             EXPECT_EQ(s.clocks[kClockC].gmtOffsetHours, 9.0f);
         }},
        {"length 0xFFFF", {{20, {0xFF, 0xFF, 'A'}}}, 867,
         [](const AppSettings& s) { EXPECT_EQ(s.clocks[kClockA].caption, ""); }},
        {"byte without a character in the code page", {{7, {3, 0, 'A', 0x81, 'B'}}}, 867,
         [](const AppSettings& s) { EXPECT_EQ(s.clocks[kClockD].caption, ""); }},
        {"unknown tag", {{30, {0x03, 0x00, 0x05, 0x00, '0', '6'}}}, 867,
         [](const AppSettings& s) { EXPECT_FALSE(s.autoCorrectTime.has_value()); }},
        {"tagged text running past the record", {{30, {0x08, 0x00, 0x20, 0x00, '0'}}}, 867,
         [](const AppSettings& s) { EXPECT_FALSE(s.autoCorrectTime.has_value()); }},
        {"offset that is not a number", {{6, {0x00, 0x00, 0xC0, 0x7F}}, {8, {0, 0, 0x80, 0x7F}}},
         867,
         [](const AppSettings& s) {
             // The bytes are 0x7FC00000, a NaN, and 0x7F800000, infinity. Either would spoil later
             // time arithmetic, so both load as 0.
             EXPECT_EQ(s.clocks[kClockC].gmtOffsetHours, 0.0f);
             EXPECT_EQ(s.clocks[kClockD].gmtOffsetHours, 0.0f);
         }},
        {"file cut inside record 5", {{2, {0xF2, 0x08}}, {5, {5, 0, 'T', 'O', 'K', 'Y', 'O'}}},
         4 * 17 + 4,
         [](const AppSettings& s) {
             // The image is 4 * 17 + 4 = 72 bytes long: record 2 is whole, while record 5 has its
             // length of 5 but just the letters "TO".
             EXPECT_EQ(s.windowHeight, 2290);
             EXPECT_EQ(s.clocks[kClockC].caption, "");  // "TO" and zeros is not "TOKYO"
         }},
        {"file of 5000 bytes", {{2, {0xF2, 0x08}}, {51, text("ZY1")}}, 5000,
         [](const AppSettings& s) {
             // Bytes after the known records are ignored by the decoder; rejecting a file for its
             // size is left to loadSettingsFile.
             EXPECT_EQ(s.windowHeight, 2290);
             EXPECT_EQ(s.timeServerList, "ZY1");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppSettings s;
        decodeSettings(imageFrom(c.records, c.size), s);
        c.check(s);
    }
}

// Up to record 42 a bad record loads as empty and reading goes on. After it, the first bad record
// ends the reading, and fields whose records follow keep what the caller's struct held.
TEST(SettingsFile, FirstUndecodableRecordAfter42EndsReadingAndKeepsTheRest) {
    AppSettings s;
    // Set beforehand so that a field left alone can be told from one loaded as empty.
    s.startupLaunchFlags = "kept";
    s.timeServerList = "kept too";
    // Record 47 decodes to 3, record 49 has a tag that does not decode, and records 50 and 51 are
    // valid but come too late to be read.
    decodeSettings(imageFrom({{47, {0x03, 0x00}}, {49, {0x05, 0x00}}, {50, text("11111")},
                              {51, text("ZY")}}),
                   s);
    EXPECT_EQ(s.faceStyle, 3);  // read before the failure
    EXPECT_EQ(s.startupLaunchFlags, "kept");
    EXPECT_EQ(s.timeServerList, "kept too");
    EXPECT_EQ(s.secondHandColour, 0x00FFFFFF);  // defaults still applied

    // Here record 50 itself fails, with a length of 99 where 15 is the limit. The struct is
    // reused, so "kept too" has now survived two decodes.
    decodeSettings(imageFrom({{50, {99, 0}}, {51, text("ZY")}}), s);
    EXPECT_EQ(s.timeServerList, "kept too");
}

TEST(SettingsFile, AFolderInPlaceOfTheFileLoadsDefaultsAndCannotBeSaved) {
    TempFolder folder;
    const std::string path = folder.file("zarv.ini");
    std::filesystem::create_directory(path);
    AppSettings s;
    // A folder is reported as unreadable and left in place. It is not moved aside, unlike a
    // regular file with the wrong content.
    EXPECT_EQ(loadSettingsFile(path, s), LoadResult::Unreadable);
    EXPECT_EQ(s.digitalColour, 0x0000FF00);
    EXPECT_FALSE(saveSettingsFile(path, s));
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

// A file that is there but not of the layout may hold the user's settings: it is moved
// aside untouched before anything is written, and only a missing file is a first run.
TEST(SettingsFile, AFileNotOfTheLayoutIsKeptAsideUntouched) {
    const std::string full = encodeSettings(expectedFull());
    // The 714 letters are exactly 42 records, a valid length, so the banner check has to reject
    // them. The banner with a zero differs from a good one in byte 6 alone. With a byte order mark
    // in front, the reported size is 400 and not 403, as the mark is not counted.
    const struct {
        const char* name;
        std::string bytes;
        std::string why;
    } cases[] = {
        {"cut to 400 bytes", full.substr(0, 400), "cut short: 400 bytes"},
        {"cut inside the last record", full.substr(0, kSettingsFileSize - 1),
         "cut short: " + std::to_string(kSettingsFileSize - 1) + " bytes"},
        {"a record more", full + std::string(kRecordSize, 'x'), "larger than a settings file"},
        {"one byte more", full + "x", "larger than a settings file"},
        {"zeros of the right length", std::string(kSettingsFileSize, '\0'), "zero bytes"},
        {"no banner", std::string(kSettingsFileSize, '\xFF'), "does not begin"},
        {"a banner with a zero in it",
         std::string("\x0F\x00" "ZARV\0", 7) + full.substr(7), "does not begin"},
        {"a text file", std::string(714, 'a'), "does not begin"},
        {"a byte order mark before a cut file", "\xEF\xBB\xBF" + full.substr(0, 400),
         "cut short: 400 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.file("zarv.ini");
        writeBytes(path, c.bytes);
        AppSettings s;
        LoadDetails details;
        EXPECT_EQ(loadSettingsFile(path, s, &details), LoadResult::KeptAside);
        EXPECT_NE(details.notTheLayout.find(c.why), std::string::npos) << details.notTheLayout;
        EXPECT_EQ(details.keptAs, path + ".damaged");
        // Compared with the bytes as first written, so a byte order mark or a surplus tail must
        // survive the move as well.
        EXPECT_EQ(readBytes(path + ".damaged"), c.bytes);
        // Standard settings, and an empty file in its place for the saves to come.
        EXPECT_EQ(s.clocks[kClockC].caption, "");
        EXPECT_EQ(s.digitalColour, 0x0000FF00);
        EXPECT_EQ(std::filesystem::file_size(path), 0u);
        // A later save has to go to the fresh empty file and leave the kept copy alone, since that
        // copy may be the user's sole remaining settings.
        ASSERT_TRUE(saveSettingsFile(path, expectedFull()));
        EXPECT_EQ(readBytes(path + ".damaged"), c.bytes);
    }
}

// Lengths of 42, 43 and 67 whole records are accepted, and so is an empty file. A leading byte
// order mark is skipped before length and banner are judged.
TEST(SettingsFile, FilesOfTheLayoutLoadAsTheyAre) {
    const std::string full = encodeSettings(expectedFull());
    const struct {
        const char* name;
        std::string bytes;
        const char* captionC;
    } cases[] = {
        {"a whole file", full, "TOKYO"},
        {"an earlier version's, ending after record 42", full.substr(0, 42 * kRecordSize),
         "TOKYO"},
        {"a record after 42 more", full.substr(0, 43 * kRecordSize), "TOKYO"},
        {"empty: a first run that never saved", "", ""},
        {"an editor's byte order mark in front", "\xEF\xBB\xBF" + full, "TOKYO"},
        {"a byte order mark alone", "\xEF\xBB\xBF", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.file("zarv.ini");
        writeBytes(path, c.bytes);
        AppSettings s;
        LoadDetails details;
        EXPECT_EQ(loadSettingsFile(path, s, &details), LoadResult::Loaded);
        EXPECT_EQ(details.notTheLayout, "");
        EXPECT_EQ(s.clocks[kClockC].caption, c.captionC);
        EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
        // Loading does not rewrite an accepted file: the byte order mark stays in it, and a
        // shorter file is not extended until the next save.
        EXPECT_EQ(readBytes(path), c.bytes);
    }
}

TEST(SettingsFile, AHugeFileOfZerosIsMovedAsideNotCopied) {
    TempFolder folder;
    const std::string path = folder.file("zarv.ini");
    writeBytes(path, "");
    // The shift is done on a 64-bit value, as 2 << 30 does not fit a 32-bit int. Growing the file
    // this way leaves a hole that takes up almost no disk space.
    const std::uintmax_t huge = std::uintmax_t{2} << 30;  // 2 GiB, sparse
    std::filesystem::resize_file(path, huge);
    AppSettings s;
    LoadDetails details;
    EXPECT_EQ(loadSettingsFile(path, s, &details), LoadResult::KeptAside);
    // The size in the message is 2 * 2^30 in full, which would be wrong if it had passed through a
    // signed 32-bit integer.
    EXPECT_NE(details.notTheLayout.find("2147483648 bytes"), std::string::npos);
    EXPECT_EQ(std::filesystem::file_size(path + ".damaged"), huge);
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

// Both the plain name and the first number are taken, so the search has to go on to ".damaged.2".
// Overwriting either would destroy settings kept from an earlier load.
TEST(SettingsFile, AKeptFileIsNumberedWhenItsNameIsTaken) {
    TempFolder folder;
    const std::string path = folder.file("zarv.ini");
    writeBytes(path + ".damaged", "first");
    writeBytes(path + ".damaged.1", "second");
    writeBytes(path, "third");
    AppSettings s;
    LoadDetails details;
    EXPECT_EQ(loadSettingsFile(path, s, &details), LoadResult::KeptAside);
    EXPECT_EQ(details.keptAs, path + ".damaged.2");
    EXPECT_EQ(readBytes(path + ".damaged"), "first");
    EXPECT_EQ(readBytes(path + ".damaged.1"), "second");
    EXPECT_EQ(readBytes(path + ".damaged.2"), "third");
}

TEST(SettingsFile, AFileThatCannotBeMovedAsideIsLeftAndNeverDecoded) {
    // Permission bits on a folder do not stop root, so the refusal tested below can be seen only
    // by an ordinary user.
    if (rerunAsNobody())
        return;
    TempFolder folder;
    const std::string path = folder.file("zarv.ini");
    const std::string cut = encodeSettings(expectedFull()).substr(0, 400);
    writeBytes(path, cut);
    // Renaming changes the folder and needs write permission there. The file itself stays
    // readable, so the load gets as far as judging its content.
    ASSERT_EQ(chmod(folder.path().c_str(), 0555), 0);
    AppSettings s;
    LoadDetails details;
    EXPECT_EQ(loadSettingsFile(path, s, &details), LoadResult::NotKeptAside);
    EXPECT_EQ(details.keptAs, "");
    // The 400 bytes still contain record 5 with "TOKYO", so an empty caption proves that the cut
    // file was not decoded in part.
    EXPECT_EQ(s.clocks[kClockC].caption, "");
    // Write permission is given back so that the folder's contents can be deleted again.
    ASSERT_EQ(chmod(folder.path().c_str(), 0755), 0);
    EXPECT_EQ(readBytes(path), cut);
}

TEST(SettingsFile, FailedSaveLeavesTheOldFile) {
    TempFolder folder;
    const std::string path = folder.file("zarv.ini");
    AppSettings s = expectedFull();
    ASSERT_TRUE(saveSettingsFile(path, s));
    // The temporary file's place is taken by a folder, so the new file cannot be written.
    std::filesystem::create_directory(path + ".new");
    s.clocks[kClockC].caption = "CHANGED";
    EXPECT_FALSE(saveSettingsFile(path, s));
    AppSettings back;
    // Reading the old caption back shows that the save works on the temporary name first and does
    // not touch the settings file before that has succeeded.
    EXPECT_EQ(loadSettingsFile(path, back), LoadResult::Loaded);
    EXPECT_EQ(back.clocks[kClockC].caption, "TOKYO");
}

// A disk that fills up part-way through the write: the file size limit stands in for it.
// The save runs in a child whose limit lets the new file reach only a few hundred bytes;
// the write fails there and the old file must stay as it was, whole.
TEST(SettingsFile, AWriteThatFailsPartWayLeavesTheOldFileWhole) {
    TempFolder folder;
    const std::string path = folder.file("zarv.ini");
    AppSettings s = expectedFull();
    ASSERT_TRUE(saveSettingsFile(path, s));
    std::ifstream in(path, std::ios::binary);
    const std::string before{std::istreambuf_iterator<char>(in), {}};
    // Makes sure that the 300-byte limit set in the child falls inside the write; with a smaller
    // file the save would succeed and test nothing.
    ASSERT_GT(before.size(), 400u);

    // A resource limit holds for the whole process, so it is set in a child and the test runner
    // keeps its own.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Over the limit, write() fails with EFBIG instead of killing the process.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{300, 300};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(3);
        s.clocks[kClockC].caption = "CHANGED";
        // Exit code 0 means that the save reported its failure, which is the wanted outcome; 1
        // means that it claimed success.
        _exit(saveSettingsFile(path, s) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the short write was reported as saved; 3: no limit";

    std::ifstream in2(path, std::ios::binary);
    const std::string after{std::istreambuf_iterator<char>(in2), {}};
    EXPECT_EQ(after.size(), before.size());
    EXPECT_TRUE(after == before) << "the old file was changed";
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

TEST(SettingsFile, UnreadableFileLoadsDefaults) {
    // Root can read a file whatever its mode, so the check needs an ordinary user.
    if (rerunAsNobody())
        return;
    TempFolder folder;
    const std::string path = folder.file("zarv.ini");
    ASSERT_TRUE(saveSettingsFile(path, expectedFull()));
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    AppSettings s;
    EXPECT_EQ(loadSettingsFile(path, s), LoadResult::Unreadable);
    // The file holds "TOKYO" for this clock, so the empty caption shows that defaults were loaded
    // and nothing was read.
    EXPECT_EQ(s.clocks[kClockC].caption, "");
    EXPECT_EQ(s.digitalColour, 0x0000FF00);
}

// Others may put files into the program folder: a save writes only its own new file and
// renames it into place, and loading never creates or blocks on what it finds.
TEST(SettingsFile, SaveNeverWritesThroughALinkBesideTheFile) {
    TempFolder folder;
    const std::string path = folder.file("zarv.ini");
    const std::string victim = folder.file("victim");
    writeBytes(victim, "not yours");
    // A plain open for writing would follow this link and overwrite the victim file with settings.
    ASSERT_EQ(symlink(victim.c_str(), (path + ".new").c_str()), 0);
    ASSERT_TRUE(saveSettingsFile(path, expectedFull()));
    EXPECT_EQ(readBytes(victim), "not yours");
    EXPECT_EQ(readBytes(path), encodeSettings(expectedFull()));
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    // Uses symlink_status because exists() on the path would follow a link and report on its
    // target instead of on the link itself.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path + ".new")));
}

TEST(SettingsFile, ALinkLeadingNowhereIsNotFollowedToCreateItsTarget) {
    TempFolder folder;
    const std::string path = folder.file("zarv.ini");
    const std::string target = folder.file("elsewhere");
    // The target does not exist, so to an ordinary open the settings file looks absent. Creating
    // it through the link would make a file at a place chosen by whoever made the link.
    ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
    AppSettings s;
    // Not Created: an entry is present at the path, so this does not count as a first run.
    EXPECT_EQ(loadSettingsFile(path, s), LoadResult::Unreadable);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_TRUE(std::filesystem::is_symlink(path));
}

TEST(SettingsFile, APipeInPlaceOfTheFileDoesNotBlockLoading) {
    TempFolder folder;
    const std::string path = folder.file("zarv.ini");
    // Opening a pipe for reading normally waits until some process opens it for writing. None does
    // here, so a blocking open would hang the test.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    AppSettings s;
    EXPECT_EQ(loadSettingsFile(path, s), LoadResult::Unreadable);
    EXPECT_EQ(s.dayColour, 0x000000FF);
}

TEST(SettingsFile, AReadOnlyFileIsNotReplaced) {
    // Held in a lambda so that the same steps can run under two users. A failed ASSERT returns
    // from the lambda only, not from the test.
    auto check = [] {
        TempFolder folder;
        const std::string path = folder.file("zarv.ini");
        ASSERT_TRUE(saveSettingsFile(path, expectedFull()));
        ASSERT_EQ(chmod(path.c_str(), 0444), 0);
        AppSettings changed = expectedFull();
        changed.clocks[kClockC].caption = "CHANGED";
        // Renaming over a file needs write permission on the folder, not on the file, so the
        // system would allow this replacement. The save has to look at the file's mode itself.
        EXPECT_FALSE(saveSettingsFile(path, changed));
        EXPECT_EQ(readBytes(path), encodeSettings(expectedFull()));
        EXPECT_FALSE(std::filesystem::exists(path + ".new"));
    };
    check();          // the read-only mark holds for root too
    rerunAsNobody();  // and for an ordinary user
}

TEST(SettingsFile, ASaveKeepsTheFilesPermissions) {
    TempFolder folder;
    const std::string path = folder.file("zarv.ini");
    ASSERT_TRUE(saveSettingsFile(path, AppSettings{}));
    // The save puts a new file in place of this one, so the mode would change with it unless the
    // save carries the old mode over.
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    ASSERT_TRUE(saveSettingsFile(path, expectedFull()));
    EXPECT_EQ(std::filesystem::status(path).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(SettingsFile, OffsetsNoZoneHasAreDamagedRecords) {
    // Singles by their bytes, little-endian: 14.0, 14.5, -14.5, 100.0, 1e30.
    const std::vector<unsigned char> fourteen{0x00, 0x00, 0x60, 0x41},
        fourteenAndHalf{0x00, 0x00, 0x68, 0x41}, minusFourteenAndHalf{0x00, 0x00, 0x68, 0xC1},
        hundred{0x00, 0x00, 0xC8, 0x42}, huge{0xCA, 0xF2, 0x49, 0x71},
        twelveAndHalf{0, 0, 0x48, 0x41};
    struct Case {
        const char* name;
        int record;  // of the offset
        std::vector<unsigned char> bytes;
        ClockIndex clock;
        float loaded;
        // The count decodeSettings should return. A damaged offset loads as 0 and is counted, so
        // that a caller can tell it from a stored 0.
        int damaged;
    };
    // The limit of 14 hours is itself accepted, and 14.5 is refused on either side of zero. Each
    // clock has its own offset record, so the rows vary the clock to cover more than one of them.
    const Case cases[] = {
        {"12.5 h on clock C: a zone", 6, twelveAndHalf, kClockC, 12.5f, 0},
        {"14 h on clock G: the furthest zone", 26, fourteen, kClockG, 14.0f, 0},
        {"14.5 h on clock D", 8, fourteenAndHalf, kClockD, 0.0f, 1},
        {"-14.5 h on clock B", 4, minusFourteenAndHalf, kClockB, 0.0f, 1},
        {"100 h on clock E", 10, hundred, kClockE, 0.0f, 1},
        {"1e30 h on clock F", 23, huge, kClockF, 0.0f, 1},
    };
    // DST hours by their bytes: 2 is kept, 14899 and -3 are damaged.
    const struct {
        const char* name;
        int record;
        std::vector<unsigned char> bytes;
        ClockIndex clock;
        std::int16_t loaded;
        int damaged;
    } dstCases[] = {
        {"DST +2 on clock C", 12, {0x02, 0x00}, kClockC, 2, 0},
        {"DST -1 on clock B", 15, {0xFF, 0xFF}, kClockB, -1, 0},
        {"DST 14899 on clock D", 13, {0x33, 0x3A}, kClockD, 0, 1},
        {"DST -3 on clock G", 27, {0xFD, 0xFF}, kClockG, 0, 1},
    };
    for (const auto& c : dstCases) {
        SCOPED_TRACE(c.name);
        AppSettings s;
        // The bytes 33 3A are 0x3A33, which is 14899, and FD FF is -3 as a signed 16-bit value.
        EXPECT_EQ(decodeSettings(imageFrom({{c.record, c.bytes}}), s), c.damaged);
        EXPECT_EQ(s.clocks[c.clock].dstHours, c.loaded);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppSettings s;
        const int damaged = decodeSettings(imageFrom({{c.record, c.bytes}, {5, text("KEPT")}}), s);
        EXPECT_EQ(damaged, c.damaged);
        EXPECT_EQ(s.clocks[c.clock].gmtOffsetHours, c.loaded);
        EXPECT_EQ(s.clocks[kClockC].caption, "KEPT");  // the rest loads as it is
    }
    // Two damaged at once are counted, and the file reports them through the loader.
    TempFolder folder;
    // The banner is needed here because this image goes through the loader, which would set it
    // aside without one; the direct decodes above do without.
    writeBytes(folder.file("zarv.ini"),
               imageFrom({{1, text("ZARV WORLDCLOCK")}, {4, hundred}, {26, huge}}));
    AppSettings s;
    // Starts at -1 so that a loader that leaves the count unwritten is noticed.
    int damaged = -1;
    // Damaged offsets do not make the file one of a foreign layout: it still counts as loaded and
    // stays where it is.
    EXPECT_EQ(loadSettingsFile(folder.file("zarv.ini"), s, &damaged), LoadResult::Loaded);
    EXPECT_EQ(damaged, 2);
}

// Lord Howe Island's summer half hour is kept in records after the zones; files written
// before them (867 bytes, or 1037 with the zones) load as they always did.
TEST(SettingsFile, DstMinutesBeyondTheWholeHoursSurviveASaveAndOlderFilesLoadWithout) {
    AppSettings lordHowe = expectedFull();
    // Clock B mirrors clock G with every sign turned, so one expected value serves both, and
    // negative minutes are tested along with positive ones.
    lordHowe.clocks[kClockB] = {"", -10.5f, 0};
    lordHowe.clocks[kClockB].dstExtraMinutes = -30;
    lordHowe.clocks[kClockG] = {"LORD HOWE Is", 10.5f, 0, "Australia/Lord_Howe"};
    lordHowe.clocks[kClockG].dstExtraMinutes = 30;
    lordHowe.clocks[kClockD].zone = "Europe/Zurich";
    const std::string full = encodeSettings(lordHowe);
    // Written as a number to pin the layout: 67 records of 17 bytes. The shorter sizes below are
    // 61, 51 and 42 whole records.
    ASSERT_EQ(full.size(), 1139u);
    ASSERT_EQ(kSettingsFileSize, 1139u);
    // The whole hours keep their records and their meaning: an older ZARV reads 0.
    EXPECT_EQ(full.substr(26 * kRecordSize, 2), std::string("\x00\x00", 2));  // record 27
    // The minutes are signed 16-bit little-endian values: 1E 00 is 30, and E2 FF is 0xFFE2, which
    // is -30.
    EXPECT_EQ(full.substr(66 * kRecordSize, 2), std::string("\x1E\x00", 2));  // record 67: 30
    EXPECT_EQ(full.substr(61 * kRecordSize, 2), std::string("\xE2\xFF", 2));  // record 62: -30

    const struct {
        const char* name;
        std::size_t size;
        std::int16_t extraG;
        const char* zoneD;
    } cases[] = {
        {"this release's file", 1139, 30, "Europe/Zurich"},
        {"a file with the zones but not the minutes", 1037, 0, "Europe/Zurich"},
        {"a file of 51 records", 867, 0, ""},
        {"an earlier version's, ending after record 42", 714, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.file("zarv.ini");
        writeBytes(path, full.substr(0, c.size));
        AppSettings s;
        LoadDetails details;
        EXPECT_EQ(loadSettingsFile(path, s, &details), LoadResult::Loaded);
        EXPECT_EQ(details.notTheLayout, "");
        EXPECT_EQ(details.damagedOffsets, 0);
        EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
        // When the file ends before record 62 the extra minutes load as 0, and nothing is counted
        // as damaged, since an absent record is not a bad one.
        EXPECT_EQ(s.clocks[kClockG].dstExtraMinutes, c.extraG);
        EXPECT_EQ(s.clocks[kClockB].dstExtraMinutes, -c.extraG);
        EXPECT_EQ(s.clocks[kClockD].zone, c.zoneD);
        EXPECT_EQ(s.clocks[kClockG].caption, "LORD HOWE Is");
        EXPECT_EQ(s.clocks[kClockG].gmtOffsetHours, 10.5f);
        // Saved, the older file's records keep their bytes and the new ones follow.
        ASSERT_TRUE(saveSettingsFile(path, s));
        const std::string saved = readBytes(path);
        EXPECT_EQ(saved.size(), kSettingsFileSize);
        // Only the first c.size bytes are compared, because records the shorter file lacked are
        // now written with default values and may differ from full.
        EXPECT_EQ(saved.substr(0, c.size), full.substr(0, c.size));
    }
    // One record more than this release writes is not a settings file of this layout.
    TempFolder folder;
    const std::string path = folder.file("zarv.ini");
    // 68 records make 1156 bytes. The size alone decides, although the surplus record is empty and
    // the banner is correct.
    writeBytes(path, full + std::string(kRecordSize, '\0'));
    AppSettings s;
    EXPECT_EQ(loadSettingsFile(path, s), LoadResult::KeptAside);

    // An hour or more of minutes is a damaged record.
    const struct {
        // Records 62 to 65 belong to clocks B to E and record 67 to clock G. The bytes 3B 00 are
        // 59 and C5 FF are -59, both kept; 3C 00 is 60, C4 FF is -60 and FF 7F is 32767, and these
        // load as 0 and are counted.
        int record;
        std::vector<unsigned char> bytes;
        ClockIndex clock;
        std::int16_t loaded;
        int damaged;
    } minutes[] = {
        {67, {0x3B, 0x00}, kClockG, 59, 0},
        {62, {0xC5, 0xFF}, kClockB, -59, 0},
        {63, {0x3C, 0x00}, kClockC, 0, 1},
        {64, {0xC4, 0xFF}, kClockD, 0, 1},
        {65, {0xFF, 0x7F}, kClockE, 0, 1},
    };
    for (const auto& m : minutes) {
        SCOPED_TRACE(m.record);
        AppSettings loaded;
        // The full size has to be given: the default image of 867 bytes ends before record 62,
        // which starts at byte 1037, and the test bytes would be dropped.
        EXPECT_EQ(decodeSettings(imageFrom({{m.record, m.bytes}}, kSettingsFileSize), loaded),
                  m.damaged);
        EXPECT_EQ(loaded.clocks[m.clock].dstExtraMinutes, m.loaded);
    }
}

TEST(SettingsFile, ALinkInPlaceOfTheFileIsReplacedByAPrivateFile) {
    TempFolder folder;
    const std::string path = folder.file("ct.pic");
    const std::string target = folder.file("program");
    writeBytes(target, "#!/bin/sh\n");
    // A mode that differs from the expected result, so a replacement that copied permissions
    // through the link would show up as 0755.
    ASSERT_EQ(chmod(target.c_str(), 0755), 0);
    ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
    ASSERT_EQ(replaceFile(path, "GIF89a"), ReplaceResult::Replaced);
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_EQ(readBytes(path), "GIF89a");
    // Not the modes of what the link led to: readable and writable by its owner only.
    struct stat st {};
    // With lstat a link still standing at the path would be seen as a link, where stat would
    // describe its target.
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    // The mask removes the file type and keeps the permission bits together with setuid, setgid
    // and sticky, so none of those may be set either.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(readBytes(target), "#!/bin/sh\n");  // the link's target is left alone
    // The target's mode is checked as well as its content, because a chmod through the link would
    // change it without touching a byte.
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0755u);
}

}  // namespace
}  // namespace zarv
