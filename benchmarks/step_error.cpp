// How far the step AutoSet asks for lies from the true offset: N runs (default 20) of the
// real time path (the UDP exchange, four questions, the least-delay answer, the step)
// against a time server on 127.0.0.1 whose clock runs 3600.400 s ahead of this one. The
// step is recorded, never taken: the clock does not move. Prints each run's error and
// the median and worst, in microseconds.
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/app_context.h"
#include "core/state.h"
#include "platform/precise_clock.h"
#include "platform/qt_ntp_exchange.h"
#include "timesync/internet_services.h"
#include "timesync/local_sntp_server.h"

namespace {

// A transfer that never reaches anything: the run's newsflash fails at once.
class NoTransfer final : public zarv::InternetTransfer {
public:
    void setAccess(int, const std::string&) override {}
    int accessType() const override { return 1; }
    void setRequestTimeout(int) override {}
    void open(const zarv::TransferRequest&, Done done) override {
        done({false, {}, "not asked in this benchmark"});
    }
    void cancel() override {}
    bool busy() const override { return false; }
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 20;
    constexpr std::int64_t kSkewNs = 3600400000000LL;
    std::vector<std::int64_t> errors;
    for (int i = 0; i < runs; ++i) {
        zarv::LocalSntpServer server;
        server.skewNs = kSkewNs;
        zarv::AppSettings settings;
        zarv::RunState run;
        zarv::AppContext context;
        context.settings = &settings;
        context.run = &run;
        settings.lastTimeSource = 4;
        std::vector<std::int64_t> steps;
        zarv::InternetHooks h;
        h.random = [](int low, int high) { return low + std::rand() % (high - low + 1); };
        h.utcNowNs = [] { return zarv::wallClockNs(); };
        h.monotonicNs = [] { return zarv::monotonicClockNs(); };
        h.localAt = [](std::int64_t) { return zarv::LocalTime{}; };
        h.stepClock = [&](std::int64_t offsetNs) {
            steps.push_back(offsetNs);
            return zarv::ClockAnswer{};
        };
        h.windowVisible = [] { return true; };
        NoTransfer transfer;
        zarv::QtNtpExchange exchange;
        zarv::InternetServices services(
            context, transfer, h,
            zarv::applyServersText("source4 = ntp " + server.address() + "\n",
                                   zarv::builtInServers()),
            &exchange);
        services.load();
        QEventLoop loop;
        bool finished = false;
        services.runAutoSet([&] {
            finished = true;
            loop.quit();
        });
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        if (!finished)
            loop.exec();
        if (steps.size() != 1) {
            std::printf("run %2d: no step (%s)\n", i + 1,
                        run.autoSetRefusal.empty() ? "?" : run.autoSetRefusal.c_str());
            continue;
        }
        const std::int64_t error = steps[0] - kSkewNs;
        errors.push_back(error);
        std::printf("run %2d: step %.6f s, error %+lld us\n", i + 1,
                    static_cast<double>(steps[0]) / 1e9, static_cast<long long>(error / 1000));
    }
    if (errors.empty())
        return 1;
    std::vector<std::int64_t> sizes;
    for (std::int64_t e : errors)
        sizes.push_back(std::llabs(e));
    std::sort(sizes.begin(), sizes.end());
    std::printf("%zu of %d runs stepped; |error| median %lld us, worst %lld us\n", errors.size(),
                runs, static_cast<long long>(sizes[sizes.size() / 2] / 1000),
                static_cast<long long>(sizes.back() / 1000));
    return errors.size() == static_cast<std::size_t>(runs) ? 0 : 1;
}
