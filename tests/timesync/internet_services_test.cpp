/*
 * Drives InternetServices with a scripted transfer, a simulated clock and a temporary folder, and
 * checks what it asks for, what it writes and what it shows. Each test builds a Harness, scripts
 * answers by address and changes settings, then calls the window's entry points: runs,
 * double-clicks, Retry. An address without a scripted answer fails like a dead server. Transfers
 * end inside the call unless the test sets hold, so results can be checked on the next line.
 * Random draws default to the low end of their range, which keeps the order of requests fixed.
 */
#include "timesync/internet_services.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "ports/own_files.h"
#include "support/simulated_clock.h"
#include "support/temp_folder.h"
#include "support/test_context.h"
#include "timesync/scripted_transfer.h"
#include "zones/dst_info.h"

namespace zarv {
namespace {

using Lines = std::vector<std::string>;

// Taking the left list by value lets expectations be chained from temporaries, as in fixed lines +
// unverified() + more lines, without changing a shared list.
Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// What the status says, once per window, while no maker's key is set.
Lines unverified() {
    // Cut by statusLines and not spelled out, so the expected lines follow the notice when its
    // wording changes.
    return statusLines(kUnverifiedNotice);
}

// How a failed update retrieval of the user's ends: the failure, then what to do.
const Lines kBadLinkLines = {"bad link", "Check the connection to", "the internet (Preferences),",
                             "then click Retry."};
// A list shorter than n comes back whole, so the comparison fails instead of the iterator running
// before begin().
Lines lastLines(const Lines& lines, std::size_t n) {
    return lines.size() < n ? lines : Lines(lines.end() - static_cast<long>(n), lines.end());
}

constexpr std::int64_t kSecond = 1000000000;
// Clock steps are counted in nanoseconds: 2500 * kMs is 2,500,000,000, or 2.5 s.
constexpr std::int64_t kMs = 1000000;

// A failed run: who failed and why, then when to retry.
Lines retryLines(const std::string& why) {
    return {why, "Wait 10 seconds before", "clicking Retry button."};
}
// The same when the source asked is one of the built-in placeholders, which never answer.
Lines retryNameLines(const std::string& why) {
    return {why,
            "No time source is named:",
            "name one in servers.txt",
            "(help: Internet Connection).",
            "Wait 10 seconds before",
            "clicking Retry button."};
}

// The whole address the built-in list gives a slot: 8 gives time8.zarv.example/cgi-bin/date.
// Scripted answers are found by this text, while failure lines name only the host part.
std::string source(int slot) {
    return "time" + std::to_string(slot) + ".zarv.example/cgi-bin/date";
}
// An address on the first update server. The alternate server, update2.zarv.example, is spelled
// out in the test that expects it.
std::string update(const std::string& file) {
    return "update.zarv.example/x__c51/" + file;
}

// Read in binary so that programs and pictures compare byte for byte. A file that cannot be opened
// gives an empty string, the same as an empty file.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first, `i`th or last line of a list, or "(none)": a list shorter than the test
// expects fails the check instead of being read past its end.
std::string nthOf(const Lines& lines, std::size_t i) {
    return i < lines.size() ? lines[i] : "(none)";
}
std::string firstOf(const Lines& lines) {
    return nthOf(lines, 0);
}
std::string lastOf(const Lines& lines) {
    return lines.empty() ? "(none)" : lines.back();
}

// The internet functions with a scripted transfer and recording hooks.
struct Harness : TestContext {
    TempFolder folder;
    ScriptedTransfer transfer;
    // The local time given to the now hook. It is separate from the simulated clock: changing it
    // moves no clock, but it shows in lines such as "Retrieved DST info at 09:08:07 (local)".
    LocalTime now{2026, 12, 14, 15, 24, 40};
    std::map<std::pair<int, int>, int> draws;  // random answers by range; default: the low end
    // The computer's clock: 15:24:40 UTC, its zone UTC unless a test says otherwise.
    SimulatedClock clock;
    int prefsShown = 0, topmostCleared = 0, datePanelRefreshed = 0, closes = 0;
    bool visible = true;
    Lines messages, hidden, sounds;
    std::vector<Newsletter> newsletters;
    // Handed over when the services are built, so a change made later counts only after another
    // open().
    ServerAddresses servers = builtInServers();
    std::function<std::string(const std::string&)> usersWords;
    // Declared last and so destroyed first, while the transfer, the clock and the lists its hooks
    // write to still exist.
    std::unique_ptr<InternetServices> services;

    Harness() {
        // Files the services save in this folder are the ones file() names, so tests can plant an
        // old copy and read the new one.
        run.appFolder = folder.path() + "/";
        // Failed runs switch this choice between 1 and 2, so tests start from a known value.
        settings.updateServerChoice = 1;
        clock.setUtc(2026, 12, 14, 15, 24, 40);
        open();
    }

    // Builds a new window's services from the present servers and usersWords. A test that changes
    // either of them must call this again; settings for the connection need only another load().
    void open() {
        InternetHooks h;
        // The hooks look at the members when they are called, so now, draws and visible can be
        // changed at any time after open().
        h.now = [this] { return now; };
        // A range is looked up by both its ends. A test that sets nothing for {1, 6} gets 1, which
        // does not fetch TSvrs.txt, so a run's first request is then its time source.
        h.random = [this](int low, int high) {
            const auto it = draws.find({low, high});
            return it == draws.end() ? low : it->second;
        };
        h.playSound = [this](const std::string& f) { sounds.push_back(f); };
        clock.wireMonotonic(h);
        h.showPreferences = [this] { ++prefsShown; };
        h.clearTopmost = [this] { ++topmostCleared; };
        h.message = [this](const std::string& text) { messages.push_back(text); };
        h.refreshDatePanel = [this] { ++datePanelRefreshed; };
        h.windowVisible = [this] { return visible; };
        h.closeWindow = [this] { ++closes; };
        h.showNewsletter = [this](const Newsletter& n) { newsletters.push_back(n); };
        h.markHidden = [this](const std::string& p) { hidden.push_back(p); };
        // Copied here, unlike the hooks above that read the harness: words set after open() are
        // not seen.
        h.usersWords = usersWords;
        services = std::make_unique<InternetServices>(context, transfer, h, servers);
        services->load();
    }

