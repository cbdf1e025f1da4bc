/*
 * Picks the assets folder by looking for an installed layout around the running executable, and
 * falls back to the compiled-in path when that link cannot be read or the settings file is not
 * there.
 */
#include "engine/storage/AssetsFolder.h"

#include <system_error>

#ifndef GRIDFIRE_DEFAULT_ASSETS_DIR
#define GRIDFIRE_DEFAULT_ASSETS_DIR "assets"
#endif

namespace engine {

const std::filesystem::path& AssetsFolder::Default() {
    static const std::filesystem::path folder = [] {
        std::error_code ec;
        // Linux names the running executable here, whatever the program was started as.
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
        return ec ? CompiledIn() : For(self);
    }();
    return folder;
}

std::filesystem::path AssetsFolder::For(const std::filesystem::path& executable) {
    // Two parents up drops the file name and its folder: /usr/bin/game leads to
    // /usr/share/gridfire.
    const std::filesystem::path installed =
        (executable.parent_path().parent_path() / "share" / "gridfire").lexically_normal();
    std::error_code ec;
    // With `ec`, a failed lookup counts as not installed instead of throwing.
    if (std::filesystem::is_regular_file(installed / "config" / "settings.json", ec))
        return installed;
    return CompiledIn();
}

std::filesystem::path AssetsFolder::CompiledIn() {
    return GRIDFIRE_DEFAULT_ASSETS_DIR;
}

}  // namespace engine
