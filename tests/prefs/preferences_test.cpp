/*
 * Exercises the preferences logic without any real window: each test opens it on in-memory
 * settings, calls the handlers a form would call, and reads back the view, the settings and a
 * record of the callbacks. Most choices change the settings at once, while the scheduler and
 * startup boxes are held back until close. Face and colour choices also save immediately; the rest
 * is written by an accepted close. Opening is not passive, as it can release the float, recolour
 * the clocks and replace unusable stored values.
 */
#include "prefs/preferences.h"

#include <gtest/gtest.h>

#include "core/maker.h"
#include "support/test_context.h"

namespace zarv {
namespace {

// The inherited context supplies the settings, run state and context used unqualified below.
// Callbacks are replaced by counters and lists, so a test sees how often and in what order the
// logic called out.
class PreferencesTest : public ::testing::Test, public TestContext {
protected:
    PreferencesTest() {
        context.saveSettings = [this] { ++saves; };
        context.releaseFloat = [this] { ++floatReleases; };
        // Keeps the face style as it was at the moment of the call. A recolouring that ran before
        // the new style was stored would record the old one.
        services.colChg = [this] { colChgs.push_back(settings.faceStyle); };
        services.applyLabelColours = [this] { ++labelColourings; };
        services.setSchedulerTimer = [this](bool on) { schedulerTimer.push_back(on); };
        services.closePopupMenu = [this] { ++menuCloses; };
        // Reads the two flags when asked, not now, so a test may set them at any time before
        // opening.
        services.accessoryButtonShown = [this](int n) { return n == 1 ? button1 : button2; };
        services.playSound = [this](const std::string& f) { sounds.push_back(f); };
        // Both values are well formed, so opening leaves them as they are unless a test stores
        // something else.
        settings.startupLaunchFlags = "00000";
        settings.autoCorrectTime = std::string("06:30");
    }

    // Builds a new object and destroys the previous one, so references from an earlier call must
    // not be used afterwards. The settings survive, which makes a second call a reopening on
    // whatever was stored. The earlier object is not closed first, so its held-back choices are
    // lost.
    Preferences& open() {
        prefs = std::make_unique<Preferences>(context, services);
        prefs->load();
        return *prefs;
    }

