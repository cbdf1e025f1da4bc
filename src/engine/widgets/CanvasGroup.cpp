/*
 * Each query walks from the object up through its parents and folds the settings of every enabled
 * group it meets into one value. Nothing is cached, so a change to a group shows in the next
 * query. Without any enabled group the answers are 1 and true.
 */
#include "engine/widgets/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
    for (const Transform* t = object.transform(); t != nullptr; t = t->Parent()) {
        for (const auto& component : t->gameObject()->Components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (group != nullptr && group->Enabled()) visit(*group);
        }
    }
}

}  // namespace

float CanvasGroup::CombinedAlpha(const GameObject& object) {
    float alpha = 1;
    // Each alpha is clamped before multiplying, so 2 over 0.5 gives 0.5, not 1.
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= std::clamp(g.alpha, 0.0f, 1.0f); });
    return alpha;
}

bool CanvasGroup::CombinedInteractable(const GameObject& object) {
    bool interactable = true;
    ForEachGroup(object,
                 [&](const CanvasGroup& g) { interactable = interactable && g.interactable; });
    return interactable;
}

bool CanvasGroup::CombinedBlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
    return blocks;
}

}  // namespace engine
