#pragma once
// A one-per-game component that survives scene loads: the first instance is kept and moved out
// of its scene; any later duplicate removes its whole object as soon as it is created.

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

template <class T>
class PersistentSingleton : public engine::Component {
public:
    static T* Instance() {
        if (T* live = _instance.Get()) return live;
        _instance = engine::Engine::Current().Scenes().FindFirstObjectOfType<T>();
        if (T* found = _instance.Get()) return found;
        engine::GameObject* object = engine::GameObject::Create(TypeName());
        T* made = object->template AddComponent<T>();
        _instance = made;
        return made;
    }

    // Derived classes call this first in their own OnCreate.
    void OnCreate() override {
        if (!engine::Engine::IsPlaying()) return;
        if (!_instance) {
            _instance = static_cast<T*>(this);
            engine::Engine::Current().Scenes().DontDestroyOnLoad(gameObject());
            _enabled = true;
        } else if (_instance.Get() != static_cast<T*>(this)) {
            engine::GameObject::Destroy(gameObject());
        }
    }

protected:
    static inline engine::Ref<T> _instance;
    // True once this instance was accepted as the one that lives on.
    bool _enabled = false;

private:
    // The type's name as written in the code ("AudioManager"), demangled from the compiler's.
    static std::string TypeName() {
        const char* mangled = typeid(T).name();
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
        return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
    }
};
