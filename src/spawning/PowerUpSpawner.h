#pragma once
// Sends one power-up box at a time back and forth across the view above the finish line, at a
// random height, kind and direction each cycle; the next box comes 10 seconds after the last
// one has gone.

#include "engine/core/Vector3.h"
#include "engine/core/Vector3Int.h"
#include "game/Data.h"
#include "spawning/Base_WaveSpawner.h"
#include "spawning/Wave.h"

class PowerUpSpawner : public Base_WaveSpawner<PowerUpWave> {
public:
    // Seconds a box takes for one run across the view, and how many runs it makes.
    static constexpr float kRunDuration = 5;
    static constexpr int kRuns = 5;

    // One wave of one box; built at idle, started with play.
    explicit PowerUpSpawner(engine::Vector3Int gridOffset);

    // The level's grid offset.
    engine::Vector3Int offset;
    // Where the box enters and where its first run ends: the view's two bottom corners.
    engine::Vector3 startPos;
    engine::Vector3 endPos;
    // The height the box flies at this cycle.
    float YPos = 0;

    bool InfiniteSpawn() const override { return true; }
    float startInterval() const override { return 0; }
    float spawnInterval() const override { return Data::powerUp_spawnInterval; }
    // The interval is fixed: a request to change it is refused with an error.
    void spawnInterval(float value) override;
    float startWaveInterval() const override { return Data::powerUp_spawnInterval; }
    float toNextWaveInterval() const override { return 0; }

    // A new height, kind and direction for the cycle.
    void OnStart() override;
    engine::GameObject* GetTemplate() override;
    engine::Vector3 GetSpawnPosition() override;
    float GetSpawnRotation() override { return 0; }
    // Puts the box on its path and sends it on its runs.
    void SetClone(engine::GameObject* clone) override;
};
