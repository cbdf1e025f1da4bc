#pragma once
// The byte layout of save.gfs: a header in the clear, authenticated with the AES-256-GCM payload
// that follows it (docs/storage.md draws it).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/storage/SaveCipher.h"

namespace engine {

class SaveFile {
public:
    static constexpr std::string_view kMagic{"GFSAVE\r\n", 8};
    static constexpr uint16_t kVersion = 1;

    static constexpr size_t kVersionOffset = 8;
    static constexpr size_t kIterationsOffset = 10;
    static constexpr size_t kSaltOffset = 14;
    static constexpr size_t kKeyCheckOffset = kSaltOffset + SaveCipher::kSaltSize;
    static constexpr size_t kNonceOffset = kKeyCheckOffset + SaveCipher::kKeyCheckSize;
    static constexpr size_t kSizeOffset = kNonceOffset + SaveCipher::kNonceSize;
    static constexpr size_t kDigestOffset = kSizeOffset + 4;
    static constexpr size_t kHeaderSize = kDigestOffset + SaveCipher::kDigestSize;

    struct Header {
        int iterations = 0;
        std::string salt;
        std::string keyCheck;
        std::string nonce;
        uint32_t payloadSize = 0;
    };

    // Checks all that needs no key: size, magic, digest, version, iteration count. On failure
    // `reason` says what is wrong with the file, for the log.
    static bool ReadHeader(std::string_view file, Header& header, std::string& reason);

    // Decrypts the payload of a file whose header was read and whose key check matched.
    static bool ReadPayload(std::string_view file, const Header& header, const SaveCipher::Key& key,
                            std::string& payload);

    // A complete file for `payload` under a fresh nonce.
    static bool Compose(int iterations, std::string_view salt, const SaveCipher::Key& key,
                        std::string_view payload, std::string& file);
};

}  // namespace engine
