/*
 * Owns a scene's objects in one flat list, children included, in the order they were added.
 * CreateObject appends a new object and refreshes it; Release and Adopt pass ownership between
 * scenes, with the object's scene_ null in between.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Transform.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), this));
    GameObject* object = owned.get();
    objects_.push_back(std::move(owned));
    // Parented before the refresh, so activation sees the object at its place in the hierarchy.
    if (parent != nullptr) object->transform()->SetParent(parent, false);
    Engine::Current().Objects().Refresh(*object);
    return object;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        if (object->transform()->Parent() == nullptr) roots.push_back(object.get());
    }
    return roots;
}

// The first match in list order wins, and inactive objects are found too.
GameObject* Scene::FindObject(const std::string& name) const {
    for (const auto& object : objects_) {
        if (object->name == name) return object.get();
    }
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    objects_.push_back(std::move(object));
}

// Gives null if this scene does not own the object. The caller must keep the result, since
// dropping it destroys the object.
std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [object](const auto& owned) { return owned.get() == object; });
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    objects_.erase(it);
    owned->scene_ = nullptr;
    return owned;
}

}  // namespace engine
