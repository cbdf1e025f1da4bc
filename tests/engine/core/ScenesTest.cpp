/*
 * Exercises scene loading through a running engine: building scenes, replacing or adding them,
 * loads asked for during a frame, held async loads and objects kept across loads. Each test gets a
 * fresh fixture whose SetUp registers three scene builders, and the tests then load those scenes
 * by name or index. Probes write their lifecycle calls into a shared journal, from which the tests
 * read what was created or destroyed and how often.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Probe;
using Entries = std::vector<std::string>;

namespace {

class Marker : public Component {
public:
    explicit Marker(int id_) : id(id_) {}
    int id;
};

// Looks for a Marker from its creation call, as single-instance accessors do.
class Finder : public Component {
public:
    void OnCreate() override {
        Marker* marker = Engine::Current().Scenes().FindFirstObjectOfType<Marker>();
        found = marker ? marker->id : -1;
    }
    // -2 means OnCreate never ran, while -1 means it ran and found no Marker, so a failed
    // expectation tells the two apart.
    int found = -2;
};

class ScenesTest : public ::testing::Test {
protected:
    // Declared before the engine and so destroyed after it: probes are given its address, and one
    // that reports while the engine is torn down still has a live journal.
    Journal journal;
    Engine engine;
    SceneManager& scenes = engine.Scenes();

    void SetUp() override {
        // The order of these calls sets the build indices: Startup is 0, Game is 1 and UI is 2.
        // Tests that load by number or check BuildIndex() depend on it.
        scenes.AddToBuild("Startup", [this](Scene& scene) {
            scene.CreateObject("startup")->AddComponent<Probe>(&journal, "startup");
        });
        scenes.AddToBuild("Game", [this](Scene& scene) {
            // The finder is made before the marker; it must find it all the same.
            scene.CreateObject("finder")->AddComponent<Finder>();
            scene.CreateObject("marker")->AddComponent<Marker>(1);
            scene.CreateObject("game")->AddComponent<Probe>(&journal, "game");
        });
        scenes.AddToBuild("UI", [this](Scene& scene) {
            scene.CreateObject("ui")->AddComponent<Probe>(&journal, "ui");
            scene.CreateObject("marker")->AddComponent<Marker>(2);
        });
    }
};

}  // namespace

TEST_F(ScenesTest, BuilderMakesEverythingBeforeAnyCreationCall) {
    ASSERT_TRUE(scenes.LoadScene("Game"));
    auto* finder = scenes.FindFirstObjectOfType<Finder>();
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(finder->found, 1);
    EXPECT_EQ(scenes.ActiveScene()->Name(), "Game");
    EXPECT_EQ(scenes.ActiveScene()->BuildIndex(), 1);
}

TEST_F(ScenesTest, SingleLoadReplacesAndAdditiveLoadKeepsTheActiveScene) {
    scenes.LoadScene(0);
    Ref<Probe> startup(scenes.FindFirstObjectOfType<Probe>());
    // Outside a frame a load is complete when LoadScene returns, so the result can be checked at
    // once.
    scenes.LoadScene(1);
    EXPECT_FALSE(startup);
    EXPECT_EQ(journal.Count("startup:destroy"), 1);
    scenes.LoadScene("UI", LoadSceneMode::Additive);
    EXPECT_EQ(scenes.ActiveScene()->Name(), "Game");
    ASSERT_EQ(scenes.LoadedScenes().size(), 2u);
    // Scene order first: the game scene's marker wins over the UI's.
    EXPECT_EQ(scenes.FindFirstObjectOfType<Marker>()->id, 1);
    // Objects made now go to the active scene.
    GameObject* made = GameObject::Create("made");
    EXPECT_EQ(made->GetScene()->Name(), "Game");
}

TEST_F(ScenesTest, FindSkipsInactiveObjects) {
    scenes.LoadScene("Game");
    scenes.LoadScene("UI", LoadSceneMode::Additive);
    scenes.GetSceneByName("Game")->FindObject("marker")->SetActive(false);
    EXPECT_EQ(scenes.FindFirstObjectOfType<Marker>()->id, 2);
}

TEST_F(ScenesTest, LoadAskedForInAFrameHappensAtItsEnd) {
    scenes.LoadScene("Startup");
    // Starts as true so that the check below also fails if the callback never runs.
    bool loadedDuringFrame = true;
    auto* holder = GameObject::Create("holder");
    struct Asker : Component {
        std::function<void()> onUpdate;
        void Update() override {
            if (onUpdate) onUpdate();
            // Cleared after one call, so the load is asked for once however many frames the asker
            // lives.
            onUpdate = nullptr;
        }
    };
    // The holder belongs to the startup scene and goes with it.
    auto* asker = holder->AddComponent<Asker>();
    asker->onUpdate = [&] {
        scenes.LoadScene("Game");
        loadedDuringFrame = scenes.ActiveScene()->Name() != "Startup";
    };
    engine.StepFrames(2);
    EXPECT_FALSE(loadedDuringFrame);
    EXPECT_EQ(scenes.ActiveScene()->Name(), "Game");
}

TEST_F(ScenesTest, AsyncLoadHoldsAtNinetyPercentUntilAllowedAndIsDoneAfterActivation) {
    scenes.LoadScene("Game");
    auto operation = scenes.LoadSceneAsync("UI", LoadSceneMode::Additive);
    ASSERT_TRUE(operation);
    operation->SetAllowSceneActivation(false);
    EXPECT_EQ(operation->Progress(), 0.0f);
    // After three frames the load is still parked at 0.9, and nothing of the scene exists yet: no
    // create call and no scene to be found by that name.
    engine.StepFrames(3);
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(journal.Count("ui:create"), 0);
    EXPECT_EQ(scenes.GetSceneByName("UI"), nullptr);

    operation->SetAllowSceneActivation(true);
    engine.StepFrames(1);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->Progress(), 1.0f);
    EXPECT_EQ(journal.Count("ui:create"), 1);
    EXPECT_EQ(journal.Count("ui:enable"), 1);
    EXPECT_EQ(scenes.ActiveScene()->Name(), "Game");
}

TEST_F(ScenesTest, PersistentObjectsSurviveLoads) {
    scenes.LoadScene("Startup");
    GameObject* keeper = GameObject::Create("keeper");
    GameObject* child = GameObject::Create("child", keeper->transform());
    // Passing the child moves its whole tree: the root ends up in the persistent scene as well,
    // and both outlive the two loads below.
    scenes.DontDestroyOnLoad(child);
    scenes.LoadScene("Game");
    scenes.LoadScene("Startup");
    EXPECT_EQ(keeper->name, "keeper");
    EXPECT_EQ(keeper->GetScene()->Name(), "DontDestroyOnLoad");
    EXPECT_EQ(child->GetScene(), keeper->GetScene());
}

TEST_F(ScenesTest, UnknownScenesAreRefusedWithAnError) {
    LogCapture log;
    EXPECT_FALSE(scenes.LoadScene("Nowhere"));
    // The registered indices end at 2, so 7 is refused. With the two unknown names that makes
    // three refusals and three log lines.
    EXPECT_FALSE(scenes.LoadScene(7));
    EXPECT_EQ(scenes.LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
}
