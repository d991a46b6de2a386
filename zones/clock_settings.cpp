#include "zones/clock_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/clock_math.h"
#include "zones/place_zones.h"
#include "zones/places.h"
#include "core/translatable.h"

namespace zarv {
namespace {

// The slot a clock letter names, or -1 for a letter the window does not edit.
int slotOf(const std::string& letter) {
    if (letter.size() != 1 || letter[0] < 'B' || letter[0] > 'G')
        return -1;
    return letter[0] - 'A';
}

std::string dstBoxText(std::int16_t dstHours, std::int16_t dstExtraMinutes) {
    if (dstExtraMinutes != 0)
        return dstText(dstHours * 60 + dstExtraMinutes);  // "+0:30"
    return dstHours == 1 ? "+1" : std::to_string(dstHours);
}

std::int16_t negated(std::int16_t v) {
    return static_cast<std::int16_t>(-v);
}

// The hours of the zones that keep a quarter hour: Nepal (+5:45), Eucla (+8:45) and the
// Chatham Islands (+12:45). On these hours the minute box also offers 45.
bool quarterHourZone(int hours) {
    return hours == 5 || hours == 8 || hours == 12;
}

// The part of an hour the minute box adds to the hour box.
float minuteFraction(const std::string& minuteText) {
    if (minuteText == "15")
        return 0.25f;
    if (minuteText == "30")
        return 0.5f;
    if (minuteText == "45")
        return 0.75f;
    return 0.0f;
}

}  // namespace

std::string minuteBoxText(float offsetHours) {
    // Quarter hours are exact in a float: 5.75, -5.75, 12.75.
    const double part =
        std::fabs(static_cast<double>(offsetHours) - std::trunc(static_cast<double>(offsetHours)));
    if (part == 0.25)
        return "15";
    if (part == 0.75)
        return "45";
    return hasHalfHour(offsetHours) ? "30" : "00";
}

std::string nextMinuteText(const std::string& minuteText, int hours) {
    if (minuteText == "00")
        return "30";
    if (minuteText == "30")
        return quarterHourZone(hours) ? "45" : "00";
    if (minuteText == "15")
        return "30";
    return "00";
}

std::string wholeHoursText(float offsetHours) {
    double whole = std::trunc(static_cast<double>(offsetHours));
    if (std::isnan(whole))
        whole = 0;
    // Far beyond any zone; bounded so that the hour box arithmetic cannot overflow.
    whole = std::clamp(whole, -1e6, 1e6);
    return std::to_string(static_cast<long>(whole));
}

std::string withPlus(const std::string& hourText) {
    return hourValue(hourText) > 0 ? "+" + hourText : hourText;
}

int hourValue(const std::string& hourText) {
    return static_cast<int>(std::strtol(hourText.c_str(), nullptr, 10));
}

bool hasHalfHour(float offsetHours) {
    // nearbyint rounds half to even in the default rounding mode.
    const double tenths = std::nearbyint(static_cast<double>(offsetHours) * 10.0);
    return std::fmod(tenths, 10.0) != 0.0;
}

int autoScrollValue(int hours) {
    if (hours > 9)
        return -4600;
    if (hours < -7)
        return 100;
    static constexpr int kByHour[] = {
        -150,   // -7
        -400,   // -6
        -500,   // -5
        -800,   // -4
        -1050,  // -3
        -1200,  // -2
        -1500,  // -1
        -1950,  // 0
        -2250,  // 1
        -2700,  // 2
        -2800,  // 3
        -2950,  // 4
        -3200,  // 5
        -3600,  // 6
        -4100,  // 7
        -4150,  // 8
        -4400,  // 9
    };
    return kByHour[hours + 7];
}

ClockSettings::ClockSettings(AppContext& context, PlaySound play)
    : context_(context), play_(std::move(play)) {}

void ClockSettings::setZoneClock(const ZoneClock* zones) {
    zones_ = zones;
    refreshMend();
}

void ClockSettings::play(const char* name) const {
    if (play_)
        play_(name);
}

void ClockSettings::load() {
    play("b.wav");
    if (context_.prepareHelp)
        context_.prepareHelp(kDstInfoTopic);
}

void ClockSettings::writeCaption(const std::string& caption) {
    captionChanged(caption);
    // The box may already show this text (its design text is "GMT"); the edit must
    // still take it, or Apply would store the previous clock's caption.
    context_.run->clockEdit.caption = caption;
    // Pointing the window at a clock chooses nothing: the edit follows the clock's own
    // zone, as the activation that follows reads it again.
    zoneChosenFor_.reset();
    const int slot = slotOf(context_.run->clockEdit.letter);
    context_.run->clockEdit.zone =
        slot > kClockB ? context_.settings->clocks[static_cast<std::size_t>(slot)].zone
                       : std::string();
    refreshMend();
}

void ClockSettings::chooseZone(const std::string& zone) {
    context_.run->clockEdit.zone = zone;
    zoneChosenFor_ = view_.captionBox;
}

void ClockSettings::captionChanged(const std::string& text) {
    if (text == view_.captionBox)
        return;
    view_.captionBox = text;
    context_.run->clockEdit.caption = text;
    // A place the caption names is the zone the user chose; a caption that names none
    // (the user's own words) leaves the chosen zone as it was.
    const std::string zone = zoneOfPlace(text);
    if (!zone.empty())
        chooseZone(zone);
    changedAfterApply();
    refreshMend();
}

void ClockSettings::activate() {
    offsetTouched_ = false;
    ClockEdit& edit = context_.run->clockEdit;
    const int slot = slotOf(edit.letter);
    if (slot == kClockB) {
        // Clock B stores minus the local zone; the user edits the local zone itself.
        const ClockSlot& b = context_.settings->clocks[kClockB];
        edit.gmtOffsetHours = -b.gmtOffsetHours;
        edit.dstHours = negated(b.dstHours);
        edit.dstExtraMinutes = negated(b.dstExtraMinutes);
        edit.zone.clear();  // the local zone is the computer's
        view_.windowCaption = ZARV_TRANSLATE_NOOP("zarv", "Settings for GMT / UTC Clock");
        view_.applyTooltip = ZARV_TRANSLATE_NOOP("zarv", "save settings for GMT/UTC clock");
        view_.placesTooltip = ZARV_TRANSLATE_NOOP("zarv", "Examples only! Clicking has no effect when setting local zone.");
        view_.gmtPanelShown = true;
        view_.info =
            ZARV_TRANSLATE_NOOP("zarv", "USE THE SCROLL BAR TO FIND YOUR PRESENT LOCATION ON THE MAP THEN CLICK ON THAT "
            "AREA.");
    } else if (slot > kClockB) {
        const ClockSlot& s = context_.settings->clocks[static_cast<std::size_t>(slot)];
        edit.gmtOffsetHours = s.gmtOffsetHours;
        edit.dstHours = s.dstHours;
        edit.dstExtraMinutes = s.dstExtraMinutes;
        // A zone chosen in this window stays with the caption that came with it, as the
        // caption box keeps its text; otherwise the stored one.
        if (!zoneChosenFor_ || *zoneChosenFor_ != view_.captionBox)
            edit.zone = s.zone;
        const std::string n = std::to_string(slot + 1);
        view_.windowCaption = "Settings for Clock " + n;
        view_.applyTooltip = "Save changes to clock " + n;
        view_.gmtPanelShown = false;
        view_.info = ZARV_TRANSLATE_NOOP("zarv", "IF YOU WISH, USE THE SCROLL BAR TO FIND THE LOCATION ON THE MAP.");
    }
    showEdit();
    editFromSlot_ = true;
    refreshMend();
}

void ClockSettings::showEdit() {
    ClockEdit& edit = context_.run->clockEdit;
    setHourText(wholeHoursText(edit.gmtOffsetHours));
    view_.dstText = dstBoxText(edit.dstHours, edit.dstExtraMinutes);
    // The edit keeps the stored offset exactly until the user changes the boxes, even
    // one the boxes cannot show (5.1 shows as "30"): opening and Apply change nothing.
    view_.minuteText = minuteBoxText(edit.gmtOffsetHours);
    setHourText(withPlus(view_.hourText));
    DoCityList();
    // The panel keeps its own caption while it covers the window.
    if (view_.dstPanelShown)
        view_.windowCaption = ZARV_TRANSLATE_NOOP("zarv", "DST Information");
}

void ClockSettings::setHourText(const std::string& text) {
    if (text == view_.hourText)
        return;
    view_.hourText = text;
    hourChanged();
}

void ClockSettings::hourChanged() {
    if (!context_.run->mapAutoScrollOff)
        AutoScrollMap();
    changedAfterApply();
}

void ClockSettings::changedAfterApply() {
    if (settingsApplied_)
        view_.applyTooltip = kApplyNewChanges;
}

void ClockSettings::hourPressed(MouseButton button) {
    context_.run->mapAutoScrollOff = false;
    // Another button changes nothing, not even an offset the boxes cannot show.
    if (button != MouseButton::Left && button != MouseButton::Right)
        return;
    int hours = hourValue(view_.hourText) + (button == MouseButton::Left ? -1 : 1);
    // From the date line's west side (-12) to the Line Islands (+14).
    if (hours < kLowestHour)
        hours = kHighestHour;
    if (hours > kHighestHour)
        hours = kLowestHour;
    offsetTouched_ = true;
    setHourText(std::to_string(hours));
    setHourText(withPlus(view_.hourText));
    context_.run->clockEdit.gmtOffsetHours = static_cast<float>(hours);
    AnalyseTimeDiff();
    editChanged();
}

void ClockSettings::hourClicked() {
    play("a.wav");
    DoCityList();
}

void ClockSettings::minuteClicked() {
    play("a.wav");
    offsetTouched_ = true;
    view_.minuteText = nextMinuteText(view_.minuteText, hourValue(view_.hourText));
    context_.run->clockEdit.gmtOffsetHours = static_cast<float>(hourValue(view_.hourText));
    AnalyseTimeDiff();
    DoCityList();
    changedAfterApply();
    editChanged();
}

void ClockSettings::AnalyseTimeDiff() {
    float& offset = context_.run->clockEdit.gmtOffsetHours;
    if (view_.minuteText == "00") {
        offset = std::trunc(offset);
        return;
    }
    // The sign comes from the offset as it stands, so hour 0 with "30" is +0.5.
    const auto hours = static_cast<float>(hourValue(view_.hourText));
    const float part = minuteFraction(view_.minuteText);
    if (offset >= 0)
        offset = hours + part;
    if (offset < 0)
        offset = hours - part;
}

void ClockSettings::dstClicked() {
    play("a.wav");
    ClockEdit& edit = context_.run->clockEdit;
    if (view_.dstText == "0") {
        // Lord Howe Island puts its clocks on by half an hour.
        const bool halfHour = summerShift() == 30;
        edit.dstHours = halfHour ? 0 : 1;
        edit.dstExtraMinutes = halfHour ? 30 : 0;
        view_.dstText = dstBoxText(edit.dstHours, edit.dstExtraMinutes);
    } else if (view_.dstText == "+1" || view_.dstText == "+0:30") {
        view_.dstText = "0";
        edit.dstHours = 0;
        edit.dstExtraMinutes = 0;
    }
    changedAfterApply();
    editChanged();
}

void ClockSettings::placeClicked(const std::string& item) {
    if (!isLocalZone())
        play("a.wav");
    captionChanged(item);
}

void ClockSettings::apply() {
    // Boxes the user left alone keep the stored offset, even one they cannot show.
    if (offsetTouched_)
        AnalyseTimeDiff();
    store();
    editFromSlot_ = true;
    refreshMend();
}

void ClockSettings::mend() {
    refreshMend();  // as the zone keeps it at the click, should the window have stood open
    if (!mend_)
        return;
    const ClockCheck check = *mend_;
    if (check.mendsGmt) {
        // Every world clock is shown through the GMT clock: it is put right first.
        ClockSlot& b = context_.settings->clocks[kClockB];
        b.caption = kLocalZoneCaption;
        b.gmtOffsetHours = -check.gmtMend.offsetHours;
        b.dstHours = negated(check.gmtMend.dstHours);
        b.dstExtraMinutes = negated(check.gmtMend.dstExtraMinutes);
    }
    if (check.mendsClock) {
        ClockEdit& edit = context_.run->clockEdit;
        edit.gmtOffsetHours = check.mend.offsetHours;
        edit.dstHours = check.mend.dstHours;
        edit.dstExtraMinutes = check.mend.dstExtraMinutes;
        showEdit();
    }
    offsetTouched_ = false;
    store();
    editFromSlot_ = true;
    refreshMend();
}

void ClockSettings::editChanged() {
    editFromSlot_ = false;
    refreshMend();
}

std::string watchText(const ClockCheck& check) {
    if (check.zoneId.empty())
        return kWatchNoPlace;
    if (!check.checked)
        return fillIn(kWatchNoZone, {check.zoneId});
    return fillIn(kWatchFollows, {check.zoneId});
}

std::string ClockSettings::editedZone() const {
    const ClockEdit& edit = context_.run->clockEdit;
    // A clock stored before zones were kept follows its caption's place.
    return edit.zone.empty() ? zoneOfPlace(edit.caption) : edit.zone;
}

void ClockSettings::refreshMend() {
    mend_.reset();
    view_.mendOffer.clear();
    view_.zoneText.clear();
    const ClockEdit& edit = context_.run->clockEdit;
    const int slot = slotOf(edit.letter);
    if (!zones_ || slot < kClockB)
        return;
    const ClockSlot& stored = context_.settings->clocks[static_cast<std::size_t>(slot)];
    // Clock B's boxes show the local zone itself, the other clocks' their own zone.
    const int minutes =
        editFromSlot_
            ? zoneMinutesOf(slot, stored)
            : zoneCorrectionMinutes(edit.gmtOffsetHours, edit.dstHours, edit.dstExtraMinutes);
    const std::int64_t now = zones_->utcNow();
    const GmtState gmt =
        slot == kClockB ? GmtState{} : gmtStateOf(context_.settings->clocks[kClockB], *zones_, now);
    const ClockCheck check =
        checkZone(slot, edit.caption, editedZone(), minutes, gmt, *zones_, now);
    if (slot > kClockB)
        view_.zoneText = watchText(check);
    if (!check.stale)
        return;
    mend_ = check;
    view_.mendOffer = check.offer;
}

void ClockSettings::store() {
    const ClockEdit& edit = context_.run->clockEdit;
    const int slot = slotOf(edit.letter);
    if (slot == kClockB) {
        ClockSlot& b = context_.settings->clocks[kClockB];
        b.caption = kLocalZoneCaption;
        b.gmtOffsetHours = -edit.gmtOffsetHours;
        b.dstHours = negated(edit.dstHours);
        b.dstExtraMinutes = negated(edit.dstExtraMinutes);
    } else if (slot > kClockB) {
        ClockSlot& s = context_.settings->clocks[static_cast<std::size_t>(slot)];
        s.caption = edit.caption;
        s.gmtOffsetHours = edit.gmtOffsetHours;
        s.dstHours = edit.dstHours;
        s.dstExtraMinutes = edit.dstExtraMinutes;
        // Only a zone chosen is kept: a clock from before keeps following its caption.
        s.zone = edit.zone;
    }
    if (context_.pushClockCaptions)
        context_.pushClockCaptions();
    play("b.wav");
    if (context_.updateCaptions)
        context_.updateCaptions();
    if (context_.saveSettings)
        context_.saveSettings();
    context_.run->faceRedraw = kRedrawClockApplied;
    view_.applyTooltip = kApplySaved;
    settingsApplied_ = true;
}

std::string ClockSettings::zoneHelpTopic() const {
    return isLocalZone() ? "Setting Your Own Time Zone" : "Time Zone Settings";
}

std::string ClockSettings::dstHelpTopic() const {
    return isLocalZone() ? "Setting Your Own Time Zone" : "Daylight Saving Time (DST)";
}

void ClockSettings::DoCityList() {
    view_.places = placesFor(context_.run->clockEdit.gmtOffsetHours);
}

void ClockSettings::MapClik(const float& offsetHours) {
    play("a.wav");
    offsetTouched_ = true;
    context_.run->mapAutoScrollOff = true;
    context_.run->clockEdit.gmtOffsetHours = offsetHours;
    DoCityList();
    view_.minuteText = hasHalfHour(offsetHours) ? "30" : "00";
    setHourText(wholeHoursText(offsetHours));
    setHourText(withPlus(view_.hourText));
    editFromSlot_ = false;
    const std::string first = view_.places.empty() ? std::string() : view_.places.front();
    captionChanged(first);
    const std::string zone = zoneOfPlace(first);
    if (!zone.empty())
        chooseZone(zone);
    takeSummerHour(offsetHours);
    refreshMend();
}

void ClockSettings::mapPlaceClicked(const std::string& zone, const std::string& caption,
                                    int standardMinutes) {
    int minutes = standardMinutes;
    if (zones_)
        if (const std::optional<ZoneNow> now = zoneNow(*zones_, zone, zones_->utcNow()))
            minutes = now->standardMinutes;
    // Every zone keeps whole quarter hours, which the boxes show.
    minutes = static_cast<int>(std::lround(minutes / 15.0)) * 15;
    const float offset = static_cast<float>(minutes) / 60.0f;
    play("a.wav");
    offsetTouched_ = true;
    context_.run->mapAutoScrollOff = true;
    context_.run->clockEdit.gmtOffsetHours = offset;
    view_.minuteText = minuteBoxText(offset);
    DoCityList();
    setHourText(wholeHoursText(offset));
    setHourText(withPlus(view_.hourText));
    editFromSlot_ = false;
    captionChanged(caption);
    chooseZone(zone);
    takeSummerHour(offset);
    refreshMend();
}

void ClockSettings::takeSummerHour(float offsetHours) {
    // The place's summer hour as it keeps it now, so that a click never offers a clock
    // the watch marks at once; only where its standard offset is the one clicked.
    const std::string zone = editedZone();
    if (!zones_ || zone.empty())
        return;
    const std::optional<ZoneNow> now = zoneNow(*zones_, zone, zones_->utcNow());
    if (!now || now->standardMinutes != static_cast<int>(std::lround(offsetHours * 60.0f)))
        return;
    const ZoneSetting setting = settingFor(*now);
    if (setting.offsetHours != offsetHours)
        return;
    context_.run->clockEdit.dstHours = setting.dstHours;
    context_.run->clockEdit.dstExtraMinutes = setting.dstExtraMinutes;
    view_.dstText = dstBoxText(setting.dstHours, setting.dstExtraMinutes);
}

int ClockSettings::summerShift() const {
    if (!zones_)
        return 0;
    const std::int64_t now = zones_->utcNow();
    // Clock B's zone is the computer's own.
    if (isLocalZone())
        return computerSummerShiftMinutes(*zones_, now);
    const std::string zone = editedZone();
    return zone.empty() ? 0 : summerShiftMinutes(*zones_, zone, now).value_or(0);
}

void ClockSettings::AutoScrollMap() {
    scrollChanged(autoScrollValue(hourValue(view_.hourText)));
}

void ClockSettings::scrollChanged(int value) {
    if (value == view_.scrollValue)
        return;
    view_.scrollValue = value;
    // The map does not wrap; past either end the view jumps to the other end.
    if (view_.scrollValue < -5900)
        scrollChanged(1350);
    if (view_.scrollValue > 1360)
        scrollChanged(-5880);
    view_.mapLeft = view_.scrollValue;
}

void ClockSettings::scrollKeyPressed() {
    context_.run->mapAutoScrollOff = true;
}

void ClockSettings::openDstPanel() {
    const DstLoad load = loadDstText(context_.run->appFolder + "dst.txt");
    view_.windowCaption = ZARV_TRANSLATE_NOOP("zarv", "DST Information");
    view_.dstInfoText = dstDisplayText(load.text);
    view_.dstPanelShown = true;
    view_.instruction = kInstructSearch;
    play("a.wav");
}

bool ClockSettings::closeRequested() {
    if (!view_.dstPanelShown)
        return true;
    play("a.wav");
    view_.dstPanelShown = false;
    activate();
    return false;
}

void ClockSettings::searchTextChanged(const std::u16string& text) {
    view_.searchText = text;
    view_.searchTooltip = "Search for '" + toUtf8(upperCase(text)) + "'";
}

DstSearch::Step ClockSettings::GoSeek() {
    DstSearch::Step step = search_.seek(view_.searchText, view_.dstInfoText);
    if (step.searchText != view_.searchText)
        searchTextChanged(step.searchText);
    if (!step.instruction.empty())
        view_.instruction = step.instruction;
    return step;
}

void ClockSettings::dstTextClicked(std::size_t caret) {
    search_.clicked(caret);
}

}  // namespace zarv
