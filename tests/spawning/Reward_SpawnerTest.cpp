#include "spawning/Reward_Spawner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "play/RewardObj.h"
#include "spawning/SpawnField.h"

namespace {

using State = Data::SpawnerState;
using Kind = Data::RewardType;
using engine::Vector3;

constexpr float kStep = 1.28f;

class RewardSpawnerTest : public spawningtest::SpawnFieldTest {
protected:
    std::shared_ptr<Reward_Spawner> spawner;
    // Every published change of the spawner under test, by the state it entered.
    std::vector<State> events;
    // Runs after each of them is recorded.
    std::function<void(State)> react;

    void SetUp() override {
        SpawnFieldTest::SetUp();
        engine::Random::Global().Seed(3);
        engine.Events().Subscribe<Data::SpawnEvent<RewardWave>>(
            MakeObject("Listener"), [this](Data::SpawnEvent<RewardWave>& e) {
                if (e.spawner != spawner.get()) return;
                events.push_back(e.CurrentState);
                if (react) react(e.CurrentState);
            });
        driver->step = [this] {
            if (spawner) spawner->OnUpdate();
        };
    }

    // Built as the spawn controller builds it at a win, and the one the pickups report to.
    Reward_Spawner& Make(int count, int width) {
        spawner = std::make_shared<Reward_Spawner>(count, width);
        spawnController->rewardSpawner = spawner;
        return *spawner;
    }

    // Started and stepped until the container begins its slide: every pickup is out.
    void SpawnAll() {
        spawner->StartSpawner();
        ASSERT_TRUE(engine.StepUntil(
            [this] {
                const MoveableObj* parent = spawner->Parent.Get();
                return parent != nullptr && parent->isMoving;
            },
            2000))
            << "the slide never began";
    }

    std::vector<engine::GameObject*> Pickups() const {
        std::vector<engine::GameObject*> live;
        for (const SpawnedObject& entry : spawner->SpawnedObjects()) {
            if (engine::GameObject* o = entry.Live()) live.push_back(o);
        }
        return live;
    }

    // Where a pickup appeared: its place in the container, as if the container had not moved.
    Vector3 SpawnedAt(const engine::GameObject* pickup) const {
        const Vector3 parent = spawner->Parent->transform()->Position();
        return pickup->transform()->Position() - parent + Vector3{0, spawner->startY, 0};
    }

    bool AllPickupsHome() {
        for (auto* prefab :
             {&pool->Coin_Reward_Obj, &pool->Gem_Reward_Obj, &pool->Heart_Reward_Obj})
            if (Idle(*prefab) != Instances(*prefab)) return false;
        return true;
    }

