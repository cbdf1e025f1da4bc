/*
 * Decides when a block may spawn, of which kind, where and how strong, and keeps track of it
 * afterwards. canSpawn() draws the kind into currentType, and the template, hit points and fall
 * duration are then read from that field, so the draw must come first. The budgets are fixed in
 * SetSpawnParameters(), and LivingHP() is subtracted from them whenever a block is considered or
 * given its points. Waves are held back by captions, whose last callback continues the spawner.
 * Callbacks that can outlast the spawner check m_life before they touch it.
 */
#include "spawning/Base_Block_WaveSpawner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/pool/ObjectPool.h"
#include "game/EnumValues.h"
#include "game/Helper.h"
#include "levels/GridPainter.h"
#include "levels/LevelBalance.h"
#include "levels/LevelController.h"
#include "play/Block.h"
#include "play/PlayController.h"
#include "spawning/FinishLine.h"
#include "ui/UIManager.h"

namespace {

// A block's side when its template says nothing of its size.
constexpr float kBlockFootprint = 1.12f;
constexpr float kTouchMargin = 0.05f;

}  // namespace

void Base_Block_WaveSpawner::OnStart() {
    Base_WaveSpawner<BlockWave>::OnStart();
    SetSpawnParameters();
}

// Without a level the Mid speed keeps the interval usable, and the rest is still set up.
void Base_Block_WaveSpawner::SetSpawnParameters() {
    const LevelData* level = LevelController::CurrentLevel();
    if (level == nullptr) engine::Log::Error("No current level: blocks spawn at the Mid speed");
    const auto [least, most] =
        Data::GetSpawnerInterval(level != nullptr ? level->spawnerSpeed : Data::SpawnerSpeed::Mid);
    m_spawnInterval = engine::Random::Global().Range(least, most);

    // At a start this is the first wave: its hardness sets the budget of the whole run.
    const float ratio = Data::GetHardnessRatio(CurrentWave().HardnessLevel);
    // Harder waves leave a smaller budget: with a ratio of 0.25 and a limit of 40, the budget is
    // 40 - 0.25 * 40 = 30.
    const float normal = LevelBalance::maxIdealHP_normal_LevelProgress;
    const float fast = LevelBalance::maxIdealHP_fast_LevelProgress;
    maxIdealHP_normal = normal - ratio * normal;
    maxIdealHP_fast = fast - ratio * fast;
    SetSpawnHeight();
    // Room for the widest wave's spawn points, so that no wave's start grows the list in play.
    size_t widest = 0;
    for (const BlockWave& wave : Waves) widest = std::max(widest, wave.SpawnPoints.size());
    spawnPosition.reserve(widest);
}

void Base_Block_WaveSpawner::SetSpawnHeight() {
    YPos = PlayController::Instance()->TopRightPoint().y;
}

void Base_Block_WaveSpawner::OnStartNewWave() {
    Base_WaveSpawner<BlockWave>::OnStartNewWave();
    SetWaveParameters();
}

void Base_Block_WaveSpawner::SetWaveParameters() {
    SetSpawnPositions();
}

// Rebuilds the list from the current wave. YPos is copied into each point, so a height changed
// later does not move points already listed.
void Base_Block_WaveSpawner::SetSpawnPositions() {
    spawnPosition.clear();
    const BlockWave& wave = CurrentWave();
    GridPainter* painter = PlayController::Instance()->Grid_Painter();
    if (painter == nullptr && !wave.SpawnPoints.empty()) {
        engine::Log::Error("No grid painter to place the spawn points on");
        // The list stays empty here; GetSpawnPosition() then logs an error and falls back to x =
        // 0.
        return;
    }
    for (int column : wave.SpawnPoints) {
        // Just the x comes from the grid cell; the height is the spawner's own.
        spawnPosition.push_back({painter->CellWorldPos({column, 0, 0}, offset).x, YPos, 0});
    }
}

// Entries whose object is gone, or has no Block, add nothing, so stale entries do not eat into the
// budget.
float Base_Block_WaveSpawner::LivingHP() const {
    float sum = 0;
    for (const SpawnedObject& entry : spawnedObjects) {
        if (engine::GameObject* object = entry.Live()) {
            if (const Block* block = object->GetComponent<Block>()) sum += block->Toughness();
        }
    }
    return sum;
}

