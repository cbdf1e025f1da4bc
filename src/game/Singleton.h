#pragma once
// Base of the game's one-per-scene components (managers, pools, controllers): Instance() gives the
// live one, else the first found in the loaded scenes, else a new one made on the spot.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

// `Base` lets a one-per-scene component keep its own base class (the controllers derive from
// Controller) while sharing these rules.
template <class T, class Base = engine::Component>
class Singleton : public Base {
public:
    static T* Instance() {
        if (T* live = _instance.Get()) return live;
        _instance = engine::Engine::Current().Scenes().FindFirstObjectOfType<T>();
        if (T* found = _instance.Get()) return found;
        engine::GameObject* object = engine::GameObject::Create();
        T* made = object->template AddComponent<T>();
        _instance = made;
        return made;
    }

    // Derived classes call this first in their own OnCreate. A later instance takes over from an
    // earlier one; neither is destroyed.
    void OnCreate() override {
        if (!engine::Engine::IsPlaying()) return;
        _instance = static_cast<T*>(this);
    }

protected:
    // Weak, so an instance from a scene (or a game) that has gone reads as absent.
    static inline engine::Ref<T> _instance;
};