    // A reference into the present view, not a snapshot: later calls change what it shows, and it
    // must not be used after services.reset().
    const Lines& stat() const { return services->view().stat; }
    const AutoPanelView& view() const { return services->view(); }
    std::string file(const std::string& name) const { return folder.file(name); }
};

// With slot 4 stored, a window's first run asks slot 4 itself. The newsflash is asked for after
// the time, and the exact address list holds that order.
TEST(AutoSet, ARunSetsTheClockAndTheDateAndShowsTheNewsflash) {
    Harness h;
    h.settings.lastTimeSource = 4;
    h.transfer.answer(source(4), "Mon Dec 14 15:24:42 UTC 2026\n");
    h.transfer.answer(update("flash2.txt"), "Summer time ends on Sunday.");
    bool finished = false;
    // The scripted transfer answers at once, so the callback has already run when this call
    // returns.
    h.services->runAutoSet([&] { finished = true; });

    EXPECT_TRUE(finished);
    EXPECT_EQ(h.transfer.addresses(), (Lines{source(4), update("flash2.txt")}));
    ASSERT_FALSE(h.transfer.asked.empty());
    EXPECT_EQ(h.transfer.asked[0].timeout, 30);
    // 15:24:42 stands for the middle of its second: 2.5 s ahead of 15:24:40.000.
    EXPECT_EQ(h.clock.steps, (std::vector<std::int64_t>{2500 * kMs}));
    EXPECT_EQ(h.stat(), (Lines{"Current time found.", "Your system time was 15:24:40 (local)",
                               "System time now set at 15:24:42 (local)", "Date confirmed",
                               "TIME SET COMPLETE."}));
    // In these tests 4 is the status after a success and 5 the status after a failure.
    EXPECT_EQ(h.run.autoSetStatus, 4);
    // An answer keeps the stored slot, where a failure would have moved it to 5; it also sets the
    // count of tries back to 0.
    EXPECT_EQ(h.settings.lastTimeSource, 4);
    EXPECT_EQ(h.services->autoSetTries, 0);
    EXPECT_EQ(h.view().indicatorCell, kSmileCell);
    EXPECT_FALSE(h.view().animating);
    EXPECT_TRUE(h.view().autoPanelVisible);
    EXPECT_FALSE(h.view().framesVisible);
    EXPECT_EQ(h.view().newsflash, "Summer time ends on Sunday.");
    EXPECT_TRUE(h.view().newsflashRed);
    EXPECT_EQ(h.datePanelRefreshed, 1);
    EXPECT_EQ(h.sounds, (Lines{"b.wav"}));
    EXPECT_FALSE(h.services->busy());
}

TEST(AutoSet, ClockBsStoredZoneDoesNotEnterTheStep) {
    // The computer keeps India's time (+5:30); clock B says GMT-5.5, stale. The step is
    // the offset all the same, and the status speaks the computer's local time.
    Harness h;
    h.settings.lastTimeSource = 8;
    h.settings.clocks[kClockB].gmtOffsetHours = -5.5f;
    // 5 * 3600 + 1800 = 19800 s east of UTC, so 15:24:40 UTC reads 20:54:40 in the status lines.
    h.clock.zoneOffset = [](std::int64_t) { return 5 * 3600 + 1800; };
    h.transfer.answer(source(8), "Mon Dec 14 15:24:45 GMT 2026");
    h.services->runAutoSet();
    // 15:24:45 stands for 15:24:45.5, less 15:24:40 gives 5.5 s. Had the stored -5.5 hours
    // entered, the step would be off by hours.
    EXPECT_EQ(h.clock.steps, (std::vector<std::int64_t>{5500 * kMs}));
    EXPECT_EQ(nthOf(h.stat(), 1), "Your system time was 20:54:40 (local)");
    EXPECT_EQ(nthOf(h.stat(), 2), "System time now set at 20:54:45 (local)");
}

// The step must take the short way round midnight. Row one: 23:00:01.5 less 22:59:57 is 4.5 s,
// though the local date changes in between. The last row's date cannot be used: read literally,
// 23:59:57 on the 14th lies almost a day ahead of 00:00:03 on the 14th, yet the right step is back
// over midnight, 23:59:57.5 less 24:00:03, or -5.5 s.
TEST(AutoSet, AroundMidnightTheClockMovesBySecondsNeverByADay) {
    struct Row {
        const char* name;
        int zoneOffset;            // seconds east of UTC
        int hour, minute, second;  // the computer's UTC, 14 Dec 2026
        const char* reply;
        // Expected step in nanoseconds: the reply's second plus a half, less the computer's time;
        // negative when the source is behind.
        std::int64_t step;
    } rows[] = {
        {"a source 4.5 s ahead at local 23:59:57 (UTC+1)", 3600, 22, 59, 57,
         "Mon Dec 14 23:00:01 GMT 2026", 4500 * kMs},
        {"a source 5.5 s behind at local 00:00:03 (UTC+1)", 3600, 23, 0, 3,
         "Mon Dec 14 22:59:57 GMT 2026", -5500 * kMs},
        {"4.5 s ahead at UTC 23:59:57, its line on the next day", 0, 23, 59, 57,
         "Tue Dec 15 00:00:01 GMT 2026", 4500 * kMs},
        {"5.5 s behind at UTC 00:00:03, a zone without a usable date", 0, 0, 0, 3,
         "Mon Dec 14 23:59:57 CET 2026", -5500 * kMs},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Harness h;
        h.settings.lastTimeSource = 8;
        h.clock.setUtc(2026, 12, 14, r.hour, r.minute, r.second);
        h.clock.zoneOffset = [z = r.zoneOffset](std::int64_t) { return z; };
        h.transfer.answer(source(8), r.reply);
        h.services->runAutoSet();
        EXPECT_EQ(h.clock.steps, (std::vector<std::int64_t>{r.step}));
        EXPECT_EQ(lastOf(h.stat()), "TIME SET COMPLETE.");
    }
}

// A failure stores the slot after the one asked, and the next run goes on from there to the next
// slot in use: 8 fails and stores 9, which leads to 18; 18 fails, and 19 leads to 23. An answer
// leaves the slot alone.
TEST(AutoSet, SourcesRotateAfterFailuresAndStayAfterAnAnswer) {
    Harness h;
    h.settings.lastTimeSource = 8;
    h.services->runAutoSet();  // slot 8 does not answer
    EXPECT_EQ(lastOf(h.transfer.addresses()), source(8));
    // The built-in sources are placeholders, so the failure also tells the user to name a source
    // in servers.txt.
    EXPECT_EQ(h.stat(), retryNameLines("time8.zarv.example: connection refused"));
    EXPECT_EQ(h.settings.lastTimeSource, 9);
    EXPECT_EQ(h.run.autoSetStatus, 5);
    EXPECT_EQ(h.view().indicatorCell, kSadCell);

    h.services->retryClicked();  // 9 becomes 18
    EXPECT_EQ(lastOf(h.transfer.addresses()), source(18));
    h.services->retryClicked();  // 19 becomes 23
    EXPECT_EQ(lastOf(h.transfer.addresses()), source(23));

    // A fresh window after an answer from 8 asks 8 again, and so does its next run.
    Harness g;
    g.settings.lastTimeSource = 8;
    g.transfer.answer(source(8), "Mon Dec 14 15:24:42 UTC 2026");
    g.services->runAutoSet();
    g.services->runAutoSet();
    const Lines asked = g.transfer.addresses();
    // The second run is the one that matters: it starts from the window's own index, which the
    // first answer must not have moved on.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), source(8)), 2);
}

// A stored 0 or 1 counts as no source. The start is then drawn from 1 to 34 and raised by one,
// which gives slots 2 to 35.
TEST(AutoSet, NoStoredSourceDrawsTheStart) {
    for (int last : {0, 1}) {
        SCOPED_TRACE(last);
        Harness h;
        h.settings.lastTimeSource = static_cast<std::int16_t>(last);
        h.draws[{1, 34}] = 22;  // 22 + 1 = 23
        h.services->runAutoSet();
        EXPECT_EQ(firstOf(h.transfer.addresses()), source(23));
    }
}

// The right button replaces the window's index by a draw from 1 to 45 raised by one. Without it
// the failed slot 4 would make the next run start at 5.
TEST(AutoSet, RightButtonOnRetryStartsFromADrawnSlot) {
    Harness h;
    h.settings.lastTimeSource = 4;
    h.services->runAutoSet();  // a first run, so the next one starts from the index
    h.draws[{1, 45}] = 29;     // 29 + 1 = 30
    h.services->retryRightPressed();
    EXPECT_EQ(lastOf(h.transfer.addresses()), source(30));
}

// The stored code decides which slots may be asked. Under "ZYDE" the run passes over its start,
// slot 4, and asks slot 8; under "ZY0" no slot from 34 onwards, nor after wrapping round, can be
// asked.
TEST(AutoSet, AvailabilityCodeSwitchesSourcesOff) {
    Harness h;
    h.settings.lastTimeSource = 4;
    h.settings.timeServerList = "ZYDE";
    h.services->runAutoSet();
    EXPECT_EQ(h.transfer.addresses(), (Lines{source(8)}));
    EXPECT_EQ(h.run.timeSourceIndex, 8);

    Harness z;
    z.settings.lastTimeSource = 34;  // starts at 34
    z.settings.timeServerList = "ZY0";
    z.services->runAutoSet();
    EXPECT_EQ(z.transfer.addresses(), (Lines{""}));  // no source: an empty address
    // These are the plain retry lines, without the advice to name a source: the reason is the
    // code, not a placeholder that did not answer.
    EXPECT_EQ(z.stat(), retryLines("No time source to ask"));
    EXPECT_EQ(z.run.timeSourceIndex, 4);
    EXPECT_EQ(z.settings.lastTimeSource, 35);
}

// A fetched code is kept only if it is usable: its line end is cut off, while an empty answer, an
// 18-character one or none at all leaves the old code standing. None of these stops the run from
// asking for the time.
TEST(AutoSet, OneRunInSixFetchesTheAvailabilityCode) {
    struct Case {
        const char* name;
        bool answered;
        std::string body;
        const char* code;
    } cases[] = {
        {"a good code with its line end", true, "ZYH\r\n", "ZYH"},
        {"18 characters keep the old code", true, "ZYDEHRWX1234567890", "ZYD"},
        {"an empty answer keeps the old code", true, "", "ZYD"},
        {"no answer keeps the old code", false, "", "ZYD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.settings.lastTimeSource = 8;
        h.settings.timeServerList = "ZYD";
        // Of the draws 1 to 6, 3 fetches the code. The harness default, 1, does not.
        h.draws[{1, 6}] = 3;
        if (c.answered)
            h.transfer.answer(update("TSvrs.txt"), c.body);
        // Both slots answer because the code decides between them: "ZYD" leaves slot 8 on, while
        // "ZYH" passes it over for 18. Either way the run can then end with status 4.
        h.transfer.answer(source(8), "Mon Dec 14 15:24:42 UTC 2026");
        h.transfer.answer(source(18), "Mon Dec 14 15:24:42 UTC 2026");
        h.services->runAutoSet();
        EXPECT_EQ(h.settings.timeServerList, c.code);
        // The code is fetched before the time, so a new one already rules the choice of source in
        // the same run.
        EXPECT_EQ(firstOf(h.transfer.addresses()), update("TSvrs.txt"));
        // The time is asked all the same, from a source the code leaves on.
        EXPECT_EQ(nthOf(h.transfer.addresses(), 1),
                  std::string(c.code) == "ZYH" ? source(18) : source(8));
        EXPECT_EQ(h.run.autoSetStatus, 4);
    }
}

// The transfer itself succeeds here, but the page holds no date. The run gives up this source,
// moving the stored slot from 4 to 5, yet does not touch the update server choice as a failed
// transfer would.
TEST(AutoSet, AReplyWithoutADateIsASourceFailure) {
    Harness h;
    h.settings.lastTimeSource = 4;
    h.transfer.answer(source(4), "<html><body>It works!</body></html>");
    h.services->runAutoSet();
    EXPECT_EQ(h.stat(), (Lines{"Seeking connection...", "Time source ATS74",
                               "Unable to ascertain time", "TS74 time source failed."}));
    EXPECT_EQ(h.settings.lastTimeSource, 5);
    EXPECT_EQ(h.run.autoSetStatus, 5);
    EXPECT_EQ(h.view().indicatorCell, kSadCell);
    EXPECT_EQ(h.settings.updateServerChoice, 1);  // not the failure path
    EXPECT_TRUE(h.clock.steps.empty());
}

// The reply has the form of a date but its hour is 25. Unlike a reply with no date at all, this
// keeps slot 4 stored and moves no clock.
TEST(AutoSet, ABadTimeFieldLeavesTheSource) {
    Harness h;
    h.settings.lastTimeSource = 4;
    h.transfer.answer(source(4), "Mon Dec 14 25:24:42 UTC 2026");
    h.services->runAutoSet();
    EXPECT_EQ(h.stat(), (Lines{"Bad time data."}));
    EXPECT_EQ(h.run.autoSetStatus, 5);
    EXPECT_EQ(h.settings.lastTimeSource, 4);
    EXPECT_EQ(h.view().indicatorCell, kSadCell);
    EXPECT_TRUE(h.clock.steps.empty());
}

// The source answered and the step was worked out, but the clock said no. That counts as a failed
// run: status 5, the next slot stored, the update server choice switched from 1 to 2 and no
// newsflash asked for. Only the general refusal puts the system's own words in the list; the other
// two have fixed advice.
TEST(AutoSet, ARefusalToSetTheClockIsTheFailurePathAndSaysWhy) {
    struct Case {
        ClockAnswer answer;
        Lines extra;
        const char* foot;
    } cases[] = {
        {{ClockAnswer::Refusal::NotPermitted, "Authentication is required."},
         {"Not set: check that you have", "permission to set the time."},
         "Your clock is about 3 s behind time4.zarv.example "
         "(not set: no permission)"},
        {{ClockAnswer::Refusal::NetworkTimeOn, "Automatic time synchronization is enabled"},
         {"Not set: network time keeps", "the clock; turn it off to set it."},
         "Your clock is about 3 s behind time4.zarv.example "
         "(not set: network time is on)"},
        {{ClockAnswer::Refusal::Failed, "Input/output error"},
         {"Not set: the system refused", "Input/output error"},
         "Your clock is about 3 s behind time4.zarv.example (not set: the system refused)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.foot);
        Harness h;
        h.settings.lastTimeSource = 4;
        h.clock.answer = c.answer;
        h.transfer.answer(source(4), "Mon Dec 14 15:24:42 UTC 2026");
        h.services->runAutoSet();
        Lines expected = {"Current time found.", "Your system time was 15:24:40 (local)"};
        expected.insert(expected.end(), c.extra.begin(), c.extra.end());
        expected.push_back("Wait 10 seconds before");
        expected.push_back("clicking Retry button.");
        EXPECT_EQ(h.stat(), expected);
        // The foot line rounds the offset to whole seconds, so 2.5 s reads "about 3 s", and it
        // names the host of the source without its path.
        EXPECT_EQ(h.view().offsetLine, c.foot);
        // The simulated clock records the step it was asked for even when it refuses, so this
        // shows the request was made once, not that the time changed.
        EXPECT_EQ(h.clock.steps, (std::vector<std::int64_t>{2500 * kMs}));
        EXPECT_FALSE(h.run.autoSetCheckedOnly);
        EXPECT_FALSE(h.run.autoSetRefusal.empty());
        EXPECT_EQ(h.run.autoSetStatus, 5);
        EXPECT_EQ(h.settings.lastTimeSource, 5);
        EXPECT_EQ(h.settings.updateServerChoice, 2);
        // The failure path leaves the transfer's timeout at 1; other tests use this as a sign that
        // the path was taken.
        EXPECT_EQ(h.transfer.timeout, 1);
        EXPECT_EQ(h.transfer.addresses(), (Lines{source(4)}));  // no newsflash
    }
}

// The second run sets the clock again but keeps the newsflash already shown. A text that speaks of
// the fetch button turns Retry into FETCH, whether the word is in capitals, as here, or in small
// letters, as in later tests.
TEST(AutoSet, NewsflashOncePerWindowAndFetchOffer) {
    Harness h;
    h.settings.lastTimeSource = 4;
    h.transfer.answer(source(4), "Mon Dec 14 15:24:42 UTC 2026");
    h.transfer.answer(update("flash2.txt"), "ZARV 5 is out: click the FETCH button.");
    h.services->runAutoSet();
    h.services->runAutoSet();
    const Lines asked = h.transfer.addresses();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), update("flash2.txt")), 1);
    EXPECT_EQ(h.view().retryCaption, "FETCH");
    EXPECT_EQ(h.view().retryTooltip, "");

