#include "core/tick.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(r.ops.front().kind, FaceOp::ClearAll);
    EXPECT_EQ(r.ops.size(), 1u + 14 + 1);  // no removal: the faces were cleared
    EXPECT_EQ(t.memory.lastHour, 9);       // clock G's hour, one behind local
}

TEST(Tick, AWhiteCornerMeansTheSecondHandWasWipedAndHandsAreRedrawn) {
    Ticker t;
    t.clocks = Clocks{};
    t.tick(at(10, 20, 15));
    t.cornerWhite = true;
    const TickResult& r = t.tick(at(10, 20, 16));
    EXPECT_NE(r.ops.front().kind, FaceOp::ClearAll);
    ASSERT_EQ(r.ops.size(), 14u + 1);  // hands drawn again, second hand drawn fresh
    EXPECT_EQ(r.ops.back().end, secondHandEnd(16));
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
    }
    using K = FaceOp::Kind;
    EXPECT_EQ(kinds, (std::vector<K>{K::HourHand, K::MinuteHand, K::HourHand, K::MinuteHand,
                                     K::HourHand, K::MinuteHand, K::ClearOne, K::HourHand,
                                     K::MinuteHand}));
    EXPECT_EQ(faces, (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3, 3}));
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
    EXPECT_EQ(r.ops.size(), 14u + 2);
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
        ASSERT_EQ(r.ops.size(), 14u) << s;  // hour and minute hands only
        ASSERT_EQ(t.run.faceRedraw, kRedrawStyleChanged);
    }
    const TickResult& r = t.tick(at(10, 21, 0));
    EXPECT_EQ(r.ops.back(), (FaceOp{FaceOp::SecondHand, FaceOp::kAllFaces, {0, 13}}));
    EXPECT_EQ(t.run.faceRedraw, kRedrawNone);
}

TEST(Tick, MinimizedCaptions) {
    EXPECT_EQ(clock3Caption("08:15", "TOKYO", "Tue"), "08:15 TOKYO  (Tue.) ZARV ");
    EXPECT_EQ(localCaption({2026, 3, 5, 9, 7, 3}, "Thursday", "March"),
              "09:07:03 Thursday, March 05 2026 (local) ");
}

}  // namespace
}  // namespace zarv
