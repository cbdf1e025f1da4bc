#include "content/Icons.h"
#include "spawning/PowerUpSpawner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/PowerUpLooks.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "play/PowerUpObject.h"
#include "spawning/SpawnField.h"

namespace {

using State = Data::SpawnerState;
using Type = Data::PowerUpType;
using engine::Vector3;

// A few frames of slack on times measured in frames: each state change of a cycle takes one.
constexpr double kFrameSlack = 4.0 / 60;

class PowerUpSpawnerTest : public spawningtest::SpawnFieldTest {
protected:
    std::shared_ptr<PowerUpSpawner> spawner;
    std::vector<State> events;

    // Camera y 6 and finish line y 1: the view's bottom is at -2 and its TopRightPoint at
    // 13.68, so boxes fly between 1 + 1.268 and 1 + 6.34, from x -4.5 to 4.5.
    static constexpr float kFinishY = 1;
    static constexpr float kSpan = 12.68f;

    void SetUp() override {
        SpawnFieldTest::SetUp();
        engine::Random::Global().Seed(5);
        Frame(0, 6, kFinishY);
        engine.Events().Subscribe<Data::SpawnEvent<PowerUpWave>>(
            MakeObject("Listener"), [this](Data::SpawnEvent<PowerUpWave>& e) {
                if (e.spawner == spawner.get()) events.push_back(e.CurrentState);
            });
        driver->step = [this] {
            if (spawner) spawner->OnUpdate();
        };
    }

    // Built as the spawn controller builds it at idle, and the one the boxes report to.
    PowerUpSpawner& Make() {
        spawner = std::make_shared<PowerUpSpawner>(engine::Vector3Int{-2, 0, 0});
        spawnController->powerUpSpawner = spawner;
        return *spawner;
    }

    engine::GameObject* Box() const {
        for (const SpawnedObject& entry : spawner->SpawnedObjects()) {
            if (engine::GameObject* o = entry.Live()) return o;
        }
        return nullptr;
    }

    // Steps until a box of this spawner is on the field; the game time then.
    double UntilABox(int limit = 40 * 60) {
        EXPECT_TRUE(engine.StepUntil([this] { return Box() != nullptr; }, limit)) << "no box came";
        return engine::Time::GameTime();
    }

