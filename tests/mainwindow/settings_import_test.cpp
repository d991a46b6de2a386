// Taking over a portable folder's settings: only a whole settings file is copied, from a
// folder or named itself, and the settings already in place are kept beside it.
#include "mainwindow/settings_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/settings_file.h"
#include "support/temp_folder.h"

namespace zarv {
namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string settingsBytes(const char* caption) {
    AppSettings s;
    s.clocks[kClockC].caption = caption;
    s.hasRunBefore = kTrue;
    return encodeSettings(s);
}

class SettingsImportTest : public ::testing::Test {
protected:
    SettingsImportTest() {
        std::filesystem::create_directory(portable());
        std::filesystem::create_directory(config());
    }
    std::string portable() const { return home.file("portable"); }
    std::string config() const { return home.file("config"); }
    TempFolder home;
};

TEST_F(SettingsImportTest, AWholeSettingsFileIsTakenOverFromItsFolderOrByName) {
    for (const bool byName : {false, true}) {
        SCOPED_TRACE(byName ? "the file named" : "its folder named");
        const std::string bytes = settingsBytes(byName ? "TOKYO" : "DELHI");
        writeAll(portable() + "/zarv.ini", bytes);
        const SettingsImport r =
            importSettings(byName ? portable() + "/zarv.ini" : portable(), config());
        EXPECT_TRUE(r.done) << r.message;
        EXPECT_EQ(readAll(config() + "/zarv.ini"), bytes);
        EXPECT_NE(r.message.find(config() + "/zarv.ini"), std::string::npos) << r.message;
    }
    // The second import found the first one's settings: kept beside the new ones.
    EXPECT_EQ(readAll(config() + "/zarv.ini.before-import"), settingsBytes("DELHI"));
}

// A portable folder of the releases before, whose file ends after record 51 (867 bytes)
// or after the clocks' zones (1037 bytes).
TEST_F(SettingsImportTest, AnEarlierReleasesShorterFileIsTakenOver) {
    for (const int records : {51, 61}) {
        SCOPED_TRACE(records);
        const std::string earlier = settingsBytes("OSLO").substr(0, records * kRecordSize);
        writeAll(portable() + "/zarv.ini", earlier);
        const SettingsImport r = importSettings(portable(), config());
        EXPECT_TRUE(r.done) << r.message;
        EXPECT_EQ(readAll(config() + "/zarv.ini"), earlier);
    }
}

TEST_F(SettingsImportTest, AnythingElseIsRefusedAndNothingChanges) {
    const std::string inPlace = settingsBytes("HOME");
    writeAll(config() + "/zarv.ini", inPlace);
    AppSettings far;
    far.clocks[kClockD].gmtOffsetHours = 40.0f;  // no zone lies so far from GMT
    const std::string damaged = encodeSettings(far);
    AppSettings hourOfMinutes;
    hourOfMinutes.clocks[kClockG].dstExtraMinutes = 60;  // a whole hour is no DST's part
    const struct {
        const char* name;
        std::string bytes;  // of portable/zarv.ini; empty: none there
        const char* said;
    } cases[] = {
        {"no settings file", "", "there is no settings file"},
        {"too short", settingsBytes("A").substr(0, kSettingsFileSize - 1), "not a ZARV settings"},
        {"too long", settingsBytes("A") + "x", "not a ZARV settings"},
        {"zeros", std::string(kSettingsFileSize, '\0'), "not a ZARV settings"},
        {"damaged clocks", damaged, "damaged"},
        {"damaged DST minutes", encodeSettings(hourOfMinutes), "damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(portable() + "/zarv.ini");
        if (!c.bytes.empty())
            writeAll(portable() + "/zarv.ini", c.bytes);
        const SettingsImport r = importSettings(portable(), config());
        EXPECT_FALSE(r.done);
        EXPECT_NE(r.message.find(c.said), std::string::npos) << r.message;
        EXPECT_NE(r.message.find("Nothing was changed."), std::string::npos) << r.message;
        EXPECT_EQ(readAll(config() + "/zarv.ini"), inPlace);
        EXPECT_FALSE(std::filesystem::exists(config() + "/zarv.ini.before-import"));
    }
    // The file in use itself.
    const SettingsImport same = importSettings(config(), config());
    EXPECT_FALSE(same.done);
    EXPECT_NE(same.message.find("already the settings file in use"), std::string::npos);
}

}  // namespace
}  // namespace zarv
