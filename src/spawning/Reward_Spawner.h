#pragma once
// The bonus stage after a won level: lays out rows of pickups above the finish line (coins, and
// a gem and a heart after a boss level), slides them down over the player's row in one
// container, counts what the piece collects and finishes once nothing is left in view.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/Data.h"
#include "play/MoveableObj.h"
#include "spawning/Base_WaveSpawner.h"
#include "spawning/Wave.h"

class Reward_Spawner : public Base_WaveSpawner<RewardWave> {
public:
    // The slide's speed: its duration is the distance times this.
    static constexpr float kSlideSecondsPerUnit = 0.5f;

    // `count` pickups in rows of `width` (at least 1), centred on the camera.
    Reward_Spawner(int count, int width);

    // World x of the first column.
    float xOffset = 0;
    // Gap between neighbouring pickups, added to their unit size.
    float blockOffset = 0.28f;
    // Pickups per row.
    int width = 1;
    // The view's bottom-right corner when the stage was laid out.
    engine::Vector3 bottomPoint;
    // World y of the first row: one unit above the finish line.
    float startY = 0;
    // The kind of each pickup, in spawn order.
    std::vector<Data::RewardType> spawnMap;
    int coinsCollected = 0;
    int gemsCollected = 0;
    int heartsCollected = 0;
    // Carries every pickup down the field.
    engine::Ref<MoveableObj> Parent;

    // `counts` coins, then a gem at 0 and a heart at 1 if asked for, shuffled.
    void SetSpawnMap(Data::RewardType rewardTypes, int counts);

    float startInterval() const override { return 0; }
    float spawnInterval() const override { return m_spawnInterval; }
    void spawnInterval(float value) override { m_spawnInterval = value; }
    float startWaveInterval() const override { return m_startWaveInterval; }
    float toNextWaveInterval() const override { return 0; }

    void OnStart() override;
    engine::GameObject* GetTemplate() override;
    engine::Vector3 GetSpawnPosition() override;
    float GetSpawnRotation() override { return 0; }
    // The pickup joins the container where it appeared.
    void SetClone(engine::GameObject* clone) override;
    // After the last row: the container slides down.
    void OnFinishWaves() override;
    // Rows remain, or everything is collected, slid or out of view.
    bool CanMoveToNextWave() override;
    // Ends the stage and removes the container.
    void OnFinish() override;
    // Returns the pickups and removes the container.
    void OnForceEnd() override;
    // A pickup the piece touched: counted by its kind and returned to its pool.
    void OnSpawnableObjectCollected(engine::GameObject* object) override;

protected:
    float m_spawnInterval = 0;
    float m_startWaveInterval = 0;

private:
    // The container, made anew if an earlier end removed it, back at its start.
    MoveableObj* PrepareParent();
    void RemoveParent();
    bool Tracks(const engine::GameObject* object) const;
};
