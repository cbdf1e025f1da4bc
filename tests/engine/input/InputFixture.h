#pragma once
// A canvas and camera (the widget fixture) with the engine's input service, and a listener that
// writes down every swipe, key, focus and minimise event it hears.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventBus.h"
#include "engine/input/FocusEvent.h"
#include "engine/input/Input.h"
#include "engine/input/KeyEvent.h"
#include "engine/input/MinimizeEvent.h"
#include "engine/widgets/WidgetFixture.h"

namespace inputtest {

class InputTest : public widgettest::WidgetTest {
protected:
    engine::Input& input = engine::Input::Current();
    engine::GameObject* listener = nullptr;
    std::vector<std::string> heard;

    void SetUp() override {
        WidgetTest::SetUp();
        listener = MakeObject("listener");
        input.Swipes().Subscribe(listener, [this](const std::string& d) { heard.push_back(d); });
        engine.Events().Subscribe<engine::KeyEvent>(listener, [this](engine::KeyEvent& e) {
            heard.push_back(e.key + (e.down ? " down" : " up"));
        });
        engine.Events().Subscribe<engine::FocusEvent>(listener, [this](engine::FocusEvent& e) {
            heard.push_back(e.hasFocus ? "focus" : "no focus");
        });
        engine.Events().Subscribe<engine::MinimizeEvent>(
            listener, [this](engine::MinimizeEvent& e) {
                heard.push_back(e.minimized ? "minimized" : "restored");
            });
    }

    void Step(int frames = 1) { engine.StepFrames(frames); }

    // A press moved in even steps, one a frame, then released; on the mouse's pointer.
    void Drag(engine::Vector2 from, engine::Vector2 to, int moves = 3,
              int64_t pointer = engine::Input::kMousePointer) {
        input.PointerDown(pointer, from);
        Step();
        for (int i = 1; i <= moves; ++i) {
            input.PointerMove(pointer, from + (to - from) * (static_cast<float>(i) / moves));
            Step();
        }
        input.PointerUp(pointer, to);
        Step();
    }

    void Click(engine::Vector2 at, int64_t pointer = engine::Input::kMousePointer) {
        input.PointerDown(pointer, at);
        Step();
        input.PointerUp(pointer, at);
        Step();
    }

    // Counts the clicks of a button.
    static void Count(engine::Button* button, int& clicks) {
        button->AddListener([&clicks] { ++clicks; });
    }
};

}  // namespace inputtest
