// The whole program on fake drivers, started from a settings file of a user who has run
// it before; the hooks to windows other tests own record what they were asked.
#pragma once

#include <QApplication>
#include <QTest>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/settings_file.h"
#include "mainwindow/application.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

namespace zarv {

inline AppSettings userSettings() {
    AppSettings s;
    s.windowHeight = 2290;
    s.windowWidth = 7625;
    s.windowTop = 300;
    s.windowLeft = 450;
    s.hasRunBefore = kTrue;
    s.clocks[kClockA].caption = "HOME";
    s.clocks[kClockB] = {"", -1.0f, 0};
    s.clocks[kClockC] = {"TOKYO", 9.0f, 0};
    s.clocks[kClockD] = {"NEW YORK", -5.0f, 0};
    s.clocks[kClockE] = {"KATHMANDU", 5.75f, 0};
    s.clocks[kClockF] = {"ST JOHN'S", -3.5f, 1};
    s.clocks[kClockG] = {"AUCKLAND", 12.0f, 1};
    s.startupLaunchFlags = "00000";
    return s;
}

class ClockApp {
public:
    // Writes `stored` as zarv.ini (none when null) and starts the program.
    void start(const AppSettings* stored, bool recordClockSettings = true) {
        if (stored)
            saveSettingsFile(folder.file("zarv.ini"), *stored);
        app = std::make_unique<Application>(folder.path() + "/", fake.platform());
        ClockWindowHooks& h = window().hooks();
        h.openSystemTime = [this] { opened.push_back("system time"); };
        if (recordClockSettings)
            h.openClockSettings = [this](char letter, const QString& caption) {
                opened.push_back(std::string("settings ") + letter + " " + caption.toStdString());
            };
        h.openAlarm = [this] { opened.push_back("alarm"); };
        h.openHelpTopics = [this] { opened.push_back("help topics"); };
        h.openPreferences = [this] { opened.push_back("preferences"); };
        h.openDaylightMap = [this] {
            opened.push_back("daylight map");
            return daylightMapOpens;
        };
        h.alarmPending = [this] { return alarmPending; };
        h.setAlarmPending = [this](bool on) { alarmPending = on; };
        app->start();
    }
    ~ClockApp() { app.reset(); }

    ZarvFrm& window() { return app->window(); }
    AppSettings& settings() { return app->settings(); }
    RunState& run() { return app->run(); }
    QWidget* control(const char* name) { return window().control(name); }
    std::string sound(const char* name) const { return folder.path() + "/" + name; }
    // What zarv.ini holds now.
    AppSettings storedSettings() const {
        std::ifstream in(folder.file("zarv.ini"), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        AppSettings s;
        decodeSettings(bytes, s);
        return s;
    }

    TempFolder folder;
    FakePlatform fake;
    std::unique_ptr<Application> app;
    std::vector<std::string> opened;
    bool daylightMapOpens = true;
    bool alarmPending = false;
};

}  // namespace zarv
