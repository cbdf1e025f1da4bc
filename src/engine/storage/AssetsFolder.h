#pragma once
// Where the game's assets are when no setting names them: an installed game keeps them in
// ../share/gridfire beside its executable; a binary in the build tree uses the source tree's
// assets/, compiled in, so that it runs from build/ and under CTest.

#include <filesystem>

namespace engine {

class AssetsFolder {
public:
    // The folder for this process's own executable, found once.
    static const std::filesystem::path& Default();
    // The installed layout's folder for that executable when it holds the settings file, else
    // the compiled-in one.
    static std::filesystem::path For(const std::filesystem::path& executable);
    static std::filesystem::path CompiledIn();
};

}  // namespace engine
