#pragma once
// The player's piece in the engine demo: slides along the ground on swipes (a ray on the
// "Grid" layer, snapped to a cell centre), fires up its lane and draws its aiming line.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/tiles/Tilemap.h"
#include "engine/tween/Tween.h"

namespace demo {

class DemoPiece : public engine::Component {
public:
    ENGINE_CLONEABLE(DemoPiece)

    engine::Ref<engine::Tilemap> ground;
    engine::Ref<engine::GameObject> bulletTemplate;
    engine::Ref<engine::LineRenderer> aimLine;
    engine::Ref<engine::Animator> animator;
    float fireInterval = 0.22f;
    float bulletSpeed = 30;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void Slide(const std::string& direction);

private:
    float cooldown_ = 0;
    bool moving_ = false;
    engine::Tween move_;
};

}  // namespace demo
