/*
 * Drives the window that edits one clock without any real window: a fixture fills the shared run
 * state, opens a form and reads back its view, the stored slots and a log of the calls made.
 * Opening means setting the letter, then load, writeCaption and activate, in that order. Edits
 * stay in run.clockEdit until apply() or mend() writes them to settings.clocks. Clock B is the
 * exception throughout: its boxes show the computer's zone and its slot holds the negative. Later
 * fixtures add a simulated zone clock, and the last one replays a daylight-saving change with the
 * clocks mended in every order.
 */
#include "zones/clock_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/clock_math.h"
#include "support/fake_zone_clock.h"
#include "support/test_context.h"
#include "zones/place_zones.h"

namespace zarv {
namespace {

// The settings window's logic with recording stand-ins for the application.
class ClockSettingsTest : public ::testing::Test, public TestContext {
protected:
    ClockSettingsTest() {
        run.appFolder = "/nonexistent-zarv-folder/";
        // The callbacks capture this and write into calls, one log for all of them and for the
        // sounds, so that a test can compare the order of different effects and not only their
        // number.
        context.saveSettings = [this] { calls.push_back("save"); };
        context.pushClockCaptions = [this] { calls.push_back("push"); };
        context.updateCaptions = [this] { calls.push_back("update"); };
        context.showHelp = [this](const std::string& key) { calls.push_back("help " + key); };
        context.prepareHelp = [this](const std::string& key) { calls.push_back("prepare " + key); };
    }

    // Opens the window for `letter` as the clock window does, and activates it.
    ClockSettings& open(const std::string& letter, const std::string& caption = "CAP") {
        run.clockEdit.letter = letter;
        // A new form replaces the last one, so a reference returned by an earlier open() is dead
        // after this. The run state outlives the form, which lets a test see what one window
        // leaves to the next.
        form = std::make_unique<ClockSettings>(
            context, [this](const std::string& name) { calls.push_back("sound " + name); });
        form->load();
        // The caption is written after load and before activate, as activation takes the edited
        // caption from the box.
        form->writeCaption(caption);
        form->activate();
        // The sound and help calls of opening are dropped, so counts and comparisons in the tests
        // begin at the user's first action.
        calls.clear();
        return *form;
    }
    void store(int clock, float offset, std::int16_t dst, const std::string& caption = "OLD",
               const std::string& zone = "") {
        // The whole slot is replaced: a zone left out is stored as none, and extra DST minutes
        // from an earlier step go back to their default.
        settings.clocks[static_cast<std::size_t>(clock)] = {caption, offset, dst, zone};
    }
    int count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    const ClockSettingsView& view() const { return form->view(); }

