/*
 * Lends out instances of templates and takes them back for reuse. pools_ finds a pool by its
 * template, while members_ finds the pool and the idle flag by instance, so a return needs only
 * the instance. Taking reuses an idle instance or grows the pool; returning parks the instance,
 * inactive, under the pool's root. References can go dead when objects are destroyed elsewhere, so
 * lookups and counts check them.
 */
#include "engine/pool/ObjectPool.h"

#include <algorithm>

#include "engine/core/DelayedCalls.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {

ObjectPool& ObjectPool::Current() {
    return Engine::Current().Pools();
}

ObjectPool::~ObjectPool() = default;

// Unlike the const overload, which only reports a dead pool as absent, this one also removes it,
// so the caller can make a new pool for the same key.
ObjectPool::Pool* ObjectPool::Find(const GameObject* prefab) {
    auto it = pools_.find(prefab);
    if (it == pools_.end()) return nullptr;
    Pool* pool = it->second.get();
    // A pool whose root went with its scene, or whose template is gone, starts over.
    if (!pool->root || !pool->prefab) {
        // Memberships hold a plain pointer to the pool, so they must go before the pool is freed.
        for (auto& instance : pool->instances) members_.erase(instance.Identity());
        pools_.erase(it);
        return nullptr;
    }
    return pool;
}

const ObjectPool::Pool* ObjectPool::Find(const GameObject* prefab) const {
    auto it = pools_.find(prefab);
    if (it == pools_.end() || !it->second->root || !it->second->prefab) return nullptr;
    return it->second.get();
}

bool ObjectPool::HasPool(const GameObject* prefab) const {
    return Find(prefab) != nullptr;
}

void ObjectPool::CreatePool(GameObject* prefab, int madeInAdvance, bool limited, int maximum) {
    if (prefab == nullptr) {
        Log::Error("Cannot make a pool without a template");
        return;
    }
    if (Find(prefab) != nullptr) {
        Log::Error("A pool for \"" + prefab->name + "\" exists already");
        return;
    }
    Make(prefab, madeInAdvance, limited, maximum);
}

// Registers the pool, then fills it. The capacity matters only for a limited pool: 10 made in
// advance with a maximum of 4 gives 10.
ObjectPool::Pool& ObjectPool::Make(GameObject* prefab, int madeInAdvance, bool limited,
                                   int maximum) {
    auto pool = std::make_unique<Pool>();
    pool->prefab = prefab;
    pool->root = GameObject::Create("Pool " + prefab->name);
    pool->limited = limited;
    pool->capacity = std::max(madeInAdvance, maximum);
    // The pool lives on the heap, so this reference and the pointers in members_ survive the move
    // and any rehash of the map.
    Pool& made = *pool;
    pools_[prefab] = std::move(pool);
    made.instances.reserve(std::max(madeInAdvance, 1));
    made.idle.reserve(std::max(madeInAdvance, 1));
    for (int i = 0; i < madeInAdvance; ++i) made.idle.emplace_back(Grow(made));
    return made;
}

// Records the new instance as idle but does not put it in the idle list: Make adds it there, while
// Take marks it lent at once.
GameObject* ObjectPool::Grow(Pool& pool) {
    GameObject* instance = GameObject::Instantiate(*pool.prefab, pool.root->transform(), true);
    instance->name = pool.prefab->name;
    pool.instances.emplace_back(instance);
    members_[instance] = {&pool, true};
    return instance;
}

// Drops destroyed instances from both lists. Their memberships go too, as a new object at the same
// address would otherwise pass for a member.
void ObjectPool::Prune(Pool& pool) {
    std::erase_if(pool.instances, [this](const Ref<GameObject>& instance) {
        if (instance) return false;
        members_.erase(instance.Identity());
        return true;
    });
    std::erase_if(pool.idle, [](const Ref<GameObject>& instance) { return !instance; });
}

GameObject* ObjectPool::Take(GameObject* prefab, Vector3 position, float rotation) {
    if (prefab == nullptr) {
        Log::Error("Cannot take an instance of no template");
        return nullptr;
    }
    Pool* pool = Find(prefab);
    if (pool == nullptr) pool = &Make(prefab, 0, false, 0);
    GameObject* instance = nullptr;
    // The last one returned is taken first; references to instances destroyed while idle are
    // discarded on the way.
    while (instance == nullptr && !pool->idle.empty()) {
        instance = pool->idle.back().Get();
        pool->idle.pop_back();
    }
    if (instance == nullptr) {
        // Destroyed instances must not count against the limit: with a capacity of 3 and one of
        // three destroyed, pruning leaves 2 and a new one may be made.
        Prune(*pool);
        if (pool->limited && static_cast<int>(pool->instances.size()) >= pool->capacity) {
            return nullptr;
        }
        instance = Grow(*pool);
        ++madeOnDemand_;
    }
    // Marked lent before activation, since a return made by code that runs on enabling would
    // otherwise be ignored as a repeat.
    members_[instance].idle = false;
    Transform* transform = instance->transform();
    transform->SetParent(nullptr, true);
    // Placed before it is activated, so code that runs on enabling already sees the final position
    // and rotation.
    transform->SetPosition(position);
    transform->SetRotation(rotation);
    instance->SetActive(true);
    return instance;
}

