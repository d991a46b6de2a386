// Signature checks over libsodium.
#pragma once

#include "ports/signature_crypto.h"

namespace zarv {

class SodiumCrypto : public SignatureCrypto {
public:
    SodiumCrypto();
    bool ed25519Verify(const std::string& signature, const std::string& message,
                       const std::string& publicKey) const override;
    std::string blake2b512(const std::string& message) const override;
    // False when libsodium could not start: every check then fails.
    bool usable() const { return usable_; }

private:
    bool usable_ = false;
};

// The program's one instance.
const SignatureCrypto& sodiumCrypto();

}  // namespace zarv
