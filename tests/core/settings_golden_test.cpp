// Settings files kept as they were written: each file in settings_files/ must still load
// to the same settings and save back to the same bytes. Run with
// ZARV_WRITE_SETTINGS_FILES=1 (tools/make_settings_files.sh) to write them anew, only when
// the file layout changes on purpose.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/settings_file.h"
#include "support/temp_folder.h"

namespace zarv {
namespace {

const std::string kFolder = std::string(ZARV_TEST_DATA) + "/settings_files/";

bool writing() {
    const char* v = std::getenv("ZARV_WRITE_SETTINGS_FILES");
    return v && std::string(v) == "1";
}

// The bytes of fixture `name`; in writing mode `made` is stored first.
std::string fixture(const std::string& name, const std::string& made) {
    if (writing()) {
        std::filesystem::create_directories(kFolder);
        writeBytes(kFolder + name, made);
    }
    EXPECT_TRUE(std::filesystem::exists(kFolder + name)) << name;
    return readBytes(kFolder + name);
}

// A saved image against a kept one: the records the kept file has must keep their bytes;
// a record declared since is appended after them.
::testing::AssertionResult sameRecords(const std::string& saved, const std::string& kept) {
    if (saved.size() != kSettingsFileSize || kept.size() > saved.size())
        return ::testing::AssertionFailure()
               << saved.size() << " bytes saved, " << kept.size() << " kept";
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (saved[i] != kept[i])
            return ::testing::AssertionFailure()
                   << "byte " << i << " (record " << i / kRecordSize + 1 << ")";
    return ::testing::AssertionSuccess();
}

AppSettings loadedFrom(const std::string& image, AppSettings s = {}) {
    decodeSettings(image, s);
    return s;
}

// Every field away from its default, texts and numbers at the edges of what a record
// holds, characters beyond ASCII.
AppSettings everyField() {
    AppSettings s;
    s.windowHeight = 32767;
    s.windowWidth = -32768;
    s.windowTop = -2147483647 - 1;
    s.windowLeft = 2147483647;
    s.clocks[kClockA].caption = "\xC3\xA4\xC3\xB6\xC3\xBC HOME 123456";  // 15 characters
    s.clocks[kClockB] = {"", -14.0f, -2};
    s.clocks[kClockC] = {"TOKYO", 9.0f, 2};
    s.clocks[kClockD] = {"Z\xC3\xBCrich", 14.0f, 1};
    s.clocks[kClockE] = {"KATHMANDU", 5.75f, -1};
    s.clocks[kClockF] = {"NEWFOUNDLAND", -3.5f, 1};
    s.clocks[kClockG] = {"PRICE \xE2\x82\xAC ZONE", 12.75f, 2};
    s.darkPanel = 1;
    s.analoguesHidden = -1;
    s.startMinimized = -1;
    s.minimizeToTray = -1;
    s.minimizedCaptionMode = -1;
    s.datePanelShown = -1;
    s.hasRunBefore = -1;
    s.faceStyle = 10;
    s.handColour = 0x00123456;
    s.secondHandColour = 0x00FFFF00;
    s.digitalColour = 0x00ABCDEF;
    s.dayColour = 0x00FF00FF;
    s.startupLaunchFlags = "1010110101";
    s.autoCorrectEnabled = -1;
    s.autoCorrectTime = "23:59";
    s.autoFetchNewsletter = -1;
    s.connectionType = 2;
    s.proxyServer = "http://proxy.example.org:65535";  // 30 characters, both halves full
    s.updateServerChoice = 3;
    s.lastTimeSource = 18;
    s.timeServerList = "ZY1234567890123";
    s.daylightMapLeft = -1500;
    s.daylightMapTop = 70000;
    s.daylightMapBackColour = 0x00C0C0C0;
    return s;
}

// Settings that load back as they are: saved, the file must match and load to them.
TEST(SettingsGolden, SavedFilesKeepTheirBytesAndLoadBackTheSame) {
    AppSettings half = everyField();
    half.proxyServer = "127.0.0.1:8080/p";  // 16 characters: one in the second record
    half.autoCorrectTime = std::nullopt;
    half.clocks[kClockE].caption = "";
    half.hasRunBefore = 0;
    const struct {
        const char* file;
        AppSettings settings;
    } cases[] = {
        {"first_run.ini", loadedFrom("")},
        {"every_field.ini", everyField()},
        {"half_proxy.ini", half},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string bytes = fixture(c.file, encodeSettings(c.settings));
        EXPECT_TRUE(sameRecords(encodeSettings(c.settings), bytes));
        const AppSettings loaded = loadedFrom(bytes);
        EXPECT_TRUE(loaded == c.settings);
        EXPECT_TRUE(sameRecords(encodeSettings(loaded), bytes));
    }
}

// Settings that a save changes: what never loaded, texts too long for their records.
TEST(SettingsGolden, SavingCutsAndFixesAsItAlwaysHas) {
    AppSettings cut = everyField();
    cut.clocks[kClockC].caption = "ABCDEFGHIJKLMNOPQRST";
    cut.clocks[kClockD].caption = "\xE6\x9D\xB1\xE4\xBA\xAC";  // not in the code page
    cut.proxyServer = "   proxy.example.org:8080/a/b/c/d   ";
    cut.autoCorrectTime = "0123456789ABCDEF";
    cut.startupLaunchFlags = "";
    const struct {
        const char* file;
        AppSettings settings;
    } cases[] = {
        {"never_loaded.ini", AppSettings{}},
        {"cut_texts.ini", cut},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string saved = encodeSettings(c.settings);
        EXPECT_TRUE(sameRecords(saved, fixture(c.file, saved)));
    }
}

std::string patched(std::string image, int record, const std::string& bytes) {
    image.replace(static_cast<std::size_t>(record - 1) * kRecordSize, bytes.size(), bytes);
    return image;
}

std::string damagedImage() {
    std::string image = encodeSettings(everyField());
    image = patched(image, 5,
                    std::string("\xC8\x00"
                                "AB",
                                4));  // length 200
    image = patched(image, 7,
                    std::string("\x03\x00"
                                "A\x81"
                                "B",
                                5));                                 // no such character
    image = patched(image, 8, std::string("\x00\x00\xC0\x7F", 4));   // not a number
    image = patched(image, 10, std::string("\x00\x00\xC8\x42", 4));  // 100 hours
    image = patched(image, 13, std::string("\x33\x3A", 2));          // DST 14899
    image = patched(image, 20,
                    std::string("\xFF\xFF"
                                "A",
                                3));  // length 0xFFFF
    image = patched(image, 30,
                    std::string("\x03\x00\x05\x00"
                                "06",
                                6));                                 // unknown tag
    image = patched(image, 34, std::string("\x10\x00", 2));          // runs past
    image = patched(image, 44, std::string("\x00\x00\x00\x00", 4));  // black
    image = patched(image, 45, std::string("\xFF\xFF\xFF\xFF", 4));  // -1
    image = patched(image, 46, std::string("\x0F\x00\x00\x80", 4));  // a system colour
    image = patched(image, 50, std::string("\x63\x00", 2));          // ends the reading
    return image;
}

// Files as found: each loads into the settings held before, then saves as it always has.
TEST(SettingsGolden, FoundFilesLoadAndSaveAsTheyAlwaysHave) {
    const std::string full = encodeSettings(everyField());
    AppSettings held;
    held.startupLaunchFlags = "00001";
    held.timeServerList = "HELD";
    held.handColour = 0x00010203;
    const struct {
        const char* file;
        std::string image;
        AppSettings before;
        int damaged;
    } cases[] = {
        {"damaged.ini", damagedImage(), held, 2},
        {"tag_49_ends_reading.ini", patched(full, 49, std::string("\x05\x00", 2)), held, 0},
        {"earlier_version.ini", full.substr(0, 42 * kRecordSize), held, 0},
        {"cut_inside_record_30.ini", full.substr(0, 29 * kRecordSize + 9), held, 0},
        {"longer_than_51_records.ini", full + std::string(100, '\x7F'), AppSettings{}, 0},
        {"all_bytes_ff.ini", std::string(kSettingsFileSize, '\xFF'), held, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string found = fixture(c.file, c.image);
        AppSettings s = c.before;
        EXPECT_EQ(decodeSettings(found, s), c.damaged);
        const std::string saved = encodeSettings(s);
        const std::string savedName =
            std::string(c.file).replace(std::string(c.file).size() - 4, 4, ".saved.ini");
        EXPECT_TRUE(sameRecords(saved, fixture(savedName, saved)));
        EXPECT_TRUE(loadedFrom(saved) == s);
    }
}

// The settings-file tool of the screenshot scripts writes the files it always has, and
// its keys land in the fields they name.
TEST(SettingsGolden, TheSettingsToolWritesTheFilesItAlwaysHas) {
    const std::string tool = std::string(ZARV_TEST_DATA) + "/../../tools/make_settings.py";
    const struct {
        const char* file;
        std::string args;
        std::function<void(const AppSettings&)> check;
    } cases[] = {
        {"tool_plain.ini", "",
         [](const AppSettings& s) {
             EXPECT_EQ(s.windowHeight, 2290);
             EXPECT_EQ(s.windowWidth, 7625);
             EXPECT_EQ(s.hasRunBefore, kTrue);
             EXPECT_EQ(s.clocks[kClockA].caption, "LONDON");
             EXPECT_EQ(s.clocks[kClockG].caption, "SYDNEY");
             EXPECT_EQ(s.clocks[kClockG].gmtOffsetHours, 10.0f);
             EXPECT_EQ(s.clocks[kClockG].dstHours, 1);
         }},
        {"tool_every_key.ini",
         "width=5495 height=1330 hidden=1 date=1 dark=1 style=6 minimized=1 firstrun=1 tray=1 "
         "launch=10001 mapcolour=0xC0C0C0 'local=Z\xE2\x82\xACRICH' "
         "'captions=TONGA (set +1)|RIO de JANEIRO|MASSACHUSETTS|LOUISVILLE KY|AUST CAP TERR'",
         [](const AppSettings& s) {
             EXPECT_EQ(s.windowHeight, 1330);
             EXPECT_EQ(s.windowWidth, 5495);
             EXPECT_EQ(s.analoguesHidden, kTrue);
             EXPECT_EQ(s.datePanelShown, kTrue);
             EXPECT_EQ(s.darkPanel, 1);
             EXPECT_EQ(s.faceStyle, 6);
             EXPECT_EQ(s.startMinimized, kTrue);
             EXPECT_EQ(s.hasRunBefore, kFalse);
             EXPECT_EQ(s.minimizeToTray, kTrue);
             EXPECT_EQ(s.startupLaunchFlags, "10001");
             EXPECT_EQ(s.daylightMapBackColour, 0xC0C0C0);
             EXPECT_EQ(s.clocks[kClockA].caption, "Z\xE2\x82\xACRICH");
             EXPECT_EQ(s.clocks[kClockF].caption, "LOUISVILLE KY");
             EXPECT_EQ(s.clocks[kClockF].gmtOffsetHours, -8.0f);
         }},
        {"tool_two_captions.ini", "'captions=A|B' style=2",
         [](const AppSettings& s) {
             EXPECT_EQ(s.clocks[kClockD].caption, "B");
             EXPECT_EQ(s.clocks[kClockD].gmtOffsetHours, -5.0f);
             EXPECT_EQ(s.clocks[kClockE].caption, "");
             EXPECT_EQ(s.clocks[kClockE].gmtOffsetHours, 0.0f);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TempFolder folder;
        const std::string out = folder.file("zarv.ini");
        const std::string command = "python3 '" + tool + "' '" + out + "' " + c.args;
        ASSERT_EQ(std::system(command.c_str()), 0);
        const std::string made = readBytes(out);
        EXPECT_TRUE(sameRecords(made, fixture(c.file, made)));
        c.check(loadedFrom(made));
    }
}

}  // namespace
}  // namespace zarv