    // An empty text, an error page and no answer are all told alike. The clock has been set by
    // then, so the run still counts as a success.
    struct Case {
        const char* name;
        bool answered;
        const char* body;
    } missing[] = {{"an empty newsflash", true, ""},
                   {"a 404 page", true, "<h1>404 Not Found</h1>"},
                   {"no answer", false, ""}};
    for (const Case& c : missing) {
        SCOPED_TRACE(c.name);
        Harness g;
        g.settings.lastTimeSource = 4;
        g.transfer.answer(source(4), "Mon Dec 14 15:24:42 UTC 2026");
        if (c.answered)
            g.transfer.answer(update("flash2.txt"), c.body);
        g.services->runAutoSet();
        EXPECT_EQ(g.view().newsflash, "No newsflash available right now.");
        EXPECT_EQ(g.view().retryCaption, "&Retry");
        EXPECT_EQ(g.run.autoSetStatus, 4);  // the clock was set
        EXPECT_EQ(lastOf(g.stat()), "TIME SET COMPLETE.");
    }
}

// The next run in the window fetches the newsflash again only while the text shown is
// exactly 85 characters long (the design text or the dashes); characters, not bytes.
TEST(AutoSet, ANewsflashIsFetchedAgainOnlyWhileItsTextIsExactly85Characters) {
    // The letter e with an acute accent in UTF-8, used to tell a count of characters from a count
    // of bytes.
    const std::string e = "\xC3\xA9";  // one character in two bytes
    struct Case {
        const char* name;
        std::string text;
        // Requests for flash2.txt after two runs. The accented letter plus 83 x makes 85 bytes but
        // 84 characters, so the text is not fetched again; with 84 x it makes 86 bytes and 85
        // characters, so it is.
        int fetches;
    } cases[] = {
        {"84 characters", std::string(84, 'x'), 1},
        {"85 characters", std::string(85, 'x'), 2},
        {"86 characters", std::string(86, 'x'), 1},
        {"84 characters in 85 bytes", e + std::string(83, 'x'), 1},
        {"85 characters in 86 bytes", e + std::string(84, 'x'), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.settings.lastTimeSource = 4;
        h.transfer.answer(source(4), "Mon Dec 14 15:24:42 UTC 2026");
        h.transfer.answer(update("flash2.txt"), c.text);
        h.services->runAutoSet();
        // The text must be shown unchanged, or its length would say nothing about the rule.
        ASSERT_EQ(h.view().newsflash, c.text);
        h.services->runAutoSet();
        const Lines asked = h.transfer.addresses();
        EXPECT_EQ(std::count(asked.begin(), asked.end(), update("flash2.txt")), c.fetches);
        EXPECT_EQ(h.view().newsflash, c.text);
        EXPECT_EQ(h.run.autoSetStatus, 4);  // both runs set the clock
    }
}

// While the caption reads FETCH, Retry downloads new.ex and saves it as new.exe instead of running
// AutoSet. Success shows two messages, puts dashes in place of the newsflash and closes the
// window; the file is left for the user to install.
TEST(AutoSet, FetchButtonDownloadsNewExeWithoutMakingItExecutable) {
    Harness h;
    h.settings.lastTimeSource = 4;
    h.transfer.answer(source(4), "Mon Dec 14 15:24:42 UTC 2026");
    h.transfer.answer(update("flash2.txt"), "New version: press the fetch button.");
    // The length 5 is given because the text holds a zero byte, at which a plain literal would end
    // after three bytes. The zeros that follow bring the file over the smallest size accepted for
    // a program.
    const std::string program =
        std::string("MZ\x90\0\x03", 5) + std::string(kSmallestProgramFile, '\0');
    h.transfer.answer(update("new.ex"), program);
    h.services->runAutoSet();
    ASSERT_EQ(h.view().retryCaption, "FETCH");

    // An old, executable new.exe is replaced by one that is not.
    ASSERT_EQ(replaceFile(h.file("new.exe"), "old"), ReplaceResult::Replaced);
    ::chmod(h.file("new.exe").c_str(), 0755);
    h.services->retryClicked();
    EXPECT_EQ(lastOf(h.transfer.addresses()), update("new.ex"));
    ASSERT_FALSE(h.transfer.asked.empty());
    EXPECT_EQ(h.transfer.asked.back().timeout, 30);
    EXPECT_EQ(readFile(h.file("new.exe")), program);
    // The word struct is needed here, since the function stat hides the type of the same name.
    struct stat st {};
    ASSERT_EQ(::stat(h.file("new.exe").c_str(), &st), 0);
    // 0111 masks the execute bits of owner, group and others. None may be left over from the 0755
    // of the replaced file.
    EXPECT_EQ(st.st_mode & 0111, 0u);
    // Without a maker's key the user is told the file could not be verified.
    EXPECT_EQ(h.stat(), (Lines{"DOWNLOAD COMPLETE"} + unverified()));
    EXPECT_EQ(h.messages, (Lines{kNewExeArrived, kNewExeInstall}));
    EXPECT_EQ(h.view().newsflash, kNewsflashDashes);
    // Exactly 85 characters is the length at which a run fetches the newsflash again, so the
    // dashes must keep this size for the check below to hold.
    EXPECT_EQ(std::string(kNewsflashDashes).size(), 85u);
    EXPECT_EQ(h.view().retryCaption, "====");
    EXPECT_FALSE(h.view().waitShown);
    EXPECT_EQ(h.view().indicatorCell, kSmileCell);
    EXPECT_EQ(h.closes, 1);

    // The dashes ask for the newsflash again on the next run in this window.
    h.services->runAutoSet();
    const Lines asked = h.transfer.addresses();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), update("flash2.txt")), 2);
}

