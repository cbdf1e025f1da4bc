#pragma once
// Shows while all sound is muted (M, or the settings), in a corner clear of the field and the
// toolbar, so silence never looks like a fault; each change of the mute is also said in a toast.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class MuteSign : public engine::Component {
public:
    ENGINE_CLONEABLE(MuteSign)

    // The sign itself, a child: shown exactly while muted.
    engine::Ref<engine::GameObject> sign;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Start() override;
    void Update() override;

private:
    bool shown_ = false;
};
