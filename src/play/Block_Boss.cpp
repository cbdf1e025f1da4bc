#include "play/Block_Boss.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "levels/GridPainter.h"
#include "play/CtrPool.h"
#include "play/PlayController.h"
#include "spawning/Block_Boss_WaveSpawner.h"

// Out of line, where the spawner's type is complete.
Block_Boss::Block_Boss() = default;

Block_Boss::Block_Boss(const Block_Boss& other)
    : Block(other),
      timer(other.timer),
      Idle_interval(other.Idle_interval),
      spawn_interval(other.spawn_interval),
      currentState(other.currentState),
      previousState(other.previousState),
      cachedState(other.cachedState),
      toSpawnPoints(other.toSpawnPoints),
      toHidePoints(other.toHidePoints),
      throwLanes(other.throwLanes),
      Boss_Speed(other.Boss_Speed),
      YPos(other.YPos),
      SpawnPos(other.SpawnPos),
      WannaSpawn(other.WannaSpawn),
      isPaused(other.isPaused),
      face(other.face),
      easyFace(other.easyFace),
      MediumFace(other.MediumFace),
      HardFace(other.HardFace),
      UltraHardFace(other.UltraHardFace) {}

Block_Boss::~Block_Boss() = default;

void Block_Boss::RemapReferences(const engine::CloneMap& map) {
    Block::RemapReferences(map);
    map.Remap(SpawnPos);
    map.Remap(face);
}

// The boss keeps ownership, and the next InitializeBoss replaces the spawner, so callers must not
// hold this pointer across it.
Base_Block_WaveSpawner* Block_Boss::OwnSpawner() const {
    return MySpawner.get();
}

float Block_Boss::HalfWidth() const {
    const float scale = std::fabs(transform()->LocalScale().x);
    if (const auto* box = gameObject()->GetComponent<engine::BoxCollider2D>())
        return box->size.x * scale / 2;
    return scale / 2;
}

engine::Vector3 Block_Boss::ThrowPoint() const {
    const engine::Transform* point = SpawnPos.Get();
    engine::Vector3 at = point != nullptr ? point->Position() : transform()->Position();
    // Standing on a spawn stop (a phase only runs there), the throw takes that column's lane.
    const auto stop = std::find(toSpawnPoints.begin(), toSpawnPoints.end(), endPos);
    if (stop != toSpawnPoints.end() && !isMoving) {
        const auto index = static_cast<size_t>(stop - toSpawnPoints.begin());
        if (index < throwLanes.size()) at.x = throwLanes[index];
    }
    return at;
}

void Block_Boss::SetState(BossMachineState state) {
    previousState = currentState;
    currentState = state;
}

void Block_Boss::InitializeBoss(int gridX, engine::Vector3Int offset,
                                Data::WaveHardnessLevel waveHardnessLevel,
                                const std::vector<int>& spawnPoints) {
    // A pooled boss is reused: blocks an earlier fight threw must not outlive the spawner that
    // tracks them. Normally its death ended that spawner already, and then this does nothing.
    if (MySpawner) MySpawner->ForceEndSpawner();
    MySpawner = std::make_unique<Block_Boss_WaveSpawner>(this, YPos, offset, waveHardnessLevel,
                                                         spawnPoints);
    SetBossHardness(waveHardnessLevel);

    toSpawnPoints.clear();
    toHidePoints.clear();
    throwLanes.clear();
    PlayController* play = PlayController::Instance();
    // Just below the top of the view, by the boss's own height.
    YPos = play->TopRightPoint().y - transform()->LocalScale().y;

    // The boss is wider than a column: over an edge column of a field as wide as the view it
    // would hang half outside. Its centre stays this far inside the view's edges.
    const float half = HalfWidth();
    float least = play->TopLeftPoint().x + half;
    float most = play->TopRightPoint().x - half;
    if (least > most) least = most = (least + most) / 2;

    GridPainter* painter = play->Grid_Painter();
    if (painter == nullptr) {
        engine::Log::Error("No grid painter to place the boss's columns on");
    } else {
        auto lane = [&](int column) {
            return painter->CellWorldPos({column, 0, 0}, offset);
        };
        auto point = [&](int column) {
            const engine::Vector3 centre = lane(column);
            return engine::Vector3{std::clamp(centre.x, least, most), YPos, centre.z};
        };
        for (int column : spawnPoints) {
            toSpawnPoints.push_back(point(column));
            throwLanes.push_back(lane(column).x);
        }
        for (int column = 0; column < gridX; ++column) {
            if (std::find(spawnPoints.begin(), spawnPoints.end(), column) == spawnPoints.end()) {
                toHidePoints.push_back(point(column));
            }
        }
    }
    m_candidates.reserve(toSpawnPoints.size() + 1);

    WannaSpawn = false;
    isPaused = false;
    // Full, so the boss leaves Idle in its first frame.
    timer = Idle_interval;
    SetState(BossMachineState::Idle);
}