// A refusal changes no block, but currentType may already hold a newly drawn kind. It is therefore
// meaningful only after a call that returned true.
bool Base_Block_WaveSpawner::canSpawn() {
    bool anyAlive = false;
    for (const SpawnedObject& entry : spawnedObjects) anyAlive = anyAlive || entry.Live();
    // The coin is tossed only while something is alive, so an empty field is never kept empty by
    // chance.
    if (anyAlive && engine::Random::Global().Int(2) == 0) return false;

    const LevelData* level = LevelController::CurrentLevel();
    if (level == nullptr) {
        engine::Log::Error("No current level to choose a block kind from");
        return false;
    }
    currentType = Helper::GetRandomFlagsEnumValue(level->blocks);
    const float living = LivingHP();
    bool allowed = false;
    switch (currentType) {
        case Data::BlockType::Normal:
        case Data::BlockType::Bomb:
        case Data::BlockType::Long:
        case Data::BlockType::Split:
        case Data::BlockType::Drift:
        case Data::BlockType::Shield:
            // More than one point must be left, as one is the least a block can have: with a
            // budget of 30, living blocks of 28.5 allow a spawn and 29 do not.
            allowed = maxIdealHP_normal - living > 1;
            break;
        case Data::BlockType::Fast:
            allowed = maxIdealHP_fast - living > 1;
            break;
        // A kind without a case above is refused, so a new kind needs a line here before it can
        // appear.
        default:
            engine::Log::Error("new type");
            return false;
    }
    // Numbers drawn over numbers cannot be read: with every spawn point covered the spawn waits
    // like any refused one.
    return allowed && HasFreeSpawnPoint();
}

// Tests the box a block would fill at `point`. The size is the template's collider times its local
// scale, with the sign removed so that a mirrored template still gives a positive size.
bool Base_Block_WaveSpawner::IsCovered(engine::Vector3 point, const engine::GameObject* prefab) {
    engine::Vector2 size{kBlockFootprint, kBlockFootprint};
    if (prefab != nullptr) {
        if (const auto* box = prefab->GetComponent<engine::BoxCollider2D>()) {
            const engine::Vector3 scale = prefab->transform()->LocalScale();
            size = {box->size.x * std::fabs(scale.x), box->size.y * std::fabs(scale.y)};
        }
    }
    // Shrunk a little: blocks side by side, edge on edge, read well.
    size = {std::max(size.x - kTouchMargin, 0.0f), std::max(size.y - kTouchMargin, 0.0f)};
    // The colliders found go into the reused covering_ list; the answer here needs just their
    // number.
    return engine::PhysicsWorld::Current().OverlapBox(point.XY(), size, 0, Data::BlockLayerMask(),
                                                      covering_) > 0;
}

// Uses the template of the kind just drawn, since kinds may differ in size: a point free for a
// small block can be covered for a long one.
bool Base_Block_WaveSpawner::HasFreeSpawnPoint() {
    const engine::GameObject* prefab = GetTemplate();
    for (const engine::Vector3& point : spawnPosition) {
        if (!IsCovered(point, prefab)) return true;
    }
    // No spawn point at all is reported where the position is asked for.
    return spawnPosition.empty();
}

engine::GameObject* Base_Block_WaveSpawner::GetTemplate() {
    return Data::GetBlockTemplate(currentType);
}

// The first draw is kept when it is free. Otherwise the covered points are left out and a second
// draw is made, with equal chances among the free ones.
engine::Vector3 Base_Block_WaveSpawner::GetSpawnPosition() {
    if (spawnPosition.empty()) {
        engine::Log::Error("Wave " + std::to_string(currentWave_index) + " has no spawn points");
        return {0, YPos, 0};
    }
    const int pick = engine::Random::Global().Int(static_cast<int>(spawnPosition.size()));
    const engine::Vector3 drawn = spawnPosition[static_cast<size_t>(pick)];
    const engine::GameObject* prefab = currentSpawnTemplate.Get();
    if (!IsCovered(drawn, prefab)) return drawn;
    free_.clear();
    for (const engine::Vector3& point : spawnPosition) {
        if (!IsCovered(point, prefab)) free_.push_back(point);
    }
    // With every point covered the first draw stands, so the caller still gets a place from the
    // wave.
    if (free_.empty()) return drawn;
    return free_[static_cast<size_t>(engine::Random::Global().Int(static_cast<int>(free_.size())))];
}

