#include "spawning/Base_WaveSpawner.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/pool/ObjectPool.h"
#include "play/ISpawnableObject.h"
#include "spawning/Wave.h"
#include "support/EngineFixture.h"

namespace {

using State = Data::SpawnerState;
using Events = std::vector<std::string>;

// The part a spawner reaches on the objects it made; it counts what reached it.
class TestSpawnable : public engine::Component, public ISpawnableObject {
public:
    ENGINE_CLONEABLE(TestSpawnable)

    Base_Block_WaveSpawner* spawner() const override { return m_spawner; }
    void spawner(Base_Block_WaveSpawner* value) override { m_spawner = value; }
    void Pause() override { ++paused; }
    void Continue() override { ++continued; }
    void Stop() override { ++stopped; }

    Base_Block_WaveSpawner* m_spawner = nullptr;
    int paused = 0;
    int continued = 0;
    int stopped = 0;
};

// A concrete spawner with intervals chosen away from multiples of the 1/60 s frame, so each
// wait ends on one exact frame: 0.51 s is reached on the 31st frame, 0.26 s on the 16th.
class TestSpawner : public Base_WaveSpawner<Wave> {
public:
    TestSpawner(engine::GameObject* prefab, const std::vector<int>& counts) : prefab_(prefab) {
        for (int count : counts) {
            Wave wave;
            wave.Count = count;
            Waves.push_back(wave);
        }
    }

    float start = 0;
    float spawnEvery = 0.51f;
    float startWave = 0;
    float toNext = 0.26f;
    bool infinite = false;
    bool pauseBeforeWave = false;
    // Answers canSpawn when set; every try is counted.
    std::function<bool()> allow;
    int tries = 0;
    int startCalls = 0;
    int finishCalls = 0;
    int pauseBeforeWaveCalls = 0;
    std::vector<engine::Vector3> clonePositions;

    bool InfiniteSpawn() const override { return infinite; }
    bool PauseBeforeWave() const override { return pauseBeforeWave; }
    float startInterval() const override { return start; }
    float spawnInterval() const override { return spawnEvery; }
    void spawnInterval(float value) override { spawnEvery = value; }
    float startWaveInterval() const override { return startWave; }
    float toNextWaveInterval() const override { return toNext; }

    void OnStart() override {
        ++startCalls;
        Base_WaveSpawner<Wave>::OnStart();
    }
    void OnFinish() override { ++finishCalls; }
    void OnPauseBeforeWave() override { ++pauseBeforeWaveCalls; }

    bool canSpawn() override {
        ++tries;
        return !allow || allow();
    }
    engine::GameObject* GetTemplate() override { return prefab_; }
    // One column per spawn of the wave: shows that the count has not moved yet.
    engine::Vector3 GetSpawnPosition() override {
        return {static_cast<float>(current_spawn_count), 5, 0};
    }
    float GetSpawnRotation() override { return 0; }
    void SetClone(engine::GameObject* clone) override {
        clonePositions.push_back(currentSpawnPos);
        // A pooled object keeps its fields: set it up anew, as the real spawners do.
        if (auto* part = clone->GetComponent<TestSpawnable>()) {
            part->paused = part->continued = part->stopped = 0;
        }
    }

    void SetPrefab(engine::GameObject* prefab) { prefab_ = prefab; }
    std::vector<engine::GameObject*> LiveObjects() const {
        std::vector<engine::GameObject*> live;
        for (const SpawnedObject& entry : spawnedObjects) live.push_back(entry.Live());
        return live;
    }
    State CachedState() const { return cachedState_beforPause; }

private:
    engine::GameObject* prefab_;
};

// Steps a spawner once a frame, as its owner does.
class SpawnerDriver : public engine::Component {
public:
    Base_WaveSpawner<Wave>* spawner = nullptr;
    void Update() override {
        if (spawner != nullptr) spawner->OnUpdate();
    }
};

class WaveSpawnerTest : public enginetest::EngineTest {
protected:
    engine::ObjectPool& pools = engine.Pools();
    engine::GameObject* prefab = nullptr;
    std::unique_ptr<TestSpawner> spawner;
    SpawnerDriver* driver = nullptr;
    // Every published change as "From>To", and the wave index each one carried.
    Events events;
    std::vector<int> eventWaves;
    // A listener's reaction, run after the change has been recorded.
    std::function<void(const Data::SpawnEvent<Wave>&)> react;

