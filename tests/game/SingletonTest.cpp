/*
 * Contrasts two kinds of shared component. For SceneWide the newest instance answers Instance()
 * and older ones stay in the scene, while for GameWide the first is kept and a later duplicate is
 * destroyed together with its object. In both cases Instance() creates a component when there is
 * none to find. The fixture supplies the running engine and the scene that the tests inspect.
 */
#include "game/Singleton.h"

#include <gtest/gtest.h>

#include "game/PersistentSingleton.h"
#include "support/EngineFixture.h"

namespace {

class SceneWide : public Singleton<SceneWide> {
public:
    ENGINE_CLONEABLE(SceneWide)
    void OnCreate() override {
        // The override replaces the base OnCreate, so without this call the base's own creation
        // step would be skipped.
        Singleton<SceneWide>::OnCreate();
        ++created;
    }
    // Counted per component, so 1 means OnCreate ran exactly once on that one.
    int created = 0;
};

class GameWide : public PersistentSingleton<GameWide> {
public:
    ENGINE_CLONEABLE(GameWide)
    bool Accepted() const { return _enabled; }
};

class SingletonTest : public enginetest::EngineTest {};

TEST_F(SingletonTest, InstanceIsTheLastCreatedAndBothRemain) {
    engine::GameObject* a = MakeObject("A");
    auto* first = a->AddComponent<SceneWide>();
    EXPECT_EQ(SceneWide::Instance(), first);
    engine::GameObject* b = MakeObject("B");
    auto* second = b->AddComponent<SceneWide>();
    EXPECT_EQ(SceneWide::Instance(), second);

    // Gives a delayed destruction the chance to happen before both objects are checked.
    engine.StepFrames(1);
    EXPECT_FALSE(a->IsDestroyed());
    EXPECT_FALSE(b->IsDestroyed());
    EXPECT_EQ(a->GetComponent<SceneWide>(), first);
    EXPECT_EQ(first->created, 1);
    EXPECT_EQ(SceneWide::Instance(), second);
}

TEST_F(SingletonTest, InstanceFindsTheFirstInTheScenesWhenTheLiveOneIsGone) {
    engine::GameObject* a = MakeObject("A");
    auto* first = a->AddComponent<SceneWide>();
    engine::GameObject* b = MakeObject("B");
    b->AddComponent<SceneWide>();
    engine::GameObject::Destroy(b);
    engine.StepFrames(1);
    EXPECT_EQ(SceneWide::Instance(), first);
}

TEST_F(SingletonTest, InstanceCreatesAMissingOneOnce) {
    SceneWide* made = SceneWide::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->created, 1);
    EXPECT_EQ(made->gameObject()->GetScene(), &scene);
    EXPECT_EQ(SceneWide::Instance(), made);
    // One object in all: the second Instance() call above found the first result and added
    // nothing.
    EXPECT_EQ(scene.Objects().size(), 1u);
}

TEST_F(SingletonTest, AnInstanceOfAnEarlierGameIsNotReused) {
    SceneWide* old = nullptr;
    {
        // This engine ends with the block, leaving old dangling. The pointer is not compared with
        // current afterwards, because a new object may reuse the same address.
        engine::Engine earlier;
        earlier.Scenes().CreateScene("Earlier");
        old = SceneWide::Instance();
        ASSERT_NE(old, nullptr);
    }
    // The earlier game's objects are gone with it; this game gets its own.
    SceneWide* current = SceneWide::Instance();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->gameObject()->GetScene(), &scene);
}

TEST_F(SingletonTest, PersistentKeepsTheFirstAndRemovesLaterDuplicates) {
    engine::GameObject* a = MakeObject("A");
    auto* first = a->AddComponent<GameWide>();
    engine::GameObject* b = MakeObject("B");
    auto* child = MakeObject("Child", b->transform());
    b->AddComponent<GameWide>();

    EXPECT_TRUE(first->Accepted());
    EXPECT_TRUE(b->IsDestroyed());
    EXPECT_EQ(GameWide::Instance(), first);
    engine.StepFrames(1);
    EXPECT_EQ(GameWide::Instance(), first);
    // The duplicate's whole object went, children included; the first moved out of the scene.
    for (const auto& object : scene.Objects()) {
        // Compares addresses only; b and child may already be freed here and must not be
        // dereferenced.
        EXPECT_NE(object.get(), b);
        EXPECT_NE(object.get(), child);
    }
    EXPECT_NE(a->GetScene(), &scene);
    EXPECT_FALSE(a->IsDestroyed());
}

TEST_F(SingletonTest, PersistentInstanceCreatesOneNamedAfterTheType) {
    GameWide* made = GameWide::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name.find("GameWide") != std::string::npos, true);
    EXPECT_TRUE(made->Accepted());
    EXPECT_EQ(GameWide::Instance(), made);
}

}  // namespace