float Base_Block_WaveSpawner::GetEnemyHP() {
    // Bomb and Long blocks draw from the Fast budget here, though canSpawn measured them
    // against the Normal one. The later kinds fall at the Normal pace and draw from its budget.
    const bool normalBudget =
        currentType == Data::BlockType::Normal || currentType == Data::BlockType::Split ||
        currentType == Data::BlockType::Drift || currentType == Data::BlockType::Shield;
    const float budget = normalBudget ? maxIdealHP_normal : maxIdealHP_fast;
    // Can be zero or negative when the living blocks exceed this budget; SetClone() then raises
    // the result to one point.
    const float left = budget - LivingHP();
    const float ratio = Data::GetHardnessRatio(CurrentWave().HardnessLevel);
    // With 20 points left and a ratio of 0.5, the draw lies between 10 and 20.
    const float drawn = engine::Random::Global().Range(left - ratio * left, left);
    return engine::Random::Global().Int(7) == 0 ? left : drawn;
}

void Base_Block_WaveSpawner::SetClone(engine::GameObject* clone) {
    Block* block = clone->GetComponent<Block>();
    if (block == nullptr) {
        engine::Log::Error("Spawned " + clone->name + " has no Block part");
        return;
    }
    const float hp = Helper::RoundFloat(GetEnemyHP());
    block->spawner(this);
    // Even with the budget used up, no block is made with less than one point.
    block->SetHP(hp > 0.6f ? hp : 1);
    // Move() takes no arguments, so the path and the duration are put on the block before it is
    // called.
    block->startPos = currentSpawnPos;
    block->endPos = {currentSpawnPos.x, FinishLine::Y(), 0};
    block->Duration = Data::GetBlockDuration(currentType);
    block->Move();
    // A block spawned during a freeze has to fall slowly from its start, as SetFreeze() reaches
    // only those already listed.
    ApplyTimeScale(*block);
}

std::vector<float> Base_Block_WaveSpawner::LanesBeside(float x, float cell) const {
    std::vector<float> lanes;
    for (const engine::Vector3& point : spawnPosition) {
        const float apart = std::fabs(point.x - x);
        // The half-cell margins tolerate small offsets: with cell = 1, a lane 1 away passes, while
        // the block's own lane at 0 and the one 2 away do not.
        if (apart > cell * 0.5f && apart < cell * 1.5f) lanes.push_back(point.x);
    }
    std::sort(lanes.begin(), lanes.end());
    return lanes;
}

// Bypasses canSpawn(), so neither the budget nor a covered place stops it. Callers must expect
// null: no template, a speed of zero or less, an empty pool, or an instance without a Block.
Block* Base_Block_WaveSpawner::AddBlock(Data::BlockType type, engine::Vector3 at, float hp,
                                        float speed) {
    engine::GameObject* prefab = Data::GetBlockTemplate(type);
    if (prefab == nullptr || speed <= 0) return nullptr;
    engine::GameObject* instance = engine::ObjectPool::Current().Take(prefab, at, 0);
    if (instance == nullptr) return nullptr;
    Block* block = instance->GetComponent<Block>();
    if (block == nullptr) {
        // The instance is already out of the pool, so it is given back rather than left on the
        // field.
        engine::ObjectPool::Current().Return(instance, 0);
        return nullptr;
    }
    block->spawner(this);
    block->SetHP(std::max(1.0f, Helper::RoundFloat(hp)));
    block->startPos = at;
    block->endPos = {at.x, FinishLine::Y(), 0};
    // Time is height over speed: 12 units at 3 a second take 4 seconds. The floor of 0.1 covers a
    // block that starts at or below the finish line, where the quotient would be zero or negative.
    block->Duration = std::max(0.1f, (at.y - block->endPos.y) / speed);
    block->Move();
    ApplyTimeScale(*block);
    // From here on its hit points count in LivingHP() and hold back further spawns, and a freeze
    // reaches it.
    spawnedObjects.emplace_back(instance);
    return block;
}

void Base_Block_WaveSpawner::ApplyTimeScale(Block& block) const {
    block.SetTweenTimeScale(use_overrideBlockTimescale ? overrideBlockTimescale : 1);
}