void Block_Boss::SetBossHardness(Data::WaveHardnessLevel level) {
    // Easy keeps this face. From Easy to UltraHard the idle wait falls from 1.5 to 0.5 seconds
    // while the spawn phase grows from 1.5 to 2.5.
    engine::IconKind look = easyFace;
    switch (level) {
        case Data::WaveHardnessLevel::Easy:
            Idle_interval = 1.5f;
            spawn_interval = 1.5f;
            break;
        case Data::WaveHardnessLevel::Medium:
            Idle_interval = 1.25f;
            spawn_interval = 1.75f;
            look = MediumFace;
            break;
        case Data::WaveHardnessLevel::Hard:
            Idle_interval = 1.0f;
            spawn_interval = 2.5f;
            look = HardFace;
            break;
        case Data::WaveHardnessLevel::UltraHard:
            Idle_interval = 0.5f;
            spawn_interval = 2.5f;
            look = UltraHardFace;
            break;
    }
    if (engine::ShapeRenderer* renderer = face.Get()) renderer->icon = look;
}

void Block_Boss::Update() {
    switch (currentState) {
        case BossMachineState::Idle:
            if (timer >= Idle_interval) {
                timer = 0;
                if (WannaSpawn) {
                    SetState(BossMachineState::Spawn);
                    if (MySpawner) MySpawner->StartSpawner();
                } else {
                    SetState(BossMachineState::Move);
                }
            }
            break;
        case BossMachineState::Move:
            // While a move is running this case does nothing; otherwise a new target would be
            // picked in each frame.
            if (!isMoving) {
                timer = 0;
                // A draw of 0 out of 0 to 4 sends the boss to a spawn column. Move may still raise
                // the flag itself when there is nowhere to hide.
                WannaSpawn = engine::Random::Global().Int(5) == 0;
                Move();
            }
            break;
        case BossMachineState::Spawn:
            if (timer >= spawn_interval) {
                timer = 0;
                SetState(BossMachineState::Move);
            } else if (MySpawner) {
                // The own spawner runs only during a spawn phase.
                MySpawner->OnUpdate();
            }
            break;
        case BossMachineState::Pause:
            // The flag lets the spawner be paused once per pause, not in every frame the state
            // lasts.
            if (!isPaused) {
                engine::Log::Info("On Pasue");
                isPaused = true;
                if (MySpawner) {
                    MySpawner->PauseSpawner();
                    MySpawner->OnUpdate();
                }
            }
            break;
        case BossMachineState::Continue:
            engine::Log::Info("On Continue");
            isPaused = false;
            // Continue lasts a single Update: the state saved by PauseMove is restored here and
            // acted on from the next frame.
            SetState(cachedState);
            if (MySpawner) {
                MySpawner->ContinueSpawner(0);
                MySpawner->OnUpdate();
            }
            break;
        case BossMachineState::None:
        case BossMachineState::Stop:
            break;
    }
    // The waits count standing time only.
    if (!isMoving) timer += engine::Time::DeltaTime();
}

