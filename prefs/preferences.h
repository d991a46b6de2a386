// What the preferences window decides: how its choices load from the settings, what each
// click changes in them (most at once, the face and colours written to the file at
// once), the frames that expand, and the checks and saving when it closes. The window
// only shows this and forwards its events.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "core/translatable.h"

namespace zarv {

inline constexpr const char* kPrefsCaption = ZARV_TRANSLATE_NOOP("zarv", "ZARV Preferences");
inline constexpr const char* kAutoTimeRefused =
    ZARV_TRANSLATE_NOOP("zarv", "The time set in the Auto Scheduler must be in the form HH:MM (24 hour clock).");
inline constexpr const char* kDefaultAutoCorrectTime = "05:45";

// Frame heights, twips.
constexpr int kFrameCollapsed = 675;          // "Startup Options" and "Display"
constexpr int kStartupExpanded = 1905;        // "Startup Options" with its "More" part
constexpr int kDisplayExpanded = 3195;        // "Display" with the clocks and colours
constexpr int kConnectionWithoutProxy = 630;  // "Internet Connection"
constexpr int kConnectionWithProxy = 1215;
constexpr int kProxyTextLength = 30;

// A colour sample of the "Display" frame: even indexes set the digital times, odd ones
// the day labels.
struct ColourSample {
    const char* text;
    Colour colour;  // 0x00BBGGRR
};
extern const std::array<ColourSample, 10> kColourSamples;

// The face samples left to right: the face style each one selects.
constexpr std::array<int, 4> kFaceSampleStyles = {0, 4, 1, 2};
// The custom style list, top to bottom.
extern const std::vector<std::string> kCustomStyles;

// Help topics of the help pictures.
inline constexpr const char* kStartupHelp = "Startup Options";         // HelpImg
inline constexpr const char* kTaskbarHelp = "Taskbar Options";         // HlpImg4
inline constexpr const char* kDisplayHelp = "Clock Display Options";   // HlpImg5
inline constexpr const char* kSchedulerHelp = "Auto Scheduling";        // HlpImg2
inline constexpr const char* kConnectionHelp = "Internet Connection";  // HlpImg3

enum class Check { Unchecked, Checked, Grey };

struct PrefsView {
    int startupHeight = kFrameCollapsed;  // Frame1
    std::string startOptCaption = ZARV_TRANSLATE_NOOP("zarv", "&More");
    int displayHeight = kFrameCollapsed;  // Frame5
    std::string clkDisCaption = ZARV_TRANSLATE_NOOP("zarv", "&Clocks");
    int connectionHeight = kConnectionWithoutProxy;  // Frame4

    enum class Start { Desktop, Taskbar };                  // NormOpt, MinOpt
    enum class Minimized { LocalTime, Clock3Time };         // Option3, Option1
    enum class Background { None, Black, System };          // Black, Option2
    enum class Connection { None, Direct, Proxy, System };  // DirectOpt, Proxy, SystemOpt
    Start start = Start::Desktop;
    Minimized minimized = Minimized::LocalTime;
    Background background = Background::System;
    Connection connection = Connection::None;

    bool trayChecked = false;  // StChk

    Check autoCorrect = Check::Unchecked;                   // AutoChk
    Check fetchNewsletter = Check::Unchecked;               // GetCTchk
    bool schedulerControlsEnabled = false;                  // AutCorrTime and GetCTchk
    std::string autoCorrectText = kDefaultAutoCorrectTime;  // AutCorrTime

    std::string proxyText;  // Text1
    // What is wrong with the proxy text, shown in place of the box's label; empty when
    // it can be a proxy address.
    std::string proxyProblem;

    // Acc1StartupChk .. Acc4StartupChk, then SunMapStartOptn.
    std::array<Check, 5> startupChecks{};
    std::array<bool, 4> accessoryEnabled{true, true, true, true};

    std::vector<std::string> customStyles;  // CustomClockLst
};

class Preferences {
public:
    // What the window calls outside itself; each may be left empty.
    struct Services {
        std::function<void()> colChg;                 // the clock window's ColChg
        std::function<void()> applyLabelColours;      // the clock window's label colours
        std::function<void(bool)> setSchedulerTimer;  // enables the clock window's ACTTimer
        std::function<void()> closePopupMenu;
        // Whether the clock window shows the button of accessory 1 or 2.
        std::function<bool(int accessory)> accessoryButtonShown;
        std::function<void(const std::string& fileName)> playSound;  // "b.wav"
    };

    Preferences(AppContext& context, Services services);

    const PrefsView& view() const { return view_; }
    bool blackHovered() const { return blackHovered_; }

    // Once per opening, before the window shows.
    void load();

    // Frames.
    void startOptClicked();  // StartOptCmd
    void clkDisClicked();    // ClkDisCmd

    // "Startup Options" and "When on taskbar show...".
    void desktopClicked();                              // NormOpt
    void taskbarClicked();                              // MinOpt
    void localTimeClicked();                            // Option3
    void clock3TimeClicked();                           // Option1
    void trayClicked(bool checked);                     // StChk
    void startupCheckChanged(int index, bool checked);  // 0..3 accessories, 4 daylight map

    // "Display".
    void pointerOverBlack();  // the pointer (or the keyboard focus) reaches Black
    void blackClicked();
    void systemStyleClicked();                             // Option2
    void faceSampleClicked(int style);                     // ClockColImg(style)
    void customStyleClicked(const std::string& selected);  // CustomClockLst
    void colourSampleClicked(int index);                   // DCcolsel(index)

    // "Auto Scheduler".
    void autoCorrectClicked(bool checked);      // AutoChk
    void fetchNewsletterClicked(bool checked);  // GetCTchk
    void autoCorrectTextEdited(const std::string& text);
    void pointerOverScheduler();  // the pointer moves over the frame

    // "Internet Connection".
    void directClicked();
    void proxyClicked();
    void systemConnectionClicked();
    void proxyTextEdited(const std::string& text);

    void pointerOverBackground();  // the window's own background

    struct CloseResult {
        bool cancelled = false;
        std::optional<std::string> message;  // shown with an OK button
    };
    // The close request (QueryUnload). When not cancelled the settings are saved.
    CloseResult close();

private:
    void collapseDisplay();
    void faceChosen();
    void setAutoCorrect(Check check);
    void call(const std::function<void()>& f) const {
        if (f)
            f();
    }

    AppContext& context_;
    Services services_;
    PrefsView view_;
    bool blackHovered_ = false;
};

inline constexpr const char* kProxyLabel = ZARV_TRANSLATE_NOOP("zarv", "Proxy Server Configuration...");
inline constexpr const char* kProxyCut = ZARV_TRANSLATE_NOOP("zarv", "Cut at 30 characters: check it");
inline constexpr const char* kProxyBlanks = ZARV_TRANSLATE_NOOP("zarv", "No blanks in host:port, please");
inline constexpr const char* kProxyNoPort = ZARV_TRANSLATE_NOOP("zarv", "Give the proxy as host:port");

// What is wrong with a proxy text (already trimmed) as the proxy's address: "host:port",
// "http://" before it and a "/" after it allowed; `cut` when it was longer than the box
// takes. Empty when nothing is.
std::string proxyProblem(const std::string& text, bool cut);

// Whether `text` is a time of the daily correction as the scheduler compares it: two
// digits of hours 00..23, a colon, two digits of minutes 00..59.
bool isAutoCorrectTime(const std::string& text);

}  // namespace zarv