    void SetUp() override {
        prefab = MakeObject("Spawnable");
        prefab->SetActive(false);
        prefab->AddComponent<TestSpawnable>();
        pools.CreatePool(prefab, 2);

        engine.Events().Subscribe<Data::SpawnEvent<Wave>>(
            MakeObject("Listener"), [this](Data::SpawnEvent<Wave>& e) {
                const bool ours = e.spawner == spawner.get();
                events.push_back(ours ? Data::ToString(spawner->PreviousState()) + ">" +
                                            Data::ToString(e.CurrentState)
                                      : "stranger");
                eventWaves.push_back(e.currentWave);
                if (react) react(e);
            });
        driver = MakeObject("Driver")->AddComponent<SpawnerDriver>();
    }

    TestSpawner& Make(const std::vector<int>& counts) {
        spawner = std::make_unique<TestSpawner>(prefab, counts);
        driver->spawner = spawner.get();
        return *spawner;
    }

    // One frame; what it published.
    Events Frame() {
        events.clear();
        eventWaves.clear();
        engine.StepFrames(1);
        return events;
    }

    // Frames until the spawner is in `state` (at most `limit`); how many it took.
    int FramesUntil(State state, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (spawner->CurrentState() == state) return i;
        }
        ADD_FAILURE() << "never reached " << Data::ToString(state);
        return -1;
    }

    static TestSpawnable* Part(engine::GameObject* object) {
        return object->GetComponent<TestSpawnable>();
    }
};

// --- Accepting a change ---

// Puts a fresh spawner into `state` through accepted changes only.
void Reach(TestSpawner& s, State state) {
    switch (state) {
        case State::None:
            return;
        case State::Continue:
            s.SetState(State::Pause);
            s.SetState(State::Continue);
            return;
        case State::Finish:
            s.SetState(State::Check);
            s.SetState(State::Finish);
            return;
        case State::ForceEnd:
            s.SetState(State::Start);
            s.SetState(State::ForceEnd);
            return;
        default:
            s.SetState(state);
            return;
    }
}

TEST_F(WaveSpawnerTest, SetStateAcceptsAndRefusesInTheOrderOfItsTests) {
    struct Case {
        State from;
        State to;
        bool accepted;
    };
    const std::vector<Case> cases = {
        // A repeat is refused first, whatever the state.
        {State::Start, State::Start, false},
        {State::Pause, State::Pause, false},
        {State::Continue, State::Continue, false},
        {State::ForceEnd, State::ForceEnd, false},
        {State::Finish, State::Finish, false},
        // Continue only out of Pause, even from None (the Continue test comes before ForceEnd's).
        {State::Pause, State::Continue, true},
        {State::None, State::Continue, false},
        {State::Spawning, State::Continue, false},
        {State::Wait, State::Continue, false},
        // ForceEnd from anything but None.
        {State::None, State::ForceEnd, false},
        {State::Start, State::ForceEnd, true},
        {State::Pause, State::ForceEnd, true},
        {State::Finish, State::ForceEnd, true},
        // Finish only out of Check.
        {State::Check, State::Finish, true},
        {State::None, State::Finish, false},
        {State::Spawning, State::Finish, false},
        {State::EndWave, State::Finish, false},
        {State::ForceEnd, State::Finish, false},
        // Everything else goes.
        {State::None, State::Start, true},
        {State::Finish, State::Start, true},
        {State::ForceEnd, State::Start, true},
        {State::None, State::Pause, true},
        {State::ForceEnd, State::Pause, true},
        {State::Continue, State::Pause, true},
        {State::Continue, State::Spawning, true},
        {State::Check, State::Wait, true},
        {State::Spawning, State::None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Data::ToString(c.from) + " -> " + Data::ToString(c.to));
        TestSpawner& s = Make({1});
        Reach(s, c.from);
        ASSERT_EQ(s.CurrentState(), c.from);
        s.currentWave_index = 2;
        const State previous = s.PreviousState();
        events.clear();
        eventWaves.clear();

        EXPECT_EQ(s.SetState(c.to), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(s.CurrentState(), c.to);
            EXPECT_EQ(s.PreviousState(), c.from);
            EXPECT_EQ(events, Events{Data::ToString(c.from) + ">" + Data::ToString(c.to)});
            EXPECT_EQ(eventWaves, std::vector<int>{2});
        } else {
            EXPECT_EQ(s.CurrentState(), c.from);
            EXPECT_EQ(s.PreviousState(), previous);
            EXPECT_TRUE(events.empty());
        }
    }
}

