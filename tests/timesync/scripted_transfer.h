// An InternetTransfer for logic tests: answers from a table by address, at once or when
// the test says so, and records what was asked with the timeout in force.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ports/internet_transfer.h"

namespace zarv {

class ScriptedTransfer final : public InternetTransfer {
public:
    struct Asked {
        TransferRequest request;
        int timeout;
    };
    std::vector<Asked> asked;
    // Answers by address; an address without one fails as a refused connection.
    std::map<std::string, TransferResult> answers;
    bool hold = false;  // keep each request open until release()
    int access = 0;
    std::string proxy;
    int timeout = 0;
    int cancels = 0;

    void answer(const std::string& address, const std::string& body) {
        answers[address] = {true, body, {}};
    }
    void setAccess(int a, const std::string& p) override {
        access = a;
        proxy = p;
    }
    int accessType() const override { return access; }
    void setRequestTimeout(int seconds) override { timeout = seconds; }
    void open(const TransferRequest& request, Done done) override {
        asked.push_back({request, timeout});
        if (pending_) {
            done({false, {}, "another transfer is in progress"});
            return;
        }
        if (hold) {
            pending_ = std::move(done);
            return;
        }
        done(lookup(request.address));
    }
    void cancel() override {
        ++cancels;
        if (!pending_)
            return;
        Done d = std::move(pending_);
        pending_ = nullptr;
        d({false, {}, "cancelled"});
    }
    bool busy() const override { return static_cast<bool>(pending_); }
    // Answers the open request from the table.
    void release() {
        Done d = std::move(pending_);
        pending_ = nullptr;
        if (d)
            d(lookup(asked.back().request.address));
    }
    std::vector<std::string> addresses() const {
        std::vector<std::string> out;
        for (const Asked& a : asked)
            out.push_back(a.request.address);
        return out;
    }

private:
    TransferResult lookup(const std::string& address) const {
        const auto it = answers.find(address);
        if (address.empty())
            return {false, {}, "no usable address"};
        return it == answers.end() ? TransferResult{false, {}, "connection refused"} : it->second;
    }
    Done pending_;
};

}  // namespace zarv
