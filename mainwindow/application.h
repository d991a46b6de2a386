// The program: the one settings record, the run's working values, the real or fake
// platform, and the windows, wired together.
#pragma once

#include <memory>
#include <string>

#include "alarm/alarm_service.h"
#include "core/app_context.h"
#include "core/state.h"
#include "help/help_service.h"
#include "mainwindow/caption_warnings.h"
#include "mainwindow/settings_autosave.h"
#include "mainwindow/tray_frm.h"
#include "mainwindow/zarvfrm.h"
#include "ports/platform.h"
#include "timesync/auto_correct.h"
#include "timesync/syst_time_frm.h"
#include "zones/dst_watch.h"

namespace zarv {

class Application {
public:
    // `programFolder` ends with a separator; everything is read from and written there.
    Application(std::string programFolder, Platform platform);
    ~Application();

    void start() { window_->startUp(); }
    // Sounds come from `folder` (with a trailing separator) instead of the program folder.
    void readShippedFilesFrom(std::string folder) { run_.shippedFolder = std::move(folder); }
    // No settings file this run: start-up tells `why` once and the settings stay in memory.
    void runWithoutSettingsFile(const QString& why) { noSettingsFile_ = why; }

    AppSettings& settings() { return settings_; }
    RunState& run() { return run_; }
    AppContext& context() { return context_; }
    ZarvFrm& window() { return *window_; }
    AlarmService& alarm() { return *alarm_; }
    const DstWatch& dstWatch() const { return *dstWatch_; }
    STrayFrm* trayWindow() { return tray_.get(); }
    std::string settingsPath() const { return programFolder_ + "zarv.ini"; }

    // The session ends (a signal, the session manager): the program ends as its exit does,
    // saving everything, without asking anything.
    void endSession();

    // A second start asks for the clock window: back from the tray or the taskbar, in front.
    void bringBack();

    // Opens the daylight map (or brings it forward) in the normal state.
    void openDaylightMap();

private:
    void loadSettings();
    void saveSettings();
    void tell(const QString& text);
    // The tray window, loaded the first time it is used.
    STrayFrm& tray();
    bool launchAccessory(int n);
    void startAccessoryFromButton(int n);
    void startupLaunches();
    SystTimeFrm::Hooks systemTimeHooks();
    void bindAutoCorrect();  // the daily auto-correct on the clock window's ACTTimer
    void bindDstWatch();     // the clocks' places compared with their zones after the tick
    void showCaptionWarnings();

    std::string programFolder_;
    Platform platform_;
    AppSettings settings_;
    RunState run_;
    AppContext context_;
    std::unique_ptr<ZarvFrm> window_;
    std::unique_ptr<HelpService> help_;
    std::unique_ptr<AlarmService> alarm_;
    std::unique_ptr<STrayFrm> tray_;
    std::unique_ptr<AutoCorrect> autoCorrect_;
    std::unique_ptr<DstWatch> dstWatch_;
    std::unique_ptr<CaptionWarnings> captionWarnings_;
    std::unique_ptr<SettingsAutosave> autosave_;
    bool saveFailureTold_ = false;
    bool damageTold_ = false;        // damaged clock offsets in the settings file, told once
    bool keepSettingsFile_ = false;  // it exists but could not be read
    QString noSettingsFile_;         // why there is no settings file at all
};

}  // namespace zarv
