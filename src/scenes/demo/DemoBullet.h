#pragma once
// A bullet of the engine demo: flies straight up, hits the first block it touches, and goes back
// to its pool above the view.

#include "engine/core/Component.h"

namespace demo {

class DemoBullet : public engine::Component {
public:
    ENGINE_CLONEABLE(DemoBullet)

    float topY = 20;

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace demo
