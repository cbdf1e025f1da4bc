/*
 * Finds the widget that a press at a canvas point lands on. One canvas is searched by walking its
 * widgets and keeping the topmost hit. The search without a canvas ranks the enabled canvases from
 * front to back and stops at the first that reports a hit, so a miss on one falls through to the
 * next.
 */
#include "engine/widgets/WidgetRaycaster.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/WidgetSpace.h"
#include "engine/widgets/WidgetWalk.h"

namespace engine {
namespace {

bool Contains(const WidgetNode& node, Vector2 canvasPoint) {
    if (node.rect == nullptr) return false;
    Vector2 local;
    return WidgetSpace::ToLocal(node.frame, canvasPoint, local) && node.Rect().Contains(local);
}

}  // namespace

WidgetHit WidgetRaycaster::Raycast(const Canvas& canvas, Vector2 canvasPoint) {
    WidgetHit best;
    bool found = false;
    int bestOrder = 0;
    WidgetWalk::Run(canvas, [&](const WidgetNode& node) {
        if (!node.blocksRaycasts) return;
        const bool buttonArea = node.button != nullptr;
        const bool cover = node.graphic != nullptr && node.graphic->raycastTarget;
        if (!buttonArea && !cover) return;
        // A button without a graphic ranks as order 0.
        const int order = node.graphic ? node.graphic->sortingOrder : 0;
        // Walk order is rank order, so a later widget of the same order is always on top.
        if (found && order < bestOrder) return;
        // With orders 0, 5 and 0 under the point the second widget stays best, as the third has
        // already returned.
        if (!Contains(node, canvasPoint)) return;
        // A cover that belongs to a button leads to that button; only a cover without one blocks.
        Button* owner = buttonArea ? node.button : node.owner;
        WidgetHit hit;
        hit.object = node.object;
        if (owner != nullptr) {
            // Part of a button that is switched off: the press goes to whatever is below.
            if (!owner->IsInteractable()) return;
            hit.button = owner;
        } else {
            hit.blocked = true;
        }
        best = hit;
        found = true;
        bestOrder = order;
    });
    return best;
}

WidgetHit WidgetRaycaster::Raycast(Vector2 canvasPoint) {
    // The drawing order of canvases: layer, order, then where the frame renderer meets them
    // (scene by scene, roots in the order they were made).
    struct Ranked {
        const Canvas* canvas;
        std::tuple<int, int, int, int> key;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(Canvas::Enabled().size());
    const std::vector<Scene*> scenes = Engine::Current().Scenes().LoadedScenes();
    for (const Canvas* canvas : Canvas::Enabled()) {
        const GameObject* root = canvas->gameObject();
        // The scene's objects are searched for the topmost object, so a canvas deep in a hierarchy
        // ranks by its root.
        while (root->transform()->Parent() != nullptr)
            root = root->transform()->Parent()->gameObject();
        // A canvas whose scene is not in the loaded list keeps this index, one past the last, and
        // so ranks above the listed scenes at equal layer and order.
        int sceneIndex = static_cast<int>(scenes.size());
        int objectIndex = 0;
        for (std::size_t s = 0; s < scenes.size(); ++s) {
            if (scenes[s] != root->GetScene()) continue;
            sceneIndex = static_cast<int>(s);
            const auto& objects = scenes[s]->Objects();
            for (std::size_t o = 0; o < objects.size(); ++o) {
                if (objects[o].get() == root) objectIndex = static_cast<int>(o);
            }
        }
        ranked.push_back(
            {canvas, {canvas->sortingLayer, canvas->sortingOrder, sceneIndex, objectIndex}});
    }
    // Descending, so the front canvas comes first: layer decides before order, and (0, 5) beats
    // (0, 1) whatever the scene.
    std::sort(ranked.begin(), ranked.end(),
              [](const Ranked& a, const Ranked& b) { return a.key > b.key; });
    for (const Ranked& entry : ranked) {
        const WidgetHit hit = Raycast(*entry.canvas, canvasPoint);
        if (hit.Hit()) return hit;
    }
    return {};
}

}  // namespace engine