TEST_F(WaveSpawnerTest, AStateOutsideTheListIsLoggedAndTheTimerStillRuns) {
    engine::LogCapture log;
    TestSpawner& s = Make({1});
    s.SetState(static_cast<State>(42));
    Frame();
    EXPECT_TRUE(log.ContainsError("State: 42"));
    EXPECT_GT(s.Timer(), 0.0f);
}

TEST_F(WaveSpawnerTest, NothingRunsBeforeAStartOrAfterTheEnd) {
    for (State idle : {State::None, State::Finish, State::ForceEnd}) {
        SCOPED_TRACE(Data::ToString(idle));
        Make({1});
        Reach(*spawner, idle);
        const float timer = spawner->Timer();
        EXPECT_TRUE(Frame().empty());
        EXPECT_EQ(spawner->Timer(), timer);
    }
}

// --- The run of a spawner ---

TEST_F(WaveSpawnerTest, OneFramePublishesStartNewWaveAndThePauseBeforeTheWave) {
    TestSpawner& s = Make({2});
    s.pauseBeforeWave = true;
    s.StartSpawner();
    EXPECT_EQ(events, Events{"None>Start"});

    EXPECT_EQ(Frame(), Events{"Start>Wait"});
    EXPECT_EQ(s.startCalls, 1);
    // The first wave goes on at once, and the pause follows in the same step.
    EXPECT_EQ(Frame(), (Events{"Wait>StartNewWave", "StartNewWave>Pause"}));
    EXPECT_EQ(s.pauseBeforeWaveCalls, 1);
    EXPECT_FALSE(s.IsPaused());
    // It waits there for its owner.
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(Frame().empty());
    EXPECT_TRUE(s.IsPaused());

    s.ContinueSpawner(0);
    EXPECT_EQ(events, Events{"Pause>Continue"});
    EXPECT_EQ(Frame(), Events{"Continue>StartNewWave"});
    EXPECT_FALSE(s.IsPaused());
    EXPECT_EQ(Frame(), Events{"StartNewWave>Spawning"});
    EXPECT_EQ(s.pauseBeforeWaveCalls, 1);
    Frame();
    EXPECT_EQ(s.SpawnedObjects().size(), 1u);
}

// The wave label's completion may continue inside the pause's own event, before the pause has
// had a step: the spawner must still go back to the wave, not to a stale state.
TEST_F(WaveSpawnerTest, AContinueFromThePauseListenerGoesBackToTheWave) {
    TestSpawner& s = Make({1});
    s.pauseBeforeWave = true;
    react = [this](const Data::SpawnEvent<Wave>& e) {
        if (e.CurrentState == State::Pause) spawner->ContinueSpawner(0);
    };
    s.StartSpawner();
    Frame();
    EXPECT_EQ(Frame(), (Events{"Wait>StartNewWave", "StartNewWave>Pause", "Pause>Continue"}));
    // The wave is still announced.
    EXPECT_EQ(s.pauseBeforeWaveCalls, 1);
    EXPECT_EQ(Frame(), Events{"Continue>StartNewWave"});
    EXPECT_EQ(Frame(), Events{"StartNewWave>Spawning"});
    Frame();
    EXPECT_EQ(s.SpawnedObjects().size(), 1u);
}

