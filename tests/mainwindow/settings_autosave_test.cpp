#include "mainwindow/settings_autosave.h"

#include <gtest/gtest.h>

#include <QTest>

#include "core/settings_file.h"

namespace zarv {
namespace {

class SettingsAutosaveTest : public ::testing::Test {
protected:
    SettingsAutosaveTest()
        : autosave(
              settings, [](const AppSettings& s) { return encodeSettings(s); },
              [this] {
                  ++saves;
                  autosave.saved();
              },
              20) {
        settings.clocks[kClockC].caption = "TOKYO";
        settings.clocks[kClockE].caption = "KATHMANDU NEPAL";  // the 15 characters the file keeps
        settings.windowLeft = 450;
        autosave.saved();  // as at start-up
    }
    // Ticks that find what they find, `n` times.
    void ticks(int n) {
        for (int i = 0; i < n; ++i)
            autosave.check();
    }

    AppSettings settings;
    int saves = 0;
    SettingsAutosave autosave;
};

TEST_F(SettingsAutosaveTest, WhileNothingChangesATickEncodesNothing) {
    const long before = autosave.encodings();
    ticks(3600);
    EXPECT_EQ(autosave.encodings(), before);
    EXPECT_FALSE(autosave.waiting());
}

TEST_F(SettingsAutosaveTest, AChangeIsSavedOnceAfterAQuietSpellAndEncodedOnlyWhenSeen) {
    settings.windowLeft = 900;
    const long before = autosave.encodings();
    ticks(50);
    EXPECT_EQ(autosave.encodings(), before + 1);  // the change, not every tick
    EXPECT_TRUE(autosave.waiting());
    EXPECT_TRUE(QTest::qWaitFor([this] { return saves == 1; }, 2000));
    ticks(50);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(autosave.waiting());
}

TEST_F(SettingsAutosaveTest, WhatTheFileCannotTellApartIsNoChange) {
    struct Case {
        const char* name;
        void (*change)(AppSettings&);
        bool waits;
    };
    const Case cases[] = {
        {"a caption changed and changed back", [](AppSettings&) {}, false},
        {"a caption changed past the 15 characters the file keeps",
         [](AppSettings& s) { s.clocks[kClockE].caption = "KATHMANDU NEPAL AND TIBET"; }, false},
        {"the stored width", [](AppSettings& s) { s.windowWidth = 5495; }, true},
        {"clock D's offset", [](AppSettings& s) { s.clocks[kClockD].gmtOffsetHours = 5.75f; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AppSettings before = settings;
        settings.clocks[kClockC].caption = "OSAKA";
        ticks(1);
        EXPECT_TRUE(autosave.waiting());
        settings.clocks[kClockC].caption = "TOKYO";
        c.change(settings);
        ticks(1);
        EXPECT_EQ(autosave.waiting(), c.waits);
        settings = before;
        ticks(1);
        EXPECT_FALSE(autosave.waiting());
    }
    EXPECT_EQ(saves, 0);
}

}  // namespace
}  // namespace zarv
