#pragma once
// The game's physics layers, at fixed indices: the ground's obstacles ("Grid"), the blocks, the
// piece, its bullets, the rewards and the interface. Install names them in the engine's table,
// so that masks can be made from these names.

struct Layers {
    static constexpr int kGrid = 1;
    static constexpr int kBlock = 2;
    static constexpr int kPlayer = 3;
    static constexpr int kBullet = 4;
    static constexpr int kReward = 5;
    static constexpr int kUI = 6;

    static void Install();
};