TEST_F(WaveSpawnerTest, SpawnsComeAtOnceThenAWholeIntervalApartAndTheWaveEndsAfterTheLast) {
    TestSpawner& s = Make({3, 1});
    std::vector<Wave*> started;
    std::vector<Wave*> ended;
    s.OnStartNewWave_action.Add([&](Wave& w) { started.push_back(&w); });
    s.onEndWave_action.Add([&](Wave& w) { ended.push_back(&w); });
    s.StartSpawner();
    ASSERT_EQ(FramesUntil(State::Spawning), 3);  // Start, Wait, StartNewWave
    EXPECT_EQ(started, std::vector<Wave*>{&s.Waves[0]});

    // Frame 1 of Spawning spawns; 0.51 s later (31 frames) the next.
    std::vector<int> spawnFrames;
    for (int frame = 1; frame <= 63; ++frame) {
        // Spawns publish nothing.
        const size_t before = s.SpawnedObjects().size();
        const Events published = Frame();
        if (s.SpawnedObjects().size() > before) spawnFrames.push_back(frame);
        EXPECT_TRUE(published.empty()) << "frame " << frame;
    }
    EXPECT_EQ(spawnFrames, (std::vector<int>{1, 32, 63}));
    ASSERT_EQ(s.clonePositions.size(), 3u);
    EXPECT_EQ(s.clonePositions[0], engine::Vector3(0, 5, 0));
    EXPECT_EQ(s.clonePositions[2], engine::Vector3(2, 5, 0));
    EXPECT_EQ(s.currentSpawnPos, engine::Vector3(2, 5, 0));
    EXPECT_EQ(s.currentSpawnTemplate.Get(), prefab);
    for (engine::GameObject* object : s.LiveObjects()) {
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(pools.IsLent(object));
    }

    // The step after the last spawn ends the wave; the ended wave is the one that ran.
    EXPECT_EQ(Frame(), Events{"Spawning>EndWave"});
    EXPECT_EQ(Frame(), Events{"EndWave>Check"});
    EXPECT_EQ(ended, std::vector<Wave*>{&s.Waves[0]});
    EXPECT_EQ(s.currentWave_index, 1);
    // Check holds while objects are counted alive.
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(Frame().empty());
    for (engine::GameObject* object : s.LiveObjects()) {
        s.OnSpawnableObjectCollected(object);
        pools.Return(object);
    }
    EXPECT_EQ(Frame(), Events{"Check>Wait"});
    // A later wave waits toNextWaveInterval (0.26 s: 16 frames) from Check.
    EXPECT_EQ(FramesUntil(State::StartNewWave), 16);
    EXPECT_EQ(started.size(), 1u);
    Frame();
    EXPECT_EQ(started, (std::vector<Wave*>{&s.Waves[0], &s.Waves[1]}));
}

TEST_F(WaveSpawnerTest, ARefusedFirstSpawnIsRetriedNextFrameALaterOneAWholeIntervalLater) {
    TestSpawner& s = Make({2});
    // Refuses the first three tries and the first try of the second spawn.
    s.allow = [&] {
        return s.tries > 3 && s.tries != 5;
    };
    s.StartSpawner();
    FramesUntil(State::Spawning);

    std::vector<int> tryFrames;
    std::vector<int> spawnFrames;
    for (int frame = 1; frame <= 70; ++frame) {
        const int tries = s.tries;
        const size_t before = s.SpawnedObjects().size();
        Frame();
        if (s.tries > tries) tryFrames.push_back(frame);
        if (s.SpawnedObjects().size() > before) spawnFrames.push_back(frame);
    }
    // The first spawn is tried every frame; a refused later one restarts the interval.
    EXPECT_EQ(tryFrames, (std::vector<int>{1, 2, 3, 4, 35, 66}));
    EXPECT_EQ(spawnFrames, (std::vector<int>{4, 66}));
    EXPECT_EQ(s.CurrentSpawnCount(), 2);
}