// The file on disk is replaced only by an answer that came. After a failure the caption stays
// FETCH, so another click tries the same download again, and the window stays open with no
// message.
TEST(AutoSet, AFailedFetchDownloadKeepsTheOldFileAndOffersItAgain) {
    Harness h;
    h.settings.lastTimeSource = 4;
    h.transfer.answer(source(4), "Mon Dec 14 15:24:42 UTC 2026");
    h.transfer.answer(update("flash2.txt"), "Press the fetch button.");
    h.services->runAutoSet();
    ASSERT_EQ(replaceFile(h.file("new.exe"), "old"), ReplaceResult::Replaced);
    h.services->retryClicked();  // new.ex does not answer
    EXPECT_EQ(readFile(h.file("new.exe")), "old");
    EXPECT_EQ(h.stat(), (Lines{"bad link"}));
    EXPECT_EQ(h.view().retryCaption, "FETCH");
    EXPECT_FALSE(h.view().waitShown);
    EXPECT_EQ(h.view().indicatorCell, kSadCell);
    EXPECT_TRUE(h.messages.empty());
    EXPECT_EQ(h.closes, 0);
}

// Seven runs fail on their source. The eighth asks for nothing: it opens the preferences, shows
// the advice and sets the count back to 0, so the ninth is an ordinary run again.
TEST(AutoSet, EighthFailedRunInAWindowPointsToTheConnectionSettings) {
    Harness h;
    h.settings.lastTimeSource = 4;
    for (int i = 0; i < 7; ++i)
        h.services->runAutoSet();
    // Taken just before the eighth run. With the default draws each failed run makes one request,
    // so the ninth must raise this by exactly one.
    const std::size_t asked = h.transfer.asked.size();
    h.services->runAutoSet();
    EXPECT_EQ(h.transfer.asked.size(), asked);  // nothing fetched
    EXPECT_EQ(h.prefsShown, 1);
    EXPECT_EQ(h.topmostCleared, 1);
    EXPECT_EQ(h.messages, (Lines{kConnectionAdvice}));
    EXPECT_EQ(h.services->autoSetTries, 0);
    h.services->runAutoSet();  // counting starts again
    EXPECT_EQ(h.transfer.asked.size(), asked + 1);
}

