/*
 * Runs the player's gun, the HUD, the spawners and the pools together, frame by frame, and checks
 * how a power-up starts, holds and ends. A hit opens a box, the opened box starts the effect
 * through the controller, and the effect shows on the gun, on the indicator or, for a freeze, on
 * the blocks' time scale. The tests then step the engine and compare two separate 20 s spans, that
 * of the power-up and that of the opened box. The time scale, the play flag and the level balance
 * are static, so the fixture sets them before each test.
 */
#include "play/PowerUpController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/pool/ObjectPool.h"
#include "play/Block_Boss.h"
#include "play/Player.h"
#include "play/PowerUpObject.h"
#include "play/Shooter.h"
#include "scenes/PlayerPiece.h"
#include "spawning/Block_Boss_WaveSpawner.h"
#include "spawning/Level_Block_WaveSpawner.h"
#include "spawning/PowerUpSpawner.h"
#include "spawning/Spawn_Controller.h"
#include "support/BlockField.h"
#include "support/PowerUpHud.h"

namespace {

using Type = Data::PowerUpType;
using engine::Vector3;

// 20 s of game time at 1/60 s a frame.
constexpr int kDurationFrames = 1200;

// What the five effects change on the gun.
struct Gun {
    bool isFireBall;
    bool MultiPointShoot;
    float fireRate;
    float damage;
};

// Upgrades Rate 5 and Damage 10: 1.5 shots a second of 2.0 each.
constexpr Gun kUpgraded{false, false, 1.5f, 2.0f};

// The game scene's part that power-ups touch: the player's gun, the play panel with its
// indicator, the spawn controller (stepping the spawners once a frame, as in the game) with a
// level spawner, the pools and the controller itself.
class PowerUpTest : public blocktest::BlockField {
protected:
    static constexpr float kBudget = 250;

    Player* player = nullptr;
    Shooter* gun = nullptr;
    UI_GetPowerUp* indicator = nullptr;
    Spawn_Controller* spawnController = nullptr;
    PowerUpController* controller = nullptr;
    // Shared with spawnController->blockSpawner. The fixture's own reference keeps the spawner
    // readable even if the controller lets go of its one.
    std::shared_ptr<Level_Block_WaveSpawner> spawner;

    void SetUp() override {
        BlockField::SetUp();
        // The time scale is global and outlives a test, so it is set to 1 here and again in
        // TearDown. A 0 left over from the pause test would hold the next test's game clock.
        engine::Time::SetTimeScale(1);
        LevelBalance::maxIdealHP_normal_LevelProgress = kBudget;
        LevelBalance::maxIdealHP_fast_LevelProgress = kBudget;
        level->blocks = Data::BlockType::Normal;
        level->spawnerSpeed = Data::SpawnerSpeed::Fast;
        level->Waves = {Wave({0, 2, 4}, 40)};
        Game_Manager::IsPlaying = true;
        // Stored before InitializeShooter runs, because most tests expect the gun at 1.5 and 2.0
        // without ever calling OnPlay.
        data->Rate = 5;
        data->Damage = 10;

        player = scenes::BuildPlayer(scene);
        gun = player->shooter.Get();
        play->m_Player = player;
        gun->InitializeShooter();

        // The HUD has to exist before the next line, which reaches the play panel through the
        // UIManager instance.
        BuildHud();
        PlayPanel* panel = UIManager::Instance()->uIRef->playPanel.Get();
        engine::GameObject* counter = MakeObject("PowerUpCounter", panel->transform());
        indicator = poweruptest::BuildIndicator(counter, panel->Holder->transform());
        panel->uI_GetPowerUp = indicator;

        spawnController = MakeObject("Spawn_Controller")->AddComponent<Spawn_Controller>();
        controller = MakeObject("PowerUpController")->AddComponent<PowerUpController>();
        engine.StepFrames(1);
    }

    void TearDown() override {
        engine::Time::SetTimeScale(1);
        BlockField::TearDown();
    }

