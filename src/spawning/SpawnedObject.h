#pragma once
// A spawner's weak hold on one object it took from a pool: it reads as gone once the object has
// been destroyed or has left play (returned to its pool or deactivated), even if the pool has
// lent the same object out again since.

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class SpawnedObject {
public:
    SpawnedObject() = default;
    explicit SpawnedObject(engine::GameObject* object)
        : object_(object), epoch_(object != nullptr ? object->ActivationEpoch() : 0) {}

    // The object while it is still the use this spawner made of it; null after that.
    engine::GameObject* Live() const {
        engine::GameObject* object = object_.Get();
        if (object == nullptr || object->ActivationEpoch() != epoch_) return nullptr;
        return object;
    }

    // Which object it was, alive or not; only for comparing (never dereference it).
    const engine::GameObject* Identity() const { return object_.Identity(); }

private:
    engine::Ref<engine::GameObject> object_;
    uint32_t epoch_ = 0;
};
