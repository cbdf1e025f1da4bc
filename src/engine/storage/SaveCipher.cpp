/*
 * Wraps OpenSSL to turn a password into a key, seal and open data with that key, and make the
 * short check values stored beside it. A caller derives a key once, can compare its KeyCheck with
 * a stored one through SameBytes, then passes it to Seal or Open with a nonce, and finally wipes
 * it. The functions share no state but the derivation counter and the one-time library set-up.
 * Failures are reported by a false result, without a reason.
 */
#include "engine/storage/SaveCipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <atomic>
#include <memory>

namespace engine {
namespace {

// Atomic because keys may be derived on more than one thread.
std::atomic<long> derivations{0};

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// Part of the stored format: with another label the same key would give a different check, and
// existing saves would no longer match.
constexpr std::string_view kKeyCheckLabel = "gridfire save key check";

// OpenSSL's own cleanup at exit would run while a save key may still be derived on a thread of
// ours (its store joins that thread later, in its destructor): the library stays until the
// process ends. Takes effect only as the first use of the library, so every entry calls it.
void KeepLibraryUntilExit() {
    // A function-local static is initialised once even when threads race here; the others wait
    // until it is done.
    static const bool kept = OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr) == 1;
    (void)kept;
}

}  // namespace

bool SaveCipher::DeriveKey(std::string_view password, std::string_view salt, int iterations,
                           Key& key) {
    KeepLibraryUntilExit();
    if (iterations < 1) return false;
    // Counted before the work, so a derivation that fails in OpenSSL counts too, but a refused
    // iteration count does not.
    ++derivations;
    return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), Bytes(salt),
                             static_cast<int>(salt.size()), iterations, EVP_sha256(),
                             static_cast<int>(key.size()), key.data()) == 1;
}

long SaveCipher::DerivationCount() {
    return derivations.load();
}

std::string SaveCipher::KeyCheck(const Key& key) {
    KeepLibraryUntilExit();
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int macSize = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), Bytes(kKeyCheckLabel),
         kKeyCheckLabel.size(), mac, &macSize);
    // Keeps the first 16 of the HMAC's 32 bytes; the full value is wiped from the stack
    // afterwards.
    std::string check(reinterpret_cast<const char*>(mac), kKeyCheckSize);
    OPENSSL_cleanse(mac, sizeof mac);
    return check;
}

bool SaveCipher::RandomBytes(size_t count, std::string& out) {
    KeepLibraryUntilExit();
    // `out` has `count` bytes even when the generator fails, so its contents may be used only
    // after a true result.
    out.assign(count, '\0');
    return RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) == 1;
}

// A nonce must never be used twice with one key: GCM loses both its secrecy and its authentication
// then.
bool SaveCipher::Seal(const Key& key, std::string_view nonce, std::string_view extra,
                      std::string_view plaintext, std::string& out) {
    KeepLibraryUntilExit();
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context) return false;
    EVP_CIPHER_CTX* c = context.get();
    // The order matters: the cipher is chosen first, then the nonce length, and only then are key
    // and nonce given, since the nonce is read at the length set.
    if (EVP_EncryptInit_ex(c, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(nonce.size()), nullptr) !=
            1 ||
        EVP_EncryptInit_ex(c, nullptr, nullptr, key.data(), Bytes(nonce)) != 1) {
        return false;
    }
    int n = 0;
    // A null output pointer tells OpenSSL to authenticate these bytes without encrypting them.
    // This must come before any plaintext.
    if (!extra.empty() &&
        EVP_EncryptUpdate(c, nullptr, &n, Bytes(extra), static_cast<int>(extra.size())) != 1) {
        return false;
    }
    const size_t start = out.size();
    // With 78 bytes already in `out` and 100 of plaintext, it grows to 194: ciphertext from 78,
    // tag from 178. The resize may move the buffer, so `plaintext` must not be a view into `out`.
    // A failure after this leaves `out` enlarged, to be discarded by the caller.
    out.resize(start + plaintext.size() + kTagSize);
    auto* cipherBytes = reinterpret_cast<unsigned char*>(out.data() + start);
    int written = 0;
    if (!plaintext.empty()) {
        if (EVP_EncryptUpdate(c, cipherBytes, &n, Bytes(plaintext),
                              static_cast<int>(plaintext.size())) != 1) {
            return false;
        }
        written = n;
    }
    if (EVP_EncryptFinal_ex(c, cipherBytes + written, &n) != 1) return false;
    written += n;
    // GCM ciphertext is as long as its plaintext; the tag's place right after it relies on that.
    if (static_cast<size_t>(written) != plaintext.size()) return false;
    return EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize),
                               cipherBytes + written) == 1;
}

bool SaveCipher::Open(const Key& key, std::string_view nonce, std::string_view extra,
                      std::string_view ciphertext, std::string_view tag, std::string& plaintext) {
    KeepLibraryUntilExit();
    // OpenSSL reads kTagSize bytes from the copy made below, so a tag of another length is refused
    // first.
    if (tag.size() != kTagSize) return false;
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context) return false;
    EVP_CIPHER_CTX* c = context.get();
    if (EVP_DecryptInit_ex(c, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(nonce.size()), nullptr) !=
            1 ||
        EVP_DecryptInit_ex(c, nullptr, nullptr, key.data(), Bytes(nonce)) != 1) {
        return false;
    }
    int n = 0;
    if (!extra.empty() &&
        EVP_DecryptUpdate(c, nullptr, &n, Bytes(extra), static_cast<int>(extra.size())) != 1) {
        return false;
    }
    // Replaces what `plaintext` held, whereas Seal appends to its output.
    plaintext.assign(ciphertext.size(), '\0');
    auto* plainBytes = reinterpret_cast<unsigned char*>(plaintext.data());
    int written = 0;
    if (!ciphertext.empty()) {
        if (EVP_DecryptUpdate(c, plainBytes, &n, Bytes(ciphertext),
                              static_cast<int>(ciphertext.size())) != 1) {
            plaintext.clear();
            return false;
        }
        written = n;
    }
    // OpenSSL only reads the expected tag through a non-const pointer.
    std::string expected(tag);
    // The final step is what compares the tags. Until it succeeds the decrypted bytes are
    // unverified, so on a mismatch they are wiped and none reach the caller.
    if (EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), expected.data()) !=
            1 ||
        EVP_DecryptFinal_ex(c, plainBytes + written, &n) != 1) {
        OPENSSL_cleanse(plaintext.data(), plaintext.size());
        plaintext.clear();
        return false;
    }
    return true;
}

std::string SaveCipher::Digest(std::string_view bytes) {
    KeepLibraryUntilExit();
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(Bytes(bytes), bytes.size(), digest);
    return std::string(reinterpret_cast<const char*>(digest), kDigestSize);
}

bool SaveCipher::SameBytes(std::string_view a, std::string_view b) {
    // Lengths are compared first because CRYPTO_memcmp takes a single length and would read past
    // the shorter input.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

void SaveCipher::Wipe(Key& key) {
    // Unlike a plain memset, this is not dropped by the compiler when the key is not read again.
    OPENSSL_cleanse(key.data(), key.size());
}

void SaveCipher::EndThread() {
    OPENSSL_thread_stop();
}

}  // namespace engine