// The sample text, a two-character name and an empty field all count as no proxy. The check comes
// before the first request; with a real name the run goes ahead, and its failure brings no proxy
// advice.
TEST(AutoSet, AProxyThatIsNotSetUpIsReportedBeforeAnyTransfer) {
    struct Case {
        const char* proxy;
        bool refused;
    } cases[] = {{"your.proxy.server:8080", true},
                 {"ab", true},
                 {"", true},
                 {"proxy.example.org:3128", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proxy);
        Harness h;
        h.settings.connectionType = 2;
        h.settings.proxyServer = c.proxy;
        // The connection type reaches the transfer in load(), and the harness has already loaded
        // once with the old settings, so it must load again.
        h.services->load();
        EXPECT_EQ(h.transfer.access, 2);
        h.services->runAutoSet();
        EXPECT_EQ(h.transfer.asked.empty(), c.refused);
        EXPECT_EQ(h.prefsShown, c.refused ? 1 : 0);
        EXPECT_EQ(h.messages, c.refused ? Lines{kProxyAdvice} : Lines{});
    }
}

// The choice goes 2, 1, 2, 1, 2 over four failures, so the fifth run starts with 2 and takes its
// update files from the second server.
TEST(AutoSet, FifthRunWithoutAnAnswerTurnsToTheAlternateUpdateServer) {
    Harness h;
    h.settings.lastTimeSource = 4;
    h.settings.updateServerChoice = 2;
    for (int i = 0; i < 4; ++i)
        h.services->runAutoSet();  // each failure toggles 2 and 1
    EXPECT_EQ(h.settings.updateServerChoice, 2);
    // This draw makes the fifth run fetch the availability code, which shows the server it uses.
    // The four runs before it made one request each, at positions 0 to 3, so this request is at
    // position 4.
    h.draws[{1, 6}] = 3;
    h.services->runAutoSet();
    EXPECT_EQ(h.run.updateServerBase, "update2.zarv.example/");
    EXPECT_EQ(nthOf(h.transfer.addresses(), 4), "update2.zarv.example/x__c51/TSvrs.txt");
}

TEST(AutoSet, OnlyOneTransferSequenceAtATime) {
    Harness h;
    h.settings.lastTimeSource = 4;
    // Keeps the request open after the call returns, which is how a test sees the services while
    // they are busy.
    h.transfer.hold = true;
    h.services->runAutoSet();
    EXPECT_TRUE(h.services->busy());
    EXPECT_TRUE(h.view().animating);
    bool secondFinished = false;
    // A refused run must still call its callback at once, or a caller waiting for it would wait
    // for ever. It adds a line to the list but sends nothing.
    h.services->runAutoSet([&] { secondFinished = true; });
    EXPECT_TRUE(secondFinished);
    EXPECT_EQ(lastOf(h.stat()), "BUSY - PLEASE WAIT.");
    h.services->logoDoubleClicked();
    EXPECT_EQ(h.stat(), (Lines{"BUSY - PLEASE WAIT."}));
    EXPECT_EQ(h.transfer.asked.size(), 1u);
}

// Both ways of stopping end the open request as "cancelled" and finish the run before they return:
// the callback is called, the animation stops and the services are free again.
TEST(AutoSet, StoppingOrClosingDuringATransferEndsInTheFailurePath) {
    for (int how = 0; how < 2; ++how) {
        SCOPED_TRACE(how == 0 ? "indicator double-click" : "window closing");
        Harness h;
        h.settings.lastTimeSource = 4;
        h.transfer.hold = true;
        bool finished = false;
        h.services->runAutoSet([&] { finished = true; });
        if (how == 0)
            h.services->indicatorDoubleClicked();
        else
            h.services->closing();
        EXPECT_TRUE(finished);
        EXPECT_EQ(h.stat(), retryNameLines("time4.zarv.example: cancelled"));
        EXPECT_EQ(h.transfer.timeout, 1);
        EXPECT_FALSE(h.view().animating);
        EXPECT_FALSE(h.services->busy());
        EXPECT_TRUE(h.clock.steps.empty());
    }
}

