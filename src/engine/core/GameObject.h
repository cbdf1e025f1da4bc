#pragma once
// A thing in a scene: a name, a layer, an active flag, a transform and its components. Objects
// are made by scenes (Create, Instantiate) and removed by Destroy at the end of the frame.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;
class Transform;

class GameObject final : public Object {
public:
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // A new active object in the scene that takes new objects now (the active scene, or the
    // scene being built), under `parent` if given.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // A copy of the object with its components and children. References that the original's
    // components held to parts of the original point to the copy's own parts. The copy keeps
    // the original's active flag unless made inactive; it lands under `parent` with the
    // original's local placement, or as a root of the scene that takes new objects.
    static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                                   bool inactive = false);
    // Removed at the end of the frame, children included.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);

    std::string name;
    int layer = 0;

    Transform* transform() const { return transform_; }
    Scene* GetScene() const { return scene_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Grows by one every time the object leaves the active hierarchy or is destroyed; delayed
    // calls bound to the object compare it to tell a later use from the one they were made for.
    uint32_t ActivationEpoch() const { return activationEpoch_; }
    bool IsDestroyed() const { return destroyRequested_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    // First component of the type (or implementing the interface), or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (component->destroyed_) continue;
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }

    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& component : components_) {
            if (component->destroyed_) continue;
            if (auto* found = dynamic_cast<T*>(component.get())) out.push_back(found);
        }
    }

    // Depth first, this object included; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Scene;
    friend class Lifecycle;
    friend class Transform;

    GameObject(std::string objectName, Scene* owner);
    void Attach(std::unique_ptr<Component> component);
    static GameObject* CloneTree(const GameObject& original, Scene& scene, Transform* parent,
                                 CloneMap& map, std::vector<Component*>& cloned);

    Scene* scene_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    bool beingDestroyed_ = false;
    uint32_t activationEpoch_ = 0;
};

}  // namespace engine

#include "engine/core/Transform.h"

namespace engine {

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (Transform* child : transform_->Children()) {
        if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive))
            return found;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t != nullptr; t = t->Parent()) {
        if (T* found = t->gameObject()->GetComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace engine
