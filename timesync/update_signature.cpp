#include "timesync/update_signature.h"

#include <vector>

namespace zarv {
namespace {

constexpr std::size_t kKeyIdBytes = 8;
constexpr std::size_t kPublicKeyBytes = 32;
constexpr std::size_t kSignatureBytes = 64;
constexpr const char* kTrustedPrefix = "trusted comment: ";
constexpr const char* kUntrustedPrefix = "untrusted comment: ";

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

std::string trimmedLine(std::string line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    const std::size_t start = line.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : line.substr(start);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

}  // namespace

std::optional<std::string> fromBase64(const std::string& text) {
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != '='; ++i) {
        const int v = base64Value(text[i]);
        if (v < 0)
            return std::nullopt;
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    // Only padding may follow, and no more of it than the last group lacks.
    const std::size_t padding = text.size() - i;
    if (padding > 2 || text.find_first_not_of('=', i) != std::string::npos)
        return std::nullopt;
    if (bits >= 6)  // a lone character holds no whole byte
        return std::nullopt;
    return out;
}

std::optional<UpdateKey> readUpdateKey(const std::string& base64Line) {
    const auto bytes = fromBase64(trimmedLine(base64Line));
    if (!bytes || bytes->size() != 2 + kKeyIdBytes + kPublicKeyBytes ||
        bytes->compare(0, 2, "Ed") != 0)
        return std::nullopt;
    return UpdateKey{bytes->substr(2, kKeyIdBytes), bytes->substr(2 + kKeyIdBytes)};
}

SignatureCheck checkSignature(const std::string& file, const std::string& signatureText,
                              const UpdateKey& key, const SignatureCrypto& crypto) {
    const std::vector<std::string> lines = linesOf(signatureText);
    if (lines.size() < 4 || lines[0].rfind(kUntrustedPrefix, 0) != 0 ||
        lines[2].rfind(kTrustedPrefix, 0) != 0)
        return SignatureCheck::Malformed;
    const auto signature = fromBase64(trimmedLine(lines[1]));
    const auto global = fromBase64(trimmedLine(lines[3]));
    if (!signature || signature->size() != 2 + kKeyIdBytes + kSignatureBytes || !global ||
        global->size() != kSignatureBytes)
        return SignatureCheck::Malformed;
    const std::string algorithm = signature->substr(0, 2);
    if (algorithm != "Ed" && algorithm != "ED")
        return SignatureCheck::Malformed;
    if (signature->substr(2, kKeyIdBytes) != key.keyId)
        return SignatureCheck::OtherKey;

    const std::string fileSignature = signature->substr(2 + kKeyIdBytes);
    // "ED": the file's digest was signed, so that large files need not be held twice;
    // "Ed": the file itself, read where it lies.
    const std::string digest = algorithm == "ED" ? crypto.blake2b512(file) : std::string();
    const std::string& message = algorithm == "ED" ? digest : file;
    if (!crypto.ed25519Verify(fileSignature, message, key.publicKey))
        return SignatureCheck::BadSignature;
    // The trusted comment is signed together with the file's signature.
    const std::string trusted = lines[2].substr(std::string(kTrustedPrefix).size());
    if (!crypto.ed25519Verify(*global, fileSignature + trusted, key.publicKey))
        return SignatureCheck::BadSignature;
    return SignatureCheck::Good;
}

std::string signatureRefusal(SignatureCheck check, const std::string& name) {
    switch (check) {
        case SignatureCheck::Good:
            return {};
        case SignatureCheck::Malformed:
            return fillIn(kSentUnsigned, {name});
        case SignatureCheck::OtherKey:
            return fillIn(kSentOtherKey, {name});
        case SignatureCheck::BadSignature:
            return fillIn(kSentBadSignature, {name});
    }
    return {};
}

std::string signatureVerdict(const std::string& key, const SignatureCrypto* crypto, UpdateFile file,
                             const std::string& body, const TransferResult& signature) {
    const std::string name = updateFileName(file);
    const std::optional<UpdateKey> maker = readUpdateKey(key);
    if (!maker || !crypto)
        return fillIn(kNoUsableKey, {name});
    if (!signature.ok)
        return signatureRefusal(SignatureCheck::Malformed, name);
    return signatureRefusal(checkSignature(body, signature.body, *maker, *crypto), name);
}

}  // namespace zarv
