#pragma once
// The rules of every block spawner: whether a block may come now, of which kind, where and with
// how many hit points, so that the living blocks stay inside the level's hit-point budget. It
// also announces each wave and can slow all its blocks down (the freeze power-up).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector3Int.h"
#include "game/Data.h"
#include "spawning/Base_WaveSpawner.h"
#include "spawning/Wave.h"

class Block;
namespace engine {
class Collider;
}

class Base_Block_WaveSpawner : public Base_WaveSpawner<BlockWave> {
public:
    // World y at which blocks appear.
    float YPos = 0;
    // The level's grid offset, added to every cell.
    engine::Vector3Int offset;
    // This run's budgets: Normal, Bomb and Long blocks are allowed against the first, Fast ones
    // against the second.
    float maxIdealHP_normal = 0;
    float maxIdealHP_fast = 0;
    // The kind chosen for the spawn being made.
    Data::BlockType currentType = static_cast<Data::BlockType>(0);
    // True while the blocks are frozen; they then move at overrideBlockTimescale.
    bool use_overrideBlockTimescale = false;
    float overrideBlockTimescale = 0.4f;
    // The current wave's spawn points in world space.
    std::vector<engine::Vector3> spawnPosition;

    // --- Policy ---
    bool PauseBeforeWave() const override { return true; }
    float startInterval() const override { return 0; }
    float spawnInterval() const override { return m_spawnInterval; }
    void spawnInterval(float value) override { m_spawnInterval = value; }
    float startWaveInterval() const override { return 0; }
    float toNextWaveInterval() const override { return 0; }

    // --- The core's hooks ---
    // A new run: the spawn interval, the budgets (from the first wave's hardness) and the height.
    void OnStart() override;
    void OnStartNewWave() override;
    // Refuses half the time while a block is on the field, then checks the chosen kind's budget,
    // then that a spawn point is free: a block never appears over a living one.
    bool canSpawn() override;
    engine::GameObject* GetTemplate() override;
    // Any of the wave's spawn points, the last one included; when the one drawn is covered, one
    // of the free ones.
    engine::Vector3 GetSpawnPosition() override;
    float GetSpawnRotation() override { return 0; }
    // Hit points, spawner, the fall from the spawn point to the finish line, the time scale.
    void SetClone(engine::GameObject* clone) override;
    // Shows the wave's caption (and, from the second wave on, blinks the new ground in); the
    // wave begins when the caption is done.
    void OnPauseBeforeWave() override;

    // --- Added slots ---
    // YPos = the top of the view.
    virtual void SetSpawnHeight();
    virtual void SetWaveParameters();
    // What is left of the budget, less up to the wave's hardness ratio of it; one block in seven
    // takes all that is left.
    virtual float GetEnemyHP();
    // A destroyed block: forgotten here, its FullHP scored.
    virtual void OnBlockCollected(Block* block);
    // The world x of the wave's spawn columns right beside the column at `x`, `cell` wide: the
    // lanes a splitter's halves and a drifter's glides may take, all of them reachable.
    std::vector<float> LanesBeside(float x, float cell) const;
    // A block that joins the field outside the wave's count (a splitter's half): it falls from
    // `at` straight to the finish line at `speed` world units a second and is tracked, scored,
    // frozen and cleared like the spawned ones. None when its pool is out.
    Block* AddBlock(Data::BlockType type, engine::Vector3 at, float hp, float speed);

    // The spawn interval drawn from the level's speed, the budgets from the current wave's
    // hardness, then SetSpawnHeight().
    void SetSpawnParameters();
    // The current wave's spawn columns as world points at YPos.
    void SetSpawnPositions();
    // Every block of this spawner (and the throws of a boss among them) to 0.4, and the next
    // ones too until UnFreezeAllBlocks.
    void FreezeAllBlocks();
    void UnFreezeAllBlocks();

    // The caption that introduces a kind the first time a level has it; none for the first
    // four kinds, which the early levels bring in without a word.
    static const char* KindIntroduction(Data::BlockType kind);

    // What the blocks this spawner still counts have left to shoot away (a shield too), a
    // boss included.
    float LivingHP() const;
    // Read by the blocks: it expires with this spawner, so a block never reports to a freed one.
    std::weak_ptr<const bool> LifeToken() const { return m_life; }

protected:
    // overrideBlockTimescale = 0.4 and an empty spawnPosition; the subclass fills the waves.
    Base_Block_WaveSpawner() {
        covering_.reserve(8);
        free_.reserve(8);
    }

    // Whether a block from `prefab` placed at `point` would lie over a living block (or box).
    bool IsCovered(engine::Vector3 point, const engine::GameObject* prefab);
    // Whether any place this spawner spawns at is free for a block of the kind chosen now.
    virtual bool HasFreeSpawnPoint();

    // Shows the captions one after the other, then calls `then`.
    void ShowCaptions(std::vector<std::string> captions, std::function<void()> then);

    // The block's and its move's speed: frozen or normal.
    void ApplyTimeScale(Block& block) const;

    float m_spawnInterval = 0;

private:
    void SetFreeze(bool frozen, float scale);

    std::shared_ptr<const bool> m_life = std::make_shared<const bool>(true);
    // The covering query's answers, kept so that a refused spawn allocates nothing.
    std::vector<engine::Collider*> covering_;
    std::vector<engine::Vector3> free_;
};
