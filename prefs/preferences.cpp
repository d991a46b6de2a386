/*
 * Keeps the preferences window's state in two places: the view, which the window draws, and the
 * shared settings, which the rest of the program reads. Loading fills the view from the settings,
 * partly by running the same click handlers a user would trigger. Clicks on options write to the
 * settings at once, while the auto-correct and newsletter boxes, the typed time and the startup
 * checks stay in the view until the close. Face and colour choices are also saved at once. Loading
 * must come before closing, because the close falls back on the time that loading made sure of.
 */
#include "prefs/preferences.h"

#include <cstdlib>

#include "core/maker.h"
#include "core/text.h"
#include "core/time_of_day.h"

namespace zarv {

// The position carries meaning: colourSampleClicked() sends even entries to the digital times and
// odd ones to the day labels. Each of the five colours stands once at an even and once at an odd
// index, green at 0 and 9 for instance, so moving a row by one place changes what it sets.
const std::array<ColourSample, 10> kColourSamples = {{
    {"06:00", 0x0000FF00},  // 0 green
    {"Sun", 0x000000FF},    // 1 red
    {"06:00", 0x00FFFFFF},  // 2 white
    {"Sun", 0x00FFFFFF},    // 3 white
    {"06:00", 0x0000FFFF},  // 4 yellow
    {"Sun", 0x00FFFF00},    // 5 cyan
    {"06:00", 0x00FFFF00},  // 6 cyan
    {"Sun", 0x0000FFFF},    // 7 yellow
    {"06:00", 0x000000FF},  // 8 red
    {"Sun", 0x0000FF00},    // 9 green
}};

// These texts come back through customStyleClicked(), which turns them into the style number, so
// each must be a plain decimal number.
const std::vector<std::string> kCustomStyles = {"10", "9", "8", "7", "6", "5"};

namespace {

// The stored rule for a shown time: anything, ":", digit, digit.
bool endsInColonAndTwoDigits(const std::string& s) {
    // The length is tested first so that n - 3 cannot wrap below zero. This looks at the ending
    // only: "abc:30" passes, which is why load() also has the text read as a time of day.
    const std::size_t n = s.size();
    return n >= 3 && s[n - 3] == ':' && isDigit(s[n - 2]) && isDigit(s[n - 1]);
}

// Grey would come out as kFalse, so close() tests for Grey before it calls this.
std::int16_t asBoolean(Check c) {
    return c == Check::Checked ? kTrue : kFalse;
}

}  // namespace

// The length test comes first and keeps the fixed positions below in range. "23:59" is accepted;
// "24:00" fails on the hours and "7:30" on the length.
bool isAutoCorrectTime(const std::string& text) {
    if (text.size() != 5 || text[2] != ':')
        return false;
    for (std::size_t i : {0u, 1u, 3u, 4u})
        if (!isDigit(text[i]))
            return false;
    const int hours = (text[0] - '0') * 10 + (text[1] - '0');
    const int minutes = (text[3] - '0') * 10 + (text[4] - '0');
    return hours <= 23 && minutes <= 59;
}

// The context is held by reference and must outlive this object; its settings and run state are
// used without a null check.
Preferences::Preferences(AppContext& context, Services services)
    : context_(context), services_(std::move(services)) {}

void Preferences::load() {
    AppSettings& s = *context_.settings;
    call(context_.releaseFloat);

    view_.startupHeight = kFrameCollapsed;
    view_.startOptCaption = ZARV_TRANSLATE_NOOP("zarv", "&More");
    collapseDisplay();

    // Going through the click handler means that loading also recolours the clock window and asks
    // for a face redraw.
    if (s.darkPanel == 0) {
        systemStyleClicked();
    } else if (s.darkPanel == 1) {
        view_.background = PrefsView::Background::Black;  // its click does nothing yet
    }
    blackHovered_ = false;

    // A value that is neither kTrue nor kFalse matches no branch, and the view keeps what it had.
    // The other paired tests below work the same way.
    if (s.startMinimized == kFalse)
        view_.start = PrefsView::Start::Desktop;
    if (s.startMinimized == kTrue)
        view_.start = PrefsView::Start::Taskbar;
    if (s.minimizedCaptionMode == -1)
        view_.minimized = PrefsView::Minimized::Clock3Time;
    if (s.minimizedCaptionMode == 0)
        view_.minimized = PrefsView::Minimized::LocalTime;

    if (s.autoCorrectEnabled == kTrue)
        setAutoCorrect(Check::Checked);
    if (s.autoCorrectEnabled == kFalse)
        setAutoCorrect(Check::Unchecked);
    if (s.autoFetchNewsletter == kTrue)
        view_.fetchNewsletter = Check::Checked;
    if (s.autoFetchNewsletter == kFalse)
        view_.fetchNewsletter = Check::Unchecked;

    // A stored time that cannot be read as a time of day (25:00) is shown as the default
    // too: the close would refuse it while its box may be disabled.
    const std::string stored = s.autoCorrectTime.value_or("");
    if (!endsInColonAndTwoDigits(stored) || !readTimeOfDay(stored))
        s.autoCorrectTime = std::string(kDefaultAutoCorrectTime);
    view_.autoCorrectText = *s.autoCorrectTime;

    // The click handlers are reused so that the frame height follows the choice; they only write
    // back the value just read.
    if (s.connectionType == 0)
        systemConnectionClicked();
    if (s.connectionType == 2)
        proxyClicked();
    if (s.connectionType == 1)
        directClicked();

    if (s.proxyServer.empty())
        s.proxyServer = kProxyPlaceholder;
    proxyTextEdited(s.proxyServer);

    // Any value but zero counts as on, and trayClicked() rewrites it as kTrue.
    if (s.minimizeToTray != 0) {
        view_.trayChecked = true;
        trayClicked(true);
    }

    // The loop below reads five characters by index, so a shorter text is replaced as a whole by
    // zeros.
    if (s.startupLaunchFlags.size() < 5)
        s.startupLaunchFlags = "0000000000";
    const auto shown = [this](int accessory) {
        return services_.accessoryButtonShown && services_.accessoryButtonShown(accessory);
    };
    // Accessories 1 and 2 depend on the clock window's buttons, and count as not shown when that
    // service is empty. For the other two, 3 enables the third, 4 the fourth and 7 both.
    const std::int16_t presence = context_.run->accessoryPresence;
    view_.accessoryEnabled = {shown(1), shown(2), presence == 3 || presence == 7,
                              presence == 4 || presence == 7};
    for (std::size_t i = 0; i < view_.startupChecks.size(); ++i)
        view_.startupChecks[i] = s.startupLaunchFlags[i] == '1' ? Check::Checked : Check::Unchecked;

    view_.customStyles = kCustomStyles;
}

void Preferences::startOptClicked() {
    if (services_.playSound)
        services_.playSound("b.wav");
    // The height itself tells whether the frame is open: 1905 lies above the limit and 675 below.
    // A changed frame height must stay on its side of it.
    if (view_.startupHeight > 900) {
        view_.startupHeight = kFrameCollapsed;
        view_.startOptCaption = ZARV_TRANSLATE_NOOP("zarv", "&More");
    } else {
        view_.startupHeight = kStartupExpanded;
        view_.startOptCaption = ZARV_TRANSLATE_NOOP("zarv", "&Close");
    }
}

void Preferences::clkDisClicked() {
    if (services_.playSound)
        services_.playSound("b.wav");
    if (view_.displayHeight > 800) {
        collapseDisplay();
    } else {
        view_.displayHeight = kDisplayExpanded;
        view_.clkDisCaption = ZARV_TRANSLATE_NOOP("zarv", "&Cancel");
    }
}

void Preferences::collapseDisplay() {
    view_.displayHeight = kFrameCollapsed;
    view_.clkDisCaption = ZARV_TRANSLATE_NOOP("zarv", "&Clocks");
}

void Preferences::desktopClicked() {
    view_.start = PrefsView::Start::Desktop;
    context_.settings->startMinimized = kFalse;
}

void Preferences::taskbarClicked() {
    view_.start = PrefsView::Start::Taskbar;
    context_.settings->startMinimized = kTrue;
}

void Preferences::localTimeClicked() {
    view_.minimized = PrefsView::Minimized::LocalTime;
    context_.settings->minimizedCaptionMode = 0;
}

void Preferences::clock3TimeClicked() {
    view_.minimized = PrefsView::Minimized::Clock3Time;
    context_.settings->minimizedCaptionMode = -1;
}

void Preferences::trayClicked(bool checked) {
    view_.trayChecked = checked;
    context_.settings->minimizeToTray = checked ? kTrue : kFalse;
}

// Changes the view only; close() turns the checks into the stored flags.
void Preferences::startupCheckChanged(int index, bool checked) {
    if (index < 0 || index >= static_cast<int>(view_.startupChecks.size()))
        return;
    view_.startupChecks[static_cast<std::size_t>(index)] =
        checked ? Check::Checked : Check::Unchecked;
}

void Preferences::pointerOverBlack() {
    blackHovered_ = true;
}

void Preferences::blackClicked() {
    view_.background = PrefsView::Background::Black;
    // Without the pointer or focus having reached the control since the last load or close, a
    // click marks it in the view but leaves the stored panel setting alone.
    if (!blackHovered_)
        return;
    context_.settings->darkPanel = 1;
    call(services_.colChg);
    context_.run->faceRedraw = kRedrawStyleChanged;
}

void Preferences::systemStyleClicked() {
    view_.background = PrefsView::Background::System;
    context_.settings->darkPanel = 0;
    context_.run->faceRedraw = kRedrawStyleChanged;
    call(services_.colChg);
}

void Preferences::faceSampleClicked(int style) {
    context_.settings->faceStyle = static_cast<std::int16_t>(style);
    faceChosen();
}

void Preferences::customStyleClicked(const std::string& selected) {
    if (selected.empty())
        return;
    // atoi gives 0 for text that does not begin with a number, which would select style 0.
    context_.settings->faceStyle = static_cast<std::int16_t>(std::atoi(selected.c_str()));
    faceChosen();
}

// Common end of both ways to choose a face. The caller must have stored the new style already,
// since the save happens here.
void Preferences::faceChosen() {
    call(services_.colChg);
    collapseDisplay();
    call(context_.saveSettings);
    context_.run->faceRedraw = kRedrawStyleChanged;
}

void Preferences::colourSampleClicked(int index) {
    if (index < 0 || index >= static_cast<int>(kColourSamples.size()))
        return;
    const Colour colour = kColourSamples[static_cast<std::size_t>(index)].colour;
    // Index 5, for example, is odd, so its cyan goes to the day labels; index 6 gives the same
    // cyan to the digital times.
    if (index % 2 == 1)
        context_.settings->dayColour = colour;
    else
        context_.settings->digitalColour = colour;
    call(services_.applyLabelColours);
    collapseDisplay();
    call(context_.saveSettings);
}

void Preferences::setAutoCorrect(Check check) {
    // The comparison must come before the assignment, or no change would ever be seen and the
    // scheduler controls would not follow the box.
    const bool changed = view_.autoCorrect != check;
    view_.autoCorrect = check;
    if (changed)
        autoCorrectClicked(check == Check::Checked);
}

void Preferences::autoCorrectClicked(bool checked) {
    view_.autoCorrect = checked ? Check::Checked : Check::Unchecked;
    view_.schedulerControlsEnabled = checked;
}

void Preferences::fetchNewsletterClicked(bool checked) {
    view_.fetchNewsletter = checked ? Check::Checked : Check::Unchecked;
}

void Preferences::autoCorrectTextEdited(const std::string& text) {
    view_.autoCorrectText = text;
}

void Preferences::pointerOverScheduler() {
    // Follows the stored setting, not the box: a fresh tick reaches the timer only through
    // close().
    if (services_.setSchedulerTimer)
        services_.setSchedulerTimer(context_.settings->autoCorrectEnabled == kTrue);
}

void Preferences::directClicked() {
    view_.connection = PrefsView::Connection::Direct;
    view_.connectionHeight = kConnectionWithoutProxy;
    context_.settings->connectionType = 1;
}

void Preferences::proxyClicked() {
    view_.connection = PrefsView::Connection::Proxy;
    view_.connectionHeight = kConnectionWithProxy;
    context_.settings->connectionType = 2;
}

void Preferences::systemConnectionClicked() {
    view_.connection = PrefsView::Connection::System;
    view_.connectionHeight = kConnectionWithoutProxy;
    context_.settings->connectionType = 0;
}

void Preferences::proxyTextEdited(const std::string& text) {
    view_.proxyText = firstCharacters(text, kProxyTextLength);
    // The box keeps its blanks while the setting gets the trimmed text. It is stored even when a
    // problem is found; the problem is only shown.
    context_.settings->proxyServer = trimBlanks(view_.proxyText);
    view_.proxyProblem =
        proxyProblem(context_.settings->proxyServer, view_.proxyText.size() < text.size());
}

std::string proxyProblem(const std::string& text, bool cut) {
    if (cut)
        return kProxyCut;
    if (text.find_first_of(" \t") != std::string::npos)
        return kProxyBlanks;
    std::string s = text;
    if (s.size() >= 7 && (s.compare(0, 7, "http://") == 0 || s.compare(0, 7, "HTTP://") == 0))
        s = s.substr(7);
    while (!s.empty() && s.back() == '/')
        s.pop_back();
    const std::size_t colon = s.rfind(':');
    // A colon in first place means that no host was given, as in ":8080".
    if (colon == std::string::npos || colon == 0)
        return kProxyNoPort;
    const std::string port = s.substr(colon + 1);
    // The order protects std::stoi: at most five digits and nothing else reach it, so it can
    // neither throw nor overflow. "70000" gets that far and fails the upper limit.
    if (port.empty() || port.size() > 5 ||
        port.find_first_not_of("0123456789") != std::string::npos || std::stoi(port) < 1 ||
        std::stoi(port) > 65535)
        return kProxyNoPort;
    return {};
}

void Preferences::pointerOverBackground() {
    call(services_.closePopupMenu);
}

Preferences::CloseResult Preferences::close() {
    AppSettings& s = *context_.settings;
    CloseResult result;
    blackHovered_ = false;

    // The time kept when the new one is refused: the stored one, valid since the load.
    const std::optional<std::string> lastValid = s.autoCorrectTime;
    view_.autoCorrectText = trimBlanks(view_.autoCorrectText);
    const std::optional<TimeOfDay> time = readTimeOfDay(view_.autoCorrectText);
    // Text that cannot be read as a time is put in the setting as typed, just long enough for the
    // check below to refuse it.
    s.autoCorrectTime = time ? hhmm(*time) : view_.autoCorrectText;
    // Only HH:MM is ever stored: "0745" or an empty box would pass a check of the first
    // and last two characters alone and leave a time the scheduler never meets.
    if (!isAutoCorrectTime(*s.autoCorrectTime)) {
        result.cancelled = true;
        result.message = kAutoTimeRefused;
        // The refused text never reaches the scheduler, and the time the user chose
        // before stays: a mistyped box must not move the daily correction to 05:45.
        s.autoCorrectTime = lastValid && isAutoCorrectTime(*lastValid)
                                ? *lastValid
                                : std::string(kDefaultAutoCorrectTime);
    }

    // The boxes, the timer and the startup flags are carried over even when the time was refused;
    // only the save depends on that.
    if (view_.autoCorrect != Check::Grey)
        s.autoCorrectEnabled = asBoolean(view_.autoCorrect);
    if (view_.fetchNewsletter != Check::Grey)
        s.autoFetchNewsletter = asBoolean(view_.fetchNewsletter);

    if (services_.setSchedulerTimer)
        services_.setSchedulerTimer(s.autoCorrectEnabled == kTrue);

    // Unlike in load(), flags already there are kept and only the missing ones are filled in.
    // Characters after the fifth are left as they are.
    if (s.startupLaunchFlags.size() < 5)
        s.startupLaunchFlags.resize(5, '0');
    for (std::size_t i = 0; i < view_.startupChecks.size(); ++i)
        s.startupLaunchFlags[i] = view_.startupChecks[i] == Check::Unchecked ? '0' : '1';

    // A refused close leaves the settings file unwritten, and the view still holds the refused
    // text for the user to correct.
    if (!result.cancelled)
        call(context_.saveSettings);
    return result;
}

}  // namespace zarv