    static std::vector<int> Counts(const Reward_Spawner& s) {
        std::vector<int> counts;
        for (const RewardWave& wave : s.Waves) counts.push_back(wave.Count);
        return counts;
    }
};

// --- Layout ---

TEST_F(RewardSpawnerTest, RowsAreCentredOnTheCameraAndStackUpFromAboveTheFinishLine) {
    struct Case {
        int count;
        int width;
        float cameraX;
        std::vector<int> waveCounts;
        float xOffset;
    };
    const std::vector<int> tenOfFive(10, 5);
    std::vector<int> fives = tenOfFive;
    fives.push_back(0);
    std::vector<int> sixes(8, 6);
    sixes.push_back(2);
    const std::vector<Case> cases = {
        // Ten rows of 5 and an empty eleventh wave; columns at -2.56 .. 2.56 from the camera.
        {50, 5, 0.64f, fives, 0.64f - 2.56f},
        // Eight rows of 6 and a ninth of 2 at the left-hand side.
        {50, 6, 0, sixes, -3.2f},
        // Fewer than a row: one short wave only.
        {3, 7, 0.64f, {3}, 0.64f - 3.84f},
        // A single column.
        {4, 1, 1.5f, {1, 1, 1, 1, 0}, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " in rows of " + std::to_string(c.width));
        Frame(c.cameraX, 6, 1.5f);
        Reward_Spawner& s = Make(c.count, c.width);
        EXPECT_EQ(Counts(s), c.waveCounts);
        EXPECT_NEAR(s.xOffset, c.xOffset, 1e-4);
        EXPECT_FLOAT_EQ(s.startY, 2.5f);
        ExpectNear(s.bottomPoint, {c.cameraX + 4.5f, 6 - 8, -10}, "bottom-right corner");
        ASSERT_NE(s.Parent.Get(), nullptr);
        ExpectNear(s.Parent->transform()->Position(), {0, 2.5f, 0}, "container");
        EXPECT_EQ(s.CurrentState(), State::None);

        SpawnAll();
        const std::vector<engine::GameObject*> pickups = Pickups();
        ASSERT_EQ(static_cast<int>(pickups.size()), c.count);
        for (int i = 0; i < c.count; ++i) {
            SCOPED_TRACE("pickup " + std::to_string(i));
            const float column = static_cast<float>(i % c.width);
            const float row = static_cast<float>(i / c.width);
            ExpectNear(SpawnedAt(pickups[i]), {c.xOffset + column * kStep, 2.5f + row * kStep, 0});
            EXPECT_EQ(pickups[i]->transform()->Parent(), s.Parent->transform());
        }
        spawner->ForceEndSpawner();
    }
}

TEST_F(RewardSpawnerTest, PickupsComeOneAFrameRowAfterRow) {
    Make(12, 5);
    spawner->StartSpawner();
    size_t before = 0;
    std::vector<size_t> perFrame;
    for (int frame = 0; frame < 200 && !spawner->Parent->isMoving; ++frame) {
        engine.StepFrames(1);
        const size_t now = spawner->SpawnedObjects().size();
        perFrame.push_back(now - before);
        before = now;
    }
    ASSERT_EQ(before, 12u);
    EXPECT_EQ(*std::max_element(perFrame.begin(), perFrame.end()), 1u);
    // The first pickup comes in the fourth frame (Start to Wait, Wait to StartNewWave, then
    // Spawning), and a row change costs five frames of state changes, never a wait.
    const auto first = std::find(perFrame.begin(), perFrame.end(), 1u) - perFrame.begin();
    EXPECT_LE(first, 3);
    const auto last = perFrame.rend() - std::find(perFrame.rbegin(), perFrame.rend(), 1u);
    EXPECT_LE(last - first, 12 + 2 * 5) << "a row change takes a few frames, not seconds";
}

TEST_F(RewardSpawnerTest, ABadWidthLaysOutOneColumnAndSaysSo) {
    engine::LogCapture log;
    Reward_Spawner& s = Make(3, 0);
    EXPECT_TRUE(log.ContainsError("Reward_Spawner: width 0 is below 1, laying out one column"));
    EXPECT_EQ(s.width, 1);
    EXPECT_EQ(Counts(s), (std::vector<int>{1, 1, 1, 0}));
}

// --- Kinds ---

TEST_F(RewardSpawnerTest, ABossLevelMixesOneGemAndOneHeartIntoTheCoins) {
    struct Case {
        bool boss;
        int coins, gems, hearts;
    };
    for (const Case& c : {Case{false, 50, 0, 0}, Case{true, 48, 1, 1}}) {
        SCOPED_TRACE(c.boss ? "boss level" : "plain level");
        SetLevel(c.boss);
        Reward_Spawner& s = Make(Data::BonusCount, 5);
        EXPECT_EQ(std::count(s.spawnMap.begin(), s.spawnMap.end(), Kind::Coins), c.coins);
        EXPECT_EQ(std::count(s.spawnMap.begin(), s.spawnMap.end(), Kind::Gems), c.gems);
        EXPECT_EQ(std::count(s.spawnMap.begin(), s.spawnMap.end(), Kind::Heart), c.hearts);

        // Each pickup comes from the template of its entry.
        SpawnAll();
        const std::vector<engine::GameObject*> pickups = Pickups();
        ASSERT_EQ(pickups.size(), s.spawnMap.size());
        for (size_t i = 0; i < pickups.size(); ++i) {
            ASSERT_NE(pickups[i]->GetComponent<RewardObj>(), nullptr);
            EXPECT_EQ(pickups[i]->GetComponent<RewardObj>()->rewardType, s.spawnMap[i]) << i;
        }
        EXPECT_EQ(Instances(pool->Gem_Reward_Obj) - Idle(pool->Gem_Reward_Obj), c.gems);
        EXPECT_EQ(Instances(pool->Heart_Reward_Obj) - Idle(pool->Heart_Reward_Obj), c.hearts);
        spawner->ForceEndSpawner();
    }
}

TEST_F(RewardSpawnerTest, TheGemAndTheHeartLandAtShuffledPlaces) {
    SetLevel(true);
    std::set<long> gemPlaces, heartPlaces;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        engine::Random::Global().Seed(seed);
        Reward_Spawner& s = Make(Data::BonusCount, 6);
        const auto gem = std::find(s.spawnMap.begin(), s.spawnMap.end(), Kind::Gems);
        const auto heart = std::find(s.spawnMap.begin(), s.spawnMap.end(), Kind::Heart);
        ASSERT_NE(gem, s.spawnMap.end());
        ASSERT_NE(heart, s.spawnMap.end());
        gemPlaces.insert(gem - s.spawnMap.begin());
        heartPlaces.insert(heart - s.spawnMap.begin());
    }
    EXPECT_GT(gemPlaces.size(), 6u);
    EXPECT_GT(heartPlaces.size(), 6u);
}

