#pragma once
// The game's icon, drawn by its own renderer: the player's piece with its gun on a ground cell,
// as a square PNG with a see-through background, in any of the sizes a desktop asks for.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

class SimIcon {
public:
    static constexpr int kMinSize = 16;
    static constexpr int kMaxSize = 1024;

    // `gridfire-sim icon --size N FILE`: the exit code.
    static int Run(const std::vector<std::string>& args, std::ostream& err);
    // False with the reason when the icon could not be drawn or written.
    static bool Write(int size, const std::filesystem::path& file, std::string& error);
};
