#pragma once
// A numbered block of the engine demo: falls to the finish line, loses a point per hit, bursts
// when its points run out.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Tween.h"

namespace demo {

class DemoBlock : public engine::Component {
public:
    ENGINE_CLONEABLE(DemoBlock)

    engine::Ref<engine::ShapeRenderer> body;
    engine::Ref<engine::TextLabel> label;
    int hitPoints = 1;
    int fullHitPoints = 1;

    // Starts the fall from where the pool put it.
    void Launch(int points, float finishY, float seconds);
    void Hit();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Refresh();
    engine::Tween fall_;
};

}  // namespace demo