    std::vector<std::string> calls;
    std::unique_ptr<ClockSettings> form;
};

TEST_F(ClockSettingsTest, LoadPlaysTheOpeningSoundAndPreparesTheDstHelpTopic) {
    run.clockEdit.letter = "C";
    // The form is built by hand since open() would clear the very calls checked here.
    ClockSettings f(context, [this](const std::string& n) { calls.push_back("sound " + n); });
    f.load();
    EXPECT_EQ(calls, (std::vector<std::string>{"sound b.wav", "prepare DST Info File"}));
}

TEST_F(ClockSettingsTest, ClockBShowsTheLocalZoneAndStoresItNegatedWithTheFixedCaption) {
    // The slot holds -1 and -1, the correction from local time to GMT, and the boxes show +1 and
    // +1. Apply turns the signs back and puts the fixed caption in place of "whatever".
    store(kClockB, -1, -1, "whatever");
    open("B", "GMT / UTC");
    EXPECT_EQ(view().hourText, "+1");
    EXPECT_EQ(view().minuteText, "00");
    EXPECT_EQ(view().dstText, "+1");
    EXPECT_EQ(run.clockEdit.gmtOffsetHours, 1.0f);
    EXPECT_EQ(view().windowCaption, "Settings for GMT / UTC Clock");
    EXPECT_EQ(view().applyTooltip, "save settings for GMT/UTC clock");
    EXPECT_TRUE(view().gmtPanelShown);
    EXPECT_EQ(view().info,
              "USE THE SCROLL BAR TO FIND YOUR PRESENT LOCATION ON THE MAP THEN CLICK ON THAT "
              "AREA.");

    form->placeClicked("LONDON");
    EXPECT_EQ(count("sound a.wav"), 0);  // clicking a place has no effect in this mode
    form->apply();
    EXPECT_EQ(settings.clocks[kClockB], (ClockSlot{"GMT / UTC", -1.0f, -1}));
}

TEST_F(ClockSettingsTest, ClockBWithAZoneClickStoresMinusThatZone) {
    open("B");
    // +5.5 with DST +1 in the boxes becomes -5.5 and -1 in the slot: both parts change sign, or
    // the clock would be wrong by twice the part left out.
    form->MapClik(5.5f);
    form->dstClicked();
    form->apply();
    EXPECT_EQ(settings.clocks[kClockB], (ClockSlot{"GMT / UTC", -5.5f, -1}));
}

TEST_F(ClockSettingsTest, ActivationNamesTheClockInCaptionAndTooltips) {
    struct Row {
        const char* letter;
        const char* caption;
        const char* tooltip;
    };
    const Row rows[] = {{"C", "Settings for Clock 3", "Save changes to clock 3"},
                        {"D", "Settings for Clock 4", "Save changes to clock 4"},
                        {"G", "Settings for Clock 7", "Save changes to clock 7"}};
    for (const Row& r : rows) {
        open(r.letter);
        EXPECT_EQ(view().windowCaption, r.caption);
        EXPECT_EQ(view().applyTooltip, r.tooltip);
        EXPECT_FALSE(view().gmtPanelShown);
        EXPECT_EQ(view().info, "IF YOU WISH, USE THE SCROLL BAR TO FIND THE LOCATION ON THE MAP.");
    }
}

TEST_F(ClockSettingsTest, StoredOffsetsAreShownToTheQuarterHourAndApplyUntouchedKeepsThem) {
    struct Row {
        float stored;
        const char* hour;
        const char* minutes;
        // The boxes show it exactly, so it also survives the hour box going up and back.
        bool shown;
    };
    const Row rows[] = {
        {5.5f, "+5", "30", true},
        {5.75f, "+5", "45", true},
        {-5.75f, "-5", "45", true},
        {12.75f, "+12", "45", true},
        {8.75f, "+8", "45", true},
        {5.25f, "+5", "15", true},
        {-3.5f, "-3", "30", true},
        {-3.25f, "-3", "15", true},
        {0, "0", "00", true},
        {-12, "-12", "00", true},
        // Kept by Apply although the boxes cannot show them.
        {5.04f, "+5", "00", false},
        {5.1f, "+5", "30", false},
        {13, "+13", "00", false},
        {-0.5f, "0", "30", false},  // an hour box action makes it +0.5
    };
    for (const Row& r : rows) {
        // Each offset goes through both paths, as the negation for clock B must lose nothing
        // either.
        for (const char* letter : {"B", "C"}) {
            SCOPED_TRACE(std::string(letter) + " " + std::to_string(r.stored));
            const int clock = letter[0] == 'B' ? kClockB : kClockC;
            // Clock B stores minus the zone its boxes show.
            store(clock, clock == kClockB ? -r.stored : r.stored, 0);
            open(letter, "X");
            EXPECT_EQ(view().hourText, r.hour);
            EXPECT_EQ(view().minuteText, r.minutes);
            // The middle button leaves the offset as it is, so Apply must store the exact value:
            // 5.1 stays 5.1 though the boxes read +5 and 30.
            form->hourPressed(MouseButton::Middle);  // changes nothing
            form->apply();
            EXPECT_EQ(settings.clocks[static_cast<std::size_t>(clock)].gmtOffsetHours,
                      clock == kClockB ? -r.stored : r.stored);
            // Whole, half and quarter hours the boxes show: the same after the hour box
            // went round and came back.
            form->hourPressed(MouseButton::Right);
            form->hourPressed(MouseButton::Left);
            form->apply();
            // Rows the boxes do not show exactly are left out: after the two presses the offset is
            // worked out anew from the boxes, so 5.1, shown as 5 and 30, cannot come back.
            if (r.shown) {
                EXPECT_EQ(settings.clocks[static_cast<std::size_t>(clock)].gmtOffsetHours,
                          clock == kClockB ? -r.stored : r.stored);
            }
        }
    }
}

TEST_F(ClockSettingsTest, TheMinuteBoxOffersFortyFiveOnTheHoursOfQuarterHourZones) {
    struct Row {
        float stored;
        // Index i of minutes and of edited belongs to the same click, so both lists in a row must
        // have the same length.
        std::vector<std::string> minutes;  // after each click
        std::vector<float> edited;
    };
    // The click goes 00, 30, 45, 00 on the hours +5, +8 and +12 and skips 45 on -5 and +3. A
    // stored 15 moves on to 30 and does not come back in the round.
    const Row rows[] = {
        {5, {"30", "45", "00", "30"}, {5.5f, 5.75f, 5, 5.5f}},
        {8, {"30", "45", "00"}, {8.5f, 8.75f, 8}},
        {12, {"30", "45", "00"}, {12.5f, 12.75f, 12}},
        {-5, {"30", "00"}, {-5.5f, -5}},  // no zone keeps -5:45
        {3, {"30", "00"}, {3.5f, 3}},
        {5.25f, {"30", "45", "00"}, {5.5f, 5.75f, 5}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stored);
        store(kClockD, r.stored, 0);
        open("D");
        for (std::size_t i = 0; i < r.minutes.size(); ++i) {
            form->minuteClicked();
            EXPECT_EQ(view().minuteText, r.minutes[i]);
            EXPECT_EQ(run.clockEdit.gmtOffsetHours, r.edited[i]);
        }
        form->apply();
        EXPECT_EQ(settings.clocks[kClockD].gmtOffsetHours, r.edited.back());
    }
}

TEST_F(ClockSettingsTest, HalfHourOffsetOpensWithItsPlaceList) {
    store(kClockC, 5.5f, 0);
    open("C");
    // front() on an empty list is undefined, so the size is asserted first.
    ASSERT_EQ(view().places.size(), 8u);
    EXPECT_EQ(view().places.front(), "BOMBAY");
    store(kClockC, 5.75f, 0);
    open("C");
    // Nepal's own list.
    EXPECT_EQ(view().places, (std::vector<std::string>{"KATHMANDU", "NEPAL (5:45)"}));
    store(kClockC, 12.75f, 0);
    open("C");
    EXPECT_EQ(view().places, (std::vector<std::string>{"CHATHAM"}));
}

TEST_F(ClockSettingsTest, HourBoxStepsAndWrapsByButton) {
    struct Row {
        float stored;
        MouseButton button;
        const char* hour;
        float edited;
    };
    // The hour runs from -12 to +14 and wraps at both ends. A half hour stays with the hour and
    // takes the sign of the new one: 5.5 steps down to 4.5, -3.5 up to -2.5, and -0.5 goes to +1.5
    // because the box shows "0", not a minus.
    const Row rows[] = {
        {12, MouseButton::Right, "+13", 13},     {13, MouseButton::Right, "+14", 14},
        {14, MouseButton::Right, "-12", -12},    {-12, MouseButton::Left, "+14", 14},
        {0, MouseButton::Left, "-1", -1},        {0, MouseButton::Right, "+1", 1},
        {-1, MouseButton::Right, "0", 0},        {5, MouseButton::Middle, "+5", 5},
        {5.5f, MouseButton::Left, "+4", 4.5f},   {-3.5f, MouseButton::Right, "-2", -2.5f},
        {-0.5f, MouseButton::Right, "+1", 1.5f},
    };
    for (const Row& r : rows) {
        store(kClockD, r.stored, 0);
        open("D");
        form->hourPressed(r.button);
        EXPECT_EQ(view().hourText, r.hour) << r.stored;
        EXPECT_EQ(run.clockEdit.gmtOffsetHours, r.edited) << r.stored;
    }
}

TEST_F(ClockSettingsTest, MiddleButtonOnlyTurnsAutomaticScrollingBackOn) {
    store(kClockD, 3, 0);
    open("D");
    // Set by hand to the state that a map click or a key on the scroll bar leaves.
    run.mapAutoScrollOff = true;
    form->hourPressed(MouseButton::Middle);
    EXPECT_FALSE(run.mapAutoScrollOff);
    EXPECT_EQ(view().hourText, "+3");
    EXPECT_EQ(run.clockEdit.gmtOffsetHours, 3.0f);
}

TEST_F(ClockSettingsTest, HourClickPlaysAndRebuildsThePlaceList) {
    store(kClockE, 1, 0);
    open("E");
    // One use of the hour box is two events: the press steps the hour, and the click that follows
    // plays the sound and fills the list for the new offset, here +2.
    form->hourPressed(MouseButton::Right);
    form->hourClicked();
    EXPECT_EQ(count("sound a.wav"), 1);
    ASSERT_FALSE(view().places.empty());
    EXPECT_EQ(view().places.front(), "ATHENS");
}

TEST_F(ClockSettingsTest, MinutesGiveAHalfHourWithTheSignOfTheHour) {
    store(kClockC, 0, 0);
    open("C");
    form->minuteClicked();
    EXPECT_EQ(view().minuteText, "30");
    EXPECT_EQ(run.clockEdit.gmtOffsetHours, 0.5f);  // never -0.5

    store(kClockC, -3, 0);
    open("C");
    // From -3 the half hour goes away from zero, to -3.5; adding 0.5 would give -2.5, another
    // zone.
    form->minuteClicked();
    EXPECT_EQ(run.clockEdit.gmtOffsetHours, -3.5f);
    EXPECT_TRUE(view().places.size() == 2 && view().places.front() == "Newfoundland");
    form->minuteClicked();
    EXPECT_EQ(view().minuteText, "00");
    EXPECT_EQ(run.clockEdit.gmtOffsetHours, -3.0f);
    // Two, not three: the click at hour zero came before the second open(), which cleared the log.
    EXPECT_EQ(count("sound a.wav"), 2);
}

TEST_F(ClockSettingsTest, HourZeroReachedByTheHourBoxWithHalfHourIsPlusHalf) {
    store(kClockC, -0.5f, 0);  // -0.5 only survives as stored
    open("C");
    EXPECT_EQ(run.clockEdit.gmtOffsetHours, -0.5f);
    // Up gives +1.5 and down again +0.5, an hour more than the stored value, as the sign is lost
    // once the hour text is "0".
    form->hourPressed(MouseButton::Right);
    form->hourPressed(MouseButton::Left);
    EXPECT_EQ(view().hourText, "0");
    EXPECT_EQ(run.clockEdit.gmtOffsetHours, 0.5f);
}

TEST_F(ClockSettingsTest, DstBoxTogglesZeroAndPlusOneOnly) {
    struct Row {
        std::int16_t stored;
        const char* shown;
        const char* afterClick;
        std::int16_t edited;
    };
    // -1 and 2 stay as stored because the toggle knows just 0 and +1; the sound plays for such a
    // click as well.
    const Row rows[] = {
        {0, "0", "+1", 1}, {1, "+1", "0", 0}, {-1, "-1", "-1", -1}, {2, "2", "2", 2}};
    for (const Row& r : rows) {
        store(kClockF, 1, r.stored);
        open("F");
        EXPECT_EQ(view().dstText, r.shown);
        form->dstClicked();
        EXPECT_EQ(view().dstText, r.afterClick);
        EXPECT_EQ(run.clockEdit.dstHours, r.edited);
        EXPECT_EQ(count("sound a.wav"), 1);
    }
}

TEST_F(ClockSettingsTest, ApplyStoresTheSlotAndAsksForTheRedraw) {
    store(kClockD, 1, 0, "PARIS");
    open("D", "PARIS");
    form->MapClik(9);
    form->dstClicked();
    // Drops the sounds of the map and DST clicks, leaving the four calls of Apply in their order.
    calls.clear();
    form->apply();
    // The clock follows the zone of the place the click offered.
    EXPECT_EQ(settings.clocks[kClockD], (ClockSlot{"JAPAN", 9.0f, 1, "Asia/Tokyo"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"push", "sound b.wav", "update", "save"}));
    EXPECT_EQ(run.faceRedraw, kRedrawClockApplied);
    EXPECT_TRUE(form->settingsApplied());
    EXPECT_EQ(view().applyTooltip, "settings saved - use the X button to close this window.");
}

TEST_F(ClockSettingsTest, AnyChangeAfterApplyAsksToSaveAgain) {
    using Action = void (*)(ClockSettings&);
    const std::pair<const char*, Action> changes[] = {
        {"hours", [](ClockSettings& f) { f.hourPressed(MouseButton::Left); }},
        {"minutes", [](ClockSettings& f) { f.minuteClicked(); }},
        {"dst", [](ClockSettings& f) { f.dstClicked(); }},
        {"caption", [](ClockSettings& f) { f.captionChanged("NEW"); }},
        {"place", [](ClockSettings& f) { f.placeClicked("OSLO"); }},
        {"map", [](ClockSettings& f) { f.MapClik(-5); }},
    };
    // Each change runs twice, in fresh windows: before Apply the tooltip must still name the
    // clock, after it the same change must ask to save again. The second open() keeps the first
    // change from counting.
    for (const auto& [name, change] : changes) {
        store(kClockE, 1, 0);
        open("E");
        change(*form);  // before Apply: the tooltip names the clock
        EXPECT_EQ(view().applyTooltip, "Save changes to clock 5") << name;
        open("E");
        form->apply();
        change(*form);
        EXPECT_EQ(view().applyTooltip, "save new changes") << name;
    }
}

TEST_F(ClockSettingsTest, ReactivationDropsUnappliedZoneEditsButKeepsTheCaption) {
    store(kClockC, 2, 0);
    open("C");
    form->hourPressed(MouseButton::Right);
    form->dstClicked();
    form->captionChanged("MINE");
    // Activation reads offset and DST again from the slot but takes the caption from the box, so
    // the two halves of an edit fare differently.
    form->activate();
    EXPECT_EQ(view().hourText, "+2");
    EXPECT_EQ(view().dstText, "0");
    EXPECT_EQ(run.clockEdit.gmtOffsetHours, 2.0f);
    EXPECT_EQ(view().captionBox, "MINE");
    EXPECT_EQ(run.clockEdit.caption, "MINE");
}

TEST_F(ClockSettingsTest, ACallerWritingTheDesignCaptionStillSetsTheEditedCaption) {
    // A leftover from another clock: if writing an unchanged text counted as no change, this old
    // caption would be the one applied.
    run.clockEdit.caption = "PREVIOUS CLOCK";
    store(kClockE, 4, 0, "GMT");
    open("E", "GMT");  // the caption box already reads "GMT" when the window loads
    form->apply();
    EXPECT_EQ(settings.clocks[kClockE].caption, "GMT");
}

TEST_F(ClockSettingsTest, PlaceClickCopiesThePlaceWithASound) {
    open("C");
    form->placeClicked("LISBON");
    EXPECT_EQ(view().captionBox, "LISBON");
    EXPECT_EQ(run.clockEdit.caption, "LISBON");
    EXPECT_EQ(count("sound a.wav"), 1);
}

TEST_F(ClockSettingsTest, PlaceListTooltipStaysAfterTheLocalZone) {
    open("B");
    open("C");
    EXPECT_EQ(view().placesTooltip, "you can select a place from here for the clock caption.");
    // One form is kept here while the letter changes under it, whereas open() builds a new one
    // with its first tooltip.
    ClockSettings& f = *form;
    run.clockEdit.letter = "B";
    f.activate();
    run.clockEdit.letter = "C";
    f.activate();
    EXPECT_EQ(view().placesTooltip,
              "Examples only! Clicking has no effect when setting local zone.");
}

TEST_F(ClockSettingsTest, HelpIconTopicsFollowTheClockEdited) {
    open("B");
    EXPECT_EQ(form->zoneHelpTopic(), "Setting Your Own Time Zone");
    EXPECT_EQ(form->dstHelpTopic(), "Setting Your Own Time Zone");
    open("G");
    EXPECT_EQ(form->zoneHelpTopic(), "Time Zone Settings");
    EXPECT_EQ(form->dstHelpTopic(), "Daylight Saving Time (DST)");
}

TEST_F(ClockSettingsTest, MapClickSetsTheZoneAndProposesTheFirstPlace) {
    struct Row {
        float offset;
        const char* hour;
        const char* minutes;
        const char* caption;
    };
    const Row rows[] = {{3.5f, "+3", "30", "IRAN"},
                        {0, "0", "00", "ACCRA"},
                        {-11, "-11", "00", "MIDWAY Is"},
                        {9.5f, "+9", "30", "ADELAIDE"},
                        {-4, "-4", "00", "ANTIGUA"}};
    for (const Row& r : rows) {
        store(kClockD, 1, 1);
        open("D");
        // Taken after opening, so the comparison isolates the click; the hour box, by contrast,
        // does move the map.
        const int scroll = view().scrollValue;
        form->MapClik(r.offset);
        EXPECT_EQ(view().hourText, r.hour) << r.offset;
        EXPECT_EQ(view().minuteText, r.minutes) << r.offset;
        EXPECT_EQ(view().captionBox, r.caption) << r.offset;
        EXPECT_EQ(run.clockEdit.caption, r.caption) << r.offset;
        EXPECT_EQ(run.clockEdit.gmtOffsetHours, r.offset);
        EXPECT_EQ(run.clockEdit.dstHours, 1);  // untouched
        EXPECT_TRUE(run.mapAutoScrollOff);
        EXPECT_EQ(view().scrollValue, scroll) << "the map does not move";
        EXPECT_EQ(count("sound a.wav"), 1);
    }
}

TEST_F(ClockSettingsTest, MapClickOnAZoneWithoutPlacesEmptiesTheCaption) {
    open("D");
    form->MapClik(-12);
    EXPECT_TRUE(view().places.empty());
    // An empty list has no first place to propose, so the old caption is cleared and not kept
    // beside an offset it does not belong to.
    EXPECT_EQ(view().captionBox, "");
}

TEST_F(ClockSettingsTest, HourBoxScrollsTheMapToItsRegion) {
    // hours -> scroll value, as laid out for the map picture
    const std::pair<int, int> table[] = {
        {12, -4600}, {11, -4600}, {10, -4600}, {9, -4400}, {8, -4150}, {7, -4100}, {6, -3600},
        {5, -3200},  {4, -2950},  {3, -2800},  {2, -2700}, {1, -2250}, {0, -1950}, {-1, -1500},
        {-2, -1200}, {-3, -1050}, {-4, -800},  {-5, -500}, {-6, -400}, {-7, -150}, {-8, 100},
        {-9, 100},   {-10, 100},  {-11, 100},  {-12, 100},
    };
    store(kClockC, 13, 0);
    open("C");  // "+13": one left press gives +12
    for (const auto& [hours, scroll] : table) {
        form->hourPressed(MouseButton::Left);
        // Stops at the first wrong hour, as each later row would then be compared with the wrong
        // region.
        ASSERT_EQ(hourValue(view().hourText), hours);
        EXPECT_EQ(view().scrollValue, scroll) << hours;
        EXPECT_EQ(view().mapLeft, scroll) << hours;
    }
}

TEST_F(ClockSettingsTest, AfterAMapClickANewOpeningLeavesTheMapAlone) {
    store(kClockC, 1, 0);
    store(kClockD, 8, 0);
    open("C");
    EXPECT_EQ(view().scrollValue, -2250);
    form->MapClik(3);
    // mapAutoScrollOff sits in the run state, not in the form, so the map click in the window
    // before still holds: +8 would otherwise have scrolled to -4150.
    open("D");  // a new window: design position, thumb at the right end
    EXPECT_EQ(view().scrollValue, -6000);
    EXPECT_EQ(view().mapLeft, -30);
    form->hourPressed(MouseButton::Middle);  // restores automatic scrolling
    // Down from +8 to +7, whose place in the scroll table is -4100.
    form->hourPressed(MouseButton::Left);
    EXPECT_EQ(view().scrollValue, -4100);
}

TEST_F(ClockSettingsTest, ScrollBarWrapsPastEitherEnd) {
    struct Row {
        int set;
        int value;
        int mapLeft;
    };
    // Values from -5900 to 1360 stand. Past either end the thumb jumps near the other, to 1350 or
    // -5880, both inside the limits, so a jump cannot set off another.
    const Row rows[] = {{-6000, 1350, 1350},  {-5901, 1350, 1350},  {-5900, -5900, -5900},
                        {1515, -5880, -5880}, {1361, -5880, -5880}, {1360, 1360, 1360},
                        {-1000, -1000, -1000}};
    for (const Row& r : rows) {
        open("C");
        form->scrollChanged(-3000);
        form->scrollChanged(r.set);
        EXPECT_EQ(view().scrollValue, r.value) << r.set;
        EXPECT_EQ(view().mapLeft, r.mapLeft) << r.set;
    }
}

TEST_F(ClockSettingsTest, AKeyOnTheScrollBarStopsAutomaticScrolling) {
    open("C");
    form->scrollKeyPressed();
    EXPECT_TRUE(run.mapAutoScrollOff);
}

TEST_F(ClockSettingsTest, HourTextHelpers) {
    // Cut toward zero, so -0.5 loses its sign in the text.
    EXPECT_EQ(wholeHoursText(-3.5f), "-3");
    EXPECT_EQ(wholeHoursText(-0.5f), "0");
    EXPECT_EQ(wholeHoursText(5.5f), "5");
    EXPECT_EQ(withPlus("5"), "+5");
    EXPECT_EQ(withPlus("0"), "0");
    EXPECT_EQ(withPlus("-2"), "-2");
    EXPECT_EQ(hourValue("+7"), 7);
    EXPECT_EQ(hourValue("-12"), -12);
    // True for three quarters of an hour as well as for a half; 0.04 of an hour is too little to
    // count.
    EXPECT_TRUE(hasHalfHour(-3.5f));
    EXPECT_FALSE(hasHalfHour(-3.0f));
    EXPECT_TRUE(hasHalfHour(5.75f));
    EXPECT_FALSE(hasHalfHour(5.04f));
}

// Put Right: the window opened on a clock whose place keeps another offset now.
class ClockSettingsMendTest : public ClockSettingsTest {
protected:
    static constexpr std::int64_t kJun15Noon = 1781524800;  // 2026-06-15 12:00 UTC

