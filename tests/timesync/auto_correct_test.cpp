#include "timesync/auto_correct.h"

#include <gtest/gtest.h>

#include <deque>

#include "support/test_context.h"

namespace zarv {
namespace {

struct Scheduler : TestContext {
    LocalTime now{2026, 12, 14, 5, 45, 20};
    std::deque<std::int16_t> outcomes;  // autoSetStatus of each run; 4 when none is left
    bool deferRuns = false;             // keep a run open until finishRun()
    std::function<void()> openRun;
    int runs = 0;
    std::vector<std::string> events;  // notes and retrievals, in order
    AutoCorrect scheduler;

    Scheduler() : scheduler(context, hooks()) {
        settings.autoCorrectEnabled = kTrue;
        settings.autoCorrectTime = "05:45";
    }

    AutoCorrectHooks hooks() {
        AutoCorrectHooks h;
        h.now = [this] { return now; };
        h.runAutoSet = [this](std::function<void()> done) {
            ++runs;
            run.autoSetStatus = 4;
            if (!outcomes.empty()) {
                run.autoSetStatus = outcomes.front();
                outcomes.pop_front();
            }
            if (deferRuns)
                openRun = std::move(done);
            else
                done();
        };
        h.showNote = [this](const std::string& text) { events.push_back("note: " + text); };
        h.retrieveUpdates = [this] { events.push_back("retrieve"); };
        return h;
    }

    // Ends the open run; the scheduler may start the next one from here.
    void finishRun() {
        std::function<void()> done = std::move(openRun);
        openRun = nullptr;
        done();
    }

