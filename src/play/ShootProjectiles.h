#pragma once
// The gun's aiming line up the lane, with the cursor shown where the aim meets a target.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/LineRenderer.h"

class ShootProjectiles : public engine::Component {
public:
    ENGINE_CLONEABLE(ShootProjectiles)

    // Its own object is shown and hidden with the gun's ability, so it must not be the gun's.
    engine::Ref<engine::LineRenderer> line;
    engine::Ref<engine::GameObject> cursor;

    void Show();
    void Hide();
    // The cursor shows at endPos only while the aim is on a target.
    void UpdateLine(engine::Vector3 startPos, engine::Vector3 endPos, bool onTarget);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Start() override;
};
