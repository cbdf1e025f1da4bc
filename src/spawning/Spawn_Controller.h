#pragma once
// Owns the current level's three spawners (blocks, power-up boxes, the bonus stage's rewards),
// builds them as the level is prepared and won, starts, pauses, continues and ends them as the
// game flow says, and steps them once a frame.

#include <memory>

#include "game/Singleton.h"
#include "spawning/Level_Block_WaveSpawner.h"
#include "spawning/PowerUpSpawner.h"
#include "spawning/Reward_Spawner.h"

class Spawn_Controller : public Singleton<Spawn_Controller> {
public:
    ENGINE_CLONEABLE(Spawn_Controller)

    // Rebuilt at every idle.
    std::shared_ptr<Level_Block_WaveSpawner> blockSpawner;
    // The reward spawner of the last won level; none before the first win.
    std::shared_ptr<Reward_Spawner> rewardSpawner;
    // Rebuilt at every idle once the level index allows power-ups.
    std::shared_ptr<::PowerUpSpawner> powerUpSpawner;

    static Level_Block_WaveSpawner* BlockSpawner() { return Instance()->blockSpawner.get(); }
    static Reward_Spawner* RewardSpawner() { return Instance()->rewardSpawner.get(); }
    // Named like its class, as the other two: inside this class the type is ::PowerUpSpawner.
    static ::PowerUpSpawner* PowerUpSpawner() { return Instance()->powerUpSpawner.get(); }

    // New spawners for the current level, built but not started.
    static void OnIdle();
    static void OnPlay();
    static void OnRetry();
    // A block reached the finish line: the spawners hold still.
    static void OnLose();
    static void OnContinue();
    // Force-ends every spawner that exists, which returns their objects to the pools.
    static void ResetSpawners();
    static void KillPowerUpSpawner();
    // The block waves are done: the bonus stage's rewards come after their caption.
    static void OnReward();
    static void SpawnReward(int count, int width);
    void StartRewardSpawner();

protected:
    void Update() override;
};
