// A time server's answer, read as the answer to our question. The first byte chooses
// whether the question's cookie is the one the packet carries (so the reading goes past the
// origin check) and the next eight place the send and receipt within the present era.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_check.h"
#include "timesync/sntp.h"

namespace {

std::uint64_t bigEndian(const std::string& bytes, std::size_t at) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < 8; ++i)
        v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 9)
        return 0;
    const bool ownCookie = (data[0] & 1) != 0;
    std::int32_t sentShift = 0;
    std::uint32_t roundTrip = 0;
    std::memcpy(&sentShift, data + 1, 4);
    std::memcpy(&roundTrip, data + 5, 4);
    const std::string reply(reinterpret_cast<const char*>(data + 9), size - 9);

    // December 2026, give or take two seconds; the answer up to four seconds later.
    const std::int64_t sent = 1'797'000'000'000'000'000 + sentShift;
    const std::int64_t received = sent + roundTrip;
    const std::uint64_t cookie =
        ownCookie && reply.size() >= 32 ? bigEndian(reply, 24) : 0x0123456789ABCDEFull;

    const zarv::SntpReading r = zarv::readSntpReply(reply, cookie, sent, received);
    if (r.ok()) {
        FUZZ_CHECK(reply.size() >= 48);
        FUZZ_CHECK(r.stratum >= 1 && r.stratum <= 15);
        FUZZ_CHECK(r.delayNs >= 0);
        FUZZ_CHECK(r.kissCode.empty());
        FUZZ_CHECK(r.serverUnixNs == received + r.offsetNs);
    } else {
        FUZZ_CHECK(r.kissCode.size() <= 4);
        FUZZ_CHECK(!zarv::sntpFailureText(r).empty());
        FUZZ_CHECK(zarv::sntpFailureText(r).size() <= 30);
    }
    return 0;
}
