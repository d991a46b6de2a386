// A signature file and the file it claims to sign, split at the first NUL, checked
// against the tests' own key with the real checks, and again with checks that pass
// everything so that the reading past them is reached too.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "platform/sodium_crypto.h"
#include "timesync/update_signature.h"

namespace {

// The public key of tests/timesync/signed_updates/test_only_key.pub.
constexpr const char* kTestKey = "RWRVTvCQaAaosJTRpzA24jOwJVxEHtSB+8czWXwsLiVxrh1rWihVba/r";

class PassEverything : public zarv::SignatureCrypto {
public:
    bool ed25519Verify(const std::string&, const std::string&,
                       const std::string&) const override {
        return true;
    }
    std::string blake2b512(const std::string&) const override { return std::string(64, 'b'); }
};

std::string toBase64(const std::string& bytes) {
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (const char c : bytes) {
        buffer = (buffer << 8) | static_cast<unsigned char>(c);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out.push_back(kAlphabet[(buffer >> bits) & 0x3F]);
        }
    }
    if (bits > 0)
        out.push_back(kAlphabet[(buffer << (6 - bits)) & 0x3F]);
    while (out.size() % 4 != 0)
        out.push_back('=');
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = input.find('\0');
    const std::string signature = input.substr(0, nul);
    const std::string file = nul == std::string::npos ? std::string() : input.substr(nul + 1);

    // Base64: whatever decodes comes back the same through an encoder.
    const std::string firstLine = signature.substr(0, signature.find('\n'));
    if (const auto bytes = zarv::fromBase64(firstLine)) {
        FUZZ_CHECK(zarv::fromBase64(toBase64(*bytes)) == bytes);
        const std::size_t digits = firstLine.find_last_not_of('=') + 1;
        FUZZ_CHECK(bytes->size() == digits * 6 / 8);
    }
    if (const auto key = zarv::readUpdateKey(firstLine)) {
        FUZZ_CHECK(key->keyId.size() == 8);
        FUZZ_CHECK(key->publicKey.size() == 32);
    }

    static const zarv::UpdateKey key = *zarv::readUpdateKey(kTestKey);
    const zarv::SignatureCrypto& real = zarv::sodiumCrypto();
    const PassEverything lenient;
    const zarv::SignatureCheck checked = zarv::checkSignature(file, signature, key, real);
    const zarv::SignatureCheck read = zarv::checkSignature(file, signature, key, lenient);
    // The checks only ever turn a well-read signature down, never a badly read one up.
    FUZZ_CHECK(read != zarv::SignatureCheck::BadSignature);
    if (read == zarv::SignatureCheck::Good)
        FUZZ_CHECK(checked == zarv::SignatureCheck::Good ||
                   checked == zarv::SignatureCheck::BadSignature);
    else
        FUZZ_CHECK(checked == read);
    if (checked == zarv::SignatureCheck::Good) {
        // A signature holds for its file and no other.
        FUZZ_CHECK(zarv::checkSignature(file + "x", signature, key, real) ==
                   zarv::SignatureCheck::BadSignature);
    }

    zarv::TransferResult fetched;
    fetched.ok = true;
    fetched.body = signature;
    const std::string verdict = zarv::signatureVerdict(kTestKey, &real,
                                                       zarv::UpdateFile::ProgramFile, file,
                                                       fetched);
    FUZZ_CHECK(verdict.empty() == (checked == zarv::SignatureCheck::Good));
    FUZZ_CHECK(verdict == zarv::signatureRefusal(checked, "the program file"));
    return 0;
}
