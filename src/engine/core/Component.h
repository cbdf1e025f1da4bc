#pragma once
// A part of a game object with its own lifecycle: created when its object is first active,
// enabled and disabled with it, started before its first frame, updated every frame while
// active and enabled, destroyed with its object.
//
// A component that can be cloned from a template declares ENGINE_CLONEABLE(ItsType) and, if it
// holds references to parts of its own object's hierarchy, overrides RemapReferences.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    // A copy belongs to no object yet and has run no lifecycle call; it keeps the enabled flag.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // True between the enable and the disable call.
    bool IsActiveAndEnabled() const { return live_; }

    // Routines belong to this component and end when its object goes inactive or is destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // A call after `delay` seconds of game time (or real time), dropped if this component's
    // object is deactivated, returned to its pool or destroyed first.
    void Invoke(double delay, std::function<void()> call, bool realTime = false);

    virtual std::unique_ptr<Component> Clone() const;
    virtual void RemapReferences(const CloneMap&) {}

    // Lifecycle, called by the engine.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnQuit() {}

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class RoutineRunner;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    int updateSlot_ = -1;
    int routineCount_ = 0;
};

}  // namespace engine

// Declares the clone operation of a component type through its copy constructor.
#define ENGINE_CLONEABLE(Type)                                          \
    std::unique_ptr<::engine::Component> Clone() const override {       \
        return std::make_unique<Type>(static_cast<const Type&>(*this)); \
    }