    void tickAt(int hour, int minute, int second = 20) {
        now.hour = hour;
        now.minute = minute;
        now.second = second;
        scheduler.tick();
    }
};

const std::string kAdjusted = std::string("note: ") + kCorrectedNote;
const std::string kMissed = std::string("note: ") + kNotCorrectedNote;

TEST(AutoCorrect, ASuccessfulCorrectionIsReportedOnTheNextTick) {
    Scheduler s;
    s.tickAt(5, 45);
    EXPECT_EQ(s.runs, 1);
    EXPECT_TRUE(s.events.empty());
    EXPECT_EQ(s.run.autoCorrectState, 2);
    s.tickAt(5, 46);
    EXPECT_EQ(s.events, (std::vector<std::string>{kAdjusted + "05:45am"}));
    EXPECT_EQ(s.run.autoCorrectState, 0);
    EXPECT_EQ(s.runs, 1);
}

TEST(AutoCorrect, WhereNetworkTimeKeepsTheClockTheNoteSaysItWasCheckedNotSet) {
    Scheduler s;
    s.run.autoSetCheckedOnly = true;  // as the run leaves it
    s.run.autoSetOffset = "0.042 s ahead";
    s.tickAt(5, 45);
    s.tickAt(5, 46);
    EXPECT_EQ(s.events,
              (std::vector<std::string>{"note: ZARV checked the clock at 05:45am and left it to "
                                        "network time (0.042 s ahead)."}));
}

TEST(AutoCorrect, AFailedRunsNoteSaysWhatHappened) {
    struct Row {
        const char* name;
        const char* offset;   // as the run leaves it
        const char* refusal;  // likewise
        const char* note;
    } rows[] = {
        {"measured, then refused", "about 3 s behind", "not set: no permission",
         "note: Please note: ZARV found your clock about 3 s behind but could not set it: no "
         "permission."},
        {"no answer", "", "time4.example.org: no answer in 5 s",
         "note: Please note: ZARV didn't get to check the system time. (time4.example.org: no "
         "answer in 5 s)"},
        {"nothing known", "", "", "note: Please note: ZARV didn't get to check the system time."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Scheduler s;
        s.outcomes = {5, 5};
        s.run.autoSetOffset = r.offset;
        s.run.autoSetRefusal = r.refusal;
        s.tickAt(5, 45);
        EXPECT_EQ(s.events, (std::vector<std::string>{r.note}));
    }
}

TEST(AutoCorrect, AFailedFirstRunIsRetriedAndReportedInTheSameTick) {
    struct Case {
        const char* name;
        std::deque<std::int16_t> outcomes;
        std::string note;
    } cases[] = {
        {"the retry gets an answer", {5, 4}, kAdjusted + "05:44am"},
        {"the retry fails too", {5, 5}, kMissed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler s;
        s.outcomes = c.outcomes;
        s.tickAt(5, 45);
        EXPECT_EQ(s.runs, 2);
        EXPECT_EQ(s.events, (std::vector<std::string>{c.note}));
        EXPECT_EQ(s.run.autoCorrectState, 0);
    }
}

TEST(AutoCorrect, NoteTimeIsOneMinuteBeforeOnTheTwelveHourClock) {
    struct Case {
        int hour, minute;
        const char* text;
    } cases[] = {
        {5, 46, "05:45am"}, {12, 0, "11:59am"},  {0, 0, "11:59pm"},   {13, 30, "01:29pm"},
        {0, 30, "12:29am"}, {12, 30, "12:29pm"}, {23, 59, "11:58pm"}, {1, 0, "12:59am"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(noteTime({2026, 12, 14, c.hour, c.minute, 20}), c.text);
    }
}

TEST(AutoCorrect, OnlyTheChosenMinuteStartsACorrection) {
    struct Case {
        const char* name;
        std::int16_t enabled;
        std::optional<std::string> time;
        int hour, minute;
        int runs;
    } cases[] = {
        {"the chosen minute", kTrue, "05:45", 5, 45, 1},
        {"a minute early", kTrue, "05:45", 5, 44, 0},
        {"no catching up a minute late", kTrue, "05:45", 5, 46, 0},
        {"switched off", kFalse, "05:45", 5, 45, 0},
        {"no time chosen", kTrue, std::nullopt, 5, 45, 0},
        {"afternoon", kTrue, "17:05", 17, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler s;
        s.settings.autoCorrectEnabled = c.enabled;
        s.settings.autoCorrectTime = c.time;
        s.tickAt(c.hour, c.minute);
        EXPECT_EQ(s.runs, c.runs);
    }
}

TEST(AutoCorrect, NewsletterIsRetrievedRightAfterTheNote) {
    Scheduler s;
    s.settings.autoFetchNewsletter = kTrue;
    s.outcomes = {5, 5};
    s.tickAt(5, 45);
    EXPECT_EQ(s.events, (std::vector<std::string>{kMissed, "retrieve"}));
}

TEST(AutoCorrect, AClockMovedBackDoesNotCorrectTwiceADay) {
    Scheduler s;
    s.tickAt(5, 45, 50);
    s.tickAt(5, 45, 10);  // the correction put the clock back: the note is due
    EXPECT_EQ(s.events.size(), 1u);
    s.tickAt(5, 45, 55);  // the chosen minute once more, the same day
    EXPECT_EQ(s.runs, 1);

    s.now.day = 15;  // the next day
    s.tickAt(5, 45);
    EXPECT_EQ(s.runs, 2);

    s.tickAt(5, 46);                       // its report
    s.settings.autoCorrectTime = "05:50";  // a new time the same day runs
    s.tickAt(5, 50);
    EXPECT_EQ(s.runs, 3);
}

TEST(AutoCorrect, AReportWaitsWhileTheCorrectionIsSwitchedOff) {
    Scheduler s;
    s.tickAt(5, 45);
    s.settings.autoCorrectEnabled = kFalse;
    s.tickAt(5, 46);
    EXPECT_TRUE(s.events.empty());
    EXPECT_EQ(s.run.autoCorrectState, 2);
    s.settings.autoCorrectEnabled = kTrue;
    s.tickAt(9, 0);
    EXPECT_EQ(s.events.size(), 1u);
}

TEST(AutoCorrect, TicksWhileARunIsOpenDoNothing) {
    Scheduler s;
    s.deferRuns = true;
    s.outcomes = {5, 4};
    s.tickAt(5, 45);
    EXPECT_TRUE(s.scheduler.waiting());
    s.tickAt(5, 46);
    EXPECT_EQ(s.runs, 1);
    s.finishRun();  // the first run fails: the retry starts at once
    EXPECT_EQ(s.runs, 2);
    s.tickAt(5, 47);
    EXPECT_EQ(s.runs, 2);
    s.finishRun();
    EXPECT_FALSE(s.scheduler.waiting());
    EXPECT_EQ(s.events, (std::vector<std::string>{kAdjusted + "05:46am"}));
}

TEST(AutoCorrect, NoteIsThrownIntoTheBin) {
    NoteRules note;
    note.dragStarted();
    EXPECT_FALSE(note.labelShown);
    EXPECT_TRUE(note.binShown);
    note.droppedOnPaper();
    EXPECT_TRUE(note.labelShown);
    EXPECT_FALSE(note.binShown);

    note.dragStarted();
    note.droppedOnBin();
    EXPECT_TRUE(note.binOnFire);
    EXPECT_TRUE(note.timerOn);
    EXPECT_FALSE(note.timerTick());
    EXPECT_FALSE(note.timerTick());
    EXPECT_TRUE(note.timerTick());  // the third tick, about 450 ms after the drop

    NoteRules other;
    other.dragStarted();
    other.binDoubleClicked();
    EXPECT_EQ(other.caption, "whooosh!");
}

}  // namespace
}  // namespace zarv