void Base_Block_WaveSpawner::OnPauseBeforeWave() {
    const BlockWave& wave = CurrentWave();
    // The first wave's ground was painted before play.
    if (currentWave_index > 0) {
        if (GridPainter* painter = PlayController::Instance()->Grid_Painter()) {
            painter->SetWaveGround(wave.cells, offset, true, nullptr);
        }
    }

    std::string label;
    // The boss caption wins over the others, and a single wave is not called final. With three
    // plain waves the captions are "Wave 1", "Wave 2" and "Final Wave".
    if (wave.isBossFight) {
        label = "Boss Fight";
    } else if (Waves.size() == 1) {
        label = "One Wave Level";
    } else if (currentWave_index == static_cast<int>(Waves.size()) - 1) {
        label = "Final Wave";
    } else {
        label = "Wave " + std::to_string(currentWave_index + 1);
    }
    // The caption can outlive the spawner (a new level is prepared while it shows).
    std::weak_ptr<const bool> alive = m_life;
    // The index counts from zero and the display from one: index 0 of 3 waves is sent as 1 and 3.
    UIManager::Instance()->ShowWaveProgress(currentWave_index + 1, static_cast<int>(Waves.size()));
    // Kept as a callable because introductions may run first. Life is checked when it starts and
    // again when the caption ends, since the spawner can go away during either wait.
    auto showWave = [this, alive, label] {
        if (alive.expired()) return;
        UIManager::Instance()->ShowWaveLabel(label, [this, alive] {
            if (!alive.expired()) ContinueSpawner(0);
        });
    };
    // A kind the player has not met yet is named before the level's first wave, one caption
    // each, in the order of the kinds.
    std::vector<std::string> intros;
    if (currentWave_index == 0) {
        // A set of flags, one bit per kind; a kind is introduced when its bit is set and it has a
        // text.
        const int32_t fresh = static_cast<int32_t>(LevelController::Instance()->KindsNewHere());
        for (Data::BlockType kind : EnumValues<Data::BlockType>::values) {
            const char* intro = KindIntroduction(kind);
            if ((fresh & static_cast<int32_t>(kind)) != 0 && intro != nullptr)
                intros.push_back(intro);
        }
    }
    // With no introductions this shows the wave's caption at once.
    ShowCaptions(std::move(intros), std::move(showWave));
}

// Takes one caption off the front and passes the rest to the callback, which calls this method
// again: two captions mean two waits, then `then` on the empty list.
void Base_Block_WaveSpawner::ShowCaptions(std::vector<std::string> captions,
                                          std::function<void()> then) {
    if (captions.empty()) {
        then();
        return;
    }
    // Copied out first, because the list itself is moved into the callback within the same call.
    const std::string first = captions.front();
    captions.erase(captions.begin());
    std::weak_ptr<const bool> alive = m_life;
    // The callback moves its captures onward, so it is good for a single run. If the spawner has
    // gone, the chain ends there and `then` is not called.
    UIManager::Instance()->ShowWaveLabel(
        first, [this, alive, rest = std::move(captions), then = std::move(then)]() mutable {
            if (!alive.expired()) ShowCaptions(std::move(rest), std::move(then));
        });
}

// Null means the kind gets no caption, and OnPauseBeforeWave() leaves it out.
const char* Base_Block_WaveSpawner::KindIntroduction(Data::BlockType kind) {
    switch (kind) {
        case Data::BlockType::Split:
            return "Splitters break in two";
        case Data::BlockType::Drift:
            return "Drifters change lanes";
        case Data::BlockType::Shield:
            return "Shields break first";
        default:
            return nullptr;
    }
}

// The base spawner is told first, then the score is raised by FullHP(), the block's full points
// and not what it had left.
void Base_Block_WaveSpawner::OnBlockCollected(Block* block) {
    if (block == nullptr) return;
    OnSpawnableObjectCollected(block->gameObject());
    PlayController::Instance()->OnSpawnedObjectDestroyed(block->FullHP());
}

void Base_Block_WaveSpawner::FreezeAllBlocks() {
    SetFreeze(true, overrideBlockTimescale);
}

void Base_Block_WaveSpawner::UnFreezeAllBlocks() {
    SetFreeze(false, 1);
}

void Base_Block_WaveSpawner::SetFreeze(bool frozen, float scale) {
    // Set before the loop and even when no block is alive, because ApplyTimeScale() reads it for
    // blocks that come later.
    use_overrideBlockTimescale = frozen;
    for (const SpawnedObject& entry : spawnedObjects) {
        engine::GameObject* object = entry.Live();
        // Tracked objects may be gone already or carry no Block; both are passed over.
        if (object == nullptr) continue;
        Block* block = object->GetComponent<Block>();
        if (block == nullptr) continue;
        block->SetTweenTimeScale(scale);
        // A boss's throws follow it, if it has its spawner already.
        if (Base_Block_WaveSpawner* own = block->OwnSpawner()) {
            if (frozen) {
                // Calls the public pair rather than passing `scale` on, so the boss's spawner
                // slows its throws by its own overrideBlockTimescale and sets its own flag for the
                // next ones.
                own->FreezeAllBlocks();
            } else {
                own->UnFreezeAllBlocks();
            }
        }
    }
}