void ObjectPool::Return(GameObject* instance, double delay) {
    if (instance == nullptr) {
        Log::Error("Cannot return nothing to a pool");
        return;
    }
    if (delay <= 0) {
        ReturnNow(instance);
        return;
    }
    // Bound to the instance: the call is dropped if the instance goes back (or away) first, so a
    // plain pointer is safe when it fires, and small enough that scheduling never allocates.
    Engine::Current().Delayed().Schedule(instance, delay,
                                         [this, instance] { ReturnNow(instance); });
}

void ObjectPool::ReturnNow(GameObject* instance) {
    auto it = members_.find(instance);
    if (it == members_.end()) {
        Log::Error("\"" + instance->name + "\" does not belong to a pool");
        return;
    }
    Membership& member = it->second;
    Pool& pool = *member.pool;
    // With the root gone there is nowhere to park the instance, so it is only forgotten and stays
    // as it is.
    if (!pool.root) {
        members_.erase(it);
        return;
    }
    // A second return does nothing; a duplicate in the idle list would lend one instance to two
    // takers.
    if (member.idle) return;
    member.idle = true;
    // Under the pool's root first, so that destroying a former parent cannot take it along.
    instance->transform()->SetParent(pool.root->transform(), true);
    instance->SetActive(false);
    Engine::Current().Tweens().KillObject(instance);
    // Listed last, so a Take made while the instance is being deactivated cannot hand it out half
    // returned.
    pool.idle.emplace_back(instance);
}

void ObjectPool::ClearAll() {
    // Both maps are emptied before anything is destroyed, so code that runs during destruction can
    // use the pools without disturbing this loop.
    auto pools = std::move(pools_);
    pools_.clear();
    members_.clear();
    Engine& engine = Engine::Current();
    for (auto& [prefab, pool] : pools) {
        for (auto& ref : pool->instances) {
            GameObject* instance = ref.Get();
            if (instance == nullptr) continue;
            // A pending delayed return holds a plain pointer to the instance and must not outlive
            // it.
            engine.Delayed().CancelAll(instance);
            if (engine.InFrame()) {
                GameObject::Destroy(instance);
            } else {
                engine.Objects().DestroyNow(*instance);
            }
        }
        // The root goes separately from the instances, because those on loan were detached from it
        // by Take and would not go with it.
        if (GameObject* root = pool->root.Get()) {
            if (engine.InFrame()) {
                GameObject::Destroy(root);
            } else {
                engine.Objects().DestroyNow(*root);
            }
        }
    }
}

// Counts live references instead of taking the list's size, since destroyed instances stay listed
// until the next prune: 5 made and 1 destroyed gives 4.
int ObjectPool::InstanceCount(const GameObject* prefab) const {
    const Pool* pool = Find(prefab);
    if (pool == nullptr) return 0;
    return static_cast<int>(std::count_if(pool->instances.begin(), pool->instances.end(),
                                          [](const Ref<GameObject>& r) { return bool(r); }));
}

int ObjectPool::IdleCount(const GameObject* prefab) const {
    const Pool* pool = Find(prefab);
    if (pool == nullptr) return 0;
    return static_cast<int>(std::count_if(pool->idle.begin(), pool->idle.end(),
                                          [](const Ref<GameObject>& r) { return bool(r); }));
}

// The pointer serves only as a key and is not dereferenced; an instance that belongs to no pool
// counts as not lent.
bool ObjectPool::IsLent(const GameObject* instance) const {
    auto it = members_.find(instance);
    return it != members_.end() && !it->second.idle;
}

std::vector<GameObject*> ObjectPool::Lent(const GameObject* prefab) const {
    std::vector<GameObject*> lent;
    if (const Pool* pool = Find(prefab)) {
        for (const Ref<GameObject>& instance : pool->instances) {
            if (GameObject* live = instance.Get(); live != nullptr && IsLent(live))
                lent.push_back(live);
        }
    }
    return lent;
}

}  // namespace engine
