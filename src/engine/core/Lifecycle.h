#pragma once
// Drives the components' lifecycle calls: creation, enable and disable as objects enter and
// leave the active hierarchy, start before the first frame, the per-frame and late per-frame
// calls, and destruction at the end of the frame.

#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;
class RoutineRunner;
class DelayedCalls;
class Scene;

class Lifecycle {
public:
    Lifecycle(RoutineRunner& routines, DelayedCalls& delayed);
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    // Brings the object and its children in line with their active flags, calling the
    // components' creation, enable and disable as they change.
    void Refresh(GameObject& object);
    void RefreshComponent(Component& component);
    // Activates a built scene's objects in creation order.
    void ActivateScene(Scene& scene);

    void RequestDestroy(GameObject& object);
    void RequestDestroy(Component& component);
    // Destroys at once, with the disable and destroy calls: scene unloads and teardown.
    void DestroyNow(GameObject& object);
    void DestroySceneObjects(Scene& scene);

    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroyed();
    void Quit(const std::vector<Scene*>& scenes);

    // Components with an update slot (active and enabled); for benchmarks and checks.
    int LiveCount() const { return liveCount_; }

private:
    void RefreshTree(GameObject& object, bool parentActive);
    void Deactivated(GameObject& object);
    void Register(Component& component);
    void Unregister(Component& component);
    void CompactUpdates();
    void DestroyComponentNow(Component& component);
    void CollectTree(GameObject& object, std::vector<GameObject*>& out);

    RoutineRunner& routines_;
    DelayedCalls& delayed_;
    std::vector<Component*> updates_;
    int holes_ = 0;
    int iterating_ = 0;
    int liveCount_ = 0;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> starting_;
    std::vector<Ref<GameObject>> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
};

}  // namespace engine
