#pragma once
// A numbered block travelling down the field: its hit points tint its body and show on its label,
// hits slow it for a moment, and when they run out it scores through its spawner and goes back to
// its pool. Reaching the finish line loses the level.

#include <cstdint>
#include <memory>

#include "content/Palette.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/Data.h"
#include "play/IHitableObj.h"
#include "play/ISpawnableObject.h"
#include "play/MoveableObj.h"

class Block : public MoveableObj, public IHitableObj, public ISpawnableObject {
public:
    ENGINE_CLONEABLE(Block)

    // Chooses the colour scale: Normal against max_normalBlock_hp, every other kind against
    // max_fastBlock_hp.
    Data::BlockType blockType = Data::BlockType::Normal;
    engine::Ref<engine::ShapeRenderer> modelSp;
    engine::Ref<engine::TextLabel> text;
    engine::Ref<engine::ParticleBurst> fxHit;
    // Tint at and above the scale, and at zero.
    engine::Color maxHp_Color = Palette::BlockMaxHp;
    engine::Color minHp_Color = Palette::BlockMinHp;
    // The last slow-down started by a hit; earlier ones are left to run out.
    engine::RoutineHandle lerpRoutine;
    // Set when the hit points run out (or destruction began): further hits are ignored.
    bool isDestroyed = false;

    // The object's own parts, looked up on first use.
    IHitableObj* Hitable();
    ISpawnableObject* spawnable();

    // --- IHitableObj ---
    int32_t FullHP() const override { return m_FullHP; }
    void SetFullHP(int32_t value) override { m_FullHP = value; }
    float currentHP() const override { return m_currentHp; }
    // What still has to be shot away: the number, and whatever else a kind puts before it.
    virtual float Toughness() const { return m_currentHp; }
    // Stores the value, then tints the body and shows the rounded number.
    void SetCurrentHP(float value) override;

    // currentHP = value, FullHP = value rounded (halves up), isDestroyed = false.
    void SetHP(float value) override;
    // Ignored outside play and once destroyed; a block left with less than half a point dies,
    // a surviving one slows down for a moment.
    void GetHit(float hitAmount) override;
    // Scores through the spawner, shows the death effect and goes back to the pool. No guard of
    // its own: the play controller's clearing calls it directly.
    void DestroyObj() override;
    // Tells the play controller: the level is lost.
    virtual void OnReachPoint();

    // --- ISpawnableObject ---
    // None once that spawner is gone, so a block never reports to a freed one.
    Base_Block_WaveSpawner* spawner() const override;
    void spawner(Base_Block_WaveSpawner* value) override;
    void Pause() override { PauseMove(); }
    void Continue() override { ContinueMove(); }
    void Stop() override { StopMove(); }

    // The spawner this block drives itself (a boss's, for the blocks it throws); none for the
    // others. The level's spawner freezes and ends it along with the block.
    virtual Base_Block_WaveSpawner* OwnSpawner() const { return nullptr; }

    // The tint for the current hit points, and for any.
    engine::Color HpColor() const { return ColorAt(m_currentHp); }
    engine::Color ColorAt(float hitPoints) const;
    void UpdateColor();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void OnCompleteMove() override;

    // Halves the move's speed over lerpDuration, holds it, and brings it back to timeScale.
    engine::Routine LerpAndHold(float lerpDuration, float holdDuration);
    // The shared first steps of destruction: stop, end the slow-down, report to the spawner.
    void StopAndReport();
    // An effect from its pool at the block, returned after `seconds`; none when the pool is out.
    engine::GameObject* PlayEffect(const engine::Ref<engine::GameObject>& effect, double seconds);
    void ReturnToPool();

private:
    int32_t m_FullHP = 0;
    float m_currentHp = 0;
    Base_Block_WaveSpawner* m_spawner = nullptr;
    std::weak_ptr<const bool> m_spawnerLife;
    engine::Ref<IHitableObj> m_hitable;
    engine::Ref<ISpawnableObject> m_spawnable;
};
