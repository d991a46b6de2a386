// Signed update files: minisign's signatures checked with libsodium against files and
// keys made by tools/sign_update.sh --test-fixtures (test-only keys, never the maker's).
#include "timesync/update_signature.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/sodium_crypto.h"

namespace zarv {
namespace {

std::string fixture(const std::string& name) {
    // Opened as binary because the signatures cover exact bytes, which a translation of line ends
    // would change. A file that cannot be opened gives an empty string, not an error.
    std::ifstream in(std::string(ZARV_TEST_DATA) + "/signed_updates/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The base64 line of a minisign public key file.
std::string keyLine(const std::string& pubFile) {
    const std::string text = fixture(pubFile);
    // The key is the second line. If there is no line end, find() gives npos, the sum wraps to 0
    // and the whole text is returned.
    const std::size_t start = text.find('\n') + 1;
    return text.substr(start, text.find('\n', start) - start);
}

UpdateKey testKey() {
    const auto key = readUpdateKey(keyLine("test_only_key.pub"));
    // An EXPECT, as an ASSERT cannot be used in a function that returns a value; the empty key
    // returned instead lets the calling test run on to its end.
    EXPECT_TRUE(key.has_value());
    return key.value_or(UpdateKey{});
}

// The signature file with line `n` (from 0) replaced.
std::string withLine(const std::string& signature, int n, const std::string& line) {
    std::istringstream in(signature);
    std::string out, l;
    for (int i = 0; std::getline(in, l); ++i)
        out += (i == n ? line : l) + "\n";
    return out;
}

TEST(UpdateSignature, Base64ReadsWithAndWithoutPadding) {
    const struct {
        const char* text;
        // No value means the text was refused. Two characters carry 12 bits, enough for one byte,
        // so "TQ" reads without padding; one carries 6 and gives nothing.
        std::optional<std::string> bytes;
    } cases[] = {
        {"", std::string()},
        {"TQ==", std::string("M")},
        {"TQ", std::string("M")},
        {"TWE=", std::string("Ma")},
        {"TWFu", std::string("Man")},
        {"+/8=", std::string("\xFB\xFF", 2)},
        {"T", std::nullopt},        // a lone character holds no byte
        {"TQ===", std::nullopt},    // more padding than a group lacks
        {"TQ=x", std::nullopt},     // text after the padding
        {"T Q=", std::nullopt},     // not base64
        {"TWFu!", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fromBase64(c.text), c.bytes);
    }
}

TEST(UpdateSignature, AKeyIsMinisignsPublicKeyLine) {
    const auto key = readUpdateKey(keyLine("test_only_key.pub"));
    ASSERT_TRUE(key);
    EXPECT_EQ(key->keyId.size(), 8u);
    EXPECT_EQ(key->publicKey.size(), 32u);
    EXPECT_TRUE(readUpdateKey("  " + keyLine("test_only_key.pub") + " \r"));
    EXPECT_FALSE(readUpdateKey(""));
    EXPECT_FALSE(readUpdateKey("RWQ"));
    // Forty characters decode to 30 bytes; the line needs 42: two for the algorithm, eight for the
    // key id and 32 for the key.
    EXPECT_FALSE(readUpdateKey(keyLine("test_only_key.pub").substr(0, 40)));
    // The whole file is not the key line.
    EXPECT_FALSE(readUpdateKey(fixture("test_only_key.pub")));
}

TEST(UpdateSignature, OnlyTheFileAsSignedWithTheKeyChecks) {
    const std::string dst = fixture("dst.txt");
    const std::string signature = fixture("dst.txt.minisig");
    ASSERT_FALSE(dst.empty());
    // Both fixtures must really be of the kind their rows name, or one of the two ways of signing
    // would go untested. Base64 turns "ED" into "RU" and "Ed" into "RW"; the third letter depends
    // partly on the key id.
    ASSERT_NE(signature.find("\nRUR"), std::string::npos);  // "ED", prehashed
    ASSERT_NE(fixture("dst.txt.legacy.minisig").find("\nRWR"), std::string::npos);  // "Ed"
    std::string changed = dst;
    changed[100] ^= 1;
    // The signature over the file is left intact here; only the second one, which covers the
    // trusted comment, can catch this change.
    const std::string trustedChanged = withLine(signature, 2, "trusted comment: another file");
    const struct {
        const char* name;
        // In the row without the last line, rfind() cuts at the last "trusted", the start of the
        // trusted comment; find() would stop inside "untrusted" on the first line.
        std::string file, signature;
        SignatureCheck check;
    } cases[] = {
        {"prehashed", dst, signature, SignatureCheck::Good},
        {"the file itself signed", dst, fixture("dst.txt.legacy.minisig"), SignatureCheck::Good},
        {"an empty signature line", dst, withLine(signature, 1, ""),
         SignatureCheck::Malformed},
        {"another key's", dst, fixture("dst.txt.other.minisig"), SignatureCheck::OtherKey},
        {"a changed file", changed, signature, SignatureCheck::BadSignature},
        {"a changed file, the file itself signed", changed, fixture("dst.txt.legacy.minisig"),
         SignatureCheck::BadSignature},
        {"a cut file", dst.substr(0, dst.size() - 1), signature, SignatureCheck::BadSignature},
        {"another file's signature", dst, fixture("new.ex.minisig"),
         SignatureCheck::BadSignature},
        {"a changed trusted comment", dst, trustedChanged, SignatureCheck::BadSignature},
        {"a signature cut short", dst, signature.substr(0, 120), SignatureCheck::Malformed},
        {"a signature without its last line", dst, signature.substr(0, signature.rfind("trusted")),
         SignatureCheck::Malformed},
        {"no signature", dst, "", SignatureCheck::Malformed},
        {"a login page", dst, "<html><body>Please log in</body></html>",
         SignatureCheck::Malformed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(checkSignature(c.file, c.signature, testKey(), sodiumCrypto()), c.check);
    }
}

TEST(UpdateSignature, WindowsLineEndsInTheSignatureFileAreRead) {
    std::string crlf;
    // A carriage return kept at the end of the trusted comment would be checked along with it and
    // break its signature, so it must be dropped in reading.
    for (char c : fixture("dst.txt.minisig")) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    EXPECT_EQ(checkSignature(fixture("dst.txt"), crlf, testKey(), sodiumCrypto()),
              SignatureCheck::Good);
}

TEST(UpdateSignature, TheVerdictNamesTheFileAndWhy) {
    const std::string key = keyLine("test_only_key.pub");
    TransferResult signature{true, fixture("dst.txt.minisig"), {}};
    EXPECT_EQ(signatureVerdict(key, &sodiumCrypto(), UpdateFile::DstText, fixture("dst.txt"),
                               signature),
              "");
    // The signature's own download failed: the user reads which file lacks a signature, not the
    // HTTP status.
    TransferResult missing{false, {}, "HTTP status 404"};
    EXPECT_EQ(signatureVerdict(key, &sodiumCrypto(), UpdateFile::DstText, fixture("dst.txt"),
                               missing),
              "The server sent the DST file without its maker's signature.");
    // Without a usable key, or without any crypto as in the next check, the answer is a refusal
    // and not the empty text that means accepted.
    EXPECT_NE(signatureVerdict("not a key", &sodiumCrypto(), UpdateFile::DstText,
                               fixture("dst.txt"), signature)
                  .find("cannot be checked"),
              std::string::npos);
    EXPECT_NE(signatureVerdict(key, nullptr, UpdateFile::DstText, fixture("dst.txt"), signature),
              "");
}

}  // namespace
}  // namespace zarv
