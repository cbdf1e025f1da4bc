#pragma once
// Maps the parts of a template to the parts of its clone, so that a cloned component's
// references to its own template's objects and components point into the clone instead.

#include <type_traits>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class CloneMap {
public:
    void Add(const Object* original, Object* clone) { map_[original] = clone; }

    Object* Find(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }

    // References outside the cloned hierarchy are left as they are.
    template <class T>
    void Remap(Ref<T>& ref) const {
        T* target = ref.Get();
        if (target == nullptr) return;
        if (T* mapped = MapPointer(target)) ref = Ref<T>(mapped);
    }

    template <class T>
    void Remap(T*& pointer) const {
        if (pointer == nullptr) return;
        if (T* mapped = MapPointer(pointer)) pointer = mapped;
    }

private:
    template <class T>
    T* MapPointer(T* target) const {
        const Object* original;
        if constexpr (std::is_base_of_v<Object, T>) {
            original = static_cast<const Object*>(target);
        } else {
            original = dynamic_cast<const Object*>(target);
        }
        Object* clone = Find(original);
        if (clone == nullptr) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(clone);
        } else {
            return dynamic_cast<T*>(clone);
        }
    }

    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
