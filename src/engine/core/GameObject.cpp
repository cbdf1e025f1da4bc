/*
 * Makes, copies and switches scene objects, leaving the callbacks that follow to Lifecycle.
 * Instantiate works in stages: CloneTree copies the whole tree without running any lifecycle call,
 * references are remapped to the copied parts, the root is put under its parent, and only then
 * does Refresh bring the copy to life. Destroy merely queues a request, so pointers to the object
 * stay usable until the queue is flushed.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject::GameObject(std::string objectName, Scene* owner)
    : name(std::move(objectName)), scene_(owner) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform_->gameObject_ = this;
    // The transform is always component 0, which CloneTree relies on when it copies the others.
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Scene* scene =
        parent ? parent->gameObject()->GetScene() : Engine::Current().Scenes().CreationScene();
    return scene->CreateObject(std::move(name), parent);
}

// Copies one object, then recurses into its children with the new transform as their parent. The
// map gains an entry for each copied object, transform and component, and `cloned` gathers the
// components whose references still need remapping.
GameObject* GameObject::CloneTree(const GameObject& original, Scene& scene, Transform* parent,
                                  CloneMap& map, std::vector<Component*>& cloned) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(original.name, &scene));
    GameObject* copy = owned.get();
    scene.Adopt(std::move(owned));
    copy->layer = original.layer;
    // Nothing in the copy runs a lifecycle call until every part is in place.
    copy->activeSelf_ = parent == nullptr ? false : original.activeSelf_;
    Transform* from = original.transform_;
    Transform* to = copy->transform_;
    to->localPosition_ = from->localPosition_;
    to->localRotation_ = from->localRotation_;
    to->localScale_ = from->localScale_;
    if (parent != nullptr) {
        to->parent_ = parent;
        parent->children_.push_back(to);
    }
    map.Add(&original, copy);
    map.Add(from, to);
    // Starts at 1 because the constructor has already made the copy's transform.
    for (std::size_t i = 1; i < original.components_.size(); ++i) {
        const Component& component = *original.components_[i];
        if (component.destroyed_) continue;
        std::unique_ptr<Component> clone = component.Clone();
        if (!clone) continue;
        map.Add(&component, clone.get());
        cloned.push_back(clone.get());
        clone->gameObject_ = copy;
        copy->components_.push_back(std::move(clone));
    }
    for (Transform* child : from->children_) {
        CloneTree(*child->gameObject(), scene, to, map, cloned);
    }
    return copy;
}

GameObject* GameObject::Instantiate(const GameObject& original, Transform* parent, bool inactive) {
    Scene* scene =
        parent ? parent->gameObject()->GetScene() : Engine::Current().Scenes().CreationScene();
    CloneMap map;
    std::vector<Component*> cloned;
    GameObject* copy = CloneTree(original, *scene, nullptr, map, cloned);
    // Waits for the complete map: a component on the root may refer to a child that is copied
    // later.
    for (Component* component : cloned) component->RemapReferences(map);
    // The root was cloned without a parent, which kept it inactive and out of the parent's child
    // list until now.
    if (parent != nullptr) {
        copy->transform_->parent_ = parent;
        parent->children_.push_back(copy->transform_);
    }
    // The flag is written directly and not through SetActive, so that the single Refresh below
    // also computes the hierarchy state of a copy that stays inactive.
    copy->activeSelf_ = inactive ? false : original.activeSelf_;
    Engine::Current().Objects().Refresh(*copy);
    return copy;
}

void GameObject::Destroy(GameObject* object) {
    if (object != nullptr) Engine::Current().Objects().RequestDestroy(*object);
}

void GameObject::Destroy(Component* component) {
    if (component != nullptr) Engine::Current().Objects().RequestDestroy(*component);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Engine::Current().Objects().Refresh(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    // Must be set before RefreshComponent, which reaches the object through this pointer.
    added.gameObject_ = this;
    components_.push_back(std::move(component));
    // Added at run time to an active object: created (and enabled) inside the call.
    if (activeInHierarchy_) Engine::Current().Objects().RefreshComponent(added);
}

}  // namespace engine