    // The level's spawner, as the spawn controller holds it from idle on.
    Level_Block_WaveSpawner& MakeLevelSpawner() {
        spawner = std::make_shared<Level_Block_WaveSpawner>(level->Waves, level->offset,
                                                            level->DrawDimension.x);
        spawnController->blockSpawner = spawner;
        return *spawner;
    }

    // The waves are read from level->Waves at this call, so a test that wants other waves sets
    // them first. A second call replaces the spawner in both the fixture and the controller.
    Level_Block_WaveSpawner& StartLevelSpawner() {
        MakeLevelSpawner().StartSpawner();
        return *spawner;
    }

    // A box from its pool with its look, standing where no block passes.
    PowerUpObject* TakeBox(Type type, Vector3 at = {4, 4, 0}) {
        engine::GameObject* object = engine.Pools().Take(pool->PowerUpBox.Get(), at);
        EXPECT_NE(object, nullptr);
        auto* box = object->GetComponent<PowerUpObject>();
        // Boxes are reused through the pool, so the type is set on each take rather than relied on
        // from an earlier use.
        box->SetObject(type);
        return box;
    }

    // Shot open by one bullet of the gun's damage.
    PowerUpObject* OpenBox(Type type) {
        PowerUpObject* box = TakeBox(type);
        // Calls the hit directly, with no bullet in flight, so the effect can be checked without
        // stepping a frame. A closed box has 1 HP and the upgraded gun deals 2.0, so one hit is
        // enough.
        box->GetHit(gun->damage);
        return box;
    }

    void ExpectGun(const Gun& expected, const char* when) const {
        SCOPED_TRACE(when);
        EXPECT_EQ(gun->isFireBall, expected.isFireBall);
        EXPECT_EQ(gun->MultiPointShoot, expected.MultiPointShoot);
        EXPECT_FLOAT_EQ(gun->fireRate, expected.fireRate);
        EXPECT_FLOAT_EQ(gun->damage, expected.damage);
    }

    // Instances in use outside the pool: those it has built less those lying idle. With 3 built
    // and 2 idle, 1 is lent.
    int Lent(const engine::Ref<engine::GameObject>& prefab) {
        return engine.Pools().InstanceCount(prefab.Get()) - engine.Pools().IdleCount(prefab.Get());
    }

    // Takes a snapshot of the blocks still on the field. Entries whose object is gone give null
    // from Live() and are skipped. The list is a copy, so a caller may destroy blocks while
    // walking over it.
    static std::vector<Block*> LiveBlocks(const Base_Block_WaveSpawner& from) {
        std::vector<Block*> blocks;
        for (const SpawnedObject& entry : from.SpawnedObjects()) {
            if (engine::GameObject* object = entry.Live()) {
                blocks.push_back(object->GetComponent<Block>());
            }
        }
        return blocks;
    }

    // Checks the block's own time scale and that of its movement tween, since a freeze that
    // reached just one of them would leave the two out of step. An empty list makes no check at
    // all.
    static void ExpectSpeed(const std::vector<Block*>& blocks, float scale, const char* which) {
        SCOPED_TRACE(which);
        for (Block* block : blocks) {
            EXPECT_FLOAT_EQ(block->timeScale, scale);
            EXPECT_FLOAT_EQ(block->tween.TimeScale(), scale);
        }
    }

