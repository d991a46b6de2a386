// How much memory a program file's download holds at its peak. The README promises no
// more than the body's cap (and a socket buffer): the file must be held once from the
// transfer through the check of its signature to the disk, never copied on the way.
// This binary counts every block the program allocates, so it holds these tests alone.
#include <malloc.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <new>

#include "support/simulated_clock.h"
#include "support/temp_folder.h"
#include "support/test_context.h"
#include "timesync/internet_services.h"
#include "timesync/newsletter.h"
#include "timesync/update_signature.h"

namespace {

std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

void* counted(void* p) {
    if (!p)
        throw std::bad_alloc();
    const std::size_t now = liveBytes += malloc_usable_size(p);
    std::size_t peak = peakBytes.load();
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
    return p;
}

void release(void* p) noexcept {
    if (!p)
        return;
    liveBytes -= malloc_usable_size(p);
    std::free(p);
}

}  // namespace

void* operator new(std::size_t n) {
    return counted(std::malloc(n == 0 ? 1 : n));
}
void* operator new[](std::size_t n) {
    return counted(std::malloc(n == 0 ? 1 : n));
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}

namespace zarv {
namespace {

// A quarter of the cap: large enough that a second copy stands out from everything else.
constexpr std::size_t kFileSize = bodyCap(BodyKind::ProgramFile) / 4;

std::string base64(const std::string& bytes) {
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (const char c : bytes) {
        buffer = (buffer << 8) | static_cast<unsigned char>(c);
        for (bits += 8; bits >= 6; bits -= 6)
            out.push_back(kAlphabet[(buffer >> (bits - 6)) & 0x3F]);
    }
    if (bits > 0)
        out.push_back(kAlphabet[(buffer << (6 - bits)) & 0x3F]);
    while (out.size() % 4 != 0)
        out.push_back('=');
    return out;
}

const std::string kKeyId = "zarvtest";
std::string keyLine() {
    return base64("Ed" + kKeyId + std::string(32, 'k'));
}
// A signature file of the maker's key; `algorithm` "ED" signs the digest, "Ed" the file.
std::string signatureFile(const std::string& algorithm) {
    return "untrusted comment: signature\n" + base64(algorithm + kKeyId + std::string(64, 's')) +
           "\ntrusted comment: test\n" + base64(std::string(64, 'g')) + "\n";
}

// Any signature checks: what is measured is the memory, not the cryptography.
class AcceptingCrypto : public SignatureCrypto {
public:
    bool ed25519Verify(const std::string&, const std::string&, const std::string&) const override {
        return true;
    }
    std::string blake2b512(const std::string&) const override { return std::string(64, 'b'); }
};

// Answers by the end of the address; a program file is made as it is asked for and
// handed over, as the real transfer hands over what it received.
class MakingTransfer final : public InternetTransfer {
public:
    std::map<std::string, std::string> texts;  // by address ending
    std::string programFile;                   // the address ending that is a program file

    void setAccess(int, const std::string&) override {}
    int accessType() const override { return 0; }
    void setRequestTimeout(int) override {}
    void open(const TransferRequest& request, Done done) override {
        TransferResult result;
        const auto endsWith = [&](const std::string& end) {
            return request.address.size() >= end.size() &&
                   request.address.compare(request.address.size() - end.size(), end.size(),
                                           end) == 0;
        };
        if (!programFile.empty() && endsWith(programFile)) {
            result.ok = true;
            result.body.assign(kFileSize, 'x');
            result.body.replace(0, 2, "MZ");
        }
        for (const auto& [end, text] : texts) {
            if (endsWith(end)) {
                result.ok = true;
                result.body = text;
            }
        }
        if (!result.ok)
            result.error = "connection refused";
        done(std::move(result));
    }
    void cancel() override {}
    bool busy() const override { return false; }
};

struct Case {
    const char* what;
    std::string key;        // the maker's key; empty: none
    std::string signature;  // the signature file served
};

std::vector<Case> cases() {
    return {{"no key", "", ""},
            {"prehashed signature", keyLine(), signatureFile("ED")},
            {"signature of the file itself", keyLine(), signatureFile("Ed")}};
}

std::uintmax_t sizeOf(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

TEST(DownloadMemory, TheFetchButtonsProgramFileIsHeldOnce) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        TestContext t;
        TempFolder folder;
        t.run.appFolder = folder.path() + "/";
        t.settings.updateServerChoice = 1;
        t.settings.lastTimeSource = 4;
        SimulatedClock clock;
        clock.setUtc(2026, 12, 14, 15, 24, 40);
        MakingTransfer transfer;
        transfer.texts = {{"cgi-bin/date", "Mon Dec 14 15:24:42 UTC 2026"},
                          {"flash2.txt", "New version: press the fetch button."},
                          {"flash2.txt.minisig", c.signature},
                          {"new.ex.minisig", c.signature}};
        transfer.programFile = "new.ex";
        const AcceptingCrypto crypto;
        InternetHooks h;
        h.now = [] { return LocalTime{2026, 12, 14, 15, 24, 40}; };
        h.random = [](int low, int) { return low; };
        h.playSound = [](const std::string&) {};
        clock.wireMonotonic(h);
        h.showPreferences = [] {};
        h.clearTopmost = [] {};
        h.message = [](const std::string&) {};
        h.refreshDatePanel = [] {};
        h.windowVisible = [] { return true; };
        h.closeWindow = [] {};
        h.showNewsletter = [](const Newsletter&) {};
        h.markHidden = [](const std::string&) {};
        h.crypto = &crypto;
        ServerAddresses servers = builtInServers();
        servers.updateKey = c.key;
        InternetServices services(t.context, transfer, h, servers);
        services.load();
        services.runAutoSet();
        ASSERT_EQ(services.view().retryCaption, "FETCH");

        const std::size_t before = liveBytes;
        peakBytes = before;
        services.retryClicked();
        EXPECT_EQ(sizeOf(folder.file("new.exe")), kFileSize);
        // Held twice, it would be two files' worth.
        EXPECT_LT(peakBytes - before, kFileSize + kFileSize / 2);
        EXPECT_GE(peakBytes - before, kFileSize);
    }
}

TEST(DownloadMemory, TheNewslettersProgramFileIsHeldOnce) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        TestContext t;
        TempFolder folder;
        t.run.appFolder = folder.path() + "/";
        t.run.updateServerBase = "update.zarv.example/";
        MakingTransfer transfer;
        transfer.texts = {{"self.ex.minisig", c.signature}};
        transfer.programFile = "self.ex";
        const AcceptingCrypto crypto;
        NewsletterHooks h;
        h.message = [](const std::string&) {};
        h.updateKey = c.key;
        h.crypto = &crypto;
        NewsletterRules rules(t.context, transfer, h);

        const std::size_t before = liveBytes;
        peakBytes = before;
        rules.downloadClicked();
        EXPECT_EQ(sizeOf(folder.file("inst.exe")), kFileSize);
        EXPECT_LT(peakBytes - before, kFileSize + kFileSize / 2);
        EXPECT_GE(peakBytes - before, kFileSize);
    }
}

}  // namespace
}  // namespace zarv
