/*
 * Lays out a level's bonus pickups in rows, one wave per row, under a shared container. When the
 * last row is placed, the container slides down past the view's bottom while pickups are collected
 * and tallied. The run ends when no pickup is left, the slide is over or the highest one is out of
 * view; the finish then force-ends the spawner, which returns the leftovers to their pools and
 * removes the container.
 */
#include "spawning/Reward_Spawner.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "game/Helper.h"
#include "levels/LevelController.h"
#include "play/CtrPool.h"
#include "play/PlayController.h"
#include "play/RewardObj.h"
#include "spawning/FinishLine.h"

namespace {

// True only if every bit of flag is in set, so a combined flag needs all its parts.
bool HasFlag(Data::RewardType set, Data::RewardType flag) {
    return (set & flag) == flag;
}

bool LevelHasBossWave() {
    const LevelData* level = LevelController::CurrentLevel();
    if (level == nullptr) return false;
    return std::any_of(level->Waves.begin(), level->Waves.end(),
                       [](const BlockWave& wave) { return wave.isBossFight; });
}

}  // namespace

Reward_Spawner::Reward_Spawner(int count, int columns) {
    // The spawn controller always passes the level's width; anything else is a caller's fault
    // that must not end the level without its bonus.
    if (columns < 1) {
        engine::Log::Error("Reward_Spawner: width " + std::to_string(columns) +
                           " is below 1, laying out one column");
        // A width of at least 1 also keeps the division and remainder below from dividing by zero.
        columns = 1;
    }
    if (count < 0) {
        engine::Log::Error("Reward_Spawner: count " + std::to_string(count) +
                           " is below 0, laying out none");
        count = 0;
    }
    width = columns;

    const float step = 1 + blockOffset;
    const engine::Camera* camera = engine::Camera::Main();
    const float cameraX = camera != nullptr ? camera->transform()->Position().x : 0;
    // Centres a full row on the camera: with 5 columns the first stands 2 steps left of it and the
    // last 2 steps right.
    xOffset = cameraX - static_cast<float>(width - 1) * step / 2;

    // Full rows first, then one wave for the remainder: 17 pickups at width 5 give rows of 5, 5, 5
    // and 2. With 15 the last wave has Count 0, which the spawning step passes without a spawn.
    const int n = count / width;
    bottomPoint = PlayController::Instance()->BottomRightPoint();
    startY = FinishLine::Y() + 1;

    Waves.resize(static_cast<size_t>(n) + 1);
    for (int i = 0; i < n; ++i) Waves[static_cast<size_t>(i)].Count = width;
    Waves.back().Count = count % width;

    const Data::RewardType rewardTypes =
        LevelHasBossWave()
            ? Data::RewardType::Coins | Data::RewardType::Gems | Data::RewardType::Heart
            : Data::RewardType::Coins;
    SetSpawnMap(rewardTypes, count);
    spawnInterval(0);

    PrepareParent();
}

// One entry per pickup. Gems take the first place and a heart the second, so a single pickup can
// be a gem but never a heart; the shuffle then spreads them over the rows.
void Reward_Spawner::SetSpawnMap(Data::RewardType rewardTypes, int counts) {
    spawnMap.assign(static_cast<size_t>(std::max(counts, 0)), Data::RewardType::Coins);
    if (HasFlag(rewardTypes, Data::RewardType::Gems) && !spawnMap.empty()) {
        spawnMap[0] = Data::RewardType::Gems;
    }
    if (HasFlag(rewardTypes, Data::RewardType::Heart) && spawnMap.size() > 1) {
        spawnMap[1] = Data::RewardType::Heart;
    }
    Helper::Shuffle(spawnMap);
}

// The spawn map and the collected totals are not touched here, so they carry over into a restart.
void Reward_Spawner::OnStart() {
    Base_WaveSpawner<RewardWave>::OnStart();
    // A restart lays the rows out where the first run did.
    PrepareParent();
}

engine::GameObject* Reward_Spawner::GetTemplate() {
    // Every row before the current one is full, so this numbers the pickups without gaps: the
    // third of the second row at width 5 is 2 + 5 * 1 = 7. An index outside the map falls back to
    // a coin.
    const int index = current_spawn_count + width * currentWave_index;
    Data::RewardType kind = Data::RewardType::Coins;
    if (index >= 0 && index < static_cast<int>(spawnMap.size())) {
        kind = spawnMap[static_cast<size_t>(index)];
    }
    CtrPool* pool = CtrPool::Instance();
    switch (kind) {
        case Data::RewardType::Heart:
            return pool->Heart_Reward_Obj.Get();
        case Data::RewardType::Gems:
            return pool->Gem_Reward_Obj.Get();
        default:
            return pool->Coin_Reward_Obj.Get();
    }
}

engine::Vector3 Reward_Spawner::GetSpawnPosition() {
    // Spawn raises the count only after the clone is set up, so here it is still the zero-based
    // column of this pickup.
    const float step = 1 + blockOffset;
    return {xOffset + static_cast<float>(current_spawn_count) * step,
            startY + static_cast<float>(currentWave_index) * step, 0};
}

