/*
 * Packs an encrypted payload into the save file's fixed byte layout and takes it apart again.
 * Compose writes the header fields in offset order, then a digest over them, and has SaveCipher
 * append the ciphertext and tag. Reading takes two steps, because the key depends on the salt and
 * iteration count that ReadHeader returns; ReadPayload relies on the sizes ReadHeader has checked.
 */
#include "engine/storage/SaveFile.h"

#include "engine/storage/SaveSettings.h"

namespace engine {
namespace {

void PutLittle(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

uint64_t GetLittle(std::string_view in, size_t offset, int bytes) {
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        // The cast through unsigned char keeps a byte such as 0x80 from being sign-extended into
        // the higher bits. The caller makes sure that offset + bytes lies within `in`.
        value |= static_cast<uint64_t>(static_cast<unsigned char>(in[offset + i])) << (8 * i);
    }
    return value;
}

}  // namespace

bool SaveFile::ReadHeader(std::string_view file, Header& header, std::string& reason) {
    if (file.size() < kHeaderSize) {
        reason = file.empty() ? "the file is empty" : "the file is too short for its header";
        return false;
    }
    if (file.substr(0, kMagic.size()) != kMagic) {
        reason = "the file does not start like a save file";
        return false;
    }
    // Checked before anything is read from the header, so that damage to the salt or the
    // iteration count is reported as damage and never mistaken for a wrong password.
    if (!SaveCipher::SameBytes(SaveCipher::Digest(file.substr(0, kDigestOffset)),
                               file.substr(kDigestOffset, SaveCipher::kDigestSize))) {
        reason = "the header is damaged (its digest does not match)";
        return false;
    }
    const auto version = static_cast<uint16_t>(GetLittle(file, kVersionOffset, 2));
    if (version != kVersion) {
        reason = "unknown format version " + std::to_string(version);
        return false;
    }
    // Kept in 64 bits until the range check, so a stored 0xffffffff is refused as too large and
    // does not become a negative int.
    const uint64_t iterations = GetLittle(file, kIterationsOffset, 4);
    if (iterations < 1 || iterations > static_cast<uint64_t>(SaveSettings::kMaxIterations)) {
        reason = "implausible key iteration count " + std::to_string(iterations);
        return false;
    }
    header.iterations = static_cast<int>(iterations);
    header.salt = std::string(file.substr(kSaltOffset, SaveCipher::kSaltSize));
    header.keyCheck = std::string(file.substr(kKeyCheckOffset, SaveCipher::kKeyCheckSize));
    header.nonce = std::string(file.substr(kNonceOffset, SaveCipher::kNonceSize));
    header.payloadSize = static_cast<uint32_t>(GetLittle(file, kSizeOffset, 4));
    // Summed in 64 bits so that a huge stored size cannot wrap round. A payload of 100 bytes needs
    // 78 + 100 + 16 = 194.
    const uint64_t expected =
        static_cast<uint64_t>(kHeaderSize) + header.payloadSize + SaveCipher::kTagSize;
    if (file.size() < expected) {
        reason = "the file is truncated (" + std::to_string(file.size()) + " of " +
                 std::to_string(expected) + " bytes)";
        return false;
    }
    if (file.size() > expected) {
        reason = "the file has " + std::to_string(file.size() - expected) +
                 " unexpected bytes at its end";
        return false;
    }
    return true;
}

bool SaveFile::ReadPayload(std::string_view file, const Header& header, const SaveCipher::Key& key,
                           std::string& payload) {
    const std::string_view cipher = file.substr(kHeaderSize, header.payloadSize);
    // ReadHeader accepts only the exact file size, so what remains after the ciphertext is the
    // 16-byte tag.
    const std::string_view tag = file.substr(kHeaderSize + header.payloadSize);
    return SaveCipher::Open(key, header.nonce, file.substr(0, kHeaderSize), cipher, tag, payload);
}

bool SaveFile::Compose(int iterations, std::string_view salt, const SaveCipher::Key& key,
                       std::string_view payload, std::string& file) {
    if (salt.size() != SaveCipher::kSaltSize || iterations < 1 || payload.size() > UINT32_MAX) {
        return false;
    }
    std::string nonce;
    // Rewrites with the same salt use the same key, and GCM must not repeat a nonce under one key.
    if (!SaveCipher::RandomBytes(SaveCipher::kNonceSize, nonce)) return false;
    file.clear();
    file.reserve(kHeaderSize + payload.size() + SaveCipher::kTagSize);
    file.append(kMagic);
    PutLittle(file, kVersion, 2);
    PutLittle(file, static_cast<uint64_t>(iterations), 4);
    file.append(salt);
    file.append(SaveCipher::KeyCheck(key));
    file.append(nonce);
    PutLittle(file, payload.size(), 4);
    // Covers the 62 bytes written so far, the same range ReadHeader hashes up to kDigestOffset.
    file.append(SaveCipher::Digest(file));
    // A copy, because `file` is also the string that Seal appends to.
    const std::string header = file;
    return SaveCipher::Seal(key, nonce, header, payload, file);
}

}  // namespace engine
