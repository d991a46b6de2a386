/*
 * Owns the program's records and long-lived services and wires its windows together. The
 * constructor fills the shared context and the clock window's hooks with callbacks, through which
 * the other parts are opened and asked for their state. The clock's tick drives the
 * daylight-saving watch and the settings autosave, while the window's scheduler timer drives the
 * automatic time correction. Loading and saving use one settings file, and keepSettingsFile_
 * blocks writing when that file must be left alone. The clock window is created before whatever
 * takes a reference to it and is the last one the destructor removes.
 */
#include "mainwindow/application.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QStyle>

#include "about/abt_frm.h"
#include "core/settings_file.h"
#include "core/twips.h"
#include "daylight/sunlight_frm.h"
#include "mainwindow/accessories.h"
#include "mainwindow/menu_frm.h"
#include "prefs/prefs_frm.h"
#include "timesync/act_done_frm.h"
#include "timesync/ctimes_frm.h"
#include "timesync/syst_time_frm.h"
#include "zones/set_time_frm.h"

namespace zarv {
namespace {

constexpr int kAutosaveQuietMs = 2000;

}  // namespace

Application::Application(std::string programFolder, Platform platform)
    : programFolder_(std::move(programFolder)), platform_(platform) {
    // The program ends through the clock window's exit questions and nowhere else: not when
    // the last visible window closes, as a notice does while the clock is in the tray.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    run_.appFolder = programFolder_;
    // The context points at members of this object, so it must not be used once the Application is
    // gone. The callbacks read window_ when they are called, not now, which lets them be set
    // before the window exists; those that use window_ must not run until its constructor has
    // returned.
    context_.settings = &settings_;
    context_.run = &run_;
    context_.loadSettings = [this] { loadSettings(); };
    context_.saveSettings = [this] { saveSettings(); };
    context_.pushClockCaptions = [this] { window_->pushClockCaptions(); };
    context_.updateCaptions = [this] { window_->UpdateCaptions(); };
    context_.releaseFloat = [this] { window_->releaseFloat(); };
    // alarm_ is tested because this callback exists before the alarm service is created and after
    // the destructor resets it.
    context_.alarmMessageVisible = [this] { return alarm_ && alarm_->messageVisible(); };
    window_ = std::make_unique<ZarvFrm>(context_, platform_);
    // A change is on disk a few seconds after the last one: a program killed outright
    // loses at most those seconds.
    autosave_ = std::make_unique<SettingsAutosave>(
        settings_, [](const AppSettings& s) { return encodeSettings(s); },
        [this] { saveSettings(); }, kAutosaveQuietMs);
    help_ = std::make_unique<HelpService>(context_, platform_);
    help_->bind();
    context_.prepareHelp = [this](const std::string& key) { help_->prepare(key); };

    ClockWindowHooks& hooks = window_->hooks();
    hooks.openGettingStarted = [this] {
        // The clock window is not on the screen yet, so its frame is not known: its client
        // area with room for a title bar and a border below it.
        QRect clock = window_->frameGeometry();
        // Without a known frame, frameGeometry() equals geometry(). With a title bar of 30 pixels
        // the bottom edge then moves down by 40, so the rectangle covers roughly what the framed
        // window will.
        if (!window_->isVisible() || clock == window_->geometry())
            clock.setBottom(clock.bottom() +
                            window_->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 10);
        help_->openGettingStarted(clock);
    };
    hooks.openHelpTopics = [this] { help_->showTopicList(window_->frameGeometry()); };
    hooks.openClockSettings = [this](char letter, const QString& caption) {
        SetTimeFrm::openFor(context_, platform_, letter, caption);
    };
    hooks.openPopupMenu = [this] { MenuFrm::open(context_, platform_, *window_); };
    hooks.closePopupMenu = [] { MenuFrm::unload(); };
    context_.closePopupMenu = hooks.closePopupMenu;
    hooks.openAbout = [this] { AbtFrm::open(context_, platform_, window_.get()); };
    hooks.stateChanged = [this](bool minimised) { tray().stateChanged(minimised); };
    // Calling tray() would create the tray object just to answer; until one exists the answer is
    // no.
    hooks.inTray = [this] { return tray_ && tray_->inTray(); };
    hooks.minimiseAsked = [this] { tray().minimiseAsked(); };
    hooks.launchAccessory = [this](int n) { return launchAccessory(n); };
    hooks.startAccessory = [this](int n) { startAccessoryFromButton(n); };
    hooks.launchStartupItems = [this] { startupLaunches(); };

    AlarmHooks alarmHooks;
    alarmHooks.setMainCaption = [this](const QString& text) { window_->setCaption(text); };
    alarmHooks.localDigitalTime = [this] { return window_->timeLabel(kClockA)->text(); };
    alarmHooks.mainWindowFloats = [this] { return window_->floating(); };
    alarmHooks.liftHelpWindow = [this] {
        if (!help_->windowLoaded())
            return;
        CXHlpFrm& helpWindow = help_->window();
        // Only a visible help window in its normal state is moved. The 3600 twips set below are
        // 2.5 inches, which is 240 pixels at 96 dpi.
        if (!helpWindow.isVisible() || helpWindow.isMinimized() || helpWindow.isMaximized())
            return;
        helpWindow.setTopTwips(0);
        helpWindow.setHeightTwips(3600);
    };
    alarm_ = std::make_unique<AlarmService>(context_, platform_, std::move(alarmHooks));
    hooks.openAlarm = [this] { alarm_->open(); };
    hooks.focusAlarm = [this] { alarm_->focus(); };
    hooks.alarmPending = [this] { return alarm_->pending(); };
    hooks.setAlarmPending = [this](bool on) { alarm_->setPending(on); };
    hooks.alarmWindowVisible = [this] { return alarm_->alarmWindowVisible(); };
    hooks.alarmMessageVisible = [this] { return alarm_->messageVisible(); };
    hooks.openSystemTime = [this] { SystTimeFrm::open(context_, platform_, systemTimeHooks()); };
    hooks.newsletterVisible = [] {
        const CTimesFrm* newsletter = CTimesFrm::instance();
        return newsletter && newsletter->isVisible();
    };
    bindAutoCorrect();
    bindDstWatch();
    hooks.openPreferences = [this] {
        Preferences::Services s;
        s.colChg = [this] {
            window_->ColChg();
            showCaptionWarnings();
        };
        s.applyLabelColours = [this] { window_->applyLabelColours(); };
        // QTimer::start() on a running timer begins its interval anew, so an active one is left
        // alone and its next timeout is not put off.
        s.setSchedulerTimer = [this](bool on) {
            QTimer& timer = window_->schedulerTimer();
            if (!on)
                timer.stop();
            else if (!timer.isActive())
                timer.start();
        };
        s.closePopupMenu = [this] {
            if (const auto& close = window_->hooks().closePopupMenu)
                close();
        };
        s.accessoryButtonShown = [this](int accessory) {
            // isHidden() is true only for a button that was itself hidden, so the answer does not
            // change while the whole clock window is out of sight.
            return !window_->accessoryButton(accessory)->isHidden();
        };
        s.playSound = [this](const std::string& file) {
            platform_.sound->play(context_.soundPath(file));
        };
        PrefsFrm::open(context_, platform_, std::move(s));
    };
    hooks.openDaylightMap = [this] {
        openDaylightMap();
        return true;
    };
}

void Application::endSession() {
    window_->endWithoutQuestions();
}

void Application::bringBack() {
    // Through the tray, which knows where the window is; it shows the window in front.
    tray().restoreFromTray();
}

void Application::openDaylightMap() {
    SunlightLinks links;
    links.clockWindowPlace = [this] {
        return TwipsPoint{toTwips(window_->x()), toTwips(window_->y())};
    };
    links.closePopupMenu = [this] {
        if (window_->hooks().closePopupMenu)
            window_->hooks().closePopupMenu();
    };
    SunlightFrm::open(context_, platform_, std::move(links));
}

// Takes the windows down in a fixed order instead of leaving it to member destruction, because
// they were given the context, the platform or callbacks into this object. An instance() may be
// null; deleting a null pointer does nothing, so the tested and untested forms act alike.
Application::~Application() {
    // The windows go before the records they point at.
    if (SetTimeFrm* settingsWindow = SetTimeFrm::instance())
        delete settingsWindow;
    alarm_.reset();
    delete SystTimeFrm::instance();
    delete CTimesFrm::instance();
    delete ACTdoneFrm::instance();
    // The scheduler timer's slot dereferences autoCorrect_ and the timer may still be running. The
    // delivery of posted events below is limited to deferred deletes, so it brings no timeout to
    // the empty pointer.
    autoCorrect_.reset();
    delete PrefsFrm::instance();
    if (SunlightFrm* daylightMap = SunlightFrm::instance())
        delete daylightMap;
    if (MenuFrm* menu = MenuFrm::instance())
        delete menu;
    if (AbtFrm* about = AbtFrm::instance())
        delete about;
    // Windows closed but not yet deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    tray_.reset();
    help_.reset();
    window_.reset();
}

// Builds a new set of callbacks on each call, for each place that may open or load the system time
// window. The lambdas capture at most this and look up window_ and alarm_ when called, so a set is
// usable only as long as this object and those members live.
SystTimeFrm::Hooks Application::systemTimeHooks() {
    SystTimeFrm::Hooks h;
    h.localCaption = [this] { return window_->captionLabel(kClockA)->text(); };
    h.showLocalCaption = [this](const QString& caption) {
        window_->captionLabel(kClockA)->setText(caption);
    };
    h.alarmWindowVisible = [this] {
        const auto& visible = window_->hooks().alarmWindowVisible;
        return visible && visible();
    };
    h.showPreferences = [this] { window_->hooks().openPreferences(); };
    h.preferencesWindow = [] { return static_cast<QWidget*>(PrefsFrm::instance()); };
    h.refreshDatePanel = [this] { window_->DoCalDate(); };
    h.newsletter.alarmPending = [this] { return alarm_->pending(); };
    h.newsletter.cancelAlarm = [this] { alarm_->setPending(false); };
    return h;
}

void Application::bindAutoCorrect() {
    AutoCorrectHooks h;
    h.now = [this] { return platform_.time->now(); };
    // The zero timer has the clock window as its context, so done runs on a later pass of the
    // event loop and is dropped if the window has been deleted by then.
    h.runAutoSet = [this](std::function<void()> done) {
        SystTimeFrm* w = SystTimeFrm::open(context_, platform_, systemTimeHooks());
        // The scheduler goes on from the event loop, never from inside the window.
        w->internet().services().runAutoSet(
            [this, done = std::move(done)] { QTimer::singleShot(0, window_.get(), done); });
    };
    h.showNote = [this](const std::string& text) {
        ACTdoneFrm::showNote(context_, platform_, QString::fromStdString(text));
    };
    h.retrieveUpdates = [this] {
        InternetServices& internet =
            SystTimeFrm::load(context_, platform_, systemTimeHooks())->internet().services();
        internet.ZARVLBL_DblClick(1);  // arms the retrieval
        internet.ZARVLBL_DblClick(1);  // retrieves
    };
    // Created before the timer is connected, since the slot calls tick() without testing the
    // pointer.
    autoCorrect_ = std::make_unique<AutoCorrect>(context_, std::move(h));
    QObject::connect(&window_->schedulerTimer(), &QTimer::timeout, window_.get(),
                     [this] { autoCorrect_->tick(); });
}

void Application::bindDstWatch() {
    dstWatch_ = std::make_unique<DstWatch>(platform_.zones);
    captionWarnings_ = std::make_unique<CaptionWarnings>(*window_);
    window_->hooks().afterTick = [this](const LocalTime& now) {
        // The zones are looked up only when one of them changes or a clock did.
        if (dstWatch_->tick(now, settings_.clocks))
            showCaptionWarnings();
        // Whatever a window changed in the settings since the last tick.
        autosave_->check();
    };
    window_->hooks().placeChanged = [this] { autosave_->check(); };
}

void Application::showCaptionWarnings() {
    captionWarnings_->show(dstWatch_->checks(), settings_.darkPanel);
}

// Fills settings_ from the file and tells the user what went wrong. The outcomes differ in whether
// saving stays possible: a file put aside leaves the path free for a new one, while an unreadable
// file, or one that could not be put aside, sets keepSettingsFile_ and makes saveSettings() return
// before writing. This function never clears that flag, so a later load does not turn saving back
// on.
void Application::loadSettings() {
    run_.appFolder = programFolder_;
    if (!noSettingsFile_.isEmpty()) {
        decodeSettings(std::string(), settings_);  // the standard settings
        keepSettingsFile_ = true;
        tell(noSettingsFile_);
        return;
    }
    LoadDetails details;
    const LoadResult loaded = loadSettingsFile(settingsPath(), settings_, &details);
    const int damagedOffsets = details.damagedOffsets;
    // The flag keeps this message to one showing, since a load can be asked for again through the
    // context.
    if (damagedOffsets > 0 && !damageTold_) {
        damageTold_ = true;
        tell(QStringLiteral("Part of ZARV's settings file %1 was damaged: clocks with an offset "
                            "from GMT that no time zone has (%2 of them) now show GMT. Set them "
                            "again in the clock settings.")
                 .arg(QString::fromStdString(settingsPath()))
                 .arg(damagedOffsets));
    }
    if (loaded == LoadResult::KeptAside) {
        // Not a first run: the user had settings, and is told where they are.
        settings_.hasRunBefore = kTrue;
        tell(QCoreApplication::translate(
                 "Application",
                 "ZARV's settings file %1 is not one ZARV can read (%2), so ZARV starts with "
                 "its standard settings. Your file is kept unchanged as %3.")
                 .arg(QString::fromStdString(settingsPath()),
                      QString::fromStdString(details.notTheLayout),
                      QString::fromStdString(details.keptAs)));
    }
    // keepSettingsFile_ doubles as the mark that the user has been told, so another failing load
    // stays silent.
    if (loaded == LoadResult::Unreadable && !keepSettingsFile_) {
        // It may hold the user's settings all the same: never save over it.
        keepSettingsFile_ = true;
        tell(QStringLiteral("ZARV could not read its settings file %1, so it runs with its "
                            "standard settings. That file is left as it is: changes you make "
                            "now are kept only while ZARV runs.")
                 .arg(QString::fromStdString(settingsPath())));
    }
    if (loaded == LoadResult::NotKeptAside && !keepSettingsFile_) {
        keepSettingsFile_ = true;
        tell(QCoreApplication::translate(
                 "Application",
                 "ZARV's settings file %1 is not one ZARV can read (%2), and it could not be "
                 "put aside, so ZARV runs with its standard settings. That file is left as it "
                 "is: changes you make now are kept only while ZARV runs.")
                 .arg(QString::fromStdString(settingsPath()),
                      QString::fromStdString(details.notTheLayout)));
    }
    platform_.files->setHiddenOnly(settingsPath());
}

void Application::saveSettings() {
    run_.appFolder = programFolder_;
    // The context can ask for a save while the clock window is being built, before autosave_
    // exists. saved() also runs when writing is blocked below, so the autosave does not keep
    // asking for the same change.
    if (autosave_)
        autosave_->saved();  // a failed save is not tried again until the next change
    if (keepSettingsFile_)
        return;
    // The save is tried first and the flag is looked at only after it fails, so an earlier failure
    // silences the message but not the attempt.
    if (saveSettingsFile(settingsPath(), settings_) || saveFailureTold_)
        return;
    // Said once: the settings stay in memory and every later save tries again.
    saveFailureTold_ = true;
    // The new file is written beside the old one first; something else in its place
    // blocks every save, and the user can only remove it knowing its name.
    const QFileInfo newFile(QString::fromStdString(settingsPath() + ".new"));
    if (newFile.exists() && !newFile.isFile()) {
        tell(QCoreApplication::translate(
                 "Application",
                 "ZARV could not save its settings to %1: %2 is in the way (ZARV writes its "
                 "settings there first). Your settings are kept while ZARV runs; remove or "
                 "rename %2 to save them.")
                 .arg(QString::fromStdString(settingsPath()), newFile.filePath()));
        return;
    }
    tell(QStringLiteral("ZARV could not save its settings to %1. Your settings are kept while "
                        "ZARV runs; check that the program folder and that file can be "
                        "written to.")
             .arg(QString::fromStdString(settingsPath())));
}

// The clock window is the message's parent only while it is visible. window_ itself is tested
// because settings can be loaded or saved before its constructor returns, when the pointer is
// still null.
void Application::tell(const QString& text) {
    platform_.messages->ask(window_ && window_->isVisible() ? window_.get() : nullptr, text,
                            MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation, QString());
}

STrayFrm& Application::tray() {
    if (!tray_)
        tray_ = std::make_unique<STrayFrm>(context_, platform_, *window_);
    return *tray_;
}

// The file name is appended without a separator, so run_.appFolder must end with one; for n = 2
// the name added is a2.exe.
bool Application::launchAccessory(int n) {
    return platform_.processes->start(run_.appFolder + accessoryFile(n), run_.appFolder);
}

void Application::startAccessoryFromButton(int n) {
    if (launchAccessory(n)) {
        window_->parkFocus();
        return;
    }
    // Nothing was started. The button goes for the rest of the run.
    platform_.messages->ask(window_.get(), QString::fromStdString(buttonLaunchFailure(n)),
                            MessageBoxes::Buttons::Ok, MessageBoxes::Icon::None, QString());
    window_->accessoryButton(n)->hide();
}

// The tray items are set first, so a failing launch, which ends the sequence, cannot leave them
// unset. With buttons 1 and 2 not hidden and a presence of 4, items 1, 2 and 4 show and item 3
// does not.
void Application::startupLaunches() {
    // The accessories were found just now: the tray menu offers those.
    tray().setAccessoryItems(trayAccessoryItems(!window_->accessoryButton(1)->isHidden(),
                                                !window_->accessoryButton(2)->isHidden(),
                                                run_.accessoryPresence));
    ClockWindowHooks& hooks = window_->hooks();
    // Silent: a failure only ends the sequence.
    launchStartupItems(
        settings_.startupLaunchFlags,
        [&hooks] { return hooks.openDaylightMap && hooks.openDaylightMap(); },
        [this](int n) { return launchAccessory(n); });
}

}  // namespace zarv
