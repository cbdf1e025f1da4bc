#pragma once
// Writes a rendered sound as a plain WAV file (PCM, mono, 16-bit), for listening and measuring.

#include <filesystem>
#include <string>

#include "engine/audio/SoundData.h"

namespace engine {

class WavFile {
public:
    // False with `error` set when the file cannot be written.
    static bool Write(const std::filesystem::path& file, const SoundData& sound,
                      std::string& error);
};

}  // namespace engine
