#include "play/Block.h"

#include <algorithm>
#include <string>

#include "content/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "game/GameAccess.h"
#include "game/GameSounds.h"
#include "game/Game_Manager.h"
#include "game/Helper.h"
#include "play/CtrPool.h"
#include "play/PlayController.h"
#include "play/effects/FieldEffects.h"
#include "progress/DataController.h"
#include "spawning/Base_Block_WaveSpawner.h"

IHitableObj* Block::Hitable() {
    if (IHitableObj* cached = m_hitable.Get()) return cached;
    m_hitable = gameObject() != nullptr ? gameObject()->GetComponent<IHitableObj>() : nullptr;
    return m_hitable.Get();
}

ISpawnableObject* Block::spawnable() {
    if (ISpawnableObject* cached = m_spawnable.Get()) return cached;
    m_spawnable =
        gameObject() != nullptr ? gameObject()->GetComponent<ISpawnableObject>() : nullptr;
    return m_spawnable.Get();
}

void Block::SetCurrentHP(float value) {
    m_currentHp = value;
    if (modelSp.Get() != nullptr) UpdateColor();
    if (engine::TextLabel* label = text.Get()) {
        label->SetText(std::to_string(Helper::RoundNumber(m_currentHp)));
    }
}

void Block::SetHP(float value) {
    SetCurrentHP(value);
    m_FullHP = Helper::RoundNumber(value);
    isDestroyed = false;
}

engine::Color Block::ColorAt(float hitPoints) const {
    const float scale = blockType == Data::BlockType::Normal ? DataController::max_normalBlock_hp
                                                             : DataController::max_fastBlock_hp;
    // The balance sets the scales when play starts: before the first play, and in the tutorial,
    // they are still 0. Every block is then at or above its scale, so fully red, never 0 / 0.
    const float t = scale > 0 ? std::clamp(hitPoints / scale, 0.0f, 1.0f) : 1.0f;
    // Weighted this way round, t = 1 gives the strong end exactly and t = 0 the weak one. The
    // colour-safe scale runs along the blue-yellow axis that red-green colour blindness keeps.
    if (GameAccess::SafeColours())
        return Palette::SafeBlockMinHp * (1 - t) + Palette::SafeBlockMaxHp * t;
    return minHp_Color * (1 - t) + maxHp_Color * t;
}

void Block::UpdateColor() {
    if (engine::ShapeRenderer* body = modelSp.Get()) body->color = HpColor();
}

void Block::GetHit(float hitAmount) {
    if (!Game_Manager::IsPlaying || isDestroyed) return;
    SetCurrentHP(m_currentHp - hitAmount);
    if (engine::ParticleBurst* sparks = fxHit.Get()) sparks->Play();
    if (Helper::RoundNumber(m_currentHp) <= 0) {
        SetCurrentHP(0);
        isDestroyed = true;
        DestroyObj();
        return;
    }
    GameSounds::BlockHit(*this);
    if (tween.IsActive()) lerpRoutine = StartRoutine(LerpAndHold(0.1f, 0.3f));
}

engine::Routine Block::LerpAndHold(float lerpDuration, float holdDuration) {
    // From this block's own speed, not the tween's: a slow-down already running does not
    // compound with this one.
    const float start = timeScale;
    const float target = start * 0.5f;
    float elapsed = 0;
    while (elapsed < lerpDuration) {
        tween.SetTimeScale(start +
                           (target - start) * std::clamp(elapsed / lerpDuration, 0.0f, 1.0f));
        elapsed += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    // The loop stops a frame short of its end: hold at exactly half the speed.
    tween.SetTimeScale(target);
    co_await engine::WaitForSeconds(holdDuration);
    elapsed = 0;
    while (elapsed < lerpDuration) {
        tween.SetTimeScale(target +
                           (start - target) * std::clamp(elapsed / lerpDuration, 0.0f, 1.0f));
        elapsed += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    lerpRoutine = engine::RoutineHandle();
    // A freeze or unfreeze that came meanwhile wins.
    tween.SetTimeScale(timeScale);
}

void Block::StopAndReport() {
    // A block being destroyed takes no more hits, so a bomb's chain cannot score it twice.
    isDestroyed = true;
    StopMove();
    if (lerpRoutine.IsSet()) StopRoutine(lerpRoutine);
    if (Base_Block_WaveSpawner* owner = spawner()) {
        owner->OnBlockCollected(this);
    } else {
        engine::Log::Error("Block " + engine::Quoted(gameObject()->name) +
                           " was destroyed without a spawner");
    }
}

engine::GameObject* Block::PlayEffect(const engine::Ref<engine::GameObject>& effect,
                                      double seconds) {
    // An unset template has no pool; a limited pool that is out gives nothing.
    engine::GameObject* prefab = effect.Get();
    if (prefab == nullptr) return nullptr;
    engine::ObjectPool& pools = engine::ObjectPool::Current();
    engine::GameObject* instance = pools.Take(prefab, transform()->Position(), 0);
    if (instance != nullptr) pools.Return(instance, seconds);
    return instance;
}

void Block::ReturnToPool() {
    engine::ObjectPool::Current().Return(gameObject(), 0);
}

void Block::DestroyObj() {
    GameSounds::BlockDestroyed(*this);
    StopAndReport();
    engine::GameObject* burst = PlayEffect(CtrPool::Instance()->BlockDeathVFX, 3);
    if (FieldEffects* effects = FieldEffects::Current()) effects->OnKill(*this, burst);
    ReturnToPool();
}

void Block::OnCompleteMove() {
    MoveableObj::OnCompleteMove();
    OnReachPoint();
}

void Block::OnReachPoint() {
    PlayController::Instance()->OnBlockReachEndPoint(this);
}

Base_Block_WaveSpawner* Block::spawner() const {
    return m_spawnerLife.expired() ? nullptr : m_spawner;
}

void Block::spawner(Base_Block_WaveSpawner* value) {
    m_spawner = value;
    m_spawnerLife = value != nullptr ? value->LifeToken() : std::weak_ptr<const bool>();
}

void Block::RemapReferences(const engine::CloneMap& map) {
    MoveableObj::RemapReferences(map);
    map.Remap(modelSp);
    map.Remap(text);
    map.Remap(fxHit);
    // A clone looks its own parts up, never the template's.
    m_hitable.Reset();
    m_spawnable.Reset();
}
