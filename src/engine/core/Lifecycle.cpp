/*
 * Decides when components are created, enabled, started, updated and destroyed. Refresh recomputes
 * the active state down a tree, and RefreshComponent turns each change into callbacks and into
 * entries in the update list and the start queue. RunStarts, RunUpdates and RunLateUpdates then
 * walk those lists once per frame. Destruction is queued by RequestDestroy and carried out by
 * FlushDestroyed, so objects do not vanish in the middle of an update pass. Callbacks may re-enter
 * nearly all of this code, which is why flags are set before the calls and lists are walked by
 * index.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

Lifecycle::Lifecycle(RoutineRunner& routines, DelayedCalls& delayed)
    : routines_(routines), delayed_(delayed) {
    updates_.reserve(1024);
    pendingStart_.reserve(256);
    starting_.reserve(256);
}

void Lifecycle::Refresh(GameObject& object) {
    // A held scene runs no callbacks; ActivateScene works out the states for all its objects at
    // once when the hold ends.
    if (object.scene_ != nullptr && object.scene_->held_) return;
    const Transform* parent = object.transform_->parent_;
    RefreshTree(object, parent == nullptr || parent->gameObject()->activeInHierarchy_);
}

// Handles the object's own components before its children, so a parent is created and enabled
// ahead of them.
void Lifecycle::RefreshTree(GameObject& object, bool parentActive) {
    const bool active = parentActive && object.activeSelf_ && !object.beingDestroyed_;
    const bool changed = active != object.activeInHierarchy_;
    object.activeInHierarchy_ = active;
    if (changed) {
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            RefreshComponent(*object.components_[i]);
        }
        if (!active) Deactivated(object);
    }
    // Index loop: a callback may add or move children meanwhile.
    auto& children = object.transform_->children_;
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject& child = *children[i]->gameObject();
        const bool childActive = object.activeInHierarchy_ && child.activeSelf_;
        // Only a child whose state is out of step is visited. When a parent turns on, a child with
        // its own flag off stays inactive and its whole subtree is skipped.
        if (childActive != child.activeInHierarchy_) RefreshTree(child, object.activeInHierarchy_);
    }
}

// Runs after the disable calls, so routines started by those calls are stopped too. The higher
// epoch makes delayed calls bound to the earlier activation stale, even if the object is switched
// on again before they are due.
void Lifecycle::Deactivated(GameObject& object) {
    ++object.activationEpoch_;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        routines_.StopAllOwnedBy(object.components_[i].get());
    }
}

// Brings one component in line with its object's state and its own enabled flag. Creation happens
// once, on the first activation, even for a component that is disabled; enabling and disabling can
// repeat.
void Lifecycle::RefreshComponent(Component& component) {
    GameObject& object = *component.gameObject_;
    if (object.scene_ != nullptr && object.scene_->held_) return;
    if (component.destroyed_) return;
    if (object.activeInHierarchy_ && !component.created_) {
        component.created_ = true;
        component.OnCreate();
    }
    // Worked out after OnCreate, because that call may have disabled the component or deactivated
    // its object.
    const bool want = object.activeInHierarchy_ && component.enabled_ && !component.destroyed_;
    if (want && !component.live_) {
        // Set before the callback, so that a nested refresh from OnEnable sees the component as
        // live and does not register it twice.
        component.live_ = true;
        Register(component);
        // A component switched off and on again before its start is queued twice; RunStarts skips
        // the second entry by its started flag.
        if (!component.started_) pendingStart_.emplace_back(&component);
        component.OnEnable();
    } else if (!want && component.live_) {
        component.live_ = false;
        Unregister(component);
        component.OnDisable();
    }
}

void Lifecycle::ActivateScene(Scene& scene) {
    scene.held_ = false;
    // Every object counts as active before any creation call runs, so that a search made from
    // a creation call finds what the scene holds.
    for (const auto& owned : scene.objects_) {
        bool active = true;
        for (const Transform* t = owned->transform_; t != nullptr && active; t = t->parent_) {
            active = t->gameObject()->activeSelf_;
        }
        owned->activeInHierarchy_ = active;
    }
    // By index and with the size read again each time, since creation calls may add objects to the
    // scene.
    for (std::size_t i = 0; i < scene.objects_.size(); ++i) {
        GameObject& object = *scene.objects_[i];
        // Read again here, because an earlier object's creation call may have deactivated this
        // one.
        if (!object.activeInHierarchy_) continue;
        for (std::size_t c = 0; c < object.components_.size(); ++c) {
            RefreshComponent(*object.components_[c]);
        }
    }
}

void Lifecycle::Register(Component& component) {
    // The slot remembers the component's place in the update list, so that Unregister needs no
    // search.
    component.updateSlot_ = static_cast<int>(updates_.size());
    updates_.push_back(&component);
    ++liveCount_;
}

void Lifecycle::Unregister(Component& component) {
    if (component.updateSlot_ < 0) return;
    // The slot is emptied, not erased, so a pass in progress keeps its indexes and the other
    // components keep their slots.
    updates_[component.updateSlot_] = nullptr;
    component.updateSlot_ = -1;
    ++holes_;
    --liveCount_;
    CompactUpdates();
}

void Lifecycle::CompactUpdates() {
    // Compacts only outside a pass, and only with at least 64 holes that make up half the list or
    // more. With 64 holes, a list of 128 slots is compacted and one of 1000 is left alone.
    if (iterating_ > 0 || holes_ < 64 || holes_ * 2 < static_cast<int>(updates_.size())) return;
    std::size_t kept = 0;
    for (Component* component : updates_) {
        if (component == nullptr) continue;
        component->updateSlot_ = static_cast<int>(kept);
        updates_[kept++] = component;
    }
    updates_.resize(kept);
    holes_ = 0;
}

void Lifecycle::RunStarts() {
    // Swapping leaves an empty queue for components enabled by a Start call, which therefore start
    // next frame. Both vectors keep their capacity.
    starting_.swap(pendingStart_);
    for (auto& ref : starting_) {
        Component* component = ref.Get();
        // A component disabled before its start is dropped here; enabling it again puts it back in
        // the queue.
        if (component == nullptr || !component->live_ || component->started_) continue;
        component->started_ = true;
        component->Start();
    }
    starting_.clear();
}

void Lifecycle::RunUpdates() {
    ++iterating_;
    // The count is fixed up front, so components registered during the pass wait for a later one.
    // Those enabled since RunStarts are skipped by the started flag.
    const std::size_t count = updates_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = updates_[i];
        if (component != nullptr && component->started_) component->Update();
    }
    --iterating_;
    CompactUpdates();
}

void Lifecycle::RunLateUpdates() {
    ++iterating_;
    const std::size_t count = updates_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = updates_[i];
        if (component != nullptr && component->started_) component->LateUpdate();
    }
    --iterating_;
    CompactUpdates();
}

void Lifecycle::RequestDestroy(GameObject& object) {
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    pendingDestroy_.emplace_back(&object);
}

void Lifecycle::RequestDestroy(Component& component) {
    // The object keeps a plain pointer to its transform and uses it for the whole hierarchy, so
    // the transform cannot go alone.
    if (dynamic_cast<Transform*>(&component) != nullptr) {
        Log::Error("A transform is destroyed only with its object \"" +
                   component.gameObject()->name + "\"");
        return;
    }
    pendingComponentDestroy_.emplace_back(&component);
}

void Lifecycle::FlushDestroyed() {
    // Disable and destroy calls may request further destruction. Each round moves the queues out
    // before walking them, and the loop repeats until both stay empty.
    while (!pendingComponentDestroy_.empty() || !pendingDestroy_.empty()) {
        auto components = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (auto& ref : components) {
            if (Component* component = ref.Get()) DestroyComponentNow(*component);
        }
        auto objects = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& ref : objects) {
            if (GameObject* object = ref.Get()) DestroyNow(*object);
        }
    }
}

void Lifecycle::DestroyComponentNow(Component& component) {
    if (component.destroyed_) return;
    GameObject& object = *component.gameObject_;
    if (component.live_) {
        component.live_ = false;
        Unregister(component);
        component.OnDisable();
    }
    routines_.StopAllOwnedBy(&component);
    if (component.created_) component.OnDestroy();
    component.destroyed_ = true;
    auto& list = object.components_;
    // Searched for only now, since the callbacks above may have added or removed components and
    // shifted the list.
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const auto& owned) { return owned.get() == &component; });
    if (it != list.end()) {
        // Taken out of the list before it is freed, so that its destructor does not run while the
        // object still lists it. Routines are stopped once more in case OnDestroy started one.
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
        routines_.StopAllOwnedBy(owned.get());
    }
}

void Lifecycle::CollectTree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform_->children_) CollectTree(*child->gameObject(), out);
}

void Lifecycle::DestroyNow(GameObject& object) {
    if (object.beingDestroyed_) return;
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    // The whole tree is marked before any callback runs: the refresh below then treats every
    // member as inactive, and a nested attempt to destroy one returns at once.
    for (GameObject* member : tree) member->beingDestroyed_ = true;
    // Leaving play first: disable calls and routines end, children included.
    Refresh(object);
    // Finishes what Refresh left undone, as it returns early for a held scene. An object that was
    // active may have its epoch raised twice, which does no harm because a delayed call only needs
    // to see a different value.
    for (GameObject* member : tree) {
        if (member->activeInHierarchy_) {
            member->activeInHierarchy_ = false;
            ++member->activationEpoch_;
        }
        ++member->activationEpoch_;
        for (std::size_t i = 0; i < member->components_.size(); ++i) {
            Component& component = *member->components_[i];
            if (component.live_) {
                component.live_ = false;
                Unregister(component);
                component.OnDisable();
            }
            routines_.StopAllOwnedBy(&component);
        }
    }
    // The tree lists parents before their children, so walking it backwards destroys children
    // first: A with children B and C is listed A, B, C and handled C, B, A.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        for (std::size_t i = 0; i < (*it)->components_.size(); ++i) {
            Component& component = *(*it)->components_[i];
            if (component.created_ && !component.destroyed_) component.OnDestroy();
            component.destroyed_ = true;
            routines_.StopAllOwnedBy(&component);
        }
    }
    // Done while the members still exist, and after their last callbacks, which may have scheduled
    // more calls.
    for (GameObject* member : tree) delayed_.CancelAll(member);
    // Detach from the parent, then let the scene free the whole tree.
    Transform* transform = object.transform_;
    if (transform->parent_ != nullptr) {
        auto& siblings = transform->parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), transform), siblings.end());
        transform->parent_ = nullptr;
    }
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* member = *it;
        if (member->scene_ != nullptr) {
            // The scene hands over ownership, and the member is freed here, again children before
            // parents.
            std::unique_ptr<GameObject> owned = member->scene_->Release(member);
            owned.reset();
        }
    }
}

// Climbs from the first object to its root and destroys that whole tree, then looks at the list
// afresh. Objects created by destroy callbacks in this scene are therefore removed as well.
void Lifecycle::DestroySceneObjects(Scene& scene) {
    while (!scene.objects_.empty()) {
        GameObject* root = scene.objects_.front().get();
        while (root->transform_->parent_ != nullptr) root = root->transform_->parent_->gameObject();
        DestroyNow(*root);
    }
}

void Lifecycle::Quit(const std::vector<Scene*>& scenes) {
    for (Scene* scene : scenes) {
        for (std::size_t i = 0; i < scene->objects_.size(); ++i) {
            GameObject& object = *scene->objects_[i];
            for (std::size_t c = 0; c < object.components_.size(); ++c) {
                Component& component = *object.components_[c];
                // Components that were never created, such as those on objects that have not yet
                // been active, do not hear about the quit. Inactive ones that were created do.
                if (component.created_ && !component.destroyed_) component.OnQuit();
            }
        }
    }
}

}  // namespace engine
