#pragma once
// Fades and switches a whole part of the interface at once: its alpha multiplies every widget
// under it, and it can make the buttons under it non-interactable or let presses pass through.
// Nested groups combine: alphas multiply, either switch off wins.

#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup final : public Component {
public:
    ENGINE_CLONEABLE(CanvasGroup)

    float alpha = 1;
    // Off: the buttons under it are skipped by clicks, as if they were not interactable.
    bool interactable = true;
    // Off: nothing under it takes presses; they reach whatever lies below.
    bool blocksRaycasts = true;

    // The combined values of the enabled groups on the object and above it.
    static float CombinedAlpha(const GameObject& object);
    static bool CombinedInteractable(const GameObject& object);
    static bool CombinedBlocksRaycasts(const GameObject& object);
};

}  // namespace engine
