/*
 * Drives Game_Manager through its states and compares the controller calls and events that result
 * with expected lists. Launch sets up four recording controllers and a GameEvent listener before
 * the manager, and all of them append to the fixture's one journal, so its order is the real call
 * order across objects. A typical case launches, moves to a starting state, clears the journal,
 * acts and compares the complete list, so an extra call fails as surely as a missing one. The
 * manager's flags are static and outlive an engine, which is why SetUp resets them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/events/EventBus.h"
#include "engine/storage/Config.h"
#include "engine/storage/SaveStore.h"
#include "game/AnalyticsController.h"
#include "game/Data.h"
#include "game/Game_Manager.h"
#include "levels/LevelController.h"
#include "play/PlayController.h"
#include "progress/DataController.h"
#include "support/TempFolder.h"

namespace {

using Journal = std::vector<std::string>;

// A controller that writes each lifecycle call to a journal before doing its own work.
template <class Base>
class Recording : public Base {
public:
    // Not owned. While it is null, calls pass through to the base without being recorded.
    Journal* journal = nullptr;
    // The part before the colon in an entry, such as "data" in "data:OnIdle".
    std::string tag;

    // Each override records its own name and then runs the base version. If the base calls another
    // lifecycle method, that call is virtual too and comes back through its override, so it gets
    // an entry of its own.
    void InitializeController() override {
        Note("Init", [this] { Base::InitializeController(); });
    }
    void OnIdle() override {
        Note("OnIdle", [this] { Base::OnIdle(); });
    }
    void OnPlay() override {
        Note("OnPlay", [this] { Base::OnPlay(); });
    }
    void OnContinue() override {
        Note("OnContinue", [this] { Base::OnContinue(); });
    }
    void OnRetryGame() override {
        Note("OnRetryGame", [this] { Base::OnRetryGame(); });
    }
    void OnResult() override {
        Note("OnResult", [this] { Base::OnResult(); });
    }
    void OnSkip() override {
        Note("OnSkip", [this] { Base::OnSkip(); });
    }

private:
    // The base's own work is called by name: through a member pointer it would dispatch
    // virtually, back into the override.
    template <class Work>
    void Note(const char* call, Work work) {
        // Written before the work, so a nested call comes after its caller: the data controller's
        // retry gives "data:OnRetryGame" and then "data:OnPlay".
        if (journal != nullptr) journal->push_back(tag + ":" + call);
        work();
    }
};

// Puts delivered GameEvents into the same journal as the controller calls, which shows whether the
// event comes after them.
class GameEventListener : public engine::Component {
public:
    // The handler uses this without a null check, so it has to be set before the first GameEvent.
    Journal* journal = nullptr;
    void OnCreate() override {
        engine::Engine::Current().Events().Subscribe<Data::GameEvent>(
            this, [this](Data::GameEvent& e) {
                journal->push_back("event:" + Data::ToString(e.CurrentGameState));
            });
    }
};

class Game_ManagerTest : public ::testing::Test {
protected:
    engine::testing::TempFolder scratch;
    void SetUp() override {
        // A folder of this run's own: runs side by side never share a save.
        folder = scratch.Path() / "data";
        // Clears anything left in the folder, so the engine starts without a save.
        std::filesystem::remove_all(folder);
        // The default settings with two values replaced. The data folder must be this run's own,
        // because the engine's storage works there.
        ASSERT_TRUE(config.Load(engine::Config::DefaultSettingsFile(),
                                {{"dataDir", folder.string()}, {"saveIterations", "1000"}}))
            << config.Error();
        // From here to the flags below, state that outlives an engine is reset before the new one
        // is built, so no case depends on which case ran before it.
        engine::SaveStore::ForgetAll();
        Game_Manager::IsPlaying = false;
        Game_Manager::isGameContinued = false;
        Game_Manager::isGameSkipped = false;
        Game_Manager::openForFirstTime = false;
        engineHolder = std::make_unique<engine::Engine>(config);
        // Gives Launch's objects a scene to be created in.
        engineHolder->Scenes().CreateScene("Game");
    }

    void TearDown() override {
        // The engine goes first, while the stores and the folder it works with still exist. If
        // SetUp stopped early the pointer is null, and reset does nothing.
        engineHolder.reset();
        engine::SaveStore::ForgetAll();
        std::filesystem::remove_all(folder);
    }

    // The four recording controllers, a GameEvent listener, then the manager.
    Game_Manager* Launch(bool tutorial = false) {
        auto* holder = engine::GameObject::Create("Controllers");
        // Kept inactive until every controller has its journal and tag; otherwise early calls
        // could go unrecorded.
        holder->SetActive(false);
        Add<DataController>(holder, "data");
        Add<LevelController>(holder, "level");
        Add<PlayController>(holder, "play");
        Add<AnalyticsController>(holder, "analytics");
        holder->AddComponent<GameEventListener>()->journal = &journal;
        // The controllers are live before the manager exists, so the manager can reach all four
        // when it is activated.
        holder->SetActive(true);
        auto* managerObject = engine::GameObject::Create("Game_Manager");
        managerObject->SetActive(false);
        auto* manager = managerObject->AddComponent<Game_Manager>();
        // Set while the object is still inactive, because the manager has made its choice between
        // initialising and the tutorial by the time Launch returns.
        manager->Tutorial = tutorial;
        managerObject->SetActive(true);
        return manager;
    }

    // Adds Recording<C> in place of a plain C. It derives from C, so it can stand wherever a C is
    // expected.
    template <class C>
    void Add(engine::GameObject* holder, const char* tag) {
        auto* controller = holder->AddComponent<Recording<C>>();
        controller->journal = &journal;
        controller->tag = tag;
    }

    // The order is part of the expectation: Four("OnIdle") gives data:OnIdle, level:OnIdle,
    // play:OnIdle, analytics:OnIdle.
    static Journal Four(const std::string& call) {
        return {"data:" + call, "level:" + call, "play:" + call, "analytics:" + call};
    }
    // Takes the list by value, so the entry is added to a copy and the caller's list stays as it
    // was.
    static Journal Then(Journal calls, const std::string& more) {
        calls.push_back(more);
        return calls;
    }

    std::filesystem::path folder;
    engine::Config config;
    std::unique_ptr<engine::Engine> engineHolder;
    // The controllers and the listener hold raw pointers to this, so TearDown destroys the engine
    // while it still exists.
    Journal journal;
};

}  // namespace

TEST_F(Game_ManagerTest, EveryTransitionCallsTheFourControllersInOrderThenOneEvent) {
    Game_Manager* manager = Launch();
    // Launching initialises the four controllers but enters no state, so there is no event and the
    // state stays None.
    EXPECT_EQ(journal, Four("Init"));
    EXPECT_EQ(manager->CurrentGameState(), Data::GameState::None);

    struct Step {
        std::function<void()> act;
        Journal expected;
    };
    // Each step starts from the state the previous one left: Idle, Game, Result, Game, Result,
    // Game, Idle. They cannot be reordered freely, since entering the current state again calls
    // nothing.
    const Step steps[] = {
        {[&] { manager->SetGameState(Data::GameState::Idle); }, Then(Four("OnIdle"), "event:Idle")},
        {[&] { manager->StartGame(Data::GameStartType::NewGame); },
         Then(Four("OnPlay"), "event:Game")},
        {[&] { manager->SetGameState(Data::GameState::Result); },
         Then(Four("OnResult"), "event:Result")},
        // The data controller's retry counts the play through its own OnPlay.
        {[&] { manager->StartGame(Data::GameStartType::Retry); },
         Journal{"data:OnRetryGame", "data:OnPlay", "level:OnRetryGame", "play:OnRetryGame",
                 "analytics:OnRetryGame", "event:Game"}},
        {[&] { manager->OnGetResult(); }, Then(Four("OnResult"), "event:Result")},
        {[&] { manager->StartGame(Data::GameStartType::Continue); },
         Then(Four("OnContinue"), "event:Game")},
        {[&] { manager->SkipLevel(); }, Then(Four("OnSkip"), "event:Idle")},
    };
    for (const Step& step : steps) {
        // Leaves only this step's entries for the comparison.
        journal.clear();
        step.act();
        EXPECT_EQ(journal, step.expected);
    }
    // Skipping from play ends in Idle: play has stopped, and the skip flag was used up by that
    // transition.
    EXPECT_FALSE(Game_Manager::IsPlaying);
    EXPECT_FALSE(Game_Manager::isGameSkipped);
}

TEST_F(Game_ManagerTest, TheCurrentStateAgainMakesNoCallAndNoEvent) {
    Game_Manager* manager = Launch();
    manager->SetGameState(Data::GameState::Idle);
    // Drops the entries of the first Idle, so whatever appears afterwards comes from the repeated
    // request.
    journal.clear();
    manager->SetGameState(Data::GameState::Idle);
    EXPECT_TRUE(journal.empty());
}

TEST_F(Game_ManagerTest, FirstIdleComesFromNoneAndLaterOnesDoNot) {
    Game_Manager* manager = Launch();
    manager->SetGameState(Data::GameState::Idle);
    // None as the previous state marks the first Idle after a launch. After a round has been
    // played, the previous state is Game instead.
    EXPECT_EQ(manager->PreviousGameState(), Data::GameState::None);
    manager->StartGame(Data::GameStartType::NewGame);
    manager->ReturnToMain();
    EXPECT_EQ(manager->PreviousGameState(), Data::GameState::Game);
}

TEST_F(Game_ManagerTest, SkipWhileIdleTurnsTheNextIdleIntoSkipCalls) {
    Game_Manager* manager = Launch();
    manager->SetGameState(Data::GameState::Idle);
    journal.clear();
    // The manager is already Idle, so there is no transition and no call. The request is only
    // remembered in isGameSkipped.
    manager->SkipLevel();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(Game_Manager::isGameSkipped);
    manager->StartGame(Data::GameStartType::NewGame);
    journal.clear();
    // The remembered skip takes effect here: the controllers get OnSkip in place of OnIdle, while
    // the event still says Idle.
    manager->ReturnToMain();
    EXPECT_EQ(journal, Then(Four("OnSkip"), "event:Idle"));
}

TEST_F(Game_ManagerTest, ContinueWhilePlayingChangesTheStartTypeButCallsNothing) {
    Game_Manager* manager = Launch();
    manager->SetGameState(Data::GameState::Idle);
    manager->StartGame(Data::GameStartType::NewGame);
    journal.clear();
    // The state is already Game, so no controller is called, yet the start type and the continue
    // flag are updated before that is found out.
    manager->StartGame(Data::GameStartType::Continue);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(Game_Manager::isGameContinued);
    EXPECT_EQ(manager->CurrentStartGameType(), Data::GameStartType::Continue);
    EXPECT_EQ(manager->PreviousStartGameType(), Data::GameStartType::NewGame);
}

TEST_F(Game_ManagerTest, InvalidStartTypesLogTheirTextsAndChangeNoState) {
    Game_Manager* manager = Launch();
    manager->SetGameState(Data::GameState::Idle);
    journal.clear();
    // Created after the setup steps, so it holds only what the two invalid starts write.
    engine::LogCapture log;
    manager->StartGame(Data::GameStartType::None);
    // 7 has no enumerator, so the log text carries the number.
    manager->StartGame(static_cast<Data::GameStartType>(7));
    EXPECT_TRUE(log.ContainsError("UNVALID TYPE NONE"));
    EXPECT_TRUE(log.ContainsError("UNKNOWN TYPE 7"));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(manager->CurrentGameState(), Data::GameState::Idle);
    // The rejected type is still stored as the current start type; only the game state is
    // protected.
    EXPECT_EQ(static_cast<int>(manager->CurrentStartGameType()), 7);
}

TEST_F(Game_ManagerTest, EnteringGameWithNoStartTypeCallsNoControllerYetPlays) {
    Game_Manager* manager = Launch();
    // The debug path enters Game without StartGame, so no start type has been chosen that could
    // select a controller method. The event and IsPlaying do not depend on it.
    manager->debugState = Data::GameState::Game;
    journal.clear();
    manager->TriggerDebugState();
    EXPECT_EQ(journal, (Journal{"event:Game"}));
    EXPECT_TRUE(Game_Manager::IsPlaying);
}

TEST_F(Game_ManagerTest, TheTutorialsManagerInitialisesNothing) {
    // Must exist before Launch, since the message is written while the manager starts.
    engine::LogCapture log;
    Game_Manager* manager = Launch(true);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.Contains("Start Tutorial"));
    // Gives work put off to later frames a chance to run; the state must still be None afterwards.
    engineHolder->StepFrames(3);
    EXPECT_EQ(manager->CurrentGameState(), Data::GameState::None);
}