// Draws among the points that differ from endPos, then walks the list to the drawn one. With
// points A, B, C and endPos B there are two others; a draw of 1 passes A, skips B and takes C.
// False leaves endPos unchanged.
bool Block_Boss::PickOther(const std::vector<engine::Vector3>& points) {
    const auto others =
        static_cast<int>(points.size() - std::count(points.begin(), points.end(), endPos));
    if (others <= 0) return false;
    int pick = engine::Random::Global().Int(others);
    for (const engine::Vector3& point : points) {
        if (point == endPos) continue;
        if (pick-- == 0) {
            endPos = point;
            break;
        }
    }
    return true;
}

void Block_Boss::PickSpawnPoint() {
    m_candidates.assign(toSpawnPoints.begin(), toSpawnPoints.end());
    // Another spawn column than the current one whenever there is one.
    if (m_candidates.size() >= 2) {
        auto here = std::find(m_candidates.begin(), m_candidates.end(), endPos);
        if (here != m_candidates.end()) m_candidates.erase(here);
    }
    // Only without any spawn column: the boss then stays where it is, and the draw below always
    // has at least one candidate.
    if (m_candidates.empty()) m_candidates.push_back(endPos);
    const int pick = engine::Random::Global().Int(static_cast<int>(m_candidates.size()));
    endPos = m_candidates[static_cast<size_t>(pick)];
}

void Block_Boss::Move() {
    if (!WannaSpawn) {
        const bool hidingHere =
            std::find(toHidePoints.begin(), toHidePoints.end(), endPos) != toHidePoints.end();
        // With no hiding column the flag is raised, so the pick below runs and the next Idle leads
        // to Spawn.
        if (toHidePoints.empty()) {
            WannaSpawn = true;
        } else if (!hidingHere) {
            // endPos is not a hiding point here, so any of them is a real change of place and none
            // has to be excluded.
            endPos = toHidePoints[static_cast<size_t>(
                engine::Random::Global().Int(static_cast<int>(toHidePoints.size())))];
        } else if (toHidePoints.size() < 2 || !PickOther(toHidePoints)) {
            // Nowhere else to hide: this stop is a spawn column instead.
            WannaSpawn = true;
        }
    }
    if (WannaSpawn) PickSpawnPoint();

    // Scales the time with the distance to keep the speed constant: 6 units at a Boss_Speed of 3
    // take 2.
    Duration = engine::Vector3::Distance(transform()->Position(), endPos) / Boss_Speed;
    MoveableObj::Move();
}

void Block_Boss::OnCompleteMove() {
    // Not Block's: a boss's stop is no arrival at the finish line.
    MoveableObj::OnCompleteMove();  // NOLINT(bugprone-parent-virtual-call)
    SetState(BossMachineState::Idle);
}

void Block_Boss::PauseMove() {
    MoveableObj::PauseMove();
    // A second pause keeps the state the first one left (a pause met in Continue keeps where
    // that continue was going), so a continue never returns into a pause.
    if (currentState != BossMachineState::Pause && currentState != BossMachineState::Continue) {
        cachedState = currentState;
    }
    SetState(BossMachineState::Pause);
}

void Block_Boss::ContinueMove() {
    MoveableObj::ContinueMove();
    // Only a paused boss has a state to go back to.
    if (currentState == BossMachineState::Pause) SetState(BossMachineState::Continue);
}

// Update does nothing in Stop, so the boss stays inert until InitializeBoss puts it back in Idle.
void Block_Boss::StopMove() {
    MoveableObj::StopMove();
    SetState(BossMachineState::Stop);
}

void Block_Boss::DestroyObj() {
    PlayEffect(CtrPool::Instance()->BossDeathVFX, 3);
    FinishMove = true;
    isMoving = false;
    // Its throws go back to their pools, unscored.
    if (MySpawner) MySpawner->ForceEndSpawner();
    Block::DestroyObj();
}
