#pragma once
// Plays a checked input script into the input service: each command starts in the first frame
// whose real time (t) or frame number (f) has reached its moment, in line order among those due
// together, and gestures that take several frames go on from there. The input service pumps it
// at the start of each frame's input phase, so what it feeds is applied in the same frame.

#include <cstdint>
#include <vector>

#include "engine/input/InputScript.h"

namespace engine {

class Input;

class ScriptedInput {
public:
    // A drag's press moves this many frames before it is released.
    static constexpr int kDragMoveFrames = 3;
    // Scripted presses use their own pointers, one per line, clear of the mouse and fingers.
    static constexpr int64_t kPointerBase = int64_t{1} << 40;

    explicit ScriptedInput(InputScript script);
    // It points into its own script.
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    void Pump(Input& input, int64_t frame, double realTime);

    // Every command has started and every gesture has ended.
    bool Finished() const;
    int StartedCount() const { return started_; }
    const InputScript& Script() const { return script_; }

private:
    struct Gesture {
        const InputScript::Command* command;
        int64_t startFrame;
    };

    void Start(Input& input, const InputScript::Command& command, int64_t frame);
    // False once the gesture is over.
    bool Continue(Input& input, const Gesture& gesture, int64_t frame);

    InputScript script_;
    // Commands by moment: real-time ones by time, frame ones by frame, each then by line.
    std::vector<const InputScript::Command*> bySeconds_;
    std::vector<const InputScript::Command*> byFrame_;
    std::size_t nextSeconds_ = 0;
    std::size_t nextFrame_ = 0;
    std::vector<const InputScript::Command*> due_;
    std::vector<Gesture> gestures_;
    int started_ = 0;
};

}  // namespace engine