    ClockSettingsMendTest() {
        zones.now = kJun15Noon;
        // Seconds east of UTC at first, then each change as an instant with the offset from then
        // on: London goes to 3600 on 29 March and back to 0 on 25 October, so June is summer.
        // Kathmandu's 20700 is 5 h 45 min.
        zones.zones["Europe/London"] = {0, {{1774746000, 3600}, {1792890000, 0}}};
        zones.zones["Asia/Tokyo"] = {32400, {}};
        zones.zones["Asia/Kathmandu"] = {20700, {}};
        zones.localZone = "Europe/London";
        // A wrong GMT clock would mark the others too and hide what a test is about. In London's
        // summer, right means 0 with DST -1, the negative of +1.
        store(kClockB, -0.0f, -1, "GMT / UTC");  // the GMT clock is right
    }
    ClockSettings& openWithZones(const std::string& letter, const std::string& caption) {
        run.clockEdit.letter = letter;
        form = std::make_unique<ClockSettings>(
            context, [this](const std::string& name) { calls.push_back("sound " + name); });
        // Set before load and activate, since the offer must stand as soon as the window is open.
        form->setZoneClock(&zones);
        form->load();
        form->writeCaption(caption);
        form->activate();
        calls.clear();
        return *form;
    }

    FakeZoneClock zones;
};

TEST_F(ClockSettingsMendTest, AStaleClockIsOfferedItsPlacesOffsetAndOneClickStoresIt) {
    store(kClockE, 0, 0, "LONDON");
    openWithZones("E", "LONDON");
    EXPECT_EQ(view().mendOffer, "LONDON is on GMT+1 now. Put Right sets GMT with DST +1.");
    form->mend();
    // The hour is stored as DST, not as offset 1: London's +1 in June is GMT plus one hour of
    // summer time.
    EXPECT_EQ(settings.clocks[kClockE], (ClockSlot{"LONDON", 0.0f, 1}));
    EXPECT_EQ(view().hourText, "0");
    EXPECT_EQ(view().minuteText, "00");
    EXPECT_EQ(view().dstText, "+1");
    EXPECT_EQ(view().mendOffer, "");
    // Stored as Apply stores: captions, sound, save, the face redrawn.
    EXPECT_EQ(calls, (std::vector<std::string>{"push", "sound b.wav", "update", "save"}));
    EXPECT_EQ(run.faceRedraw, kRedrawClockApplied);
    EXPECT_EQ(view().applyTooltip, kApplySaved);
}

TEST_F(ClockSettingsMendTest, TheGmtClockIsOfferedTheComputersZoneAndStoresItNegated) {
    store(kClockB, 0, 0, "GMT / UTC");
    openWithZones("B", "GMT / UTC");
    EXPECT_EQ(view().mendOffer,
              "Your computer's time zone is on GMT+1 now. Put Right sets GMT with DST +1.");
    form->mend();
    // Local +1 is split as for LONDON into 0 and DST +1, then negated.
    EXPECT_EQ(settings.clocks[kClockB], (ClockSlot{"GMT / UTC", 0.0f, -1}));
    EXPECT_EQ(view().dstText, "+1");
    EXPECT_EQ(view().mendOffer, "");
}

TEST_F(ClockSettingsMendTest, NothingIsOfferedForARightClockOrACaptionThatIsNoPlace) {
    store(kClockC, 9, 0, "TOKYO");
    openWithZones("C", "TOKYO");
    EXPECT_EQ(view().mendOffer, "");
    store(kClockD, 5, 0, "MY HOUSE");
    openWithZones("D", "MY HOUSE");
    EXPECT_EQ(view().mendOffer, "");
    // With no zone to go by, mend() leaves the slot alone and makes no call, not even a sound or a
    // save.
    form->mend();  // nothing to put right: nothing stored
    EXPECT_EQ(settings.clocks[kClockD], (ClockSlot{"MY HOUSE", 5.0f, 0}));
    EXPECT_TRUE(calls.empty());
}

TEST_F(ClockSettingsMendTest, TheOfferFollowsTheBoxesAndTheCaptionBox) {
    store(kClockC, 9, 0, "TOKYO");
    openWithZones("C", "TOKYO");
    // The offer is worked out from the boxes, not from the slot, which still holds +9 here.
    form->hourPressed(MouseButton::Right);  // +10: no longer Tokyo's
    EXPECT_EQ(view().mendOffer, "TOKYO is on GMT+9 now. Put Right sets GMT+9 with DST 0.");
    form->hourPressed(MouseButton::Left);  // back to +9
    EXPECT_EQ(view().mendOffer, "");
    form->captionChanged("LONDON");  // another place typed in: +9 is not London's
    EXPECT_EQ(view().mendOffer, "LONDON is on GMT+1 now. Put Right sets GMT with DST +1.");
    form->mend();
    EXPECT_EQ(settings.clocks[kClockC], (ClockSlot{"LONDON", 0.0f, 1, "Europe/London"}));
}

TEST_F(ClockSettingsMendTest, TheZoneChosenIsStoredAndACaptionOfTheUsersOwnKeepsIt) {
    store(kClockC, 9, 0, "TOKYO");
    openWithZones("C", "TOKYO");
    EXPECT_EQ(view().zoneText, "follows Asia/Tokyo");
    form->placeClicked("KATMANDU");  // a common spelling
    EXPECT_EQ(run.clockEdit.zone, "Asia/Kathmandu");
    EXPECT_EQ(view().zoneText, "follows Asia/Kathmandu");
    // A caption that names no place leaves the zone alone, while one that does, such as LONDON in
    // the test before, replaces it.
    form->captionChanged("MUM");  // the user's own words: still Nepal
    EXPECT_EQ(view().zoneText, "follows Asia/Kathmandu");
    EXPECT_EQ(view().mendOffer, "MUM is on GMT+5:45 now. Put Right sets GMT+5:45 with DST 0.");
    form->mend();
    EXPECT_EQ(settings.clocks[kClockC], (ClockSlot{"MUM", 5.75f, 0, "Asia/Kathmandu"}));
    // Opened again, the clock follows its stored zone, not its caption.
    openWithZones("C", "MUM");
    EXPECT_EQ(view().zoneText, "follows Asia/Kathmandu");
    EXPECT_EQ(view().mendOffer, "");
}

TEST_F(ClockSettingsMendTest, ReactivationKeepsTheZoneChosenWithTheCaptionItShows) {
    store(kClockC, 9, 0, "TOKYO", "Asia/Tokyo");
    openWithZones("C", "TOKYO");
    form->captionChanged("LONDON");
    form->activate();  // back from the main window: the caption box still says LONDON
    EXPECT_EQ(run.clockEdit.zone, "Europe/London");
    // Writing the stored caption again brings back the stored zone; the activation before it kept
    // the zone of the caption typed in.
    form->writeCaption("TOKYO");  // the window pointed at the clock again
    form->activate();
    EXPECT_EQ(run.clockEdit.zone, "Asia/Tokyo");
}

TEST_F(ClockSettingsMendTest, AClockStoredWithoutAZoneFollowsItsCaptionAndStoresNone) {
    store(kClockC, 9, 0, "TOKYO");
    openWithZones("C", "TOKYO");
    form->apply();
    // The slot expected has no zone: Apply does not write the one merely derived from the caption,
    // though the view shows it.
    EXPECT_EQ(settings.clocks[kClockC], (ClockSlot{"TOKYO", 9.0f, 0}));
    EXPECT_EQ(view().zoneText, "follows Asia/Tokyo");
}

TEST_F(ClockSettingsMendTest, QuarterHourZonesKeepTheirOffsetThroughPutRightAndApply) {
    // 31500 s is 8 h 45 min and 45900 s is 12 h 45 min. Quarters of an hour are exact in a float,
    // so the slots can be compared for equality.
    zones.zones["Australia/Eucla"] = {31500, {}};
    zones.zones["Pacific/Chatham"] = {45900, {}};  // winter there: +12:45 without DST
    struct Row {
        const char* computer;  // the computer's zone
        int clock;
        const char* caption;
        ClockSlot mended;  // what Put Right stores
        const char* hour;
        const char* minutes;
    };
    const Row rows[] = {
        {"Asia/Kathmandu", kClockB, "GMT / UTC", {"GMT / UTC", -5.75f, 0}, "+5", "45"},
        {"Australia/Eucla", kClockB, "GMT / UTC", {"GMT / UTC", -8.75f, 0}, "+8", "45"},
        {"Europe/London", kClockF, "NEPAL (5:45)", {"NEPAL (5:45)", 5.75f, 0}, "+5", "45"},
        {"Europe/London", kClockG, "CHATHAM", {"CHATHAM", 12.75f, 0}, "+12", "45"},
        {"Europe/London", kClockC, "EUCLA", {"EUCLA", 8.75f, 0}, "+8", "45"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.caption);
        zones.localZone = r.computer;
        // Set as a map click would: the half hour (and for B the GMT clock of London).
        store(kClockB, r.clock == kClockB ? -5.5f : -0.0f, r.clock == kClockB ? 0 : -1,
              "GMT / UTC");
        store(r.clock, r.clock == kClockB ? -5.5f : 5.5f, 0, r.caption);
        openWithZones(r.clock == kClockB ? "B" : std::string(1, static_cast<char>('A' + r.clock)),
                      r.caption);
        ASSERT_NE(view().mendOffer, "");
        form->mend();
        const auto n = static_cast<std::size_t>(r.clock);
        EXPECT_EQ(settings.clocks[n], r.mended);
        EXPECT_EQ(view().hourText, r.hour);
        EXPECT_EQ(view().minuteText, r.minutes);
        EXPECT_EQ(view().mendOffer, "");
        // Apply in the same window, then in a new one without touching anything.
        form->apply();
        EXPECT_EQ(settings.clocks[n], r.mended);
        openWithZones(r.clock == kClockB ? "B" : std::string(1, static_cast<char>('A' + r.clock)),
                      r.caption);
        // A value rounded in storing would show up here, as a new offer or a changed slot in a
        // window nobody touched.
        EXPECT_EQ(view().mendOffer, "");
        form->apply();
        EXPECT_EQ(settings.clocks[n], r.mended);
    }
}

// Lord Howe Island's summer is half an hour: its clocks are offered +0:30 in the DST box,
// which is stored as such and read back; every other clock keeps 0 and +1.
TEST_F(ClockSettingsMendTest, TheDstBoxOffersAHalfHourWhereTheZoneKeepsOne) {
    constexpr std::int64_t kLordHoweAutumn = 1775314800;  // 2026-04-04 15:00 UTC
    constexpr std::int64_t kLordHoweSpring = 1791041400;  // 2026-10-03 15:30 UTC
    // The first offset, 39600, is summer at 11 h; the first change goes to winter, 37800 or 10:30,
    // and the second back. Summer therefore adds 30 minutes.
    zones.zones["Australia/Lord_Howe"] = {39600, {{kLordHoweAutumn, 37800}, {kLordHoweSpring, 39600}}};
    zones.now = kLordHoweSpring - 60;  // winter there: +10:30 without DST
    store(kClockC, 10.5f, 0, "LORD HOWE Is", "Australia/Lord_Howe");
    openWithZones("C", "LORD HOWE Is");
    EXPECT_EQ(view().dstText, "0");
    EXPECT_EQ(view().mendOffer, "");
    form->dstClicked();
    EXPECT_EQ(view().dstText, "+0:30");
    // Half an hour does not fit the whole-hour field, so the hours stay 0 and the minutes carry
    // it.
    EXPECT_EQ(run.clockEdit.dstHours, 0);
    EXPECT_EQ(run.clockEdit.dstExtraMinutes, 30);
    EXPECT_NE(view().mendOffer, "");  // not yet: still winter there
    form->dstClicked();
    EXPECT_EQ(view().dstText, "0");
    EXPECT_EQ(run.clockEdit.dstExtraMinutes, 0);

    // The change comes: Put Right offers and stores the half hour.
    zones.now = kLordHoweSpring;
    // The half hour tried above was clicked away and never applied, so the slot still holds winter
    // and the moved time alone makes the offer.
    openWithZones("C", "LORD HOWE Is");
    EXPECT_EQ(view().mendOffer,
              "LORD HOWE Is is on GMT+11 now. Put Right sets GMT+10:30 with DST +0:30.");
    form->mend();
    ClockSlot summer{"LORD HOWE Is", 10.5f, 0, "Australia/Lord_Howe"};
    summer.dstExtraMinutes = 30;
    EXPECT_EQ(settings.clocks[kClockC], summer);
    EXPECT_EQ(view().hourText, "+10");
    EXPECT_EQ(view().minuteText, "30");
    EXPECT_EQ(view().dstText, "+0:30");
    EXPECT_EQ(view().mendOffer, "");
    // Opened again: shown as stored, nothing offered, Apply keeps it.
    openWithZones("C", "LORD HOWE Is");
    EXPECT_EQ(view().dstText, "+0:30");
    EXPECT_EQ(view().mendOffer, "");
    form->apply();
    EXPECT_EQ(settings.clocks[kClockC], summer);
    // Back to winter by the box, and on by a whole hour elsewhere.
    form->dstClicked();
    form->apply();
    EXPECT_EQ(settings.clocks[kClockC].dstExtraMinutes, 0);
    EXPECT_EQ(settings.clocks[kClockC].dstHours, 0);
    store(kClockD, 0, 0, "LONDON");
    openWithZones("D", "LONDON");
    form->dstClicked();
    EXPECT_EQ(view().dstText, "+1");
    EXPECT_EQ(run.clockEdit.dstExtraMinutes, 0);

    // A computer on Lord Howe Island: clock B takes its half hour, stored negated.
    zones.localZone = "Australia/Lord_Howe";
    store(kClockB, -10.5f, 0, "GMT / UTC");
    openWithZones("B", "GMT / UTC");
    EXPECT_NE(view().mendOffer, "");
    form->dstClicked();
    EXPECT_EQ(view().dstText, "+0:30");
    // The offer goes as soon as the boxes agree with the computer's zone, before anything is
    // stored.
    EXPECT_EQ(view().mendOffer, "");
    form->apply();
    EXPECT_EQ(settings.clocks[kClockB].dstHours, 0);
    EXPECT_EQ(settings.clocks[kClockB].dstExtraMinutes, -30);
    openWithZones("B", "GMT / UTC");
    EXPECT_EQ(view().dstText, "+0:30");
}

// The computer in London at the spring change, every clock right a moment before it.
class LondonSpringTest : public ClockSettingsMendTest {
protected:
    static constexpr std::int64_t kLondonSpring = 1774746000;  // 2026-03-29 01:00 UTC

