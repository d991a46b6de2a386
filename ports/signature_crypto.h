// The two operations signed update files need: an Ed25519 signature check and a BLAKE2b
// digest. The real driver is SodiumCrypto (platform/sodium_crypto.h, over libsodium).
#pragma once

#include <string>

namespace zarv {

class SignatureCrypto {
public:
    virtual ~SignatureCrypto() = default;
    // Whether the 64 bytes `signature` sign `message` for the 32-byte `publicKey`.
    virtual bool ed25519Verify(const std::string& signature, const std::string& message,
                               const std::string& publicKey) const = 0;
    // The unkeyed BLAKE2b digest of `message`, 64 bytes.
    virtual std::string blake2b512(const std::string& message) const = 0;
};

}  // namespace zarv
