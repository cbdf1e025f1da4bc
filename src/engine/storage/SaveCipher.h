#pragma once
// The save file's cryptography over OpenSSL: the PBKDF2-HMAC-SHA256 key, the key check that tells a
// wrong password from damage, AES-256-GCM sealing, and a plain digest for the header.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class SaveCipher {
public:
    static constexpr size_t kKeySize = 32;
    static constexpr size_t kSaltSize = 16;
    static constexpr size_t kNonceSize = 12;
    static constexpr size_t kTagSize = 16;
    static constexpr size_t kKeyCheckSize = 16;
    static constexpr size_t kDigestSize = 16;

    using Key = std::array<unsigned char, kKeySize>;

    // The slow step (by design): call once per password and salt, keep the result.
    static bool DeriveKey(std::string_view password, std::string_view salt, int iterations,
                          Key& key);
    // How many keys this process has derived; lets tests prove the once-per-salt rule.
    static long DerivationCount();

    // A value stored in the clear that matches only the right key, and reveals nothing about it.
    static std::string KeyCheck(const Key& key);

    static bool RandomBytes(size_t count, std::string& out);

    // Appends ciphertext then tag to `out`. `extra` is authenticated but not encrypted.
    static bool Seal(const Key& key, std::string_view nonce, std::string_view extra,
                     std::string_view plaintext, std::string& out);
    // False when the ciphertext, the tag or `extra` is not exactly what was sealed.
    static bool Open(const Key& key, std::string_view nonce, std::string_view extra,
                     std::string_view ciphertext, std::string_view tag, std::string& plaintext);

    // Truncated SHA-256: catches accidental damage to the header before any key is derived.
    static std::string Digest(std::string_view bytes);

    // Constant-time comparison of equal-length secrets.
    static bool SameBytes(std::string_view a, std::string_view b);

    static void Wipe(Key& key);
    // Frees what OpenSSL keeps for the calling thread (its error queue); a thread of our own that
    // used the cipher calls it before it ends, so nothing of it outlives the thread.
    static void EndThread();
};

}  // namespace engine
