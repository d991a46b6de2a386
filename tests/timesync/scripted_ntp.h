// An NtpExchange for logic tests: answers each question at once with what `answer`
// makes of it, and records what was asked.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ports/ntp_exchange.h"

namespace zarv {

class ScriptedNtp final : public NtpExchange {
public:
    struct Asked {
        std::string host;
        int port;
        std::string request;
        int timeoutMs;
    };
    std::vector<Asked> asked;
    // Makes the answer from the request; unset: no answer (a timeout).
    std::function<NtpExchangeResult(const std::string& request)> answer;
    int cancels = 0;

    void ask(const std::string& host, int port, const std::string& request, int timeoutMs,
             Done done) override {
        asked.push_back({host, port, request, timeoutMs});
        if (!answer) {
            done({false, {}, 0, 0, "no answer within the timeout"});
            return;
        }
        done(answer(request));
    }
    void cancel() override { ++cancels; }
    bool busy() const override { return false; }
};

}  // namespace zarv
