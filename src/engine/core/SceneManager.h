#pragma once
// The build list and the loaded scenes: loads by build index or name, replacing the loaded
// scenes or added to them, at once or asynchronously; the active scene; the search for the
// first live component of a type.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

class Lifecycle;

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Lifecycle& lifecycle);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Build list: the index is the order of registration.
    void AddToBuild(std::string name, Builder builder);
    int BuildCount() const { return static_cast<int>(build_.size()); }
    int BuildIndexOf(std::string_view name) const;

    // Inside a frame the load happens at the end of it; outside a frame at once. False for a
    // scene that is not in the build list.
    bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Built on the next frame's load phase, activated there once allowed. Null for a scene
    // that is not in the build list.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);

    // An empty scene made at run time (tools and tests); it becomes active if none is.
    Scene& CreateScene(std::string name);

    Scene* ActiveScene() const { return active_; }
    bool SetActiveScene(Scene* scene);
    Scene* GetSceneByName(std::string_view name) const;
    // Loaded scenes in load order, then the scene of objects that survive loads. Kept up to
    // date as scenes come and go, so that reading it every frame costs nothing.
    const std::vector<Scene*>& LoadedScenes() const { return sceneList_; }
    // Where objects made now go: the scene being built, else the active scene.
    Scene* CreationScene();

    // The object (a root, or the root of its hierarchy) survives later scene loads.
    void DontDestroyOnLoad(GameObject* object);

    // First component of the type (or interface) on an active object, scene order then
    // creation order. Never a template or an idle pooled instance, both being inactive.
    template <class T>
    T* FindFirstObjectOfType() const {
        for (Scene* scene : LoadedScenes()) {
            for (const auto& object : scene->Objects()) {
                if (!object->ActiveInHierarchy()) continue;
                if (T* found = object->GetComponent<T>()) return found;
            }
        }
        return nullptr;
    }

    // Frame phases.
    void SetInFrame(bool inFrame) { inFrame_ = inFrame; }
    void ProcessAsyncLoads();
    void ProcessDeferredLoads();
    // Teardown: every scene's objects are destroyed with their disable and destroy calls.
    void UnloadAll();

private:
    struct Request {
        int buildIndex;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> operation;  // null for an immediate load
        std::unique_ptr<Scene> built;
    };

    std::unique_ptr<Scene> Build(int buildIndex);
    void Activate(std::unique_ptr<Scene> scene, LoadSceneMode mode);
    bool ValidIndex(int buildIndex) const;
    void RebuildSceneList();

    Lifecycle& lifecycle_;
    std::vector<std::pair<std::string, Builder>> build_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::unique_ptr<Scene> persistent_;
    std::vector<Scene*> sceneList_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    std::vector<Request> deferred_;
    std::vector<Request> async_;
    bool inFrame_ = false;
};

}  // namespace engine