TEST(AutoSet, AWindowGoneBeforeItsAnswerIsNeverReached) {
    Harness h;
    h.settings.lastTimeSource = 4;
    h.transfer.hold = true;
    // The answer exists and only the hold keeps it back. Had the services still been there at
    // release(), it would have stepped the clock.
    h.transfer.answer(source(4), "Mon Dec 14 15:24:42 UTC 2026");
    bool finished = false;
    h.services->runAutoSet([&] { finished = true; });
    // Destroying the services ends the open run and calls its callback, so whatever the callback
    // uses must still exist at this point.
    h.services.reset();
    EXPECT_TRUE(finished);  // the waiting scheduler hears of it
    h.transfer.release();   // the late answer goes nowhere
    EXPECT_TRUE(h.clock.steps.empty());
}

// The tries, the armed retrieval and the window's source index belong to one showing of the
// window, so load() clears all three. The failed run and the double-click give it something to
// clear.
TEST(AutoSet, LoadingTheWindowStartsItsCountsAfresh) {
    Harness h;
    h.settings.lastTimeSource = 4;
    h.services->runAutoSet();  // fails: one try counted
    h.services->logoDoubleClicked();
    ASSERT_EQ(h.services->autoSetTries, 1);
    ASSERT_TRUE(h.services->updatesArmed);
    h.services->load();
    EXPECT_EQ(h.services->autoSetTries, 0);
    EXPECT_FALSE(h.services->updatesArmed);
    EXPECT_EQ(h.run.timeSourceIndex, 0);
}

// A tick moves to the next frame before showing it, so the first cell is 1 and not 0. After frame
// 3 comes 0, so five ticks end on 1 again.
TEST(AutoSet, IndicatorAnimation) {
    Harness h;
    std::vector<int> cells;
    for (int i = 0; i < 5; ++i) {
        h.services->animationTick();
        cells.push_back(h.view().indicatorCell);
    }
    EXPECT_EQ(cells, (std::vector<int>{1, 2, 3, 0, 1}));
    EXPECT_EQ(h.run.linkAnimationFrame, 1);
}

// ---------------------------------------------------------------- update retrieval

void answerNewsletter(Harness& h, const std::string& body) {
    // Scripts the three files of a newsletter in the order they are fetched. dst.txt is left out,
    // so a test that wants it to arrive must add it.
    h.transfer.answer(update("head2.txt"), "What's New?");
    h.transfer.answer(update("news2.txt"), body);
    // The length 10 is given because the picture's bytes include zeros: six for "GIF89a" and four
    // after it.
    h.transfer.answer(update("picc2.gif"), std::string("GIF89a\x01\0\x01\0", 10));
}

// One double-click never fetches anything. The user's way, by the logo, starts the list afresh and
// offers the DST box; the scheduler's way, by ZARVLBL_DblClick, adds two lines to what is there
// and offers no box.
TEST(Updates, FirstDoubleClickOnlyArmsTheRetrieval) {
    Harness h;
    h.services->logoDoubleClicked();
    EXPECT_EQ(h.stat(), (Lines{"Ready to retrieve updates.", "Double-click again to proceed.",
                               "Check DST Update box if you", "require a DST file update."}));
    EXPECT_TRUE(h.view().dstCheckShown);
    EXPECT_EQ(h.view().caption, "ZARV Updates");
    EXPECT_TRUE(h.services->updatesArmed);
    EXPECT_TRUE(h.transfer.asked.empty());

    Harness s;
    s.services->runAutoSet();  // leaves lines in the list
    // The failed run has left lines behind, so the two new ones are looked for from this position
    // on.
    const std::size_t before = s.stat().size();
    s.services->ZARVLBL_DblClick(1);
    ASSERT_EQ(s.stat().size(), before + 2);
    EXPECT_EQ(s.stat()[before], "Ready to retrieve updates");
    EXPECT_EQ(s.stat()[before + 1], "double-click again to proceed.");
    EXPECT_FALSE(s.view().dstCheckShown);
}

// The second double-click fetches heading, text and picture in that order. With the DST box
// unchecked, dst.txt is neither asked for nor changed. A shown newsletter closes the window.
TEST(Updates, UsersRetrievalFetchesTheNewsletter) {
    Harness h;
    ASSERT_TRUE(writeDstText(h.file("dst.txt"), u"old text"));
    answerNewsletter(h, "Make some free disk space before you install ZARV 5.");
    h.services->logoDoubleClicked();
    h.services->logoDoubleClicked();
    EXPECT_EQ(h.transfer.addresses(),
              (Lines{update("head2.txt"), update("news2.txt"), update("picc2.gif")}));
    ASSERT_FALSE(h.transfer.asked.empty());
    // The user's retrieval waits up to 55 for an answer, the scheduler's 35 and a run of AutoSet
    // 30.
    EXPECT_EQ(h.transfer.asked[0].timeout, 55);
    EXPECT_EQ(readDstText(h.file("dst.txt")), u"old text");  // DST Update unchecked
    EXPECT_EQ(h.stat(), (Lines{"Establishing connection...", "ZARV server 1",
                               "Retrieving Updates...", "PLEASE WAIT"} +
                         unverified() + Lines{"PLEASE WAIT", "RETRIEVAL COMPLETE"}));
    ASSERT_EQ(h.newsletters.size(), 1u);
    EXPECT_EQ(h.newsletters[0].heading, "What's New?");
    EXPECT_TRUE(h.newsletters[0].downloadOffered);
    // The picture is asked for as picc2.gif but saved as ct.pic, and the newsletter carries the
    // path of the saved file.
    EXPECT_EQ(h.newsletters[0].picturePath, h.file("ct.pic"));
    EXPECT_EQ(readFile(h.file("ct.pic")), std::string("GIF89a\x01\0\x01\0", 10));
    EXPECT_EQ(h.closes, 1);
    EXPECT_EQ(h.run.autoSetStatus, 4);
    EXPECT_EQ(h.view().indicatorCell, kSmileCell);
    EXPECT_TRUE(h.hidden.empty());
}

TEST(Updates, UsersRetrievalWritesTheDstFileWhenAsked) {
    Harness h;
    answerNewsletter(h, "tiny");
    // 25 characters of text and 500 dashes make 525, over the 500 that a DST answer must exceed to
    // be written. The line ends must survive the change to UTF-16.
    const std::string rules = "DST rules\r\nfor everyone\r\n" + std::string(500, '-');
    h.transfer.answer(update("dst.txt"), rules);
    h.now = {2026, 12, 14, 9, 8, 7};
    h.services->logoDoubleClicked();
    // The box is offered by the first double-click, so it is ticked between the two. The retrieval
    // unticks it again once it has been used.
    h.services->dstCheckChanged(true);
    h.services->logoDoubleClicked();
    EXPECT_EQ(firstOf(h.transfer.addresses()), update("dst.txt"));
    EXPECT_EQ(readDstText(h.file("dst.txt")), toUtf16(rules));
    EXPECT_EQ(h.hidden, (Lines{h.file("dst.txt")}));
    EXPECT_FALSE(h.view().dstChecked);
    EXPECT_EQ(h.stat(), (Lines{"Establishing connection...", "ZARV server 1",
                               "Retrieving Updates...", "PLEASE WAIT"} +
                         unverified() +
                         Lines{"Retrieved DST info at 09:08:07 (local)", "PLEASE WAIT",
                               "No ZARV TIMES today.", "RETRIEVAL COMPLETE"}));
    EXPECT_TRUE(h.newsletters.empty());  // five characters are no newsletter
    EXPECT_EQ(h.closes, 0);
}