    bool BoxHome() { return Idle(pool->PowerUpBox) == Instances(pool->PowerUpBox); }
};

TEST_F(PowerUpSpawnerTest, ABoxComesTenSecondsIntoEachCycleAndTheNextTenSecondsAfterItIsGone) {
    Make();
    EXPECT_EQ(spawner->offset, (engine::Vector3Int{-2, 0, 0}));
    const double started = engine::Time::GameTime();
    spawner->StartSpawner();
    const double firstBox = UntilABox();
    EXPECT_NEAR(firstBox - started, 10, kFrameSlack);
    EXPECT_EQ(events, (std::vector<State>{State::Start, State::Wait, State::StartNewWave,
                                          State::Spawning}));

    // On its path: from one bottom corner's x to the other's, at the cycle's height.
    engine::GameObject* box = Box();
    auto* part = box->GetComponent<PowerUpObject>();
    ASSERT_NE(part, nullptr);
    const float fromX = spawner->startPos.x;
    const float toX = spawner->endPos.x;
    EXPECT_NEAR(std::fabs(fromX), 4.5f, 1e-4);
    EXPECT_NEAR(toX, -fromX, 1e-4);
    ExpectNear(part->startPos, {fromX, spawner->YPos, 0}, "startPos");
    ExpectNear(part->endPos, {toX, spawner->YPos, 0}, "endPos");
    EXPECT_FLOAT_EQ(part->Duration, 5);
    EXPECT_EQ(part->PowerUpType, spawner->Waves[0].powerUpType);
    ExpectNear(box->transform()->Position(), {fromX, spawner->YPos, 0}, "where it appears", 0.2f);

    // Five runs of 5 s, back and forth, each ending at a side.
    for (int run = 1; run <= 4; ++run) {
        engine.StepSeconds(firstBox + 5 * run - engine::Time::GameTime());
        SCOPED_TRACE("after run " + std::to_string(run));
        ExpectNear(box->transform()->Position(), {run % 2 == 1 ? toX : fromX, spawner->YPos, 0}, "",
                   0.2f);
        EXPECT_EQ(Box(), box);
    }
    EXPECT_EQ(spawner->CurrentState(), State::Check) << "the box is still out";

    // Gone after the fifth and back in its pool; in the next step the cycle ends and starts
    // again in the same frame.
    events.clear();
    ASSERT_TRUE(engine.StepUntil([&] { return !box->ActiveSelf(); }, 6 * 60));
    const double gone = engine::Time::GameTime();
    EXPECT_NEAR(gone - firstBox, 25, kFrameSlack);
    EXPECT_TRUE(BoxHome());
    EXPECT_TRUE(part->FinishMove);
    engine.StepFrames(1);
    EXPECT_EQ(events, (std::vector<State>{State::Finish, State::Start}));

    const double secondBox = UntilABox();
    EXPECT_NEAR(secondBox - gone, 10, kFrameSlack);
}

TEST_F(PowerUpSpawnerTest, EachCycleDrawsAHeightInTheLowerHalfAKindAndADirection) {
    Make();
    std::set<Type> kinds;
    std::set<bool> rightToLeft;
    float lowest = 1e9f, highest = -1e9f;
    for (int cycle = 0; cycle < 300; ++cycle) {
        spawner->OnStart();
        const float height = spawner->YPos - kFinishY;
        lowest = std::min(lowest, height);
        highest = std::max(highest, height);
        kinds.insert(spawner->CurrentWave().powerUpType);
        rightToLeft.insert(spawner->startPos.x > spawner->endPos.x);
        // The two bottom corners, one each way.
        EXPECT_NEAR(std::fabs(spawner->startPos.x), 4.5f, 1e-4);
        EXPECT_NEAR(spawner->startPos.x, -spawner->endPos.x, 1e-4);
        EXPECT_NEAR(spawner->startPos.y, -2, 1e-4);
    }
    EXPECT_GE(lowest, 0.1f * kSpan - 1e-4f);
    EXPECT_LE(highest, 0.5f * kSpan + 1e-4f);
    // The draws spread over the range rather than sitting at one end.
    EXPECT_LT(lowest, 0.15f * kSpan);
    EXPECT_GT(highest, 0.45f * kSpan);
    EXPECT_EQ(kinds.size(), 5u);
    EXPECT_EQ(rightToLeft.size(), 2u);
}

TEST_F(PowerUpSpawnerTest, TheBoxTakesTheLookOfItsKind) {
    struct Case {
        Type type;
        std::string_view material;
        engine::IconKind icon;
    };
    const Case cases[] = {
        {Type::FireballBullet, PowerUpLooks::kFireball, Icons::Fireball},
        {Type::DoubleShoot, PowerUpLooks::kDoubleShoot, Icons::DoubleShoot},
        {Type::DoubleRate, PowerUpLooks::kDoubleRate, Icons::DoubleRate},
        {Type::DoubleDamage, PowerUpLooks::kDoubleDamage, Icons::DoubleDamage},
        {Type::Freeze, PowerUpLooks::kFreeze, Icons::Freeze},
    };
    engine::GameObject* box = engine.Pools().Take(pool->PowerUpBox.Get(), {0, 0, 0});
    auto* part = box->GetComponent<PowerUpObject>();
    ASSERT_NE(part->_renderer.Get(), nullptr);
    ASSERT_NE(part->icon.Get(), nullptr);
    EXPECT_TRUE(part->_renderer->transform()->IsChildOf(box->transform()))
        << "the clone's own parts, not the template's";
    EXPECT_TRUE(part->icon->transform()->IsChildOf(box->transform()));
    for (const Case& c : cases) {
        SCOPED_TRACE(Data::ToString(c.type));
        part->SetObject(c.type);
        EXPECT_EQ(part->PowerUpType, c.type);
        EXPECT_EQ(part->_renderer->Style(), c.material);
        EXPECT_EQ(part->icon->icon, c.icon);
    }
    // A value outside the five keeps the last look.
    part->SetObject(static_cast<Type>(9));
    EXPECT_EQ(part->_renderer->Style(), PowerUpLooks::kFreeze);
    EXPECT_EQ(part->icon->icon, Icons::Freeze);
}

TEST_F(PowerUpSpawnerTest, ABoxDestroyedEarlyReportsAndTheNextComesTenSecondsLater) {
    Make();
    spawner->StartSpawner();
    UntilABox();
    engine::GameObject* box = Box();
    engine.StepSeconds(3);

    // As its delayed destruction after being shot open does.
    box->GetComponent<PowerUpObject>()->DestroyObj();
    const double gone = engine::Time::GameTime();
    EXPECT_FALSE(box->ActiveSelf());
    EXPECT_TRUE(BoxHome());
    EXPECT_EQ(Box(), nullptr);
    const double next = UntilABox();
    EXPECT_NEAR(next - gone, 10, kFrameSlack);
    EXPECT_EQ(Box(), box) << "the pool lends the same box again";
}

TEST_F(PowerUpSpawnerTest, APauseLeavesTheBoxFlyingAndAContinueGoesOnFromCheck) {
    Make();
    spawner->StartSpawner();
    const double firstBox = UntilABox();
    engine::GameObject* box = Box();
    engine.StepFrames(3);
    ASSERT_EQ(spawner->CurrentState(), State::Check);

    spawner->PauseSpawner();
    const float x = box->transform()->Position().x;
    engine.StepSeconds(1);
    EXPECT_NE(box->transform()->Position().x, x) << "boxes have no pause";

    // The box ends its runs while the spawner is paused: reported, but no new cycle yet.
    ASSERT_TRUE(engine.StepUntil([&] { return !box->ActiveSelf(); }, 30 * 60));
    EXPECT_NEAR(engine::Time::GameTime() - firstBox, 25, kFrameSlack);
    EXPECT_EQ(spawner->CurrentState(), State::Pause);
    EXPECT_TRUE(spawner->SpawnedObjects().empty());

    events.clear();
    spawner->ContinueSpawner(2);
    engine.StepSeconds(1.9);
    EXPECT_EQ(events, std::vector<State>{State::Continue});
    engine.StepSeconds(0.2);
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(std::vector<State>(events.begin(), events.begin() + 4),
              (std::vector<State>{State::Continue, State::Check, State::Finish, State::Start}));
}

TEST_F(PowerUpSpawnerTest, AForceEndTakesTheBoxOffTheFieldForGood) {
    Make();
    spawner->StartSpawner();
    UntilABox();
    engine::GameObject* box = Box();
    engine.StepSeconds(2);

    events.clear();
    spawner->ForceEndSpawner();
    EXPECT_EQ(events, std::vector<State>{State::ForceEnd});
    EXPECT_FALSE(box->ActiveSelf());
    EXPECT_TRUE(BoxHome());

    // Its runs were killed with it: nothing completes or reports later, and no box comes.
    engine.StepSeconds(40);
    EXPECT_EQ(events, std::vector<State>{State::ForceEnd});
    EXPECT_TRUE(BoxHome());

    // The next level's spawner (built at idle) sends the same pooled box on a fresh path.
    Make();
    spawner->StartSpawner();
    UntilABox();
    EXPECT_EQ(Box(), box);
    ExpectNear(box->transform()->Position(), {spawner->startPos.x, spawner->YPos, 0}, "", 0.2f);
}

TEST_F(PowerUpSpawnerTest, ABoxGoneWithoutASpawnerStillGoesBackToItsPool) {
    engine::GameObject* box = engine.Pools().Take(pool->PowerUpBox.Get(), {0, 3, 0});
    ASSERT_EQ(Spawn_Controller::PowerUpSpawner(), nullptr);
    box->GetComponent<PowerUpObject>()->DestroyObj();
    EXPECT_TRUE(BoxHome());
}

TEST_F(PowerUpSpawnerTest, TheSpawnIntervalCannotBeChanged) {
    PowerUpSpawner& s = Make();
    engine::LogCapture log;
    s.spawnInterval(3);
    EXPECT_FLOAT_EQ(s.spawnInterval(), 10);
    EXPECT_TRUE(
        log.ContainsError("PowerUpSpawner.spawnInterval cannot be set (asked for 3): it stays 10"));
}

}  // namespace
