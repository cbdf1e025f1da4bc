#pragma once
// Instances of templates, made in advance and lent out: taken at a position and rotation,
// returned at once or after a delay, never destroyed in play. A limited pool never holds more
// than max(made in advance, maximum) instances; when all are out, taking gives nothing.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;

class ObjectPool {
public:
    ObjectPool() = default;
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // A second pool for the same template is refused with an error; the first one stays.
    void CreatePool(GameObject* prefab, int madeInAdvance, bool limited = false, int maximum = 0);
    bool HasPool(const GameObject* prefab) const;

    // The instance is placed, made a root object and activated (creation on first use, then
    // enable) inside the call, before the caller sets it up. A template without a pool gets an
    // unlimited one on first use.
    GameObject* Take(GameObject* prefab, Vector3 position, float rotation = 0);
    // Deactivates the instance under the pool's own root and kills the tweens that target it.
    // A delayed return is dropped if the instance was returned (or cleared) meanwhile.
    void Return(GameObject* instance, double delay = 0);
    // Destroys every instance, lent out or not, and forgets every pool.
    void ClearAll();

    int InstanceCount(const GameObject* prefab) const;
    int IdleCount(const GameObject* prefab) const;
    bool IsLent(const GameObject* instance) const;
    // The instances of a template out on loan now, in the order the pool made them (for tools
    // and tests: it allocates).
    std::vector<GameObject*> Lent(const GameObject* prefab) const;

    // Instances made because a pool had none idle (each one a new object, not a loan).
    int64_t MadeOnDemand() const { return madeOnDemand_; }

    // The process's pools (those of the current engine).
    static ObjectPool& Current();

private:
    struct Pool {
        Ref<GameObject> prefab;
        Ref<GameObject> root;
        bool limited = false;
        int capacity = 0;
        std::vector<Ref<GameObject>> instances;
        std::vector<Ref<GameObject>> idle;
    };

    Pool* Find(const GameObject* prefab);
    const Pool* Find(const GameObject* prefab) const;
    Pool& Make(GameObject* prefab, int madeInAdvance, bool limited, int maximum);
    GameObject* Grow(Pool& pool);
    void Prune(Pool& pool);
    void ReturnNow(GameObject* instance);

    struct Membership {
        Pool* pool;
        bool idle;
    };

    std::unordered_map<const GameObject*, std::unique_ptr<Pool>> pools_;
    std::unordered_map<const GameObject*, Membership> members_;
    int64_t madeOnDemand_ = 0;
};

}  // namespace engine