TEST_F(WaveSpawnerTest, AWaveOfCountZeroEndsInItsFirstSpawningStep) {
    TestSpawner& s = Make({0, 1});
    std::vector<Wave*> ended;
    s.onEndWave_action.Add([&](Wave& w) { ended.push_back(&w); });
    s.StartSpawner();
    FramesUntil(State::Spawning);
    EXPECT_EQ(Frame(), Events{"Spawning>EndWave"});
    EXPECT_EQ(s.tries, 0);
    EXPECT_TRUE(s.SpawnedObjects().empty());
    EXPECT_EQ(Frame(), Events{"EndWave>Check"});
    EXPECT_EQ(ended, std::vector<Wave*>{&s.Waves[0]});
    // Nothing is alive, so the next wave follows.
    EXPECT_EQ(Frame(), Events{"Check>Wait"});
}

TEST_F(WaveSpawnerTest, TheEndOfTheLastWaveFinishesAndAnEndlessSpawnerStartsAgainInTheSameFrame) {
    struct Case {
        bool infinite;
        bool listenerRestarts;  // a Finish listener calls StartSpawner
        Events published;
        int finishCalls;
    };
    const std::vector<Case> cases = {
        {false, false, {"Check>Finish"}, 1},
        {true, false, {"Check>Finish", "Finish>Start"}, 1},
        // A restart inside the event begins a new run: the old run's end must not undo it.
        {false, true, {"Check>Finish", "Finish>Start"}, 0},
        {true, true, {"Check>Finish", "Finish>Start"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "infinite " << c.infinite << ", listener restarts " << c.listenerRestarts);
        TestSpawner& s = Make({1});
        s.infinite = c.infinite;
        int finishedWaves = 0;
        s.OnFinishWaves_action.Add([&] { ++finishedWaves; });
        react = [&](const Data::SpawnEvent<Wave>& e) {
            if (c.listenerRestarts && e.CurrentState == State::Finish) spawner->StartSpawner();
        };
        s.StartSpawner();
        FramesUntil(State::Check);
        EXPECT_EQ(finishedWaves, 1);
        engine::GameObject* object = s.LiveObjects().at(0);
        s.OnSpawnableObjectCollected(object);
        pools.Return(object);

        EXPECT_EQ(Frame(), c.published);
        EXPECT_EQ(s.finishCalls, c.finishCalls);
        if (c.published.size() == 1) {
            EXPECT_TRUE(Frame().empty());
            EXPECT_EQ(s.CurrentState(), State::Finish);
        } else {
            // A new run from the first wave.
            EXPECT_EQ(Frame(), Events{"Start>Wait"});
            EXPECT_EQ(s.startCalls, 2);
            EXPECT_EQ(s.currentWave_index, 0);
        }
        react = nullptr;
    }
}

TEST_F(WaveSpawnerTest, StartingARunningSpawnerBeginsAgainAndForgetsItsObjects) {
    TestSpawner& s = Make({2, 2});
    s.spawnEvery = 0;
    s.StartSpawner();
    FramesUntil(State::Check);
    engine::GameObject* old = s.LiveObjects().at(0);
    ASSERT_EQ(s.currentWave_index, 1);

    s.StartSpawner();
    EXPECT_EQ(Frame(), Events{"Start>Wait"});
    EXPECT_EQ(s.currentWave_index, 0);
    EXPECT_TRUE(s.SpawnedObjects().empty());
    // Forgotten, not cleared: the object is still on the field.
    EXPECT_TRUE(pools.IsLent(old));
    EXPECT_EQ(Part(old)->stopped, 0);
}

// --- Pause and continue ---

TEST_F(WaveSpawnerTest, PausedTimeDoesNotCountTowardTheInterval) {
    TestSpawner& s = Make({2});
    s.StartSpawner();
    FramesUntil(State::Spawning);
    Frame();  // the first spawn
    for (int i = 0; i < 10; ++i) Frame();
    const float timer = s.Timer();

    s.PauseSpawner();
    for (int i = 0; i < 200; ++i) EXPECT_TRUE(Frame().empty());
    EXPECT_EQ(s.Timer(), timer);
    EXPECT_EQ(s.SpawnedObjects().size(), 1u);

    s.ContinueSpawner(0);
    EXPECT_EQ(Frame(), Events{"Continue>Spawning"});
    // 11 of the 31 frames counted before the pause, one in the continue step.
    for (int i = 0; i < 19; ++i) Frame();
    EXPECT_EQ(s.SpawnedObjects().size(), 1u);
    Frame();
    EXPECT_EQ(s.SpawnedObjects().size(), 2u);
}

TEST_F(WaveSpawnerTest, AContinueWaitsItsDelayOfGameTime) {
    TestSpawner& s = Make({1});
    s.StartSpawner();
    FramesUntil(State::Wait);
    s.PauseSpawner();
    Frame();
    s.ContinueSpawner(2);
    EXPECT_DOUBLE_EQ(s.ToContinueTime(), engine::Time::GameTime() + 2);
    for (int i = 0; i < 119; ++i) {
        EXPECT_TRUE(Frame().empty()) << "frame " << i + 1;
    }
    EXPECT_EQ(Frame(), Events{"Continue>Wait"});

    // Refused while not paused, yet the deadline is overwritten.
    s.ContinueSpawner(5);
    EXPECT_EQ(s.CurrentState(), State::Wait);
    EXPECT_DOUBLE_EQ(s.ToContinueTime(), engine::Time::GameTime() + 5);
}

// A loss during the 2-second continue pauses again: the continue that follows must still return
// to where the first pause interrupted.
TEST_F(WaveSpawnerTest, APauseDuringAPendingContinueReturnsToTheFirstInterruptedState) {
    TestSpawner& s = Make({3});
    s.StartSpawner();
    FramesUntil(State::Spawning);
    for (bool stepInBetween : {true, false}) {
        SCOPED_TRACE(stepInBetween ? "pause step ran" : "no step in between");
        s.PauseSpawner();
        if (stepInBetween) Frame();
        s.ContinueSpawner(2);
        if (stepInBetween) Frame();
        s.PauseSpawner();
        Frame();
        EXPECT_EQ(s.CachedState(), State::Spawning);
        s.ContinueSpawner(0);
        EXPECT_EQ(Frame(), Events{"Continue>Spawning"});
    }
}

TEST_F(WaveSpawnerTest, PauseAndContinueReachOnlyTheObjectsStillInPlay) {
    engine::GameObject* plain = MakeObject("Plain");
    plain->SetActive(false);
    pools.CreatePool(plain, 1);

    TestSpawner& s = Make({4});
    s.spawnEvery = 0;
    s.StartSpawner();
    FramesUntil(State::Spawning);
    Frame();
    Frame();
    s.SetPrefab(plain);  // an object without the spawnable part keeps moving
    Frame();
    s.SetPrefab(prefab);
    Frame();
    ASSERT_EQ(s.SpawnedObjects().size(), 4u);
    const std::vector<engine::GameObject*> objects = s.LiveObjects();

    // The second object went back to its pool without reporting, and the pool has lent it out
    // again: this spawner must not touch it any more.
    pools.Return(objects[1]);
    ASSERT_EQ(pools.Take(prefab, {0, 0, 0}), objects[1]);
    // The first one was collected.
    s.OnSpawnableObjectCollected(objects[0]);

    s.PauseSpawner();
    Frame();
    EXPECT_EQ(Part(objects[0])->paused, 0);
    EXPECT_EQ(Part(objects[1])->paused, 0);
    EXPECT_EQ(Part(objects[3])->paused, 1);
    // The next frames of the pause leave them alone.
    Frame();
    EXPECT_EQ(Part(objects[3])->paused, 1);

    s.ContinueSpawner(0);
    Frame();
    EXPECT_EQ(Part(objects[0])->continued, 0);
    EXPECT_EQ(Part(objects[1])->continued, 0);
    EXPECT_EQ(Part(objects[3])->continued, 1);
}

// --- Ending ---

TEST_F(WaveSpawnerTest, ForceEndStopsAndReturnsEveryObjectOnceAndAllowsARestart) {
    TestSpawner& s = Make({3, 1});
    s.spawnEvery = 0;  // the pool of 2 grows to 3
    s.StartSpawner();
    FramesUntil(State::EndWave);
    const std::vector<engine::GameObject*> objects = s.LiveObjects();
    ASSERT_EQ(objects.size(), 3u);

    events.clear();
    s.ForceEndSpawner();
    EXPECT_EQ(events, Events{"EndWave>ForceEnd"});
    EXPECT_TRUE(s.SpawnedObjects().empty());
    for (engine::GameObject* object : objects) {
        EXPECT_FALSE(pools.IsLent(object));
        EXPECT_EQ(Part(object)->stopped, 1);
    }
    EXPECT_EQ(pools.IdleCount(prefab), 3);

    // The pool lends one out again; a second force end is refused and touches nothing.
    engine::GameObject* again = pools.Take(prefab, {0, 0, 0});
    events.clear();
    s.ForceEndSpawner();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(pools.IsLent(again));
    EXPECT_EQ(Part(again)->stopped, 1);
    EXPECT_TRUE(Frame().empty());

    s.StartSpawner();
    EXPECT_EQ(FramesUntil(State::Spawning), 3);
    EXPECT_EQ(s.currentWave_index, 0);
}

TEST_F(WaveSpawnerTest, ForceEndBeforeAnyStartIsRefused) {
    TestSpawner& s = Make({1});
    s.ForceEndSpawner();
    EXPECT_EQ(s.CurrentState(), State::None);
    EXPECT_TRUE(events.empty());
}

TEST_F(WaveSpawnerTest, ForceEndWaveEndsTheRunningWaveAndTheRunGoesOn) {
    TestSpawner& s = Make({3, 1});
    s.StartSpawner();
    FramesUntil(State::Spawning);
    Frame();
    engine::GameObject* first = s.LiveObjects().at(0);

    s.ForceEndWave();
    EXPECT_EQ(s.CurrentSpawnCount(), 3);
    EXPECT_EQ(s.Timer(), 0.0f);
    EXPECT_FALSE(pools.IsLent(first));
    EXPECT_EQ(Part(first)->stopped, 1);
    // With the field clear, the run goes on to the next wave.
    EXPECT_EQ(Frame(), Events{"Spawning>EndWave"});
    EXPECT_EQ(Frame(), Events{"EndWave>Check"});
    EXPECT_EQ(Frame(), Events{"Check>Wait"});
    EXPECT_EQ(s.currentWave_index, 1);
}

TEST_F(WaveSpawnerTest, OnlyTrackedObjectsLeaveTheListWhenReported) {
    TestSpawner& s = Make({2});
    s.spawnEvery = 0;
    s.StartSpawner();
    FramesUntil(State::EndWave);
    const std::vector<engine::GameObject*> objects = s.LiveObjects();

    s.OnSpawnableObjectCollected(MakeObject("Stranger"));
    s.OnSpawnableObjectCollected(nullptr);
    EXPECT_EQ(s.SpawnedObjects().size(), 2u);
    s.OnSpawnableObjectCollected(objects[1]);
    s.OnSpawnableObjectCollected(objects[1]);
    EXPECT_EQ(s.LiveObjects(), std::vector<engine::GameObject*>{objects[0]});
}

// A limited pool with every instance out gives nothing: the spawn waits, like a refused one,
// until an instance comes back, and the shortage is said once.
TEST_F(WaveSpawnerTest, AnExhaustedPoolHoldsTheSpawnUntilAnInstanceReturns) {
    engine::LogCapture log;
    engine::GameObject* scarce = MakeObject("Scarce");
    scarce->SetActive(false);
    pools.CreatePool(scarce, 1, true, 1);

    TestSpawner& s = Make({2});
    s.spawnEvery = 0;
    s.SetPrefab(scarce);
    s.StartSpawner();
    FramesUntil(State::Spawning);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(s.CurrentSpawnCount(), 1);
    EXPECT_EQ(log.Count("No instance of \"Scarce\" to spawn"), 1);

    engine::GameObject* out = s.LiveObjects().at(0);
    s.OnSpawnableObjectCollected(out);
    pools.Return(out);
    Frame();
    EXPECT_EQ(s.CurrentSpawnCount(), 2);
}

}  // namespace
