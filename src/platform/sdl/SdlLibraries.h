#pragma once
// Keeps SDL's video (when asked for), SDL_ttf and SDL_image started while any holder lives, so a
// window, an offscreen surface and tests can each hold what they need without caring who else
// does.

#include <memory>
#include <string>

namespace platform {

class SdlLibraries {
public:
    // Null with `error` set when a library cannot start.
    static std::unique_ptr<SdlLibraries> Start(bool video, std::string& error);
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;

private:
    explicit SdlLibraries(bool video) : video_(video) {}
    bool video_;
};

}  // namespace platform
