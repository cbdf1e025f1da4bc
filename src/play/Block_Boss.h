#pragma once
// The boss: a block that stays near the top of the field, walks sideways between the level's
// columns, and now and then stops over a spawn column and throws blocks down through a spawner
// of its own. Its face and its rhythm follow the wave's hardness.

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector3Int.h"
#include "engine/render/DrawItem.h"
#include "engine/render/ShapeRenderer.h"
#include "game/Data.h"
#include "play/Block.h"

class Block_Boss_WaveSpawner;

class Block_Boss : public Block {
public:
    enum class BossMachineState : int32_t {
        None = 0,
        Idle = 1,
        Move = 2,
        Spawn = 3,
        Pause = 4,
        Continue = 5,
        Stop = 6
    };

    Block_Boss();
    // A clone gets the template's settings but never a spawner of its own: that comes with
    // InitializeBoss.
    Block_Boss(const Block_Boss& other);
    Block_Boss& operator=(const Block_Boss&) = delete;
    ~Block_Boss() override;
    ENGINE_CLONEABLE(Block_Boss)

    // Standing time counted in the current state; it stops while the boss moves.
    float timer = 0;
    float Idle_interval = 5;
    float spawn_interval = 5;
    BossMachineState currentState = BossMachineState::None;
    BossMachineState previousState = BossMachineState::None;
    // Where a pause returns to.
    BossMachineState cachedState = BossMachineState::None;
    // Stops over the wave's spawn columns, and over every other column of the level. A stop
    // over a column at the edge of the view is moved in until the whole boss shows.
    std::vector<engine::Vector3> toSpawnPoints;
    std::vector<engine::Vector3> toHidePoints;
    // The centre of each spawn stop's own column: its throws fall down that lane even when the
    // boss stands moved in from it.
    std::vector<float> throwLanes;
    // Sideways, in world units a second.
    float Boss_Speed = 2;
    // The height of every stop.
    float YPos = 0;
    // Where the thrown blocks appear.
    engine::Ref<engine::Transform> SpawnPos;
    std::unique_ptr<Block_Boss_WaveSpawner> MySpawner;
    // The next stop is a spawn column, and a spawn phase follows it.
    bool WannaSpawn = false;
    // The own spawner has been paused.
    bool isPaused = false;
    // The renderer that shows the face, and one face per hardness (set on the template).
    engine::Ref<engine::ShapeRenderer> face;
    engine::IconKind easyFace = engine::IconKind::None;
    engine::IconKind MediumFace = engine::IconKind::None;
    engine::IconKind HardFace = engine::IconKind::None;
    engine::IconKind UltraHardFace = engine::IconKind::None;

    // Sets the boss up for a fight: gridX columns of the level from its offset, the wave's
    // hardness and spawn columns. The level's spawner has set `spawner` already and sets the
    // hit points and time scale right after.
    void InitializeBoss(int gridX, engine::Vector3Int offset,
                        Data::WaveHardnessLevel waveHardnessLevel,
                        const std::vector<int>& spawnPoints);
    // The waits, the length of a spawn phase and the face.
    void SetBossHardness(Data::WaveHardnessLevel level);

    // Picks the next stop (a hiding column, or a spawn column when WannaSpawn) and walks there.
    void Move() override;
    void PauseMove() override;
    void ContinueMove() override;
    void StopMove() override;
    // The death effect, the own spawner ended (its throws go back without score), then the
    // block's own destruction, which scores the boss through the level's spawner.
    void DestroyObj() override;

    Base_Block_WaveSpawner* OwnSpawner() const override;
    // Where the next throw appears: under the boss, in the lane of the spawn column it stands
    // for.
    engine::Vector3 ThrowPoint() const;

    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    // A boss never reports reaching an end point: it just stands.
    void OnCompleteMove() override;

private:
    void SetState(BossMachineState state);
    // Half the width of the boss's body, scale included.
    float HalfWidth() const;
    // A uniform pick among the points that are not the current endPos; false if none is.
    bool PickOther(const std::vector<engine::Vector3>& points);
    void PickSpawnPoint();

    // Reused for the spawn-column pick, so a move allocates nothing in steady play.
    std::vector<engine::Vector3> m_candidates;
};
