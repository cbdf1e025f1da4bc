#pragma once
// --ready-file: written once the game takes a player's input (its menu shows, or the scene the
// run starts in once past the start-up), holding the id of the window it draws in, so that a
// script driving the window waits for that very window and for a game that hears it.

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {
class Engine;
}

class ReadyReport {
public:
    explicit ReadyReport(std::filesystem::path file) : file_(std::move(file)) {}

    // After each frame: writes the file the first time the game is ready. False, with `error`
    // set, when it cannot be written.
    bool AfterFrame(engine::Engine& engine, uint64_t windowId, std::string& error);

private:
    std::filesystem::path file_;
    bool written_ = false;
};
