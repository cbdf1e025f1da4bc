#pragma once
// The bonus stage's spawner: lays out the pickups after a won level and counts what the player
// collects from them.

class Reward_Spawner {
public:
    int coinsCollected = 0;
    int gemsCollected = 0;
    int heartsCollected = 0;
};
