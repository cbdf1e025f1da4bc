#pragma once
// A scripted input file for headless runs, one command a line, each at a moment of real time or
// at a frame:
//
//   t2.5 swipe Up                  a direction name, straight to the swipe subscribers
//   f120 click 540 1600            press and release over two frames (canvas pixels)
//   t3 key Escape                  a key pressed, released on the next frame
//   t4 drag 300 1500 700 1500      a press moved over a few frames, through the swipe detector
//
// Blank lines and text after '#' are ignored. The whole script is checked before it is used:
// every bad line is reported with its line number and the script is refused.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

class InputScript {
public:
    struct Command {
        enum class At { Seconds, Frame };
        enum class Kind { Swipe, Click, Key, Drag };

        int line = 0;
        At at = At::Seconds;
        double seconds = 0;  // real time
        int64_t frame = 0;   // Time::FrameCount() of the frame it runs in
        Kind kind = Kind::Swipe;
        std::string name;  // the direction or the key
        Vector2 from;      // click point, or drag start
        Vector2 to;        // drag end
    };

    // `source` names the script in errors ("level1.input:3: ...").
    static std::optional<InputScript> Parse(std::string_view text, std::string_view source,
                                            std::vector<std::string>& errors);
    static std::optional<InputScript> Load(const std::string& path,
                                           std::vector<std::string>& errors);

    const std::vector<Command>& Commands() const { return commands_; }
    const std::string& Source() const { return source_; }

private:
    std::vector<Command> commands_;
    std::string source_;
};

}  // namespace engine
