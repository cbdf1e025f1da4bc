#pragma once
// Base of everything that lives in a scene (objects and their components): an identity whose
// end weak references can observe, so game code can ask whether something is still alive.

#include <memory>

namespace engine {

class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    // A copy is a new thing with its own life, never an alias of the original.
    Object(const Object&) : life_(std::make_shared<char>(0)) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    std::weak_ptr<const void> LifeToken() const { return life_; }

protected:
    // Weak references read as dead from here on, even before the memory goes.
    void EndLife() { life_.reset(); }

private:
    std::shared_ptr<char> life_;
};

}  // namespace engine