    Preferences::Services services;
    std::unique_ptr<Preferences> prefs;
    int saves = 0;
    int floatReleases = 0;
    std::vector<int> colChgs;  // the face style each ColChg saw
    int labelColourings = 0;
    std::vector<bool> schedulerTimer;
    int menuCloses = 0;
    bool button1 = false, button2 = false;
    std::vector<std::string> sounds;
};

TEST_F(PreferencesTest, OpeningReleasesTheFloatAndShowsTheStoredChoices) {
    settings.startMinimized = kTrue;
    settings.minimizedCaptionMode = -1;
    settings.minimizeToTray = 1;  // any non-zero value checks the box, which stores -1
    settings.connectionType = 2;
    settings.proxyServer = "proxy.lan:3128";
    Preferences& p = open();
    EXPECT_EQ(floatReleases, 1);
    EXPECT_EQ(p.view().start, PrefsView::Start::Taskbar);
    EXPECT_EQ(p.view().minimized, PrefsView::Minimized::Clock3Time);
    EXPECT_TRUE(p.view().trayChecked);
    EXPECT_EQ(settings.minimizeToTray, kTrue);
    EXPECT_EQ(p.view().connection, PrefsView::Connection::Proxy);
    EXPECT_EQ(p.view().connectionHeight, 1215);
    EXPECT_EQ(p.view().proxyText, "proxy.lan:3128");
    EXPECT_EQ(p.view().autoCorrectText, "06:30");
    EXPECT_EQ(p.view().startupHeight, 675);
    EXPECT_EQ(p.view().displayHeight, 675);
    // The list offers the styles from 10 down to 5, as text.
    EXPECT_EQ(p.view().customStyles, (std::vector<std::string>{"10", "9", "8", "7", "6", "5"}));
    EXPECT_TRUE(sounds.empty());
}

TEST_F(PreferencesTest, OptionClicksChangeTheSettingsAtOnce) {
    Preferences& p = open();
    p.taskbarClicked();
    EXPECT_EQ(settings.startMinimized, kTrue);
    p.desktopClicked();
    EXPECT_EQ(settings.startMinimized, kFalse);
    p.clock3TimeClicked();
    EXPECT_EQ(settings.minimizedCaptionMode, -1);
    p.localTimeClicked();
    EXPECT_EQ(settings.minimizedCaptionMode, 0);
    p.trayClicked(true);
    EXPECT_EQ(settings.minimizeToTray, kTrue);
    p.trayClicked(false);
    EXPECT_EQ(settings.minimizeToTray, kFalse);
    EXPECT_EQ(saves, 0);  // written when the window closes
}

// Works in both directions: a click stores 0, 1 or 2 for system, direct or proxy, and opening
// turns the number back into the choice. The frame is 1215 high only for the proxy, otherwise 630.
TEST_F(PreferencesTest, TheConnectionChoiceSetsTheFrameHeightAndTheStoredType) {
    Preferences& p = open();
    p.proxyClicked();
    EXPECT_EQ(p.view().connectionHeight, 1215);
    EXPECT_EQ(settings.connectionType, 2);
    p.directClicked();
    EXPECT_EQ(p.view().connectionHeight, 630);
    EXPECT_EQ(settings.connectionType, 1);
    p.proxyClicked();
    p.systemConnectionClicked();
    EXPECT_EQ(p.view().connectionHeight, 630);
    EXPECT_EQ(settings.connectionType, 0);

    for (const auto& [stored, shown, height] :
         {std::tuple{0, PrefsView::Connection::System, 630},
          std::tuple{1, PrefsView::Connection::Direct, 630},
          std::tuple{2, PrefsView::Connection::Proxy, 1215}}) {
        settings.connectionType = static_cast<std::int16_t>(stored);
        // This replaces the object that p refers to, so only q is used from here on.
        Preferences& q = open();
        EXPECT_EQ(q.view().connection, shown) << stored;
        EXPECT_EQ(q.view().connectionHeight, height) << stored;
    }
}

TEST_F(PreferencesTest, AnEmptyProxyShowsTheSharedPlaceholderAndTypingStoresItTrimmed) {
    Preferences& p = open();
    EXPECT_EQ(p.view().proxyText, kProxyPlaceholder);
    EXPECT_EQ(settings.proxyServer, kProxyPlaceholder);
    // Stored proxy text is cut to 30 characters, so a longer placeholder could not be kept whole.
    EXPECT_LE(std::string(kProxyPlaceholder).size(), 30u);
    p.proxyTextEdited("  cache.example.net:8080 ");
    EXPECT_EQ(settings.proxyServer, "cache.example.net:8080");
    p.proxyTextEdited(std::string(40, 'x'));
    EXPECT_EQ(settings.proxyServer, std::string(30, 'x'));
}

// Each button toggles its frame and its own caption, and every click plays the same sound: two
// clicks on each of two buttons give the four entries.
TEST_F(PreferencesTest, FramesExpandAndCollapseWithTheirButtons) {
    Preferences& p = open();
    p.startOptClicked();
    EXPECT_EQ(p.view().startupHeight, 1905);
    EXPECT_EQ(p.view().startOptCaption, "&Close");
    p.startOptClicked();
    EXPECT_EQ(p.view().startupHeight, 675);
    EXPECT_EQ(p.view().startOptCaption, "&More");
    p.clkDisClicked();
    EXPECT_EQ(p.view().displayHeight, 3195);
    EXPECT_EQ(p.view().clkDisCaption, "&Cancel");
    p.clkDisClicked();
    EXPECT_EQ(p.view().displayHeight, 675);
    EXPECT_EQ(p.view().clkDisCaption, "&Clocks");
    EXPECT_EQ(sounds, (std::vector<std::string>(4, "b.wav")));
}

TEST_F(PreferencesTest, BlackActsOnlyAfterThePointerHasBeenOverIt) {
    settings.darkPanel = 1;
    Preferences& p = open();
    EXPECT_EQ(p.view().background, PrefsView::Background::Black);
    EXPECT_TRUE(colChgs.empty());  // selecting it from the setting does nothing

    // Changed behind the open object, so that the ignored click would show as a change from 0 to
    // 1.
    settings.darkPanel = 0;
    p.blackClicked();  // not hovered: nothing happens
    EXPECT_EQ(settings.darkPanel, 0);
    EXPECT_TRUE(colChgs.empty());

    p.pointerOverBlack();
    p.blackClicked();
    EXPECT_EQ(settings.darkPanel, 1);
    EXPECT_EQ(colChgs.size(), 1u);
    EXPECT_EQ(run.faceRedraw, kRedrawStyleChanged);

    // Cleared by hand, since otherwise the value left by the Black click would satisfy the check
    // after the next one.
    run.faceRedraw = kRedrawNone;
    // Unlike Black, this choice needs no hover first.
    p.systemStyleClicked();
    EXPECT_EQ(settings.darkPanel, 0);
    EXPECT_EQ(colChgs.size(), 2u);
    EXPECT_EQ(run.faceRedraw, kRedrawStyleChanged);

    // Closing forgets the hover, so Black must be pointed at again before it can act.
    p.close();
    EXPECT_FALSE(p.blackHovered());
}

// Opening with a system background recolours once and asks for a redraw although nothing was
// clicked. Opening with Black stored does neither. Tests that look at later recolourings therefore
// clear the list after opening.
TEST_F(PreferencesTest, ASystemBackgroundIsReappliedWhenTheWindowOpens) {
    settings.darkPanel = 0;
    Preferences& p = open();
    EXPECT_EQ(p.view().background, PrefsView::Background::System);
    EXPECT_EQ(colChgs.size(), 1u);
    EXPECT_EQ(run.faceRedraw, kRedrawStyleChanged);
    EXPECT_FALSE(p.blackHovered());
}

TEST_F(PreferencesTest, AFaceChoiceRecoloursCollapsesAndSavesAtOnce) {
    Preferences& p = open();
    colChgs.clear();
    for (int style : kFaceSampleStyles) {
        SCOPED_TRACE(style);
        run.faceRedraw = kRedrawNone;
        const int savedBefore = saves;
        // The frame is opened first, so that the height of 675 below proves the choice collapsed
        // it.
        p.clkDisClicked();
        p.faceSampleClicked(style);
        EXPECT_EQ(settings.faceStyle, style);
        ASSERT_FALSE(colChgs.empty());
        // The recorded value equals the new style only if the setting was stored before the
        // recolouring was requested.
        EXPECT_EQ(colChgs.back(), style);
        EXPECT_EQ(p.view().displayHeight, 675);
        EXPECT_EQ(p.view().clkDisCaption, "&Clocks");
        EXPECT_EQ(saves, savedBefore + 1);
        EXPECT_EQ(run.faceRedraw, kRedrawStyleChanged);
    }
    EXPECT_EQ(kFaceSampleStyles, (std::array<int, 4>{0, 4, 1, 2}));  // left to right
}

TEST_F(PreferencesTest, TheCustomStyleListSelectsStylesFiveToTen) {
    Preferences& p = open();
    colChgs.clear();
    // The six items run from 10 to 5 and each choice saves once. This gives the six saves below
    // and leaves style 5 as the last one chosen, which the empty selection must not disturb.
    for (const std::string& item : p.view().customStyles) {
        p.clkDisClicked();
        p.customStyleClicked(item);
        EXPECT_EQ(settings.faceStyle, std::stoi(item));
        ASSERT_FALSE(colChgs.empty());
        EXPECT_EQ(colChgs.back(), std::stoi(item));
        EXPECT_EQ(p.view().displayHeight, 675);
    }
    EXPECT_EQ(saves, 6);
    // No selection: nothing changes.
    p.customStyleClicked("");
    EXPECT_EQ(saves, 6);
    EXPECT_EQ(settings.faceStyle, 5);
}

TEST_F(PreferencesTest, OddColourSamplesChangeOnlyTheDayLabelsEvenOnlyTheTimes) {
    // The samples' colours, stated independently (0x00BBGGRR).
    const Colour green = 0x0000FF00, red = 0x000000FF, white = 0x00FFFFFF, yellow = 0x0000FFFF,
                 cyan = 0x00FFFF00;
    // Indexed like the samples. Index 4 is yellow and goes to the time, index 5 is cyan and goes
    // to the day.
    const Colour expected[10] = {green, red, white, white, yellow, cyan, cyan, yellow, red, green};
    Preferences& p = open();
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // Two values that no sample uses, set again in each round, so a write to the wrong label's
        // colour can't go unnoticed.
        settings.digitalColour = 0x123456;
        settings.dayColour = 0x654321;
        const int savedBefore = saves, colouredBefore = labelColourings;
        p.clkDisClicked();
        p.colourSampleClicked(i);
        if (i % 2 == 1) {
            EXPECT_EQ(settings.dayColour, expected[i]);
            EXPECT_EQ(settings.digitalColour, 0x123456);
            // The sample's own text shows which label it colours: a weekday name for the day, a
            // time for the time.
            EXPECT_EQ(std::string(kColourSamples[static_cast<std::size_t>(i)].text), "Sun");
        } else {
            EXPECT_EQ(settings.digitalColour, expected[i]);
            EXPECT_EQ(settings.dayColour, 0x654321);
            EXPECT_EQ(std::string(kColourSamples[static_cast<std::size_t>(i)].text), "06:00");
        }
        EXPECT_EQ(labelColourings, colouredBefore + 1);
        EXPECT_EQ(saves, savedBefore + 1);
        EXPECT_EQ(p.view().displayHeight, 675);
    }
}

TEST_F(PreferencesTest, TheSchedulerBoxEnablesItsControlsAndIsStoredOnClose) {
    Preferences& p = open();
    EXPECT_EQ(p.view().autoCorrect, Check::Unchecked);
    EXPECT_FALSE(p.view().schedulerControlsEnabled);
    // The click enables the controls in the view only; the stored setting waits for the close.
    p.autoCorrectClicked(true);
    EXPECT_TRUE(p.view().schedulerControlsEnabled);
    p.fetchNewsletterClicked(true);
    EXPECT_EQ(settings.autoCorrectEnabled, kFalse);  // not before closing

    // Passing over the scheduler hands the stored setting to the timer, not the box. The box is
    // checked here but not yet stored, so the timer is told false.
    p.pointerOverScheduler();
    ASSERT_EQ(schedulerTimer.size(), 1u);
    EXPECT_FALSE(schedulerTimer.back());  // follows the stored setting

    EXPECT_FALSE(p.close().cancelled);
    EXPECT_EQ(settings.autoCorrectEnabled, kTrue);
    EXPECT_EQ(settings.autoFetchNewsletter, kTrue);
    // The close stores the box first and then sets the timer from it, so the last value is true.
    EXPECT_TRUE(schedulerTimer.back());
    EXPECT_EQ(saves, 1);

    settings.autoFetchNewsletter = kTrue;
    Preferences& q = open();
    EXPECT_EQ(q.view().autoCorrect, Check::Checked);
    EXPECT_TRUE(q.view().schedulerControlsEnabled);
    EXPECT_EQ(q.view().fetchNewsletter, Check::Checked);
    q.pointerOverScheduler();
    ASSERT_FALSE(schedulerTimer.empty());
    EXPECT_TRUE(schedulerTimer.back());
    // The way back: unchecking and closing must also stop the timer, not just store the choice.
    q.autoCorrectClicked(false);
    q.close();
    EXPECT_EQ(settings.autoCorrectEnabled, kFalse);
    ASSERT_FALSE(schedulerTimer.empty());
    EXPECT_FALSE(schedulerTimer.back());
}

// A usable stored time has one or two hour digits, a colon and two minute digits, within the range
// of a day. "7:30" is shown unchanged, without a leading zero; "0730", "7:3" and "25:00" become
// 05:45, as does a missing value.
TEST_F(PreferencesTest, AStoredTimeThatIsNotHHMMShowsAsTheDefault) {
    struct Case {
        std::optional<std::string> stored;
        const char* shown;
    };
    const Case cases[] = {
        {std::nullopt, "05:45"}, {"", "05:45"},    {"0730", "05:45"},  {"7:3", "05:45"},
        {"07:30", "07:30"},      {"7:30", "7:30"}, {"25:00", "05:45"}, {"ab:12", "05:45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("(empty tag)"));
        settings.autoCorrectTime = c.stored;
        Preferences& p = open();
        EXPECT_EQ(p.view().autoCorrectText, c.shown);
        // Opening also writes the shown time back to the settings, so the bad value is gone even
        // before a close.
        EXPECT_EQ(settings.autoCorrectTime, std::optional<std::string>(c.shown));
    }
}

TEST_F(PreferencesTest, CloseRefusesAnAutoTimeOutsideHHMMAndKeepsTheLastValidOne) {
    struct Case {
        const char* typed;
        bool accepted;
        const char* stored;
    };
    // Typed times are read more freely than stored ones, then brought to HH:MM: blanks around them
    // are ignored, seconds are dropped from 5:45:30, and 7:30 pm becomes 19:30. The hour ends at
    // 23 and the minute at 59, so 24:00 and 12:60 are refused, and so is a time without a colon. A
    // refused row must leave the 06:10 set in the loop.
    const Case cases[] = {
        {"7:30", true, "07:30"},    {" 23:59 ", true, "23:59"}, {"00:00", true, "00:00"},
        {"5:45:30", true, "05:45"}, {"7:30 pm", true, "19:30"}, {"25:00", false, "06:10"},
        {"24:00", false, "06:10"},  {"12:60", false, "06:10"},  {"0745", false, "06:10"},
        {"", false, "06:10"},       {"seven", false, "06:10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Fixture state carries over from row to row, so the counter and the stored time start
        // afresh each time.
        saves = 0;
        settings.autoCorrectTime = std::string("06:10");
        Preferences& p = open();
        p.autoCorrectClicked(true);
        p.autoCorrectTextEdited(c.typed);
        const Preferences::CloseResult r = p.close();
        EXPECT_EQ(r.cancelled, !c.accepted);
        EXPECT_EQ(settings.autoCorrectTime, std::optional<std::string>(c.stored));
        // A refused close saves nothing, although it has already updated other settings in memory.
        EXPECT_EQ(saves, c.accepted ? 1 : 0);
        if (!c.accepted) {
            EXPECT_EQ(r.message,
                      std::optional<std::string>("The time set in the Auto Scheduler must be in "
                                                 "the form HH:MM (24 hour clock)."));
            // The box keeps what was typed, trimmed, for the user to correct.
            EXPECT_EQ(p.view().autoCorrectText, std::string(c.typed));
            // The rest of the close still ran.
            EXPECT_EQ(settings.autoCorrectEnabled, kTrue);
        }
    }
}

TEST(ProxyText, SaysWhenItCannotBeAProxyAddress) {
    struct Row {
        const char* text;
        bool cut;
        const char* problem;
    } rows[] = {
        {"proxy.lan:3128", false, ""},
        {"http://proxy.lan:3128/", false, ""},
        {"10.0.0.1:8080", false, ""},
        {"your.proxy.server:8080", false, ""},
        {"proxy.lan", false, kProxyNoPort},
        {"proxy.lan:", false, kProxyNoPort},
        {":3128", false, kProxyNoPort},
        {"proxy.lan:0", false, kProxyNoPort},
        {"proxy.lan:65536", false, kProxyNoPort},
        {"proxy.lan:80a", false, kProxyNoPort},
        {"proxy lan:3128", false, kProxyBlanks},
        {"", false, kProxyNoPort},
        {"proxy.lan:3128", true, kProxyCut},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(proxyProblem(r.text, r.cut), r.problem);
    }
}

TEST_F(PreferencesTest, TypingTellsWhatIsWrongWithTheProxyText) {
    Preferences& p = open();
    p.proxyTextEdited("proxy.lan");
    EXPECT_EQ(p.view().proxyProblem, kProxyNoPort);
    // The blanks at the ends are trimmed before the check, so they don't count as blanks in the
    // address.
    p.proxyTextEdited(" proxy.lan:3128 ");
    EXPECT_EQ(p.view().proxyProblem, "");
    const std::string longer = "a-very-long-proxy-host.example.net:3128";  // 39 characters
    p.proxyTextEdited(longer);
    // What remains is "a-very-long-proxy-host.example", which has lost its port. The problem shown
    // is the cut, the real cause, and not the missing port.
    EXPECT_EQ(p.view().proxyText, longer.substr(0, 30));
    EXPECT_EQ(p.view().proxyProblem, kProxyCut);
}

TEST_F(PreferencesTest, ARefusedTimeKeepsTheLastValidOne) {
    settings.autoCorrectTime = std::string("06:15");
    Preferences& p = open();
    // The scheduler box is left unchecked here, and the time is still checked: a bad one refuses
    // the close either way.
    p.autoCorrectTextEdited("25:00");
    EXPECT_TRUE(p.close().cancelled);
    EXPECT_EQ(settings.autoCorrectTime, std::optional<std::string>("06:15"));
    // The same object goes on after a refused close. If the first refusal had stored 25:00 or a
    // default, this second one would bring that back instead of 06:15.
    p.autoCorrectTextEdited("7:60");  // refused again: still the time chosen before
    EXPECT_TRUE(p.close().cancelled);
    EXPECT_EQ(settings.autoCorrectTime, std::optional<std::string>("06:15"));
    EXPECT_EQ(saves, 0);
}

TEST_F(PreferencesTest, ARefusedCloseCanBeRetriedWithAValidTime) {
    Preferences& p = open();
    p.autoCorrectClicked(true);
    p.autoCorrectTextEdited("25:00");
    EXPECT_TRUE(p.close().cancelled);
    EXPECT_EQ(settings.autoCorrectTime, std::optional<std::string>("06:30"));  // as stored
    // The box was checked before the refusal and the object is still open, so only the time needs
    // correcting. The single save belongs to this accepted close.
    p.autoCorrectTextEdited("7:30");
    EXPECT_FALSE(p.close().cancelled);
    EXPECT_EQ(settings.autoCorrectTime, std::optional<std::string>("07:30"));
    EXPECT_EQ(saves, 1);
}

// Each of the first five characters belongs to the box at the same index, with 1 for checked.
// Clearing boxes 0 and 4 of "10001" and checking box 2 gives "00100".
TEST_F(PreferencesTest, StartupFlagsRoundTrip) {
    settings.startupLaunchFlags = "10001";
    Preferences& p = open();
    EXPECT_EQ(p.view().startupChecks,
              (std::array<Check, 5>{Check::Checked, Check::Unchecked, Check::Unchecked,
                                    Check::Unchecked, Check::Checked}));
    EXPECT_FALSE(p.close().cancelled);
    EXPECT_EQ(settings.startupLaunchFlags, "10001");

    Preferences& q = open();
    q.startupCheckChanged(0, false);
    q.startupCheckChanged(2, true);
    q.startupCheckChanged(4, false);
    q.close();
    EXPECT_EQ(settings.startupLaunchFlags, "00100");
    EXPECT_EQ(open().view().startupChecks[2], Check::Checked);
}

TEST_F(PreferencesTest, StartupFlagsShorterThanFiveBecomeTenZerosAndOnlyFiveAreReplaced) {
    // One character is too few for five boxes. Opening replaces the whole text with ten zeros, so
    // even the 1 is lost, and box 4 then changes only the fifth of them.
    settings.startupLaunchFlags = "1";
    Preferences& p = open();
    EXPECT_EQ(settings.startupLaunchFlags, "0000000000");
    p.startupCheckChanged(4, true);
    p.close();
    EXPECT_EQ(settings.startupLaunchFlags, "0000100000");

    // Long enough to be kept. The close rewrites the first five characters and carries over the
    // rest, here XYZ, whatever it holds.
    settings.startupLaunchFlags = "00000XYZ";
    Preferences& q = open();
    q.startupCheckChanged(1, true);
    q.close();
    EXPECT_EQ(settings.startupLaunchFlags, "01000XYZ");
}

TEST_F(PreferencesTest, AccessoryBoxesAreEnabledOnlyForAccessoriesThatArePresent) {
    struct Case {
        bool button1, button2;
        std::int16_t presence;
        std::array<bool, 4> enabled;
    };
    // The first button governs boxes 0 and 2, the second boxes 1 and 3. The presence value is set
    // to match the buttons in each row.
    const Case cases[] = {
        {false, false, 0, {false, false, false, false}},
        {true, false, 3, {true, false, true, false}},
        {false, true, 4, {false, true, false, true}},
        {true, true, 7, {true, true, true, true}},
    };
    // All flags are on, so a box that is disabled for lack of its accessory can be seen to keep
    // its check mark.
    settings.startupLaunchFlags = "11111";
    for (const Case& c : cases) {
        button1 = c.button1;
        button2 = c.button2;
        run.accessoryPresence = c.presence;
        Preferences& p = open();
        EXPECT_EQ(p.view().accessoryEnabled, c.enabled) << c.presence;
        // Disabled boxes still show the stored flag.
        EXPECT_EQ(p.view().startupChecks[0], Check::Checked);
    }
}

TEST_F(PreferencesTest, PointerOverTheBackgroundClosesThePopupMenu) {
    Preferences& p = open();
    // One pass of the pointer asks for exactly one closing of the menu.
    p.pointerOverBackground();
    EXPECT_EQ(menuCloses, 1);
}

}  // namespace
}  // namespace zarv
