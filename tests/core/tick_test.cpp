#include "core/tick.h"

#include <gtest/gtest.h>

#include <set>

namespace zarv {
namespace {

using Clocks = std::array<ClockSlot, kClockCount>;

LocalTime at(int hour, int minute, int second = 0) { return {2026, 12, 15, hour, minute, second}; }

// Local zone GMT+1: clock B holds -1.
Clocks gmtPlusOne() {
    Clocks c{};
    c[kClockB] = {"", -1.0f, 0};
    return c;
}

struct Ticker {
    Clocks clocks = gmtPlusOne();
    RunState run;
    TickMemory memory;
    TickResult result;
    bool cornerWhite = false;
    int cornerReads = 0;

    const TickResult& tick(const LocalTime& now) {
        runTick(now, clocks, run, memory,
                [this] {
                    ++cornerReads;
                    return cornerWhite;
                },
                result);
        return result;
    }
};

TEST(Tick, ClockLabelsAcrossMidnight) {
    struct Case {
        const char* name;
        LocalTime now;
        float clockC;
        const char* gmtTime;
        int gmtDay;
        const char* cTime;
        int cDay;
    };
    const Case cases[] = {
        {"23:30 at GMT+1 is 22:30 GMT today", at(23, 30), 0.0f, "22:30", 0, "22:30", 0},
        {"00:15 at GMT+1 is 23:15 GMT yesterday", at(0, 15), 0.0f, "23:15", -1, "23:15", -1},
        {"22:00 at GMT+1 is 02:30 tomorrow at +5.5", at(22, 0), 5.5f, "21:00", 0, "02:30", 1},
        {"00:15 at GMT+1 back to today at +5.5", at(0, 15), 5.5f, "23:15", -1, "04:45", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ticker t;
        t.clocks[kClockC].gmtOffsetHours = c.clockC;
        const TickResult& r = t.tick(c.now);
        EXPECT_EQ(r.clocks[kClockB].time, c.gmtTime);
        EXPECT_EQ(r.clocks[kClockB].dayOffset, c.gmtDay);
        EXPECT_EQ(r.clocks[kClockC].time, c.cTime);
        EXPECT_EQ(r.clocks[kClockC].dayOffset, c.cDay);
    }
}

// Lord Howe Island's summer is half an hour on its +10:30: 22:00 GMT is 09:00 there.
TEST(Tick, AHalfHourOfDstMovesTheClockByHalfAnHour) {
    Ticker t;
    t.clocks[kClockC] = {"LORD HOWE Is", 10.5f, 0};
    t.clocks[kClockC].dstExtraMinutes = 30;
    t.clocks[kClockD] = {"LORD HOWE Is", 10.5f, 0};
    t.clocks[kClockE] = {"PARIS", 1.0f, 1};
    // A computer on Lord Howe Island in summer: clock B holds minus both.
    t.clocks[kClockB] = {"", -10.5f, 0};
    t.clocks[kClockB].dstExtraMinutes = -30;
    const TickResult& r = t.tick(at(9, 0));
    EXPECT_EQ(r.clocks[kClockB].time, "22:00");
    EXPECT_EQ(r.clocks[kClockB].dayOffset, -1);
    EXPECT_EQ(r.clocks[kClockC].time, "09:00");
    EXPECT_EQ(r.clocks[kClockD].time, "08:30");
    EXPECT_EQ(r.clocks[kClockE].time, "00:00");
    EXPECT_EQ(r.clocks[kClockE].dayOffset, 0);
}

TEST(Tick, LocalLabelAndUnsetLocalZone) {
    Ticker t;
    t.clocks = Clocks{};  // no local zone chosen: GMT shows local time
    t.clocks[kClockD] = {"", -3.5f, 1};
    const TickResult& r = t.tick(at(7, 5, 9));
    EXPECT_EQ(r.clocks[kClockA].time, "07:05");
    EXPECT_EQ(r.clocks[kClockB].time, "07:05");
    EXPECT_EQ(r.clocks[kClockD].time, "04:35");  // -150 minutes
}

TEST(Tick, FirstTickClearsAndDrawsEveryFace) {
    Ticker t;
    const TickResult& r = t.tick(at(3, 0, 15));
    ASSERT_EQ(r.ops.size(), 1u + 2 * 7 + 1);
    EXPECT_EQ(r.ops.front(), (FaceOp{FaceOp::ClearAll, FaceOp::kAllFaces, {}}));
    EXPECT_EQ(r.ops[1], (FaceOp{FaceOp::HourHand, 0, {8, 0}}));
    EXPECT_EQ(r.ops[2], (FaceOp{FaceOp::MinuteHand, 0, {0, 13}}));
    EXPECT_EQ(r.ops.back(), (FaceOp{FaceOp::SecondHand, FaceOp::kAllFaces, {13, 0}}));
    EXPECT_TRUE(r.localDayRefreshed);
    EXPECT_EQ(t.memory.secondHandX, 13);
    EXPECT_EQ(t.cornerReads, 0);  // the minute changed: no need to look
}

TEST(Tick, WhenTheLastClockShowsLocalTimeOnlyTheSecondHandMoves) {
    Ticker t;
    t.clocks = Clocks{};  // clock G shows local time, so the last hands drawn match it
    t.tick(at(10, 20, 15));
    const TickResult& r = t.tick(at(10, 20, 16));
    ASSERT_EQ(r.ops.size(), 2u);
    EXPECT_EQ(r.ops[0], (FaceOp{FaceOp::SecondHand, FaceOp::kAllFaces, {13, 0}}));  // removed
    EXPECT_EQ(r.ops[1].kind, FaceOp::SecondHand);
    EXPECT_EQ(r.ops[1].end, secondHandEnd(16));
    EXPECT_FALSE(r.localDayRefreshed);
    EXPECT_EQ(t.cornerReads, 1);

    // The next minute clears everything again.
    EXPECT_EQ(t.tick(at(10, 21, 0)).ops.front().kind, FaceOp::ClearAll);
}

TEST(Tick, WhenTheLastClockIsElsewhereEveryTickRedrawsEverything) {
    Ticker t;  // clock G is at GMT: differs from local time
    t.tick(at(10, 20, 15));
    const TickResult& r = t.tick(at(10, 20, 16));
    ASSERT_FALSE(r.ops.empty());
    EXPECT_EQ(r.ops.front().kind, FaceOp::ClearAll);
    EXPECT_EQ(r.ops.size(), 1u + 14 + 1);  // no removal: the faces were cleared
    EXPECT_EQ(t.memory.lastHour, 9);       // clock G's hour, one behind local
}

TEST(Tick, AWhiteCornerClearsTheFacesBeforeEverythingIsRedrawn) {
    Ticker t;
    t.clocks = Clocks{};
    t.tick(at(10, 20, 15));
    t.cornerWhite = true;
    const TickResult& r = t.tick(at(10, 20, 16));
    // The forgotten second hand must not stay on the faces beside the new one.
    ASSERT_EQ(r.ops.size(), 1u + 14 + 1);
    EXPECT_EQ(r.ops.front(), (FaceOp{FaceOp::ClearAll, FaceOp::kAllFaces, {}}));
    EXPECT_EQ(r.ops.back(), (FaceOp{FaceOp::SecondHand, FaceOp::kAllFaces, secondHandEnd(16)}));
}

TEST(Tick, AppliedClockIsClearedAndTheTickEndsThere) {
    Ticker t;
    t.clocks = Clocks{};
    t.tick(at(10, 20, 15));
    t.run.faceRedraw = kRedrawClockApplied;
    t.run.clockEdit.letter = "D";
    const TickResult& r = t.tick(at(10, 20, 16));
    std::vector<FaceOp::Kind> kinds;
    std::vector<int> faces;
    for (const auto& op : r.ops) {
        kinds.push_back(op.kind);
        faces.push_back(op.face);
        if (op.kind == FaceOp::SecondHand) {
            EXPECT_EQ(op.end, secondHandEnd(15));
        }
    }
    using K = FaceOp::Kind;
    const K S = K::SecondHand, H = K::HourHand, M = K::MinuteHand;
    // A, B and C: hands redrawn under the second hand; D: cleared, drawn, hand put back.
    EXPECT_EQ(kinds, (std::vector<K>{S, H, M, S, S, H, M, S, S, H, M, S, K::ClearOne, H, M, S}));
    EXPECT_EQ(faces, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}));
    EXPECT_EQ(t.run.faceRedraw, kRedrawNone);
    EXPECT_EQ(t.memory.secondHandX, 13);  // the second hand stayed where it was
}

TEST(Tick, AppliedRequestForNoClockReturnsToNoneAndMovesTheSecondHand) {
    Ticker t;
    t.clocks = Clocks{};
    t.tick(at(10, 20, 15));
    t.run.faceRedraw = kRedrawClockApplied;
    t.run.clockEdit.letter = "A";  // the local clock is never cleared alone
    const TickResult& r = t.tick(at(10, 20, 16));
    EXPECT_EQ(r.ops.size(), 7u * 4 + 2);  // every face's hands under the second hand, moved
    EXPECT_EQ(t.run.faceRedraw, kRedrawNone);
    EXPECT_EQ(t.memory.secondHandX, secondHandEnd(16).x);
}

TEST(Tick, StyleChangeRedrawsHandsAndHoldsTheSecondHandUntilSecondZero) {
    Ticker t;
    t.clocks = Clocks{};
    t.tick(at(10, 20, 19));
    t.run.faceRedraw = kRedrawStyleChanged;
    for (int s = 20; s < 60; ++s) {
        const TickResult& r = t.tick(at(10, 20, s));
        // Hour and minute hands only, drawn under the second hand, which stays put.
        ASSERT_EQ(r.ops.size(), 7u * 4) << s;
        for (const FaceOp& op : r.ops) {
            if (op.kind == FaceOp::SecondHand) {
                ASSERT_EQ(op.end, secondHandEnd(19)) << s;
            }
        }
        ASSERT_EQ(t.run.faceRedraw, kRedrawStyleChanged);
    }
    const TickResult& r = t.tick(at(10, 21, 0));
    EXPECT_EQ(r.ops.back(), (FaceOp{FaceOp::SecondHand, FaceOp::kAllFaces, {0, 13}}));
    EXPECT_EQ(t.run.faceRedraw, kRedrawNone);
}

// What the ops leave on each face, as far as the exclusive-or second hand goes: the
// second-hand lines drawn an odd number of times since the face was last cleared, and
// whether a copy-pen hand was ever drawn over one of them (which its removal would then
// cut into).
struct FaceModel {
    std::set<std::pair<int, int>> secondHands;
    bool handDrawnOverSecond = false;
};

void apply(std::array<FaceModel, kClockCount>& faces, const TickResult& r) {
    auto toggle = [](FaceModel& f, HandPoint p) {
        const std::pair<int, int> key{p.x, p.y};
        if (!f.secondHands.erase(key))
            f.secondHands.insert(key);
    };
    for (const FaceOp& op : r.ops) {
        switch (op.kind) {
            case FaceOp::ClearAll:
                for (auto& f : faces)
                    f.secondHands.clear();
                break;
            case FaceOp::ClearOne:
                faces[op.face].secondHands.clear();
                break;
            case FaceOp::HourHand:
            case FaceOp::MinuteHand:
                if (!faces[op.face].secondHands.empty())
                    faces[op.face].handDrawnOverSecond = true;
                break;
            case FaceOp::SecondHand:
                if (op.face == FaceOp::kAllFaces)
                    for (auto& f : faces)
                        toggle(f, op.end);
                else
                    toggle(faces[op.face], op.end);
                break;
        }
    }
}

TEST(Tick, EveryFaceShowsExactlyTheRememberedSecondHand) {
    // Two minutes of ticks with every redraw request and a white corner on the way, on
    // both paths (last clock on local time or not): after every tick each face carries
    // the one second hand the tick remembers (none when it remembers none), and no hour or
    // minute hand was drawn over a second hand.
    struct Event {
        int minute, second;
        std::int16_t faceRedraw;
        const char* letter;
        bool whiteCorner;
    };
    const Event events[] = {
        {20, 20, kRedrawClockApplied, "D", false}, {20, 25, kRedrawNone, "", true},
        {20, 30, kRedrawStyleChanged, "", false},  {21, 5, kRedrawClockApplied, "A", false},
        {21, 10, kRedrawClockApplied, "G", false}, {21, 11, kRedrawClockApplied, "B", true}};
    for (bool lastClockLocal : {true, false}) {
        SCOPED_TRACE(lastClockLocal ? "last clock on local time" : "last clock elsewhere");
        Ticker t;
        if (lastClockLocal)
            t.clocks = Clocks{};
        std::array<FaceModel, kClockCount> faces;
        for (int minute = 20; minute < 22; ++minute) {
            for (int second = 0; second < 60; ++second) {
                t.cornerWhite = false;
                for (const Event& e : events) {
                    if (e.minute != minute || e.second != second)
                        continue;
                    t.run.faceRedraw = e.faceRedraw;
                    t.run.clockEdit.letter = e.letter;
                    t.cornerWhite = e.whiteCorner;
                }
                apply(faces, t.tick(at(10, minute, second)));
                std::set<std::pair<int, int>> expected;
                if (t.memory.secondHandX != TickMemory::kNoSecondHand)
                    expected.insert({t.memory.secondHandX, t.memory.secondHandY});
                for (int i = 0; i < kClockCount; ++i) {
                    ASSERT_EQ(faces[i].secondHands, expected)
                        << "face " << i << " at 10:" << minute << ":" << second;
                    ASSERT_FALSE(faces[i].handDrawnOverSecond)
                        << "face " << i << " at 10:" << minute << ":" << second;
                }
            }
        }
    }
}

TEST(Tick, LabelsAreWrittenOnlyWhenTheirTextChanges) {
    // Local GMT+1: the zone clocks' weekdays turn an hour after the local one.
    Ticker t;
    LabelMemory shown;
    constexpr unsigned kAll = (1u << kClockCount) - 1;
    constexpr unsigned kZones = kAll & ~1u;  // clocks B to G: their weekdays
    struct Step {
        const char* name;
        LocalTime now;
        unsigned times, days;
    };
    const Step steps[] = {
        {"first tick writes everything", {2026, 12, 15, 23, 59, 58}, kAll, kAll},
        {"same minute: nothing", {2026, 12, 15, 23, 59, 59}, 0, 0},
        {"new minute and new local day: every label", {2026, 12, 16, 0, 0, 0}, kAll, kAll},
        {"same minute again", {2026, 12, 16, 0, 0, 1}, 0, 0},
        {"next minute: times only", {2026, 12, 16, 0, 1, 0}, kAll, 0},
        {"GMT's day turns at 01:00 local: the zones' weekdays",
         {2026, 12, 16, 1, 0, 0},
         kAll,
         kZones},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const TickResult& r = t.tick(step.now);
        const LabelChanges c = labelChanges(shown, step.now, r);
        EXPECT_EQ(c.times, step.times);
        EXPECT_EQ(c.days, step.days);
    }
}

TEST(Tick, MinimizedCaptions) {
    EXPECT_EQ(clock3Caption("08:15", "TOKYO", "Tue"), "08:15 TOKYO  (Tue.) ZARV ");
    EXPECT_EQ(localCaption({2026, 3, 5, 9, 7, 3}, "Thursday", "March"),
              "09:07:03 Thursday, March 05 2026 (local) ");
    EXPECT_EQ(localCaption({2026, 12, 31, 23, 59, 59}, "Thursday", "December"),
              "23:59:59 Thursday, December 31 2026 (local) ");
    EXPECT_EQ(localCaption({2027, 1, 1, 0, 0, 0}, "Friday", "January"),
              "00:00:00 Friday, January 01 2027 (local) ");
    EXPECT_EQ(localCaption({999, 1, 1, 0, 0, 0}, "", ""), "00:00:00 ,  01 0999 (local) ");
    EXPECT_EQ(localCaption({2026, 1, 1, -1, 0, 0}, "", ""), "-1:00:00 ,  01 2026 (local) ");
}

}  // namespace
}  // namespace zarv
