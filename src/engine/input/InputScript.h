#pragma once
// A scripted input file for headless runs, one command a line, each at a moment of real time or
// at a frame:
//
//   t2.5 swipe Up                  a direction name, straight to the swipe subscribers
//   f120 click 540 1600            press and release over two frames (canvas pixels)
//   t3 key Escape                  a key pressed, released on the next frame
//   t4 drag 300 1500 700 1500      a press moved over a few frames, through the swipe detector;
//                                  more points make a drag that turns at each of them
//   t5 pad A                       a game controller's button, released on the next frame
//   t6 stick Left                  its left stick pushed that way for a few frames
//   t7 pad removed                 a controller removed (or added)
//
// A run record adds the input events exactly as they reached the game, each in its own frame:
//
//   f12 down 0 540.5 1600          pointer 0 pressed at a canvas point (up and move alike)
//   f13 keydown Escape             a key's press or release (keyup), by name
//   f14 focus lost                 the window's focus (lost or gained), minimize, restore, quit
//   f15 paddown A                  a controller's button (padup alike); padaxis LeftX -0.8
//
// Blank lines and text after '#' are ignored. The whole script is checked before it is used:
// every bad line is reported with its line number and the script is refused.

#include <cstddef>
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
        enum class Kind {
            Swipe,
            Click,
            Key,
            Drag,
            Pad,
            Stick,
            // Recorded events, one frame each.
            Down,
            Move,
            Up,
            KeyDown,
            KeyUp,
            FocusLost,
            FocusGained,
            Minimize,
            Restore,
            Quit,
            PadDown,
            PadUp,
            PadAxis,
            PadAdded,
            PadRemoved
        };

        int line = 0;
        At at = At::Seconds;
        double seconds = 0;  // real time
        int64_t frame = 0;   // Time::FrameCount() of the frame it runs in
        Kind kind = Kind::Swipe;
        std::string name;              // the direction, the key, the pad's button or axis
        float value = 0;               // a pad axis's position
        Vector2 from;                  // click point, drag start, or a recorded pointer's point
        Vector2 to;                    // drag end
        std::vector<Vector2> corners;  // a drag's points between its start and its end
        int64_t pointer = 0;           // a recorded pointer's id
    };

    // A line's words, split at spaces and tabs, once its comment and line break are cut off.
    static std::vector<std::string_view> Words(std::string_view line);
    // A text as one word of a line: '%', '#', spaces and control characters become %XX.
    static std::string Word(std::string_view text);
    // Undoes Word; empty when an escape is not %XX.
    static std::optional<std::string> Unword(std::string_view word);
    // Hours of scripted play; a larger file is refused rather than read into memory.
    static constexpr size_t kMaxFileSize = 16 * 1024 * 1024;

    // `source` names the script in errors ("level1.input:3: ...").
    static std::optional<InputScript> Parse(std::string_view text, std::string_view source,
                                            std::vector<std::string>& errors);
    static std::optional<InputScript> Load(const std::string& path,
                                           std::vector<std::string>& errors);
    // The file's text, or nothing with the reason in `errors`.
    static std::optional<std::string> ReadText(const std::string& path,
                                               std::vector<std::string>& errors);

    const std::vector<Command>& Commands() const { return commands_; }
    const std::string& Source() const { return source_; }

private:
    std::vector<Command> commands_;
    std::string source_;
};

}  // namespace engine
