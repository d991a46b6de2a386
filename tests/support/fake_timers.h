// Timers whose time the test moves on: `advance(ms)` ends, in order, every wait that falls
// due within that span, as the event loop would have, and takes no time itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ports/timers.h"

namespace zarv {

class FakeTimers final : public Timers {
public:
    std::unique_ptr<SingleShot> singleShot(std::function<void()> onTimeout) override {
        auto shot = std::make_unique<Shot>(*this, std::move(onTimeout));
        shots_.push_back(shot.get());
        return shot;
    }

    // Milliseconds since the fake clock began.
    std::int64_t now() const { return now_; }

    void advance(std::int64_t milliseconds) {
        const std::int64_t end = now_ + milliseconds;
        for (;;) {
            Shot* next = nullptr;
            for (Shot* s : shots_)
                if (s->active() && s->due <= end && (!next || s->due < next->due))
                    next = s;
            if (!next)
                break;
            now_ = next->due;
            next->running = false;
            next->onTimeout();  // may start, stop or destroy any wait, this one too
        }
        now_ = end;
    }

    // How many waits are running.
    int running() const {
        int n = 0;
        for (const Shot* s : shots_)
            n += s->active() ? 1 : 0;
        return n;
    }

private:
    struct Shot final : SingleShot {
        Shot(FakeTimers& timers, std::function<void()> f) : owner(timers), onTimeout(std::move(f)) {}
        ~Shot() override {
            auto& list = owner.shots_;
            for (auto it = list.begin(); it != list.end(); ++it) {
                if (*it == this) {
                    list.erase(it);
                    break;
                }
            }
        }
        void start(int milliseconds) override {
            due = owner.now_ + milliseconds;
            running = true;
        }
        void stop() override { running = false; }
        bool active() const override { return running; }

        FakeTimers& owner;
        std::function<void()> onTimeout;
        std::int64_t due = 0;
        bool running = false;
    };

    std::vector<Shot*> shots_;
    std::int64_t now_ = 0;
};

}  // namespace zarv
