// The cost of a tick: an ordinary one (only the second hand moves by exclusive-or) and
// a full redraw (faces cleared, every hand drawn), with and without drawing.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "core/settings_file.h"
#include "core/tick.h"
#include "mainwindow/dials.h"
#include "mainwindow/face_surface.h"
#include "mainwindow/settings_autosave.h"
#include "platform/qt_zone_clock.h"
#include "zones/dst_watch.h"

namespace {

using namespace zarv;

std::array<ClockSlot, kClockCount> localClocks() { return {}; }  // last clock on local time

std::array<ClockSlot, kClockCount> worldClocks() {
    std::array<ClockSlot, kClockCount> c{};
    c[kClockB] = {"", -1.0f, 0};
    c[kClockC] = {"TOKYO", 9.0f, 0};
    c[kClockG] = {"AUCKLAND", 12.0f, 1};
    return c;
}

// Draws a tick as the window does (one painter per face) and counts the pixels that
// must then reach the screen.
long drawOps(std::vector<FaceSurface>& faces, const TickResult& r) {
    long pixels = 0;
    for (int i = 0; i < kClockCount; ++i) {
        auto& f = faces[static_cast<std::size_t>(i)];
        f.drawTick(r.ops, i, 0, 0xFFFFFF);
        const QRect changed = f.takeChanged();
        pixels += static_cast<long>(changed.width()) * changed.height();
    }
    return pixels;
}

template <bool Draw>
void tickBench(benchmark::State& state, std::array<ClockSlot, kClockCount> clocks) {
    std::vector<FaceSurface> faces(kClockCount, FaceSurface(1.0));
    const QImage dial = makeDial(Dial::White, 1.0);
    for (auto& f : faces) f.setDial(dial);
    RunState run;
    TickMemory memory;
    TickResult result;
    int second = 0;
    long pixels = 0, ticks = 0;
    runTick({2026, 12, 15, 10, 20, 0}, clocks, run, memory, [] { return false; }, result);
    for (auto _ : state) {
        second = (second + 1) % 60;
        runTick({2026, 12, 15, 10, 20, second}, clocks, run, memory, [] { return false; },
                result);
        if (Draw) pixels += drawOps(faces, result);
        ++ticks;
        benchmark::DoNotOptimize(result);
    }
    state.counters["ops_per_tick"] = static_cast<double>(result.ops.size());
    // Pixels repainted per tick, of 7 x 61 x 59 = 25,193 for whole faces.
    if (Draw)
        state.counters["pixels_per_tick"] = static_cast<double>(pixels) / static_cast<double>(ticks);
}

void OrdinaryTickComputation(benchmark::State& s) { tickBench<false>(s, localClocks()); }
void OrdinaryTickWithDrawing(benchmark::State& s) { tickBench<true>(s, localClocks()); }
void FullRedrawTickComputation(benchmark::State& s) { tickBench<false>(s, worldClocks()); }
void FullRedrawTickWithDrawing(benchmark::State& s) { tickBench<true>(s, worldClocks()); }

BENCHMARK(OrdinaryTickComputation);
BENCHMARK(OrdinaryTickWithDrawing);
BENCHMARK(FullRedrawTickComputation);
BENCHMARK(FullRedrawTickWithDrawing);

// The system's tz database at a fixed instant, so that the local time handed to the watch
// agrees with it: 15 December 2026, 10:20 UTC.
class FixedNowZones final : public ZoneClock {
public:
    std::int64_t now = 1797330000;
    std::int64_t utcNow() const override { return now; }
    std::optional<int> offsetAt(const std::string& zone, std::int64_t utc) const override {
        return zones_.offsetAt(zone, utc);
    }
    int localOffsetAt(std::int64_t utc) const override { return zones_.localOffsetAt(utc); }
    std::optional<std::int64_t> nextChangeAfter(const std::string& zone,
                                                std::int64_t utc) const override {
        return zones_.nextChangeAfter(zone, utc);
    }
    // The local time the tick would hand in at `now`.
    LocalTime localNow() const {
        const std::int64_t t = now + localOffsetAt(now);
        const int secondOfDay = static_cast<int>(((t % 86400) + 86400) % 86400);
        // The offset moves the date by a day at most, around 15 December.
        const int day = 15 + static_cast<int>((t - secondOfDay) / 86400 - 20802);
        return {2026, 12, day, secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60};
    }

private:
    QtZoneClock zones_;
};

// The daylight-saving watch after each tick: on an ordinary tick it only sees that no
// watched zone's change has come, the local time keeps its offset and the clocks are the
// same; a check (at a zone's change, or after Apply) looks up the computer's zone and each
// clock's zone in the system's tz database.
void DstWatchOrdinaryTick(benchmark::State& state) {
    FixedNowZones zones;
    DstWatch watch(&zones);
    auto clocks = worldClocks();
    clocks[kClockD] = {"LONDON", 0.0f, 0, "Europe/London"};
    watch.tick(zones.localNow(), clocks);
    const LocalTime now = zones.localNow();
    for (auto _ : state)
        benchmark::DoNotOptimize(watch.tick(now, clocks));
    state.counters["lookups"] = watch.lookups();
}

void DstWatchCheck(benchmark::State& state) {
    FixedNowZones zones;
    auto clocks = worldClocks();
    clocks[kClockD] = {"LONDON", 0.0f, 0};
    clocks[kClockE] = {"NEW YORK", -5.0f, 0};
    clocks[kClockF] = {"SYDNEY", 10.0f, 1};
    DstWatch watch(&zones);
    const LocalTime now = zones.localNow();
    std::int16_t dst = 0;
    for (auto _ : state) {
        dst = static_cast<std::int16_t>(1 - dst);  // a clock changed every time
        clocks[kClockG].dstHours = dst;
        benchmark::DoNotOptimize(watch.tick(now, clocks));
    }
}

BENCHMARK(DstWatchOrdinaryTick);
BENCHMARK(DstWatchCheck);

// What the settings autosave costs a tick while nothing changes: the record compared
// with what the last tick saw, beside encoding it for the file and comparing the bytes
// (how every tick used to look for a change).
AppSettings busySettings() {
    AppSettings s;
    s.clocks[kClockA].caption = "LOCAL";
    s.clocks[kClockC] = {"TOKYO", 9.0f, 0, "Asia/Tokyo"};
    s.clocks[kClockD] = {"KATHMANDU NEPAL", 5.75f, 0, "Asia/Kathmandu"};
    s.windowWidth = 7625;
    s.windowHeight = 2290;
    return s;
}

void AutosaveIdleCheck(benchmark::State& state) {
    const AppSettings settings = busySettings();
    SettingsAutosave autosave(
        settings, [](const AppSettings& s) { return encodeSettings(s); }, [] {}, 2000);
    autosave.saved();
    for (auto _ : state)
        autosave.check();
    state.counters["encodings"] = static_cast<double>(autosave.encodings());
}

void AutosaveEncodeAndCompare(benchmark::State& state) {
    const AppSettings settings = busySettings();
    const std::string seen = encodeSettings(settings);
    for (auto _ : state) {
        const std::string now = encodeSettings(settings);
        benchmark::DoNotOptimize(now == seen);
    }
}

BENCHMARK(AutosaveIdleCheck);
BENCHMARK(AutosaveEncodeAndCompare);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);  // fonts for the dial's lettering
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