// The refusal is put into the user's language as a whole sentence first and cut into lines
// afterwards. Cutting first would pass fragments to usersWords, which would find no translation
// for them.
TEST(Updates, ARefusalIsCutIntoStatusLinesInTheUsersWords) {
    Harness h;
    const std::string refusal = refusalSentence(UpdateFile::DstText, BodyLooks::WebPage);
    h.usersWords = [&refusal](const std::string& text) {
        return text == refusal ? "Eine Webseite kam, keine Sommerzeitdatei: Anmeldeseite?" : text;
    };
    // The hook is copied when the services are built, so the ones made by the constructor do not
    // know these words yet.
    h.open();
    answerNewsletter(h, "tiny");
    // At more than 900 characters the page passes the length check, so it is refused for looking
    // like a web page and not for being short.
    h.transfer.answer(update("dst.txt"), "<!DOCTYPE html><html>" + std::string(900, 'x'));
    h.services->logoDoubleClicked();
    h.services->dstCheckChanged(true);
    h.services->logoDoubleClicked();
    // Cut where the words in the user's language allow, not where the English ones did.
    const Lines said = h.stat();
    EXPECT_NE(std::find(said.begin(), said.end(), "Eine Webseite kam, keine"), said.end());
    EXPECT_NE(std::find(said.begin(), said.end(), "Sommerzeitdatei: Anmeldeseite?"), said.end());
    for (const std::string& line : said)
        EXPECT_EQ(line.find("web page"), std::string::npos) << line;
}

