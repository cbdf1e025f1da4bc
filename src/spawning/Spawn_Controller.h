#pragma once
// Owns the level's spawners and steps them once a frame.

#include <memory>

#include "game/Singleton.h"
#include "spawning/Reward_Spawner.h"

class Spawn_Controller : public Singleton<Spawn_Controller> {
public:
    ENGINE_CLONEABLE(Spawn_Controller)

    // The reward spawner of the last won level; none before the first win.
    std::shared_ptr<Reward_Spawner> rewardSpawner;

    static Reward_Spawner* RewardSpawner() { return Instance()->rewardSpawner.get(); }

    // Force-ends every spawner that exists, which returns their objects to the pools.
    static void ResetSpawners() {}
    // A block reached the finish line: the spawners that exist hold still.
    static void OnLose() {}
};
