// The clock window: seven clocks, the date panel, the show/hide arrows and the small
// control strip. It owns the one-second tick that drives every clock.
#pragma once

#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/app_context.h"
#include "core/mouse_button.h"
#include "core/tick.h"
#include "mainwindow/clock_layout.h"
#include "mainwindow/face_surface.h"
#include "mainwindow/strip_rules.h"
#include "mainwindow/window_caption.h"
#include "platform/second_timer.h"
#include "ports/platform.h"

namespace zarv {

class CornerProbe;
class WindowBlitter;
class WindowExposure;

// Windows the clock window opens or asks about; each is bound when that window exists.
struct ClockWindowHooks {
    std::function<void()> openSystemTime;
    std::function<void()> openPreferences;
    std::function<void(char letter, const QString& caption)> openClockSettings;
    std::function<void()> openAlarm;
    std::function<void()> focusAlarm;
    std::function<void()> openHelpTopics;
    std::function<void()> openAbout;
    std::function<void()> openPopupMenu;  // RunState::menuAnchorX is set first
    std::function<void()> closePopupMenu;
    std::function<void()> openGettingStarted;
    std::function<void(int)> startAccessory;   // 1..4, from the clock window's buttons
    std::function<bool(int)> launchAccessory;  // 1..4; false when it could not be started
    std::function<void()> launchStartupItems;
    // The window's state changed: minimised or not (the tray decides what follows).
    std::function<void(bool minimised)> stateChanged;
    // The program minimises the window (the tray decides how); unset, the window manager
    // is asked.
    std::function<void()> minimiseAsked;
    // The window was moved or resized by the user.
    std::function<void()> placeChanged;
    // Whether the window is hidden in the tray.
    std::function<bool()> inTray;
    std::function<bool()> alarmPending;  // the alarm window's timer runs
    std::function<void(bool)> setAlarmPending;
    std::function<bool()> alarmWindowVisible;
    std::function<bool()> alarmMessageVisible;
    std::function<bool()> newsletterVisible;
    // Opens the daylight map in its normal state; false when it could not be opened.
    std::function<bool()> openDaylightMap;
    // Runs at the end of every tick with the tick's local time.
    std::function<void(const LocalTime&)> afterTick;
    // Whether someone is working in a window of this program; unset, the application's
    // state answers.
    std::function<bool()> programActive;
};

class ZarvFrm : public QWidget {
    Q_OBJECT
public:
    // Window sizes that a stored width or height stands for, twips. The stored values
    // include the frame; these are what the frame takes of them.
    static constexpr int kFrameWidthTwips = 30;
    static constexpr int kFrameHeightTwips = 300;
    static constexpr int kNarrowWidth = kNarrowWidthTwips;
    static constexpr int kWideWidth = kWideWidthTwips;
    static constexpr int kFirstRunHeight = kFirstRunHeightTwips;

    ZarvFrm(AppContext& app, Platform& platform, ClockWindowHooks hooks = {});
    ~ZarvFrm() override;

    // Start-up, from the settings file to the first tick. Returns after the window is
    // shown (or minimized); the tick runs from then on.
    void startUp();

    // Public operations other windows call.
    void ChangeWinwidth();
    void UpdateCaptions();
    void applyAnalogueLayout();
    void DoCalDate();
    void ColChg();
    void applyLabelColours();
    void pushClockCaptions();
    void releaseFloat();  // the Option1 double-click routine
    void floatOnTop();    // the Option1 click routine
    // Minimises the window as its own control does: to the tray or the taskbar.
    void minimizeWindow();
    // The exit without its questions, as the end of a session asks: the window's place
    // and the settings are saved and the program ends.
    void endWithoutQuestions();
    // The clock settings window on clock `letter` ('B' GMT / UTC for the local zone,
    // 'C'..'G'), with its caption, as a double-click on its face opens it.
    void openClockSettings(char letter);

    // The window's caption (see WindowCaption): this, not windowTitle(), is what it is.
    const QString& caption() const { return caption_.text(); }
    void setCaption(const QString& text);

