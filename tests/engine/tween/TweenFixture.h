#pragma once
// A fresh engine per test, objects made with GameObject::Create, and frames stepped at the
// headless 1/60 s.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace tweentest {

// A component with plain values that getter/setter tweens drive, as a counter or a gauge would.
class Meter : public engine::Component {
public:
    ENGINE_CLONEABLE(Meter)
    int count = 0;
    float level = 0;
    engine::Color tint;
};

class TweenTest : public ::testing::Test {
protected:
    engine::Engine engine;

    engine::Transform* Make(const std::string& name, engine::Vector3 at = {},
                            engine::Transform* parent = nullptr) {
        engine::GameObject* object = engine::GameObject::Create(name, parent);
        object->transform()->SetLocalPosition(at);
        return object->transform();
    }
    Meter* AddMeter(engine::Transform* where) { return where->gameObject()->AddComponent<Meter>(); }
    engine::TweenManager& Manager() { return engine.Tweens(); }
    void Step(int frames = 1) { engine.StepFrames(frames); }
};

}  // namespace tweentest