TEST_F(RewardSpawnerTest, SetSpawnMapGivesTheGemAndHeartOnlyTheEntriesThereAre) {
    struct Case {
        Kind kinds;
        int count;
        int coins, gems, hearts;
    };
    const Kind all = Kind::Coins | Kind::Gems | Kind::Heart;
    const Case cases[] = {
        {all, 2, 0, 1, 1},          {all, 1, 0, 1, 0},        {all, 0, 0, 0, 0},
        {Kind::Heart, 3, 2, 0, 1},  {Kind::Gems, 3, 2, 1, 0}, {Kind::Coins, 4, 4, 0, 0},
        {Kind::Coins, -2, 0, 0, 0},
    };
    Reward_Spawner& s = Make(5, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kinds)) + " x " + std::to_string(c.count));
        s.SetSpawnMap(c.kinds, c.count);
        EXPECT_EQ(std::count(s.spawnMap.begin(), s.spawnMap.end(), Kind::Coins), c.coins);
        EXPECT_EQ(std::count(s.spawnMap.begin(), s.spawnMap.end(), Kind::Gems), c.gems);
        EXPECT_EQ(std::count(s.spawnMap.begin(), s.spawnMap.end(), Kind::Heart), c.hearts);
    }
}

// --- Slide and end ---

TEST_F(RewardSpawnerTest, TheGridSlidesAtTwoUnitsASecondAndEndsWhenNothingIsLeftInView) {
    struct Case {
        const char* what;
        float cameraY, finishY;
        // The container's end y, and when the stage ends (seconds after the slide began).
        float endY, endsAfter;
        bool slideCompletes;
    };
    // Rows of 5 from startY; the last pickup sits at startY + 9 x 1.28 and the container goes to
    // the view's bottom minus that.
    const Case cases[] = {
        // startY 3, bottom -8: the last pickup at 14.52, so the container goes to -22.52, 25.52
        // away (12.76 s); the top row leaves the view 22.52 down, after 11.26 s.
        {"the top row leaves the view first", 0, 2, -22.52f, 11.26f, false},
        // startY -3, bottom 2: the container goes to 2 - 8.52, 3.52 away (1.76 s), and the top
        // row is still in view when it arrives.
        {"the slide ends first", 10, -4, -6.52f, 1.76f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frame(0, c.cameraY, c.finishY);
        Make(Data::BonusCount, 5);
        SpawnAll();
        MoveableObj* parent = spawner->Parent.Get();
        const engine::Ref<engine::GameObject> container = parent->gameObject();
        // The container is removed at the end of the frame that ends the stage.
        bool slideDoneAtFinish = false;
        react = [&](State state) {
            if (state == State::Finish) slideDoneAtFinish = spawner->Parent->FinishMove;
        };
        const float startY = c.finishY + 1;
        EXPECT_NEAR(parent->endPos.y, c.endY, 1e-4);
        EXPECT_NEAR(parent->endPos.x, 0, 1e-6);
        EXPECT_NEAR(parent->Duration, std::fabs(c.endY - startY) * 0.5f, 1e-4);
        EXPECT_EQ(spawner->CurrentState(), State::Check);

        // Linear: half the time, half the way.
        const float start = static_cast<float>(engine::Time::GameTime());
        engine.StepSeconds(parent->Duration / 2);
        EXPECT_NEAR(parent->transform()->Position().y, (startY + c.endY) / 2, 0.05f);
        EXPECT_EQ(spawner->CurrentState(), State::Check);

        events.clear();
        ASSERT_TRUE(
            engine.StepUntil([&] { return spawner->CurrentState() != State::Check; }, 2000));
        const float ended = static_cast<float>(engine::Time::GameTime()) - start;
        EXPECT_NEAR(ended, c.endsAfter, 0.05f);
        // Finish, then the stage ends itself.
        EXPECT_EQ(events, (std::vector<State>{State::Finish, State::ForceEnd}));
        EXPECT_EQ(spawner->CurrentState(), State::ForceEnd);
        EXPECT_EQ(slideDoneAtFinish, c.slideCompletes);
        react = nullptr;
        EXPECT_TRUE(AllPickupsHome());
        EXPECT_TRUE(spawner->SpawnedObjects().empty());
        EXPECT_EQ(spawner->Parent.Get(), nullptr);
        EXPECT_EQ(container.Get(), nullptr);
        engine.StepFrames(1);
        EXPECT_TRUE(AllPickupsHome());
    }
}

TEST_F(RewardSpawnerTest, CollectingEveryPickupEndsTheStageAtOnceAndCountsEachKind) {
    SetLevel(true);
    Make(Data::BonusCount, 5);
    SpawnAll();
    std::vector<engine::GameObject*> pickups = Pickups();
    ASSERT_EQ(pickups.size(), 50u);
    engine::GameObject* stranger = MakeObject("Stranger");
    stranger->AddComponent<RewardObj>()->rewardType = Kind::Gems;

    for (engine::GameObject* pickup : pickups) pickup->GetComponent<RewardObj>()->OnCollect();
    // Already counted and back in its pool: a second touch counts nothing.
    pickups[0]->GetComponent<RewardObj>()->OnCollect();
    stranger->GetComponent<RewardObj>()->OnCollect();
    EXPECT_EQ(spawner->coinsCollected, 48);
    EXPECT_EQ(spawner->gemsCollected, 1);
    EXPECT_EQ(spawner->heartsCollected, 1);
    EXPECT_TRUE(AllPickupsHome());
    EXPECT_TRUE(stranger->ActiveSelf());

    events.clear();
    engine.StepFrames(1);
    EXPECT_EQ(events, (std::vector<State>{State::Finish, State::ForceEnd}));
    // The counters stay for the level controller after the end.
    EXPECT_EQ(spawner->coinsCollected, 48);
    EXPECT_EQ(spawner->gemsCollected, 1);
    EXPECT_EQ(spawner->heartsCollected, 1);
}

TEST_F(RewardSpawnerTest, AnEmptyFieldWhileRowsRemainDoesNotEndTheStage) {
    Make(10, 5);
    spawner->StartSpawner();
    ASSERT_TRUE(engine.StepUntil([this] { return spawner->SpawnedObjects().size() == 5; }, 100));
    for (engine::GameObject* pickup : Pickups()) pickup->GetComponent<RewardObj>()->OnCollect();
    EXPECT_EQ(spawner->coinsCollected, 5);

    ASSERT_TRUE(engine.StepUntil([this] { return spawner->Parent->isMoving; }, 100));
    EXPECT_EQ(Pickups().size(), 5u) << "the second row still came";
    EXPECT_EQ(spawner->CurrentState(), State::Check);
}

TEST_F(RewardSpawnerTest, AForceEndReturnsThePickupsAndRemovesTheContainer) {
    Make(Data::BonusCount, 5);
    SpawnAll();
    Pickups()[3]->GetComponent<RewardObj>()->OnCollect();
    engine.StepSeconds(1);
    engine::Ref<engine::GameObject> container = spawner->Parent->gameObject();

    events.clear();
    spawner->ForceEndSpawner();
    EXPECT_EQ(events, std::vector<State>{State::ForceEnd});
    EXPECT_TRUE(AllPickupsHome());
    EXPECT_EQ(spawner->coinsCollected, 1);
    engine.StepFrames(1);
    EXPECT_EQ(container.Get(), nullptr);

    // Nothing is left to end the stage later, and the pickups stay in their pools.
    engine.StepSeconds(20);
    EXPECT_EQ(events, std::vector<State>{State::ForceEnd});
    EXPECT_TRUE(AllPickupsHome());
}

TEST_F(RewardSpawnerTest, ARestartAfterTheEndLaysTheRowsOutAgain) {
    Make(10, 5);
    SpawnAll();
    for (engine::GameObject* pickup : Pickups()) pickup->GetComponent<RewardObj>()->OnCollect();
    engine.StepFrames(1);
    ASSERT_EQ(spawner->CurrentState(), State::ForceEnd);

    // As the spawn controller's StartRewardSpawner does: force end (refused now), then start.
    spawner->ForceEndSpawner();
    SpawnAll();
    const std::vector<engine::GameObject*> pickups = Pickups();
    ASSERT_EQ(pickups.size(), 10u);
    ExpectNear(SpawnedAt(pickups[9]), {spawner->xOffset + 4 * kStep, spawner->startY + kStep, 0});
    EXPECT_EQ(pickups[0]->transform()->Parent(), spawner->Parent->transform());
    EXPECT_EQ(spawner->coinsCollected, 10) << "the counters belong to the stage, not the run";
}

}  // namespace
