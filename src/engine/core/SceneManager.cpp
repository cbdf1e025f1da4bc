/*
 * Turns load requests into live scenes. Build constructs a scene and runs its registered builder,
 * then Activate puts it in loaded_, unloading the old scenes first in Single mode, and hands it to
 * the lifecycle. A load asked for during a frame waits in deferred_, an asynchronous one in
 * async_, and the two Process methods drain these queues. sceneList_ is a flat copy of loaded_
 * plus the persistent scene, so a change to either has to be followed by RebuildSceneList.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

SceneManager::SceneManager(Lifecycle& lifecycle) : lifecycle_(lifecycle) {}

// Does not call UnloadAll, so the orderly teardown has to be run beforehand.
SceneManager::~SceneManager() = default;

void SceneManager::AddToBuild(std::string name, Builder builder) {
    build_.emplace_back(std::move(name), std::move(builder));
}

// With duplicate names the earliest registration wins; -1 means no match.
int SceneManager::BuildIndexOf(std::string_view name) const {
    for (int i = 0; i < BuildCount(); ++i) {
        if (build_[i].first == name) return i;
    }
    return -1;
}

// With three registered scenes 0, 1 and 2 pass, while 3 and the -1 carried by run-time scenes are
// logged and refused.
bool SceneManager::ValidIndex(int buildIndex) const {
    if (buildIndex >= 0 && buildIndex < BuildCount()) return true;
    Log::Error("Scene with build index " + std::to_string(buildIndex) +
               " is not in the build list");
    return false;
}

// True means the request was accepted; inside a frame the scene does not exist yet when this
// returns.
bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (!ValidIndex(buildIndex)) return false;
    if (inFrame_) {
        // Only the index and mode are kept, because the builder runs when the queue is drained.
        deferred_.push_back({buildIndex, mode, nullptr, nullptr});
    } else {
        Activate(Build(buildIndex), mode);
    }
    return true;
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene \"" + std::string(name) + "\" is not in the build list");
        return false;
    }
    return LoadScene(index, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (!ValidIndex(buildIndex)) return nullptr;
    auto operation = std::make_shared<AsyncOperation>();
    async_.push_back({buildIndex, mode, operation, nullptr});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name,
                                                             LoadSceneMode mode) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene \"" + std::string(name) + "\" is not in the build list");
        return nullptr;
    }
    return LoadSceneAsync(index, mode);
}

Scene& SceneManager::CreateScene(std::string name) {
    // Index -1 marks a scene that has no entry in the build list.
    auto scene = std::make_unique<Scene>(std::move(name), -1);
    scene->loaded_ = true;
    Scene& created = *scene;
    loaded_.push_back(std::move(scene));
    if (active_ == nullptr) active_ = &created;
    RebuildSceneList();
    return created;
}

// Only a scene in loaded_ can become active: null, a scene still being built and the persistent
// scene all return false and leave active_ as it was.
bool SceneManager::SetActiveScene(Scene* scene) {
    for (const auto& loaded : loaded_) {
        if (loaded.get() == scene) {
            active_ = scene;
            return true;
        }
    }
    return false;
}

// The persistent scene is not searched, and among equal names the one loaded first is returned.
Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& scene : loaded_) {
        if (scene->Name() == name) return scene.get();
    }
    return nullptr;
}

void SceneManager::RebuildSceneList() {
    sceneList_.clear();
    for (const auto& scene : loaded_) sceneList_.push_back(scene.get());
    if (persistent_) sceneList_.push_back(persistent_.get());
}

// With neither a scene being built nor an active one, an "Untitled" scene is made, which
// CreateScene also makes active, so the result is not null.
Scene* SceneManager::CreationScene() {
    if (building_ != nullptr) return building_;
    if (active_ == nullptr) CreateScene("Untitled");
    return active_;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr) return;
    Transform* root = object->transform();
    while (root->Parent() != nullptr) root = root->Parent();
    if (!persistent_) {
        persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
        persistent_->loaded_ = true;
        RebuildSceneList();
    }
    Scene* from = root->gameObject()->GetScene();
    if (from == persistent_.get()) return;
    // The whole hierarchy moves, in its creation order.
    std::vector<GameObject*> tree;
    // IsChildOf counts the root itself, so it moves too. The members are gathered first because
    // releasing them changes the list being walked here.
    for (const auto& owned : from->Objects()) {
        if (owned->transform()->IsChildOf(root)) tree.push_back(owned.get());
    }
    for (GameObject* member : tree) persistent_->Adopt(from->Release(member));
}

std::unique_ptr<Scene> SceneManager::Build(int buildIndex) {
    auto scene = std::make_unique<Scene>(build_[buildIndex].first, buildIndex);
    scene->held_ = true;
    // Builds can nest when a builder loads another scene outside a frame; restoring the previous
    // value sends later objects back to the outer scene.
    Scene* previous = building_;
    building_ = scene.get();
    // An entry may have an empty builder, in which case the scene stays as constructed.
    if (build_[buildIndex].second) build_[buildIndex].second(*scene);
    building_ = previous;
    return scene;
}

void SceneManager::Activate(std::unique_ptr<Scene> scene, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        // The old scenes' objects read as dead from here on; class-wide state is untouched.
        auto old = std::move(loaded_);
        loaded_.clear();
        active_ = nullptr;
        RebuildSceneList();
        for (auto& unloading : old) {
            unloading->loaded_ = false;
            lifecycle_.DestroySceneObjects(*unloading);
        }
    }
    Scene& added = *scene;
    added.loaded_ = true;
    loaded_.push_back(std::move(scene));
    // An additive load takes over as active only when no scene is active.
    if (mode == LoadSceneMode::Single || active_ == nullptr) active_ = &added;
    RebuildSceneList();
    // Comes last, so code run by the activation already sees the scene as loaded and listed.
    lifecycle_.ActivateScene(added);
}

void SceneManager::ProcessAsyncLoads() {
    // Loads activate in the order they were asked for; one held back holds the later ones.
    while (!async_.empty()) {
        Request& request = async_.front();
        if (!request.built) {
            request.built = Build(request.buildIndex);
            // Progress stops at 0.9 between building and activation, and reaches 1 only after
            // Activate has returned.
            request.operation->progress_ = 0.9f;
        }
        if (!request.operation->allowActivation_) return;
        // The request leaves the queue before activation, since callbacks may queue further loads
        // and so change async_.
        Request done = std::move(request);
        async_.erase(async_.begin());
        Activate(std::move(done.built), done.mode);
        done.operation->progress_ = 1.0f;
        done.operation->done_ = true;
    }
}

void SceneManager::ProcessDeferredLoads() {
    while (!deferred_.empty()) {
        // Taken out first for the same reason: a load requested while this one builds or activates
        // is appended and handled by this same loop.
        Request request = std::move(deferred_.front());
        deferred_.erase(deferred_.begin());
        Activate(Build(request.buildIndex), request.mode);
    }
}

void SceneManager::UnloadAll() {
    // Scenes built but still waiting for permission are not in loaded_, so their objects are
    // destroyed here.
    for (auto& request : async_) {
        if (request.built) lifecycle_.DestroySceneObjects(*request.built);
    }
    async_.clear();
    deferred_.clear();
    // Newest scene first. Testing the vector anew on each pass also catches a scene created by a
    // destroy callback.
    while (!loaded_.empty()) {
        auto scene = std::move(loaded_.back());
        loaded_.pop_back();
        RebuildSceneList();
        if (active_ == scene.get()) active_ = nullptr;
        scene->loaded_ = false;
        lifecycle_.DestroySceneObjects(*scene);
    }
    if (persistent_) {
        lifecycle_.DestroySceneObjects(*persistent_);
        persistent_.reset();
        RebuildSceneList();
    }
    active_ = nullptr;
}

}  // namespace engine