void Reward_Spawner::SetClone(engine::GameObject* clone) {
    if (MoveableObj* parent = Parent.Get())
        clone->transform()->SetParent(parent->transform(), true);
}

void Reward_Spawner::OnFinishWaves() {
    Base_WaveSpawner<RewardWave>::OnFinishWaves();
    MoveableObj* parent = Parent.Get();
    if (parent == nullptr) return;
    // The last row's pickup ends as far below the view's bottom as the rows started above 0.
    const engine::Vector3 end{0, bottomPoint.y - currentSpawnPos.y, 0};
    // With startY 1, the last row at 7 and the view's bottom at -5, the container goes from 1 to
    // -12. Those 13 units take the last row to -6, just below the view. An empty last wave leaves
    // currentSpawnPos at the row before it.
    const float duration =
        engine::Vector3::Distance(parent->transform()->Position(), end) * kSlideSecondsPerUnit;
    parent->SetMovement(end, duration);
    parent->Move();
}

bool Reward_Spawner::CanMoveToNextWave() {
    // Rows follow one another without waiting for pickups to be collected; only after the last one
    // do the tests below hold the spawner in Check.
    if (!IsSpawnFinish()) return true;
    if (spawnedObjects.empty()) return true;
    if (const MoveableObj* parent = Parent.Get(); parent != nullptr && parent->FinishMove) {
        return true;
    }
    float highest = -std::numeric_limits<float>::infinity();
    for (const SpawnedObject& entry : spawnedObjects) {
        if (const engine::GameObject* pickup = entry.Live()) {
            highest = std::max(highest, pickup->transform()->Position().y);
        }
    }
    // If no entry is live any more, highest is still minus infinity and the run may end.
    return highest < bottomPoint.y;
}

void Reward_Spawner::OnFinish() {
    if (MoveableObj* parent = Parent.Get()) parent->StopMove();
    // Moves the state from Finish to ForceEnd, so the base's restart test after OnFinish no longer
    // holds. OnForceEnd already removes the container, and the call below then returns early.
    ForceEndSpawner();
    RemoveParent();
}

void Reward_Spawner::OnForceEnd() {
    Base_WaveSpawner<RewardWave>::OnForceEnd();
    // An end before the slide is over (the game left the stage) leaves no empty container.
    RemoveParent();
}

void Reward_Spawner::OnSpawnableObjectCollected(engine::GameObject* object) {
    // A second report of the same pickup finds no entry, so it is neither counted nor returned
    // twice.
    if (object == nullptr || !Tracks(object)) return;
    if (const auto* reward = object->GetComponent<RewardObj>()) {
        switch (reward->rewardType) {
            case Data::RewardType::Heart:
                ++heartsCollected;
                break;
            case Data::RewardType::Gems:
                ++gemsCollected;
                break;
            case Data::RewardType::Coins:
                ++coinsCollected;
                break;
        }
    }
    Base_WaveSpawner<RewardWave>::OnSpawnableObjectCollected(object);
    // The base call only drops the entry, so the pickup is handed back here, after its rewardType
    // has been read.
    engine::ObjectPool::Current().Return(object, 0);
}

MoveableObj* Reward_Spawner::PrepareParent() {
    MoveableObj* parent = Parent.Get();
    if (parent == nullptr || parent->gameObject()->IsDestroyed()) {
        parent = engine::GameObject::Create("Rewards")->AddComponent<MoveableObj>();
        Parent = parent;
    }
    parent->StopMove();
    // CanMoveToNextWave reads this flag: left true from an earlier slide, it would end the new run
    // as soon as its last row was placed.
    parent->FinishMove = false;
    parent->isMoving = false;
    parent->transform()->SetPosition({0, startY, 0});
    return parent;
}

void Reward_Spawner::RemoveParent() {
    MoveableObj* parent = Parent.Get();
    if (parent == nullptr) return;
    parent->StopMove();
    // A pickup still under it (one an earlier run no longer tracks) belongs to its pool: it must
    // not go down with the container.
    const std::vector<engine::Transform*> children = parent->transform()->Children();
    // Walks a copy, since returning or detaching a child can change the container's own list. A
    // child not lent by the pool is detached so that it outlives the container.
    for (engine::Transform* child : children) {
        if (engine::ObjectPool::Current().IsLent(child->gameObject())) {
            engine::ObjectPool::Current().Return(child->gameObject(), 0);
        } else {
            child->SetParent(nullptr, true);
        }
    }
    engine::GameObject::Destroy(parent->gameObject());
    // An empty reference makes a repeated call do nothing and has PrepareParent build a new
    // container on a restart.
    Parent.Reset();
}

// The object must not be null: Live() gives null for an entry whose object went back to its pool,
// and that would match.
bool Reward_Spawner::Tracks(const engine::GameObject* object) const {
    return std::any_of(spawnedObjects.begin(), spawnedObjects.end(),
                       [object](const SpawnedObject& entry) { return entry.Live() == object; });
}
