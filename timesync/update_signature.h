// Update files signed by their maker, in minisign's format: beside "dst.txt" the server
// keeps "dst.txt.minisig", a detached Ed25519 signature, and the program checks it against
// the maker's public key (core/maker.h, or "updatekey = ..." in servers.txt). A file whose
// signature is missing or does not check is never stored nor shown.
//
// The public key is the base64 line of minisign's public key file: "Ed", an 8-byte key id
// and the 32-byte key. The signature file is four lines: an untrusted comment, the base64
// of "Ed" or "ED", the key id and the 64-byte signature (of the file itself for "Ed", of
// its BLAKE2b-512 digest for "ED"), the trusted comment, and the base64 of the 64-byte
// signature of the file's signature followed by the trusted comment's text.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ports/internet_transfer.h"
#include "ports/signature_crypto.h"
#include "timesync/update_contents.h"

namespace zarv {

// Said once per window where no maker's key is set.
inline constexpr const char* kUnverifiedNotice =
    ZARV_TRANSLATE_NOOP("zarv", "Update files cannot be verified: no maker's key is set.");

// Why a file was refused for its signature (%1: the file's name, updateFileName).
inline constexpr const char* kSentUnsigned =
    ZARV_TRANSLATE_NOOP("zarv", "The server sent %1 without its maker's signature.");
inline constexpr const char* kSentOtherKey =
    ZARV_TRANSLATE_NOOP("zarv", "The server sent %1 signed with another key than its maker's.");
inline constexpr const char* kSentBadSignature = ZARV_TRANSLATE_NOOP(
    "zarv", "The server sent %1 with a signature that does not match: it was changed on the way.");
inline constexpr const char* kNoUsableKey = ZARV_TRANSLATE_NOOP(
    "zarv", "The update key set is no minisign public key, so %1 cannot be checked.");
inline const std::vector<const char*> kSignatureTexts = {kSentUnsigned, kSentOtherKey,
                                                         kSentBadSignature, kNoUsableKey};

// The suffix of a signature beside its file.
inline constexpr const char* kSignatureSuffix = ".minisig";

struct UpdateKey {
    std::string keyId;      // 8 bytes
    std::string publicKey;  // 32 bytes
};

// The key in a base64 public key line; nullopt when it is not one.
std::optional<UpdateKey> readUpdateKey(const std::string& base64Line);

enum class SignatureCheck {
    Good,
    Malformed,     // not a signature file (missing, cut, a web page)
    OtherKey,      // made with another key than the maker's
    BadSignature,  // made with the key, but not of these bytes (or its comment was changed)
};

SignatureCheck checkSignature(const std::string& file, const std::string& signatureText,
                              const UpdateKey& key, const SignatureCrypto& crypto);

// For the status: why `check` refused `name` ("the DST file"), as a sentence.
std::string signatureRefusal(SignatureCheck check, const std::string& name);

// Why `file` (fetched as `body`, the answer for its signature `signature`) may not be
// used, as a sentence for the user; empty when the signature checks against `key` (a
// minisign public key line). A key that is none, or no `crypto`, checks nothing.
std::string signatureVerdict(const std::string& key, const SignatureCrypto* crypto, UpdateFile file,
                             const std::string& body, const TransferResult& signature);

// Base64 (with or without padding); nullopt when the text is not base64.
std::optional<std::string> fromBase64(const std::string& text);

}  // namespace zarv
