#include "mainwindow/application.h"

#include <QCoreApplication>

#include "about/abt_frm.h"
#include "core/settings_file.h"
#include "mainwindow/accessories.h"
#include "mainwindow/menu_frm.h"
#include "zones/set_time_frm.h"

namespace zarv {

Application::Application(std::string programFolder, Platform platform)
    : programFolder_(std::move(programFolder)), platform_(platform) {
    run_.appFolder = programFolder_;
    context_.settings = &settings_;
    context_.run = &run_;
    context_.loadSettings = [this] { loadSettings(); };
    context_.saveSettings = [this] { saveSettings(); };
    context_.pushClockCaptions = [this] { window_->pushClockCaptions(); };
    context_.updateCaptions = [this] { window_->UpdateCaptions(); };
    context_.releaseFloat = [this] { window_->releaseFloat(); };
    context_.alarmMessageVisible = [] { return false; };
    window_ = std::make_unique<ZarvFrm>(context_, platform_);
    help_ = std::make_unique<HelpService>(context_, platform_);
    help_->bind();
    context_.prepareHelp = [this](const std::string& key) { help_->prepare(key); };

    ClockWindowHooks& hooks = window_->hooks();
    hooks.openGettingStarted = [this] { help_->openGettingStarted(); };
    hooks.openHelpTopics = [this] { help_->showTopicList(); };
    hooks.openClockSettings = [this](char letter, const QString& caption) {
        SetTimeFrm::openFor(context_, platform_, letter, caption);
    };
    hooks.openPopupMenu = [this] { MenuFrm::open(context_, platform_, *window_); };
    hooks.closePopupMenu = [] { MenuFrm::unload(); };
    context_.closePopupMenu = hooks.closePopupMenu;
    hooks.openAbout = [this] { AbtFrm::open(context_, platform_, window_.get()); };
    hooks.killTray = [this] { tray().KillSTray(); };
    hooks.toTray = [this] { tray().ToTray(); };
    hooks.launchAccessory = [this](int n) { return launchAccessory(n); };
    hooks.startAccessory = [this](int n) { startAccessoryFromButton(n); };
    hooks.launchStartupItems = [this] { startupLaunches(); };
}

Application::~Application() {
    // The windows go before the records they point at.
    if (SetTimeFrm* settingsWindow = SetTimeFrm::instance()) delete settingsWindow;
    if (MenuFrm* menu = MenuFrm::instance()) delete menu;
    if (AbtFrm* about = AbtFrm::instance()) delete about;
    // Windows closed but not yet deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    tray_.reset();
    help_.reset();
    window_.reset();
}

void Application::loadSettings() {
    run_.appFolder = programFolder_;
    if (loadSettingsFile(settingsPath(), settings_) == LoadResult::Unreadable &&
        !keepSettingsFile_) {
        // It may hold the user's settings all the same: never save over it.
        keepSettingsFile_ = true;
        tell(QStringLiteral("ZARV could not read its settings file %1, so it runs with its "
                            "standard settings. That file is left as it is: changes you make "
                            "now are kept only while ZARV runs.")
                 .arg(QString::fromStdString(settingsPath())));
    }
    platform_.files->setHiddenOnly(settingsPath());
}

void Application::saveSettings() {
    run_.appFolder = programFolder_;
    if (keepSettingsFile_)
        return;
    if (saveSettingsFile(settingsPath(), settings_) || saveFailureTold_) return;
    // Said once: the settings stay in memory and every later save tries again.
    saveFailureTold_ = true;
    tell(QStringLiteral("ZARV could not save its settings to %1. Your settings are kept while "
                        "ZARV runs; check that the program folder and that file can be "
                        "written to.")
             .arg(QString::fromStdString(settingsPath())));
}

void Application::tell(const QString& text) {
    platform_.messages->ask(window_ && window_->isVisible() ? window_.get() : nullptr, text,
                            MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation, QString());
}

STrayFrm& Application::tray() {
    if (!tray_) tray_ = std::make_unique<STrayFrm>(context_, platform_, *window_);
    return *tray_;
}

bool Application::launchAccessory(int n) {
    return platform_.processes->start(run_.appFolder + accessoryFile(n), run_.appFolder);
}

void Application::startAccessoryFromButton(int n) {
    if (launchAccessory(n)) {
        window_->control("Keepfcs")->setFocus();
        return;
    }
    // Nothing was started. The button goes for the rest of the run.
    platform_.messages->ask(window_.get(), QString::fromStdString(buttonLaunchFailure(n)),
                            MessageBoxes::Buttons::Ok, MessageBoxes::Icon::None, QString());
    window_->control(n == 1 ? "Command1" : "Command2")->hide();
}

void Application::startupLaunches() {
    // The accessories were found just now: the tray menu offers those.
    tray().setAccessoryItems(trayAccessoryItems(!window_->control("Command1")->isHidden(),
                                                !window_->control("Command2")->isHidden(),
                                                run_.accessoryPresence));
    ClockWindowHooks& hooks = window_->hooks();
    // Silent: a failure only ends the sequence.
    launchStartupItems(
        settings_.startupLaunchFlags,
        [&hooks] { return hooks.openDaylightMap && hooks.openDaylightMap(); },
        [this](int n) { return launchAccessory(n); });
}

}  // namespace zarv
