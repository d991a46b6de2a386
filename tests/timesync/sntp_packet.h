// Answers of a time server, built byte by byte for tests: the fields of RFC 5905's
// packet header at their offsets, the timestamps as NTP's 32.32 fixed point.
#pragma once

#include <cstdint>
#include <string>

namespace zarv {

struct SntpAnswer {
    int leap = 0;
    int version = 4;
    int mode = 4;  // server
    int stratum = 2;
    std::string referenceId = "GPS";  // four bytes; a kiss code at stratum 0
    std::uint64_t origin = 0;
    std::uint64_t receive = 0;
    std::uint64_t transmit = 0;
    int precision = -20;  // log2 seconds: about a microsecond
    // 16.16 fixed-point seconds: 0x00010000 is one second.
    std::uint32_t rootDelay = 0;
    std::uint32_t rootDispersion = 0;

    std::string bytes() const {
        std::string p(48, '\0');
        p[0] = static_cast<char>((leap << 6) | (version << 3) | mode);
        p[1] = static_cast<char>(stratum);
        p[2] = 6;    // poll
        p[3] = static_cast<char>(precision);
        put32(p, 4, rootDelay);
        put32(p, 8, rootDispersion);
        for (std::size_t i = 0; i < 4 && i < referenceId.size(); ++i)
            p[12 + i] = referenceId[i];
        put(p, 24, origin);
        put(p, 32, receive);
        put(p, 40, transmit);
        return p;
    }

    // Seconds since 1970 (with a fraction in nanoseconds) as an NTP timestamp, worked out
    // apart from the code under test: 2,208,988,800 seconds from 1900 to 1970.
    static std::uint64_t stamp(std::int64_t unixSeconds, std::int64_t nanos = 0) {
        const std::uint64_t seconds = static_cast<std::uint64_t>(unixSeconds + 2208988800LL);
        // Below 2^30 nanoseconds times 2^32: no overflow in 64 bits.
        const std::uint64_t fraction = (static_cast<std::uint64_t>(nanos) << 32) / 1000000000u;
        return ((seconds & 0xFFFFFFFFu) << 32) | fraction;
    }

private:
    static void put32(std::string& p, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            p[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
    }
    static void put(std::string& p, std::size_t at, std::uint64_t v) {
        for (int i = 0; i < 8; ++i)
            p[at + i] = static_cast<char>((v >> (56 - 8 * i)) & 0xFF);
    }
};

}  // namespace zarv
