#pragma once
// What a bullet can hit: an object with hit points that takes damage and can be destroyed
// (the blocks and the power-up box).

#include <cstdint>

class IHitableObj {
public:
    virtual ~IHitableObj() = default;

    // The hit points given at SetHP, rounded: what the object scores when destroyed.
    virtual int32_t FullHP() const = 0;
    virtual void SetFullHP(int32_t value) = 0;
    // The hit points left.
    virtual float currentHP() const = 0;
    virtual void SetCurrentHP(float value) = 0;

    virtual void SetHP(float value) = 0;
    virtual void DestroyObj() = 0;
    virtual void GetHit(float hitAmount) = 0;

protected:
    IHitableObj() = default;
    IHitableObj(const IHitableObj&) = default;
    IHitableObj& operator=(const IHitableObj&) = default;
};
