/*
 * Starts SDL video on request, then SDL_ttf and SDL_image with PNG support, undoing the earlier
 * steps when a later one fails; the destructor lets go in reverse order and relies on the start
 * counts that SDL and SDL_ttf keep themselves.
 */
#include "platform/sdl/SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace platform {
namespace {
// SDL_image has no count of its own: quit it only when the last holder goes.
int g_imageUsers = 0;
}  // namespace

std::unique_ptr<SdlLibraries> SdlLibraries::Start(bool video, std::string& error) {
    if (video && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("Cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    if (TTF_Init() != 0) {
        error = std::string("Cannot start SDL_ttf: ") + TTF_GetError();
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        error = std::string("Cannot start SDL_image with PNG support: ") + IMG_GetError();
        TTF_Quit();
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Counted only once everything has started, so a failed Start leaves the count alone and each
    // object gives back exactly one.
    ++g_imageUsers;
    return std::unique_ptr<SdlLibraries>(new SdlLibraries(video));
}

SdlLibraries::~SdlLibraries() {
    if (--g_imageUsers == 0) IMG_Quit();
    TTF_Quit();
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace platform
