/*
 * Forwards a component's requests to the engine's services, reached through Engine::Current().
 * Routines are owned by the component itself, delayed calls by its game object.
 */
#include "engine/core/Component.h"

#include <typeinfo>

#include "engine/core/DelayedCalls.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"

namespace engine {

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an object there is no lifecycle to refresh, so only the flag changes.
    if (gameObject_ != nullptr) Engine::Current().Objects().RefreshComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Engine::Current().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    Engine::Current().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    Engine::Current().Routines().StopAllOwnedBy(this);
}

void Component::Invoke(double delay, std::function<void()> call, bool realTime) {
    // Validity follows the object's activation, not this component's enabled flag. With no object
    // the call is unbound and runs whenever it falls due.
    Engine::Current().Delayed().Schedule(gameObject_, delay, std::move(call), realTime);
}

// Fallback for types without their own Clone; callers get null.
std::unique_ptr<Component> Component::Clone() const {
    Log::Error(std::string("A component of type ") + typeid(*this).name() +
               " cannot be cloned: it does not declare ENGINE_CLONEABLE");
    return nullptr;
}

}  // namespace engine
