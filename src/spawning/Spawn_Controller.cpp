/*
 * Turns game-flow events into calls on the level's spawners, reached through the singleton
 * instance. OnIdle builds the block and power-up spawners, OnPlay starts them, and OnLose and
 * OnContinue pause and resume them; the reward spawner takes no part in that pause. OnReward
 * brings in the bonus stage and ends the power-ups. Any of the three pointers may be empty, so
 * each is tested before use.
 */
#include "spawning/Spawn_Controller.h"

#include "engine/core/Log.h"
#include "levels/LevelController.h"
#include "progress/DataController.h"
#include "ui/UIManager.h"

void Spawn_Controller::OnIdle() {
    Spawn_Controller* self = Instance();
    LevelData* level = LevelController::CurrentLevel();
    if (level == nullptr) {
        engine::Log::Error("No level to build spawners for");
        return;
    }
    self->blockSpawner = std::make_shared<Level_Block_WaveSpawner>(level->Waves, level->offset,
                                                                   level->DrawDimension.x);
    // An index equal to the minimum still builds no power-up spawner; the first to do so is one
    // above it.
    if (DataController::Instance()->CurrentLevel_Index <= Data::minimumLevelForPowerUp) return;
    self->powerUpSpawner = std::make_shared<::PowerUpSpawner>(level->offset);
}

void Spawn_Controller::OnPlay() {
    Spawn_Controller* self = Instance();
    if (self->blockSpawner) self->blockSpawner->StartSpawner();
    if (self->powerUpSpawner) self->powerUpSpawner->StartSpawner();
}

void Spawn_Controller::OnRetry() {
    // Starts the existing spawners again without rebuilding them.
    OnPlay();
}

void Spawn_Controller::OnLose() {
    Spawn_Controller* self = Instance();
    if (self->blockSpawner) self->blockSpawner->PauseSpawner();
    if (self->powerUpSpawner) self->powerUpSpawner->PauseSpawner();
}

void Spawn_Controller::OnContinue() {
    Spawn_Controller* self = Instance();
    if (self->blockSpawner) self->blockSpawner->ContinueSpawner(2);
    if (self->powerUpSpawner) self->powerUpSpawner->ContinueSpawner(2);
}

void Spawn_Controller::ResetSpawners() {
    Spawn_Controller* self = Instance();
    // Ended but not released: the pointers stay set, so the same spawners can be started again.
    if (self->blockSpawner) self->blockSpawner->ForceEndSpawner();
    if (self->rewardSpawner) self->rewardSpawner->ForceEndSpawner();
    if (self->powerUpSpawner) self->powerUpSpawner->ForceEndSpawner();
}

void Spawn_Controller::KillPowerUpSpawner() {
    if (::PowerUpSpawner* spawner = PowerUpSpawner()) spawner->ForceEndSpawner();
}

void Spawn_Controller::OnReward() {
    const LevelData* level = LevelController::CurrentLevel();
    // Without a level the width is 0, which Reward_Spawner logs and raises to one column.
    SpawnReward(Data::BonusCount, level != nullptr ? level->Grid_Dimension.x : 0);
    KillPowerUpSpawner();
}

void Spawn_Controller::SpawnReward(int count, int width) {
    // Construction already lays out the rows and container, but pickups wait for the caption's
    // callback to start the spawner.
    Instance()->rewardSpawner = std::make_shared<Reward_Spawner>(count, width);
    UIManager::Instance()->ShowBonusLabel([] {
        // Whatever reward spawner there is when the caption ends.
        if (Reward_Spawner* spawner = RewardSpawner()) spawner->StartSpawner();
    });
}

void Spawn_Controller::StartRewardSpawner() {
    if (!rewardSpawner) return;
    // Ending first clears what an earlier run left, so the restart begins with a new container.
    rewardSpawner->ForceEndSpawner();
    rewardSpawner->StartSpawner();
}

void Spawn_Controller::Update() {
    // Held while stepping: a listener may replace a spawner during its own step.
    if (std::shared_ptr<Level_Block_WaveSpawner> spawner = blockSpawner) spawner->OnUpdate();
    if (std::shared_ptr<Reward_Spawner> spawner = rewardSpawner) spawner->OnUpdate();
    if (std::shared_ptr<::PowerUpSpawner> spawner = powerUpSpawner) spawner->OnUpdate();
}