    // One tick of the clock, as the timer runs it.
    void tick();
    // Whether nothing that can be seen changes before the next minute.
    bool onlyMinutesShow() const;
    SecondTimer& secondTimer() { return timer_; }
    // ACTTimer: the daily auto-correct scheduler's minute timer.
    QTimer& schedulerTimer() { return actTimer_; }

    // Window height and width in twips as stored (frame included).
    int windowHeightTwips() const;
    int windowWidthTwips() const;
    void setWindowHeightTwips(int twips);
    void setWindowWidthTwips(int twips);

    // A control by its name: how tests see the window. Other windows use the calls below.
    template <typename T = QWidget>
    T* control(const char* name) const {
        return findChild<T*>(QString::fromLatin1(name));
    }
    FaceWidget* face(int clockIndex) const { return ui_.faces[index(clockIndex)]; }
    QLabel* timeLabel(int clockIndex) const { return ui_.times[index(clockIndex)]; }
    QLabel* captionLabel(int clockIndex) const { return ui_.captions[index(clockIndex)]; }
    // The strip's button for accessory 1 or 2.
    QPushButton* accessoryButton(int n) const { return ui_.accessories[index(n - 1)]; }
    // Takes the keyboard focus off every control, to a button outside the window.
    void parkFocus();
    bool datePanelVisible() const { return ui_.datePanel->isVisible(); }
    void showDatePanel(bool shown);
    // Whether the strip stands beside clock 7: the width button then offers fewer clocks.
    bool wide() const { return wide_; }
    WindowExposure& exposure() const { return *exposure_; }
    CornerProbe& cornerProbe() const { return *corner_; }
    const TickMemory& tickMemory() const { return memory_; }
    TickMemory& tickMemory() { return memory_; }
    bool floating() const;
    // Minimised, on the taskbar or in the tray, whatever the window manager said last.
    bool minimisedNow() const;
    ClockWindowHooks& hooks() { return hooks_; }

signals:
    void captionChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    static std::size_t index(int i) { return static_cast<std::size_t>(i); }
    void buildControls();
    void watch(QWidget* w);
    // A face's name and value for screen readers: its clock, caption and time.
    void describeFace(int clockIndex);
    void describeFaces();

    // Handlers by control.
    void onMousePress(const QString& name, MouseButton button);
    void onClick(const QString& name);
    void onDoubleClick(const QString& name);
    void onMouseMove(const QString& name, Qt::MouseButtons buttons);
    void openMenuFrom(const QString& name);
    void onResizeRule();
    void playB();

    void pinOnTop();  // the pin pressed in, then the window floated
    void pressArrow(StripArrow arrow);
    StripArrows shownArrows() const;
    void showArrows(const StripArrows& arrows);
    void showWidth(bool wide);
    void detectAccessories();
    void applyTickToLabels(const LocalTime& now, const TickResult& r);
    void drawOps(const TickResult& r);
    void updateMinimizedCaption(const LocalTime& now);
    // Start-up: the stored size made usable and fitted to the screen, then the window laid
    // out as stored.
    void fitStoredSize();
    void layOutAsStored();
    QString dayName(const QLocale& locale, const LocalTime& now, int dayOffset) const;
    void keepOnScreen();
    bool queryUnload();
    void storeWindowPlace();
    void unload();

    AppContext& app_;
    Platform& platform_;
    ClockWindowHooks hooks_;
    SecondTimer timer_;
    QTimer actTimer_;
    TickMemory memory_;
    TickResult tickResult_;
    LabelMemory labelsShown_;
    WindowExposure* exposure_ = nullptr;
    std::unique_ptr<WindowBlitter> blitter_;
    CornerProbe* corner_ = nullptr;
    ClockControls ui_;
    bool wide_ = false;
    QDate calendarDate_;
    bool unloading_ = false;
    bool pinWasIn_ = false;  // the pin's state when a key pressed it
    bool shownOnce_ = false;
    bool customDialProblemTold_ = false;  // an unusable ccf.cf is named once a run
    // Ticks passed while nobody could see the faces, so they were not drawn.
    bool facesBehind_ = false;
    WindowCaption caption_{*this};
};

}  // namespace zarv
