#pragma once
// One loaded scene: it owns its objects, in the order they were made.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    bool IsLoaded() const { return loaded_; }

    // A new active object owned by this scene (under `parent`, which then must be in it).
    GameObject* CreateObject(std::string name = "GameObject", Transform* parent = nullptr);

    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
    std::vector<GameObject*> RootObjects() const;
    // The first object of that name in creation order, active or not.
    GameObject* FindObject(const std::string& name) const;

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class Lifecycle;

    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject* object);

    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
    // Built but not yet activated (an asynchronous load waiting for permission).
    bool held_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
