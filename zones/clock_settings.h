// What the clock settings window decides: the edited zone of one clock, its hour,
// minute and DST boxes, the place list, the map's scroll position, Apply, and the DST
// information panel. The window only shows this and forwards its events.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "core/mouse_button.h"
#include "ports/zone_clock.h"
#include "zones/dst_info.h"
#include "zones/dst_watch.h"
#include "core/translatable.h"

namespace zarv {

// The hour box text for an offset: whole hours truncated toward zero, no "+" ("-3"
// for -3.5, "0" for -0.5 and 0, "5" for 5.5).
std::string wholeHoursText(float offsetHours);
// The "+" rule: a text whose value is above 0 gets a leading "+" ("5" -> "+5").
std::string withPlus(const std::string& hourText);
// The number at the start of an hour box text, with its sign ("+5" -> 5); 0 if none.
int hourValue(const std::string& hourText);
// Offset x 10, rounded half to even, is not a multiple of 10: 5.5, 5.75 and -3.5 have
// a half hour, 5 and 5.04 have not.
bool hasHalfHour(float offsetHours);
// The minute box for an offset: a quarter hour as it is ("15" for 5.25, "45" for 5.75 and
// -5.75), "30" for one with a half hour, else "00".
std::string minuteBoxText(float offsetHours);
// The minute box after a click, on hour box value `hours`: 00 -> 30 -> 00, with 45 after
// 30 on the hours of the zones that keep a quarter hour (+5, +8, +12).
std::string nextMinuteText(const std::string& minuteText, int hours);
// What the clock settings window shows beside the caption: the zone the clock's place
// follows, or why it is not watched.
std::string watchText(const ClockCheck& check);

// Map scrolling, all in twips. The scroll bar runs from 1515 (thumb left, the map's
// west end) down to -6000 (thumb right); the value is the map's left edge.
constexpr int kScrollWest = 1515;
constexpr int kScrollEast = -6000;
constexpr int kScrollSmallChange = 100;
constexpr int kScrollLargeChange = 500;
constexpr int kMapDesignLeft = -30;
// The scroll value that brings the zone of `hours` into view.
int autoScrollValue(int hours);

// The hour box's range: every offset a zone keeps, -12 to +14.
constexpr int kLowestHour = -12;
constexpr int kHighestHour = 14;

inline constexpr const char* kApplySaved =
    ZARV_TRANSLATE_NOOP("zarv", "settings saved - use the X button to close this window.");
inline constexpr const char* kApplyNewChanges = ZARV_TRANSLATE_NOOP("zarv", "save new changes");
inline constexpr const char* kLocalZoneCaption = "GMT / UTC";
// The topic of the DST panel's help icon, also prepared when the window loads.
inline constexpr const char* kDstInfoTopic = "DST Info File";

struct ClockSettingsView {
    std::string windowCaption = ".";
    std::string captionBox = "GMT";   // LTxt
    std::string hourText = "00";      // HourLbl
    std::string minuteText = "00";    // MinLbl
    std::string dstText = "0";        // HourOnLbl
    std::vector<std::string> places;  // CityList, in display order
    std::string applyTooltip = "save changes to clock";
    std::string placesTooltip = "you can select a place from here for the clock caption.";
    std::string info;  // InfoDisply
    // The clock's place keeps another offset now: what it keeps, shown over InfoDisply,
    // and the Put Right button that stores it (MendLbl, MendBtn). Empty when there is
    // nothing to put right.
    std::string mendOffer;
    // ZoneLbl, beside the caption: the zone a clock C to G follows, or that it is not
    // watched (empty for clock B and without a zone database).
    std::string zoneText;
    bool gmtPanelShown = false;
    int scrollValue = kScrollEast;  // HScroll1
    int mapLeft = kMapDesignLeft;   // Map's left edge in MapWindow

    // The DST information panel.
    bool dstPanelShown = false;
    std::u16string dstInfoText;                 // Text1, line breaks as " " CR LF " "
    std::u16string searchText;                  // SearchText
    std::string searchTooltip = "Search";       // Command2
    std::string instruction = kInstructSearch;  // InstructLbl
};

class ClockSettings {
public:
    // Plays one of the program's sound files ("a.wav", "b.wav").
    using PlaySound = std::function<void(const std::string& fileName)>;