// The scheduler's retrieval decides by a draw from 1 to 3 whether to ask for dst.txt: 1 and 3 ask,
// 2 does not. An answer of 500 characters is dropped without a word and the old text stays; 501 is
// written and told. The newsletter comes in all three cases.
TEST(Updates, SchedulersRetrievalKeepsTheDstFileAgainstShortAnswers) {
    struct Case {
        const char* name;
        int draw;
        std::size_t length;
        bool fetched, written;
    } cases[] = {
        {"draw 2 does not ask", 2, 800, false, false},
        {"draw 1 asks; 500 characters are too few", 1, 500, true, false},
        {"draw 3 asks; 501 characters are written", 3, 501, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        ASSERT_TRUE(writeDstText(h.file("dst.txt"), u"old text"));
        answerNewsletter(h, "A short note");
        const std::string dst(c.length, 'x');
        h.transfer.answer(update("dst.txt"), dst);
        h.draws[{1, 3}] = c.draw;
        h.services->ZARVLBL_DblClick(1);
        h.services->ZARVLBL_DblClick(1);
        EXPECT_EQ(firstOf(h.transfer.addresses()) == update("dst.txt"), c.fetched);
        ASSERT_FALSE(h.transfer.asked.empty());
        EXPECT_EQ(h.transfer.asked.front().timeout, 35);
        EXPECT_EQ(readDstText(h.file("dst.txt")),
                  c.written ? std::u16string(c.length, u'x') : u"old text");
        Lines expected = Lines{"Establishing connection...", "ZARV server 1",
                               "Retrieving updates now...", "PLEASE WAIT"} +
                         unverified();
        if (c.written)
            expected.push_back("Retrieved DST file at 15:24:40 (local)");
        expected.push_back("PLEASE WAIT");
        expected.push_back("RETRIEVAL COMPLETE");
        EXPECT_EQ(h.stat(), expected);
        // This way marks the picture hidden and not dst.txt; the user's way marks dst.txt and
        // leaves the picture alone.
        EXPECT_EQ(h.hidden, (Lines{h.file("ct.pic")}));
        ASSERT_EQ(h.newsletters.size(), 1u);
        EXPECT_FALSE(h.newsletters[0].downloadOffered);
    }
}

// Each case takes away one answer. Files are fetched one after another with dst.txt first, so it
// may already be new when a later file fails, but no file is ever left half written.
TEST(Updates, FailedRetrievalLeavesEveryFileWhole) {
    struct Case {
        const char* name;
        bool user;
        const char* missing;
        bool visible;
    } cases[] = {
        {"user's, no body", true, "news2.txt", true},
        {"user's, no picture", true, "picc2.gif", true},
        {"user's, no DST file", true, "dst.txt", true},
        {"scheduler's, no heading", false, "head2.txt", true},
        {"scheduler's, window hidden", false, "news2.txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.visible = c.visible;
        ASSERT_TRUE(writeDstText(h.file("dst.txt"), u"old text"));
        ASSERT_EQ(replaceFile(h.file("ct.pic"), "old picture"), ReplaceResult::Replaced);
        answerNewsletter(h, "A newsletter body");
        h.transfer.answer(update("dst.txt"), std::string(900, 'd'));
        h.transfer.answers.erase(update(c.missing));
        // Draw 1 makes the scheduler's retrieval ask for dst.txt too, so both ways fetch the same
        // files.
        h.draws[{1, 3}] = 1;
        if (c.user) {
            h.services->logoDoubleClicked();
            h.services->dstCheckChanged(true);
            h.services->logoDoubleClicked();
        } else {
            h.services->ZARVLBL_DblClick(1);
            h.services->ZARVLBL_DblClick(1);
        }
        // When dst.txt itself is the one that fails, the old text stays and nothing after it is
        // saved. In the other cases it came first and was written.
        const bool dstCame = std::string(c.missing) != "dst.txt";
        EXPECT_EQ(readDstText(h.file("dst.txt")),
                  dstCame ? std::u16string(900, u'd') : u"old text");
        EXPECT_EQ(readFile(h.file("ct.pic")), "old picture");
        EXPECT_TRUE(h.newsletters.empty());
        EXPECT_FALSE(h.services->busy());
        EXPECT_FALSE(h.view().animating);
        if (c.visible) {
            if (c.user)
                EXPECT_EQ(lastLines(h.stat(), 4), kBadLinkLines);
            else
                EXPECT_EQ(lastOf(h.stat()), "connection!");
            EXPECT_EQ(h.run.autoSetStatus, 5);
            EXPECT_EQ(h.view().indicatorCell, kSadCell);
            EXPECT_EQ(h.transfer.timeout, 1);
        } else {
            // With the window hidden the failure is not told: the list stops at its last progress
            // line and the indicator keeps -1, as no cell was chosen.
            EXPECT_EQ(lastOf(h.stat()), "PLEASE WAIT");
            EXPECT_EQ(h.view().indicatorCell, -1);
        }
    }
}

TEST(Updates, AFailedRetrievalNamesAServersTxtThatWasNotUsed) {
    for (const bool user : {true, false}) {
        SCOPED_TRACE(user ? "user's" : "scheduler's");
        Harness h;
        // The servers go in when the services are built, so the problem is seen only after the
        // open() below.
        h.servers.problems = {"servers.txt not read: UTF-16"};
        h.open();
        for (int i = 0; i < 2; ++i)  // armed, then retrieving: no server answers
            user ? h.services->logoDoubleClicked() : h.services->ZARVLBL_DblClick(1);
        // The problem with servers.txt is told first, cut into two lines, and the usual ending for
        // the user or the scheduler follows it.
        Lines expected = {"servers.txt not read:", "UTF-16"};
        if (user)
            expected.insert(expected.end(), kBadLinkLines.begin(), kBadLinkLines.end());
        else
            expected.push_back("connection!");
        EXPECT_EQ(lastLines(h.stat(), expected.size()), expected);
    }
    // Without a problem, the failure is told as before.
    Harness h;
    h.services->logoDoubleClicked();
    h.services->logoDoubleClicked();
    EXPECT_EQ(lastLines(h.stat(), 4), kBadLinkLines);
    for (const std::string& line : h.stat())
        EXPECT_EQ(line.find("servers.txt"), std::string::npos) << line;
}

// One character over the limit. Too long an answer fails the whole retrieval as a bad link, while
// too short a one is passed over and the retrieval goes on.
TEST(Updates, ADstTextTooLongForItsRecordFails) {
    Harness h;
    ASSERT_TRUE(writeDstText(h.file("dst.txt"), u"old text"));
    answerNewsletter(h, "A newsletter body");
    h.transfer.answer(update("dst.txt"), std::string(kDstMaximumLength + 1, 'd'));
    h.services->logoDoubleClicked();
    h.services->dstCheckChanged(true);
    h.services->logoDoubleClicked();
    EXPECT_EQ(readDstText(h.file("dst.txt")), u"old text");
    EXPECT_EQ(lastLines(h.stat(), 4), kBadLinkLines);
}

// After a failed retrieval Retry repeats it at once, with no double-click to arm it. Only a
// retrieval that succeeds gives the button back to AutoSet.
TEST(Updates, RetryAfterAFailedRetrievalRetrievesAgainAndSetsNoClock) {
    Harness h;
    answerNewsletter(h, "A newsletter body");
    h.transfer.answers.erase(update("head2.txt"));
    h.services->logoDoubleClicked();
    h.services->logoDoubleClicked();
    ASSERT_EQ(lastLines(h.stat(), 4), kBadLinkLines);
    // Only the addresses after this count belong to the retry; the earlier ones come from the
    // failed attempt.
    const std::size_t asked = h.transfer.addresses().size();
    // Puts back the heading that was taken away above, so this time the retrieval can finish.
    answerNewsletter(h, "A newsletter body");
    h.services->retryClicked();
    const Lines all = h.transfer.addresses();
    const Lines after(all.begin() + static_cast<long>(asked), all.end());
    ASSERT_FALSE(after.empty());
    for (const std::string& address : after)
        EXPECT_NE(address.find("/x__c51/"), std::string::npos) << address;  // no time source
    EXPECT_EQ(h.newsletters.size(), 1u);
    EXPECT_EQ(lastOf(h.stat()), "RETRIEVAL COMPLETE");
    // Once it has come, Retry is AutoSet's again: it asks no more for the newsletter.
    h.services->retryClicked();
    const Lines later = h.transfer.addresses();
    for (std::size_t i = all.size(); i < later.size(); ++i)
        EXPECT_EQ(later[i].find("/x__c51/head2.txt"), std::string::npos) << later[i];
}

TEST(Updates, UsersRetrievalKeepsTheDstFileAgainstShortAnswers) {
    // An empty answer or an error page of a few hundred characters is not the rules.
    const struct {
        std::size_t length;
        bool written;
    } cases[] = {{0, false}, {1, false}, {500, false}, {501, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        Harness h;
        ASSERT_TRUE(writeDstText(h.file("dst.txt"), u"old text"));
        answerNewsletter(h, "A short note");
        h.transfer.answer(update("dst.txt"), std::string(c.length, 'x'));
        h.services->logoDoubleClicked();
        h.services->dstCheckChanged(true);
        h.services->logoDoubleClicked();
        EXPECT_EQ(readDstText(h.file("dst.txt")),
                  c.written ? std::u16string(c.length, u'x') : u"old text");
        // Keeping the old file is not a failure: the newsletter is still fetched and the retrieval
        // ends as complete.
        EXPECT_EQ(lastOf(h.stat()), "RETRIEVAL COMPLETE");
    }
}

TEST(Updates, AFileThatCannotBeSavedIsToldAsADiskError) {
    // A folder where the file should go cannot be replaced by it.
    for (const char* name : {"dst.txt", "ct.pic"}) {
        SCOPED_TRACE(name);
        Harness h;
        ASSERT_TRUE(std::filesystem::create_directory(h.file(name)));
        answerNewsletter(h, "A short note");
        // 600 characters pass the length check, so dst.txt gets as far as being written and fails
        // there.
        h.transfer.answer(update("dst.txt"), std::string(600, 'x'));
        h.services->logoDoubleClicked();
        h.services->dstCheckChanged(true);
        h.services->logoDoubleClicked();
        // The line names the file and ends the retrieval with status 5. It must not read "bad
        // link", since the transfer went well and the connection is not to blame.
        EXPECT_EQ(lastOf(h.stat()), std::string("Disk error: ") + name + " not saved.");
        const Lines lines = h.stat();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "bad link"), 0);
        EXPECT_EQ(h.view().indicatorCell, kSadCell);
        EXPECT_EQ(h.run.autoSetStatus, 5);
    }
}

TEST(Updates, TheStatusListShowsHoweverTheWindowWasOpened) {
    // Opened without a run of AutoSet first: the retrieval brings up its own panel.
    Harness h;
    ASSERT_FALSE(h.view().autoPanelVisible);
    h.services->logoDoubleClicked();
    EXPECT_TRUE(h.view().autoPanelVisible);
    EXPECT_FALSE(h.view().framesVisible);
    EXPECT_EQ(firstOf(h.stat()), "Ready to retrieve updates.");
}

// One byte under the smallest size, so the answer came but is treated like a failed download: the
// old new.exe stays and FETCH is offered again.
TEST(AutoSet, AnAnswerTooShortForAProgramFileIsNotSaved) {
    Harness h;
    h.settings.lastTimeSource = 4;
    h.transfer.answer(source(4), "Mon Dec 14 15:24:42 UTC 2026");
    h.transfer.answer(update("flash2.txt"), "New version: press the fetch button.");
    h.transfer.answer(update("new.ex"), std::string(kSmallestProgramFile - 1, 'M'));
    h.services->runAutoSet();
    ASSERT_EQ(replaceFile(h.file("new.exe"), "old"), ReplaceResult::Replaced);
    h.services->retryClicked();
    EXPECT_EQ(readFile(h.file("new.exe")), "old");
    EXPECT_EQ(h.stat(), (Lines{"bad link"}));
    EXPECT_EQ(h.view().retryCaption, "FETCH");
}

}  // namespace
}  // namespace zarv
