#pragma once
// What the player's piece picks up by touching it (the bonus stage's rewards).

class ICollectable {
public:
    virtual ~ICollectable() = default;

    virtual void OnCollect() = 0;

protected:
    ICollectable() = default;
    ICollectable(const ICollectable&) = default;
    ICollectable& operator=(const ICollectable&) = default;
};