    LondonSpringTest() {
        // Ten seconds past the change, so the computer is on summer time while the slots still
        // hold what was right before it. The other zones set here have no changes and keep one
        // offset.
        zones.now = kLondonSpring + 10;
        zones.zones["Europe/London"] = {0, {{kLondonSpring, 3600}}};
        zones.zones["Australia/Sydney"] = {39600, {}};
        zones.zones["Australia/Adelaide"] = {37800, {}};
        zones.zones["Asia/Tokyo"] = {32400, {}};
        zones.localZone = "Europe/London";
    }
    void setBeforeTheChange() {
        store(kClockB, 0, 0, "GMT / UTC");
        store(kClockC, 0, 0, "LONDON");
        store(kClockD, 10, 1, "SYDNEY");
        store(kClockE, 9.5f, 1, "ADELAIDE");
        store(kClockF, 9, 0, "TOKYO");
        store(kClockG, 3, 0, "MY HOUSE");
    }
    // Whether clock `i` shows a wrong time: local time plus clock B's correction plus the
    // clock's own, against what its place keeps now (a clock that names no place: against
    // the zone it is set to).
    bool showsWrongTime(int i) const {
        // Minutes throughout. After the change local is 60 and clock B corrects by 0, so GMT is
        // shown 60 minutes fast. SYDNEY adds 660 and shows 720 against a truth of 660, wrong;
        // LONDON adds 0 and shows 60 against 60, right although its slot still says winter.
        const int local = zones.localOffsetAt(zones.now) / 60;
        const ClockSlot& b = settings.clocks[kClockB];
        const int gmtShown = local + zoneCorrectionMinutes(b.gmtOffsetHours, b.dstHours);
        if (i == kClockB)
            return gmtShown != 0;
        const ClockSlot& s = settings.clocks[static_cast<std::size_t>(i)];
        const int own = zoneCorrectionMinutes(s.gmtOffsetHours, s.dstHours);
        const std::string zone = zoneOfPlace(s.caption);
        // A place whose zone is not in the simulated clock would dereference an empty optional, so
        // each place stored above needs an entry there.
        const int truth = zone.empty() ? own : *zones.offsetAt(zone, zones.now) / 60;
        return gmtShown + own != truth;
    }
    bool marked(int i) const {
        return checkClock(i, settings.clocks[static_cast<std::size_t>(i)], settings.clocks[kClockB],
                          zones, zones.now)
            .stale;
    }
    void expectMarksTellTheTruth(const std::string& when) {
        // Holds the program's marks against the sum worked out above for the clocks from B on, so
        // a mark may neither be missing nor be put on a clock that shows the right time.
        for (int i = kClockB; i < kClockCount; ++i)
            EXPECT_EQ(marked(i), showsWrongTime(i))
                << when << ": clock " << settings.clocks[static_cast<std::size_t>(i)].caption;
    }
};

TEST_F(LondonSpringTest, JustAfterTheChangeTheClocksShowingAWrongTimeAreMarked) {
    setBeforeTheChange();
    // The GMT clock takes 02:00 for GMT: every world clock is shown an hour fast, but
    // LONDON, set to GMT, shows the right 02:00.
    EXPECT_TRUE(marked(kClockB));
    EXPECT_FALSE(marked(kClockC));
    for (int i : {kClockD, kClockE, kClockF, kClockG})
        EXPECT_TRUE(marked(i)) << i;
    expectMarksTellTheTruth("after the change");
    const ClockCheck sydney =
        checkClock(kClockD, settings.clocks[kClockD], settings.clocks[kClockB], zones, zones.now);
    EXPECT_EQ(sydney.tooltip,
              "SYDNEY is on GMT+11 now but this clock shows GMT+12, as the GMT / UTC clock is "
              "wrong; double-click the clock and click \"Put Right\" to mend the GMT / UTC "
              "clock.");
    EXPECT_EQ(sydney.offer,
              "SYDNEY is on GMT+11 now; the GMT / UTC clock is wrong. Put Right mends it.");
}

TEST_F(LondonSpringTest, FollowingTheOffersInAnyOrderPutsEveryClockRight) {
    // Must start in rising order: next_permutation() goes on from where it stands and returns
    // false after the last order, so another start would skip some. The count of 720, which is 6!,
    // checks that.
    std::vector<int> order = {kClockB, kClockC, kClockD, kClockE, kClockF, kClockG};
    int orders = 0;
    do {
        ++orders;
        setBeforeTheChange();
        std::string steps;
        // Each round the user goes along the clocks in this order, and puts right each
        // that is marked, in the window its double-click opens.
        for (int round = 0; round < 3; ++round) {
            // One round is not enough: with LONDON before clock B, LONDON is right and passed
            // over, then mending B takes the extra hour away and leaves LONDON at 0 against 60.
            // The next round finds it marked.
            for (int i : order) {
                const auto n = static_cast<std::size_t>(i);
                // Read before the window opens; the window must offer something exactly when the
                // clock was marked, so mark and offer cannot disagree.
                const bool wasMarked = marked(i);
                openWithZones(std::string(1, static_cast<char>('A' + i)),
                              i == kClockB ? "GMT / UTC" : settings.clocks[n].caption);
                ASSERT_EQ(view().mendOffer.empty(), !wasMarked) << steps;
                if (!wasMarked)
                    continue;
                // In the window of a world clock this can mend clock B instead, as SYDNEY's offer
                // says, so the marks of all clocks are checked after each step.
                form->mend();
                steps += settings.clocks[n].caption + "; ";
                expectMarksTellTheTruth("after " + steps);
                EXPECT_EQ(view().mendOffer, "") << steps;
            }
        }
        for (int i = kClockB; i < kClockCount; ++i)
            EXPECT_FALSE(showsWrongTime(i)) << steps << " clock " << i;
        // Every clock set to its place, not merely shown right.
        EXPECT_EQ(settings.clocks[kClockB], (ClockSlot{"GMT / UTC", -0.0f, -1})) << steps;
        EXPECT_EQ(settings.clocks[kClockC], (ClockSlot{"LONDON", 0, 1})) << steps;
        EXPECT_EQ(settings.clocks[kClockD], (ClockSlot{"SYDNEY", 10, 1})) << steps;
        // MY HOUSE names no place, so its slot must come through unchanged; the wrong time it
        // showed came from clock B.
        EXPECT_EQ(settings.clocks[kClockG], (ClockSlot{"MY HOUSE", 3, 0})) << steps;
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(orders, 720);
}

}  // namespace
}  // namespace zarv