    // An opened box has its collider off and its model hidden, but its game object stays active
    // until its own 20 s are over. That is why tests look at these two parts and not at the
    // object.
    static bool Opened(const PowerUpObject* box) {
        return !box->col->Enabled() && !box->model->ActiveSelf();
    }
};

// The rows hold the gun's state under each effect: DoubleRate turns 1.5 into 3.0 and DoubleDamage
// turns 2.0 into 4.0. Freeze leaves the gun as it is and shows in the spawner's override flag and
// in one lent FreezeVFX.
TEST_F(PowerUpTest, EachEffectHoldsForTwentySecondsAndIsUndoneAfter) {
    const struct {
        Type type;
        Gun on;
        UI_PowerUpItem* item;
    } cases[] = {
        {Type::FireballBullet, {true, false, 1.5f, 2.0f}, indicator->UI_FireBall.Get()},
        {Type::DoubleShoot, {false, true, 1.5f, 2.0f}, indicator->UI_DoubleShoot.Get()},
        {Type::DoubleRate, {false, false, 3.0f, 2.0f}, indicator->UI_DoubleRate.Get()},
        {Type::DoubleDamage, {false, false, 1.5f, 4.0f}, indicator->UI_DoubleDamage.Get()},
        {Type::Freeze, kUpgraded, indicator->UI_Freeze.Get()},
    };
    // Not started: no block comes to reach the finish line during the 100 s.
    MakeLevelSpawner();
    // The cases run one after another in the same scene, so each one also starts from whatever the
    // one before left behind. A flag or a doubled value that was not undone would fail the next
    // row.
    for (const auto& c : cases) {
        SCOPED_TRACE(Data::ToString(c.type));
        OpenBox(c.type);
        EXPECT_TRUE(controller->powerUpActivate);
        EXPECT_EQ(controller->currentPowerUpType, c.type);
        EXPECT_EQ(poweruptest::ShownItem(*indicator), c.item);
        const bool freeze = c.type == Type::Freeze;
        EXPECT_EQ(spawner->use_overrideBlockTimescale, freeze);
        EXPECT_EQ(Lent(pool->FreezeVFX), freeze ? 1 : 0);
        ExpectGun(c.on, "at once");

        // 1199 frames here and 1 more below make the full 1200, which pins the end to a single
        // frame.
        engine.StepFrames(kDurationFrames - 1);
        ExpectGun(c.on, "a frame before the end");
        EXPECT_TRUE(controller->powerUpActivate);

        engine.StepFrames(1);
        ExpectGun(kUpgraded, "after 20 s");
        EXPECT_FALSE(controller->powerUpActivate);
        EXPECT_FALSE(spawner->use_overrideBlockTimescale);
        EXPECT_EQ(Lent(pool->FreezeVFX), 0);
        EXPECT_EQ(controller->powerUpEffect.Get(), nullptr);
        EXPECT_EQ(poweruptest::ShownItem(*indicator), nullptr);
        // The box's own 20 s end with it.
        engine.StepFrames(1);
        EXPECT_EQ(Lent(pool->PowerUpBox), 0);
    }
}

// Rate and damage come back from the upgrades, not from what the gun had before.
TEST_F(PowerUpTest, RateAndDamageReturnToTheUpgradeValues) {
    for (Type type : {Type::DoubleRate, Type::DoubleDamage}) {
        SCOPED_TRACE(Data::ToString(type));
        // Values that the upgrades do not give. Doubled they are 14 and 10, and the end must bring
        // 1.5 and 2.0. Merely halving them again would give 7 and 5 and fail.
        gun->fireRate = 7;
        gun->damage = 5;
        OpenBox(type);
        EXPECT_FLOAT_EQ(type == Type::DoubleRate ? gun->fireRate : gun->damage,
                        type == Type::DoubleRate ? 14 : 10);
        controller->KillPowerUp();
        EXPECT_FLOAT_EQ(type == Type::DoubleRate ? gun->fireRate : gun->damage,
                        type == Type::DoubleRate ? 1.5f : 2.0f);
    }
}

TEST_F(PowerUpTest, TheGunShootsABoxOpenWhereItStands) {
    player->transform()->SetPosition({0, -1, 0});
    // The box starts straight above the player, in the gun's line, and its runs lead sideways to x
    // = 4. Here a real bullet has to find and open it, unlike in OpenBox.
    PowerUpObject* box = TakeBox(Type::DoubleShoot, {0, 3, 0});
    box->SetMovement({0, 3, 0}, {4, 3, 0}, 5);
    box->MoveLoops(5);
    player->OnPlay();
    ASSERT_TRUE(engine.StepUntil([&] { return controller->powerUpActivate; }, 120));
    EXPECT_EQ(controller->currentPowerUpType, Type::DoubleShoot);
    EXPECT_TRUE(gun->MultiPointShoot);

    EXPECT_TRUE(Opened(box));
    EXPECT_TRUE(box->DoubleBullets_PHVFX->ActiveSelf());
    // Just the effect of the box's own type may show; the other four stay hidden.
    for (Type other : {Type::FireballBullet, Type::DoubleRate, Type::DoubleDamage, Type::Freeze}) {
        EXPECT_FALSE(box->Effect(other)->ActiveSelf()) << Data::ToString(other);
    }
    // It stays where it was shot; the gun finds nothing more to aim at.
    const Vector3 at = box->transform()->Position();
    // 3 s is well within the box's 20 s, so it is still out when its position is compared. With
    // its collider off the aim has nothing to find.
    engine.StepSeconds(3);
    EXPECT_EQ(box->transform()->Position(), at);
    EXPECT_FALSE(gun->GotTarget());
}

TEST_F(PowerUpTest, ABoxOpenedDuringAnotherPowerUpIsSpentAndTheFirstEndsOnTime) {
    PowerUpObject* first = OpenBox(Type::DoubleRate);
    engine.StepSeconds(5);

    engine::LogCapture log;
    PowerUpObject* second = OpenBox(Type::Freeze);
    EXPECT_TRUE(log.ContainsError("Cannot Activate two power ups"));
    EXPECT_FALSE(log.ContainsError("Cannot Show Two Power ups")) << "refused before the HUD";
    // The first box is still lent out during its own 20 s, so the pool has to hand out another
    // one.
    EXPECT_NE(first, second);
    EXPECT_TRUE(Opened(second));
    EXPECT_TRUE(second->Freeze_PHVFX->ActiveSelf());
    EXPECT_EQ(controller->currentPowerUpType, Type::DoubleRate);
    EXPECT_FLOAT_EQ(gun->fireRate, 3.0f);
    // The refusal comes before any part of the freeze begins: no effect is taken from the pool and
    // the indicator keeps showing the first power-up.
    EXPECT_EQ(Lent(pool->FreezeVFX), 0);
    EXPECT_EQ(poweruptest::ShownItem(*indicator), indicator->UI_DoubleRate.Get());

    // The first ends 20 s after it began, the spent box 20 s after it was opened.
    engine.StepFrames(kDurationFrames - 5 * 60 - 1);
    // 5 s are 300 frames, and 1200 - 300 - 1 = 899 more make 1199, one short of the end.
    EXPECT_TRUE(controller->powerUpActivate);
    // Two frames: the first ends the power-up, the second leaves room for the first box to go back
    // to its pool.
    engine.StepFrames(2);
    EXPECT_FALSE(controller->powerUpActivate);
    EXPECT_FLOAT_EQ(gun->fireRate, 1.5f);
    EXPECT_FALSE(first->gameObject()->ActiveSelf());
    EXPECT_TRUE(second->gameObject()->ActiveSelf());
    // The second box was opened at frame 300 and is due at 1500. The clock stood at 1201, and 300
    // more frames bring it to 1501.
    engine.StepSeconds(5);
    EXPECT_FALSE(second->gameObject()->ActiveSelf());
    EXPECT_EQ(Lent(pool->PowerUpBox), 0);
}

TEST_F(PowerUpTest, KillPowerUpEndsItAtOnceAndItsTimerNeverEndsTheNextOne) {
    OpenBox(Type::DoubleDamage);
    engine.StepSeconds(5);
    controller->KillPowerUp();
    ExpectGun(kUpgraded, "killed");
    EXPECT_FALSE(controller->powerUpActivate);
    // The routine itself must be stopped, not just its effect undone. Left running, it would reach
    // its end during a later power-up and cut that one short.
    EXPECT_FALSE(controller->PowerUpRoutine.IsRunning());
    EXPECT_EQ(poweruptest::ShownItem(*indicator), nullptr);
    {
        // With nothing active a second call is allowed and leaves the log empty, so callers need
        // not ask first whether a power-up is running.
        engine::LogCapture log;
        controller->KillPowerUp();
        EXPECT_TRUE(log.Lines().empty()) << "nothing to end";
    }

    engine.StepSeconds(1);
    OpenBox(Type::FireballBullet);
    // Past the end the first would have had.
    engine.StepSeconds(15);
    // The first began at 0 s and was killed at 5 s; the second began at 6 s. The clock now shows
    // 21 s, past the first one's 20 s but only 15 s into the second.
    EXPECT_TRUE(controller->powerUpActivate);
    EXPECT_TRUE(gun->isFireBall);
    EXPECT_EQ(poweruptest::ShownItem(*indicator), indicator->UI_FireBall.Get());
    engine.StepSeconds(5.1);
    EXPECT_FALSE(controller->powerUpActivate);
    EXPECT_FALSE(gun->isFireBall);
}

TEST_F(PowerUpTest, PausingHoldsThePowerUpAndItsIndicatorTogether) {
    OpenBox(Type::DoubleRate);
    engine.StepSeconds(10);
    engine::Time::SetTimeScale(0);
    // With the time scale at 0 these 30 s pass for the engine but add nothing to game time, so 10
    // s of the power-up remain.
    engine.StepSeconds(30);
    EXPECT_TRUE(controller->powerUpActivate);
    EXPECT_NEAR(indicator->timer, 10, 0.05);
    engine::Time::SetTimeScale(1);
    // 10 + 9.9 = 19.9 s of game time is just short of the end, and the 0.2 s below carry it to
    // 20.1 s.
    engine.StepSeconds(9.9);
    EXPECT_TRUE(controller->powerUpActivate);
    engine.StepSeconds(0.2);
    EXPECT_FALSE(controller->powerUpActivate);
    EXPECT_EQ(poweruptest::ShownItem(*indicator), nullptr);
}

TEST_F(PowerUpTest, FreezeSlowsTheBlocksOnTheFieldAndThoseThatComeDuringIt) {
    Level_Block_WaveSpawner& blocks = StartLevelSpawner();
    ASSERT_TRUE(engine.StepUntil([&] { return LiveBlocks(blocks).size() >= 2; }, 10 * 60));
    const std::vector<Block*> before = LiveBlocks(blocks);

    OpenBox(Type::Freeze);
    ExpectSpeed(before, 0.4f, "on the field");
    // The plain pointer is kept because the controller clears powerUpEffect at the end. The pool
    // only deactivates the object, so it can still be asked for its state afterwards.
    engine::GameObject* snow = controller->powerUpEffect.Get();
    ASSERT_NE(snow, nullptr);
    EXPECT_TRUE(snow->ActiveSelf());
    EXPECT_NEAR(snow->transform()->Position().x, 0, 1e-5);
    EXPECT_NEAR(snow->transform()->Position().y, play->TopRightPoint().y, 1e-4);

    Block* newcomer = nullptr;
    ASSERT_TRUE(engine.StepUntil(
        [&] {
            for (Block* block : LiveBlocks(blocks)) {
                // A newcomer is a live block whose pointer was not in the list taken before the
                // freeze.
                if (std::find(before.begin(), before.end(), block) == before.end()) {
                    newcomer = block;
                    return true;
                }
            }
            return false;
        },
        15 * 60));
    ExpectSpeed({newcomer}, 0.4f, "spawned during the freeze");

    // These 20 s are counted from the newcomer's arrival, which was already inside the freeze, so
    // the end is surely passed.
    engine.StepSeconds(20);
    EXPECT_FALSE(controller->powerUpActivate);
    ExpectSpeed(LiveBlocks(blocks), 1, "after the freeze");
    EXPECT_FALSE(snow->ActiveSelf()) << "the effect went back to its pool";
    EXPECT_EQ(Lent(pool->FreezeVFX), 0);
}

TEST_F(PowerUpTest, FreezeReachesTheBossAndTheBlocksItThrows) {
    level->Waves = {Wave({0, 2, 4}, 1, true)};
    Level_Block_WaveSpawner& blocks = StartLevelSpawner();
    Block_Boss* boss = nullptr;
    ASSERT_TRUE(engine.StepUntil(
        [&] {
            // The cast gives null for a plain block. MySpawner is checked as well, because the
            // test needs the boss's own spawner and not just the boss.
            for (Block* block : LiveBlocks(blocks)) boss = dynamic_cast<Block_Boss*>(block);
            return boss != nullptr && boss->MySpawner != nullptr;
        },
        10 * 60));
    // A reference to what the boss holds, so it is good only while the boss keeps this spawner.
    // The gun is not started in this test, so nothing shoots the boss down.
    Block_Boss_WaveSpawner& throws = *boss->MySpawner;
    ASSERT_TRUE(engine.StepUntil([&] { return !LiveBlocks(throws).empty(); }, 30 * 60))
        << "the boss threw nothing";
    const std::vector<Block*> thrown = LiveBlocks(throws);

    OpenBox(Type::Freeze);
    EXPECT_FLOAT_EQ(boss->timeScale, 0.4f);
    // The boss's spawner has an override flag of its own, apart from the level spawner's. The
    // freeze has to reach it too, and the end has to clear it.
    EXPECT_TRUE(throws.use_overrideBlockTimescale);
    ExpectSpeed(thrown, 0.4f, "thrown before");

    engine.StepSeconds(20);
    EXPECT_FALSE(controller->powerUpActivate);
    EXPECT_FLOAT_EQ(boss->timeScale, 1);
    EXPECT_FALSE(throws.use_overrideBlockTimescale);
    ExpectSpeed(LiveBlocks(throws), 1, "thrown, after the freeze");
}

TEST_F(PowerUpTest, AnOpenedBoxStaysCountedByItsSpawnerForTwentySeconds) {
    auto boxes = std::make_shared<PowerUpSpawner>(level->offset);
    // The spawn controller steps the spawners it holds, so the spawner is handed over before it is
    // started and waited for.
    spawnController->powerUpSpawner = boxes;
    boxes->StartSpawner();
    ASSERT_TRUE(engine.StepUntil([&] { return !boxes->SpawnedObjects().empty(); }, 11 * 60));
    auto* box = boxes->SpawnedObjects()[0].Live()->GetComponent<PowerUpObject>();
    engine.StepSeconds(2);
    box->GetHit(1);

    // No new box while the open one is out.
    engine.StepFrames(kDurationFrames - 1);
    EXPECT_TRUE(box->gameObject()->ActiveSelf());
    EXPECT_EQ(boxes->SpawnedObjects().size(), 1u);
    // The spawner stays in Check as long as its list holds the opened box. Once the box is
    // reported gone the list is empty and the state can move on to Wait.
    EXPECT_EQ(boxes->CurrentState(), Data::SpawnerState::Check);
    engine.StepFrames(1);
    EXPECT_FALSE(box->gameObject()->ActiveSelf());
    EXPECT_TRUE(boxes->SpawnedObjects().empty()) << "reported gone";
    engine.StepFrames(2);
    EXPECT_EQ(boxes->CurrentState(), Data::SpawnerState::Wait) << "the next cycle has begun";
}

// The box's delayed destruction belongs to one use of the box: once its spawner has taken it
// back, the same pooled box flying again is not destroyed by the old timer.
TEST_F(PowerUpTest, ABoxTakenBackBeforeItsTimeIsNotDestroyedInItsNextUse) {
    auto boxes = std::make_shared<PowerUpSpawner>(level->offset);
    spawnController->powerUpSpawner = boxes;
    boxes->StartSpawner();
    // Looks through the controller's current spawner, not through a captured one, so the same
    // lambda works on the new spawner after the swap below.
    auto flying = [&]() -> PowerUpObject* {
        for (const SpawnedObject& entry : spawnController->powerUpSpawner->SpawnedObjects()) {
            if (engine::GameObject* object = entry.Live()) {
                return object->GetComponent<PowerUpObject>();
            }
        }
        return nullptr;
    };
    ASSERT_TRUE(engine.StepUntil([&] { return flying() != nullptr; }, 11 * 60));
    PowerUpObject* box = flying();
    box->GetHit(1);
    const double opened = engine::Time::GameTime();
    ASSERT_TRUE(Opened(box));

    engine.StepSeconds(2);
    // Only 2 s of the box's 20 have passed, so its delayed destruction is still pending when the
    // spawner takes it back.
    boxes->ForceEndSpawner();
    EXPECT_FALSE(box->gameObject()->ActiveSelf());

    // The next level's spawner sends the same box 10 s later, closed and whole.
    boxes = std::make_shared<PowerUpSpawner>(level->offset);
    spawnController->powerUpSpawner = boxes;
    boxes->StartSpawner();
    ASSERT_TRUE(engine.StepUntil([&] { return flying() != nullptr; }, 11 * 60));
    // The rest proves nothing about the old timer unless this is the very same object, so a
    // different box stops the test.
    ASSERT_EQ(flying(), box);
    EXPECT_FALSE(Opened(box));
    EXPECT_FLOAT_EQ(box->currentHP(), 1);
    for (Type type : {Type::FireballBullet, Type::DoubleShoot, Type::DoubleRate, Type::DoubleDamage,
                      Type::Freeze}) {
        EXPECT_FALSE(box->Effect(type)->ActiveSelf()) << Data::ToString(type);
    }

    // Steps to 21 s after the first opening, whatever time the second spawner needed. If 12 s have
    // gone by, 9 more are stepped, and the old timer's 20 s lie 1 s back.
    engine.StepSeconds(opened + 21 - engine::Time::GameTime());
    EXPECT_TRUE(box->gameObject()->ActiveSelf());
    EXPECT_EQ(flying(), box) << "still on its runs, still counted by its spawner";
    EXPECT_TRUE(box->isMoving || box->tween.IsActive());
}

// The play controller ends a running power-up at idle, on a skip and when the block waves are
// done, before the reward stage; the gun is back to its upgrades each time.
TEST_F(PowerUpTest, IdleSkipAndTheEndOfTheWavesEndThePowerUpAtOnce) {
    // The lambdas capture by reference, so each one acts on the spawner made for its own case and
    // not on the one present when the table was built.
    const struct {
        const char* what;
        std::function<void()> end;
    } cases[] = {
        {"idle",
         [&] {
             play->OnIdle();
         }},
        {"skip",
         [&] {
             play->OnSkip();
         }},
        {"waves done",
         [&] {
             // One HP more than a block has left is sure to destroy it. With the last wave
             // cleared, the frames that follow let the play controller notice it.
             for (Block* block : LiveBlocks(*spawner)) block->GetHit(block->currentHP() + 1);
             engine.StepFrames(5);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        level->Waves = {Wave({0, 2, 4}, 1)};
        StartLevelSpawner();
        ASSERT_TRUE(engine.StepUntil([&] { return !LiveBlocks(*spawner).empty(); }, 10 * 60));
        OpenBox(Type::DoubleDamage);
        ASSERT_TRUE(controller->powerUpActivate);
        engine.StepSeconds(1);
        c.end();
        EXPECT_FALSE(controller->powerUpActivate);
        ExpectGun(kUpgraded, c.what);
        EXPECT_EQ(poweruptest::ShownItem(*indicator), nullptr);
        // Clears the spawners so that the next case starts its own wave with no blocks of this
        // one.
        Spawn_Controller::ResetSpawners();
        engine.StepFrames(1);
    }
}

// A shot outside play neither opens nor spends the box: it is still whole when play goes on.
TEST_F(PowerUpTest, ABoxShotOutsidePlayStaysShut) {
    // OpenBox still deals its hit here, but the box drops it without a logged error and keeps its
    // 1 HP. The same box can therefore be opened below once play is on.
    Game_Manager::IsPlaying = false;
    engine::LogCapture log;
    PowerUpObject* box = OpenBox(Type::FireballBullet);
    EXPECT_FALSE(log.ContainsError("Cannot Take the power up"));
    EXPECT_FALSE(Opened(box));
    EXPECT_FLOAT_EQ(box->currentHP(), 1);
    EXPECT_FALSE(controller->powerUpActivate);
    ExpectGun(kUpgraded, "outside play");

    Game_Manager::IsPlaying = true;
    box->GetHit(gun->damage);
    EXPECT_TRUE(Opened(box));
    EXPECT_TRUE(controller->powerUpActivate);
}

}  // namespace
