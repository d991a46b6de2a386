// One question to a time server over UDP: a datagram out, the first datagram back from
// that server, and the local clock read as it left and as the answer came. Plain C++, so
// AutoSet's logic can drive it; the real driver is QtNtpExchange (qt_ntp_exchange.h),
// tests use scripted ones.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace zarv {

struct NtpExchangeResult {
    bool ok = false;
    std::string reply;  // the datagram as received
    // The local clock, nanoseconds since 1970-01-01 UTC, as the request left and as the
    // answer arrived.
    std::int64_t sentUnixNs = 0;
    std::int64_t receivedUnixNs = 0;
    std::string error;  // why it failed, in English
};

class NtpExchange {
public:
    using Done = std::function<void(const NtpExchangeResult&)>;
    virtual ~NtpExchange() = default;

    // Sends `request` to `host` (a name or an address) at UDP `port`; `done` runs exactly
    // once, later, with the first answer from that address or a failure after
    // `timeoutMs`. A question while another one runs fails.
    virtual void ask(const std::string& host, int port, const std::string& request, int timeoutMs,
                     Done done) = 0;
    // Stops the question in progress: its `done` runs with a failure before this
    // returns. Harmless when none runs.
    virtual void cancel() = 0;
    virtual bool busy() const = 0;
};

}  // namespace zarv
