/*
 * Plays a parsed script into Input, one Pump a frame. Commands wait in two sorted lists, by
 * seconds and by frame, each with an index of the next one to run. Those that fall due are started
 * in script order; one that needs later frames leaves a gesture behind, which Continue advances on
 * following pumps until it is released. Lists and gestures point into the script's own commands,
 * so these must stay in place and unchanged throughout.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <utility>

#include "engine/core/FrameClock.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

using Command = InputScript::Command;

// The line number gives each click or drag its own pointer, so overlapping ones do not mix, and
// its press, moves and release all share one id.
int64_t PointerOf(const Command& command) {
    return ScriptedInput::kPointerBase + command.line;
}

Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}

// The stick pushed all the way (canvas y down, as the controller's).
Vector2 StickOf(std::string_view direction) {
    if (direction == "Up") return {0, -1};
    if (direction == "Down") return {0, 1};
    if (direction == "Left") return {-1, 0};
    return {1, 0};
}

}  // namespace

// Sorting lets Pump look only at the head of each list. The sorts are stable, so commands with
// equal times keep their order in the script.
ScriptedInput::ScriptedInput(InputScript script) : script_(std::move(script)) {
    for (const Command& command : script_.Commands()) {
        (command.at == Command::At::Seconds ? bySeconds_ : byFrame_).push_back(&command);
    }
    std::stable_sort(bySeconds_.begin(), bySeconds_.end(),
                     [](const Command* a, const Command* b) { return a->seconds < b->seconds; });
    std::stable_sort(byFrame_.begin(), byFrame_.end(),
                     [](const Command* a, const Command* b) { return a->frame < b->frame; });
    // Each command falls due once, so this list never has to grow during play.
    due_.reserve(script_.Commands().size());
    gestures_.reserve(8);
}

// Running the last command is not enough: a click begun in frame 120 still owes its release in
// frame 121.
bool ScriptedInput::Finished() const {
    return nextSeconds_ == bySeconds_.size() && nextFrame_ == byFrame_.size() && gestures_.empty();
}

// Expects frame and time that do not go backwards. Since gestures advance before new commands
// start, a release due now arrives ahead of a new press, and a gesture begun in this call waits
// for a later frame.
void ScriptedInput::Pump(Input& input, int64_t frame, double realTime) {
    // Gestures begun in earlier frames take their next step first.
    std::erase_if(gestures_, [&](const Gesture& g) { return !Continue(input, g, frame); });

    due_.clear();
    while (nextSeconds_ < bySeconds_.size() &&
           FrameClock::Reached(realTime, bySeconds_[nextSeconds_]->seconds)) {
        due_.push_back(bySeconds_[nextSeconds_++]);
    }
    // At or past the frame, so a command whose exact frame was skipped runs late instead of being
    // lost.
    while (nextFrame_ < byFrame_.size() && frame >= byFrame_[nextFrame_]->frame) {
        due_.push_back(byFrame_[nextFrame_++]);
    }
    std::sort(due_.begin(), due_.end(),
              [](const Command* a, const Command* b) { return a->line < b->line; });
    for (const Command* command : due_) Start(input, *command, frame);
}

// In this switch a return means the command is complete, while a break leads to the gesture stored
// at the end, for input that must be released or moved later.
void ScriptedInput::Start(Input& input, const Command& command, int64_t frame) {
    ++started_;
    switch (command.kind) {
        case Command::Kind::Swipe:
            input.InjectSwipe(command.name);
            return;
        case Command::Kind::Key:
            input.KeyDown(command.name);
            break;
        case Command::Kind::Click:
        case Command::Kind::Drag:
            input.PointerDown(PointerOf(command), command.from);
            break;
        case Command::Kind::Pad:
            input.PadButton(command.name, true);
            break;
        case Command::Kind::Stick: {
            const Vector2 way = StickOf(command.name);
            // Both axes are set, so a position left on the other one does not turn the push into a
            // diagonal.
            input.PadAxis("LeftX", way.x);
            input.PadAxis("LeftY", way.y);
            break;
        }
        case Command::Kind::PadDown:
            input.PadButton(command.name, true);
            return;
        case Command::Kind::PadUp:
            input.PadButton(command.name, false);
            return;
        case Command::Kind::PadAxis:
            input.PadAxis(command.name, command.value);
            return;
        case Command::Kind::PadAdded:
            input.PadConnected(true);
            return;
        case Command::Kind::PadRemoved:
            input.PadConnected(false);
            return;
        // A record's events happen in their frame, as they were applied.
        case Command::Kind::Down:
            input.PointerDown(command.pointer, command.from);
            return;
        case Command::Kind::Move:
            input.PointerMove(command.pointer, command.from);
            return;
        case Command::Kind::Up:
            input.PointerUp(command.pointer, command.from);
            return;
        case Command::Kind::KeyDown:
            input.KeyDown(command.name);
            return;
        case Command::Kind::KeyUp:
            input.KeyUp(command.name);
            return;
        case Command::Kind::FocusLost:
            input.FocusLost();
            return;
        case Command::Kind::FocusGained:
            input.FocusGained();
            return;
        case Command::Kind::Minimize:
            input.Minimized();
            return;
        case Command::Kind::Restore:
            input.Restored();
            return;
        case Command::Kind::Quit:
            input.RequestQuit();
            return;
    }
    gestures_.push_back({&command, frame});
}

// True keeps the gesture, false lets Pump erase it. Steps count frames since the start, not calls.
bool ScriptedInput::Continue(Input& input, const Gesture& gesture, int64_t frame) {
    const Command& command = *gesture.command;
    const int64_t step = frame - gesture.startFrame;
    if (step <= 0) return true;
    switch (command.kind) {
        case Command::Kind::Key:
            input.KeyUp(command.name);
            return false;
        case Command::Kind::Click:
            input.PointerUp(PointerOf(command), command.from);
            return false;
        case Command::Kind::Pad:
            input.PadButton(command.name, false);
            return false;
        case Command::Kind::Stick:
            // The stick stays pushed until kDragMoveFrames frames have passed, then both axes
            // return to the centre.
            if (step < kDragMoveFrames) return true;
            input.PadAxis("LeftX", 0);
            input.PadAxis("LeftY", 0);
            return false;
        case Command::Kind::Drag: {
            // Each leg, from one point to the next, takes kDragMoveFrames frames.
            const int64_t legs = static_cast<int64_t>(command.corners.size()) + 1;
            if (step <= legs * kDragMoveFrames) {
                // Steps count from 1, hence the step - 1. If kDragMoveFrames were 4, step 4 would
                // give leg 0 with t = 1, exactly on the first corner, and step 5 leg 1 with t =
                // 0.25.
                const int64_t leg = (step - 1) / kDragMoveFrames;
                // Point 0 is the start, point number legs is the end, and the corners lie between,
                // shifted by one.
                auto point = [&](int64_t i) {
                    if (i == 0) return command.from;
                    if (i == legs) return command.to;
                    return command.corners[static_cast<std::size_t>(i - 1)];
                };
                const float t = static_cast<float>(step - leg * kDragMoveFrames) / kDragMoveFrames;
                input.PointerMove(PointerOf(command), Lerp(point(leg), point(leg + 1), t));
                return true;
            }
            // The release comes a frame after the last move at the earliest, and at the end point
            // even if frames were skipped.
            input.PointerUp(PointerOf(command), command.to);
            return false;
        }
        // Kinds that finish within Start store no gesture, so they do not get here.
        default:
            return false;
    }
}

}  // namespace engine