    ClockSettings(AppContext& context, PlaySound play);

    // The time zone database the window compares the clock's place with; without one,
    // nothing is offered.
    void setZoneClock(const ZoneClock* zones);

    const ClockSettingsView& view() const { return view_; }
    bool settingsApplied() const { return settingsApplied_; }
    const DstSearch& search() const { return search_; }

    // Once per opening: the sound and the help window prepared on the DST topic.
    void load();
    // A caller points the window at a clock: the caption box and the edited caption
    // both take `caption`, even when the box already showed it.
    void writeCaption(const std::string& caption);
    // LTxt's text changed (typed, or written by a map or place click).
    void captionChanged(const std::string& text);
    // The window became the program's active window again (or the DST panel closed):
    // the stored slot is read back into the edit.
    void activate();

    void hourPressed(MouseButton button);
    void hourClicked();
    void minuteClicked();
    void dstClicked();
    void placeClicked(const std::string& item);
    void apply();
    // Put Right: the hour, minute and DST boxes take what the clock's place keeps now
    // (for clock B the computer's own zone), and the clock is stored as Apply stores it.
    // When the GMT clock is wrong, it is put right first, and with it every world clock.
    void mend();
    // The topics of the two help icons: the local zone's own topic while clock B is edited.
    std::string zoneHelpTopic() const;
    std::string dstHelpTopic() const;

    void DoCityList();
    void MapClik(const float& offsetHours);
    // A press on land: the place's zone `zone` (standard offset `standardMinutes` when the
    // map was made, used where the computer's tz database lacks the zone) and its name.
    // The boxes take the zone's standard offset and summer hour as it keeps them now, the
    // caption box the name, and the clock follows the zone.
    void mapPlaceClicked(const std::string& zone, const std::string& caption, int standardMinutes);
    void AutoScrollMap();
    void AnalyseTimeDiff();
    // HScroll1's value became `value` (moved by the user or written): keeps it in range
    // and moves the map.
    void scrollChanged(int value);
    void scrollKeyPressed();

    // The DST information panel.
    void openDstPanel();
    // The window's close request: false while the panel was shown (it closes instead).
    bool closeRequested();
    void searchTextChanged(const std::u16string& text);
    DstSearch::Step GoSeek();
    // A click in Text1 with `caret` characters of its text before the caret.
    void dstTextClicked(std::size_t caret);

private:
    void setHourText(const std::string& text);
    void hourChanged();
    void changedAfterApply();
    void play(const char* name) const;
    // Stores the edit into the slot of the edited letter and does what follows a save.
    void store();
    // Writes the edited offset and DST into the boxes, as an opening does.
    void showEdit();
    // Works out the offer: from the stored clock while the boxes show it unchanged,
    // else from what the boxes show; the place is the one in the caption box.
    void refreshMend();
    void editChanged();
    bool isLocalZone() const { return context_.run->clockEdit.letter == "B"; }
    // The tz zone the edited clock follows: the one chosen, else its caption's place's.
    std::string editedZone() const;
    // The edit follows `zone`, chosen with the caption the box shows now.
    void chooseZone(const std::string& zone);
    // The DST box takes the summer hour the edited zone keeps now, where its standard
    // offset is `offsetHours`.
    void takeSummerHour(float offsetHours);
    // How far the edited clock's zone goes forward in summer, in minutes (0 when unknown).
    int summerShift() const;

    AppContext& context_;
    PlaySound play_;
    ClockSettingsView view_;
    bool settingsApplied_ = false;
    DstSearch search_;
    const ZoneClock* zones_ = nullptr;
    // The hour, minute and DST boxes still show the stored clock.
    bool editFromSlot_ = false;
    // The user changed the hour or minute box (or clicked the map) since the clock was
    // read: until then Apply keeps the stored offset exactly.
    bool offsetTouched_ = false;
    std::optional<ClockCheck> mend_;
    // The caption box text with which the edited zone was chosen in this window.
    std::optional<std::string> zoneChosenFor_;
};

}  // namespace zarv
