#pragma once
// A block that does not keep to its lane: now and then, while it is well above the line, it
// glides over to a spawn column of the wave beside its own and falls on from there at the same
// pace.

#include "play/Block.h"

class Block_Drift : public Block {
public:
    ENGINE_CLONEABLE(Block_Drift)

    // Seconds of its own time between two glides, and the length of one.
    float glideEvery = 2.4f;
    float glideSeconds = 0.45f;
    // No glide starts with less than this many seconds to the line: the last stretch is fair.
    float lastStretchSeconds = 2.5f;

    // A new block: its glides start over.
    void SetHP(float value) override;
    void Update() override;

    bool Gliding() const { return gliding_; }

protected:
    // The end of a glide sends it on down; the end of a fall reaches the line.
    void OnCompleteMove() override;

private:
    void Glide();

    float timer_ = 0;
    float fallSpeed_ = 0;
    bool gliding_ = false;
};
