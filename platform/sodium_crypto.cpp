/*
 * Checks Ed25519 signatures and computes BLAKE2b digests through libsodium, with one shared
 * instance whose constructor starts the library and whose methods refuse to work if that failed.
 */
#include "platform/sodium_crypto.h"

#include <sodium.h>

namespace zarv {

// sodium_init gives 0 on the first start, 1 when already started and -1 on failure, so 1 counts as
// usable too.
SodiumCrypto::SodiumCrypto() : usable_(sodium_init() >= 0) {}

bool SodiumCrypto::ed25519Verify(const std::string& signature, const std::string& message,
                                 const std::string& publicKey) const {
    // libsodium takes no lengths for these two and reads 64 and 32 bytes regardless; a shorter
    // string would be read past its end.
    if (!usable_ || signature.size() != crypto_sign_BYTES ||
        publicKey.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    return crypto_sign_verify_detached(
               reinterpret_cast<const unsigned char*>(signature.data()),
               reinterpret_cast<const unsigned char*>(message.data()), message.size(),
               reinterpret_cast<const unsigned char*>(publicKey.data())) == 0;
}

std::string SodiumCrypto::blake2b512(const std::string& message) const {
    std::string digest(crypto_generichash_BYTES_MAX, '\0');
    // Unkeyed, at the full 64 bytes; an empty string therefore means failure, even for an empty
    // message.
    if (!usable_ ||
        crypto_generichash(reinterpret_cast<unsigned char*>(&digest[0]), digest.size(),
                           reinterpret_cast<const unsigned char*>(message.data()),
                           message.size(), nullptr, 0) != 0)
        return {};
    return digest;
}

const SignatureCrypto& sodiumCrypto() {
    static const SodiumCrypto crypto;
    return crypto;
}

}  // namespace zarv
