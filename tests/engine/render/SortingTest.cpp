/*
 * Checks the order in which renderers are drawn: by layer, then by order, then by place in the
 * hierarchy, with sorting groups standing in for the renderers below them. Tests create tagged
 * renderers, and DrawOrder() gathers a frame and returns the tags from back to front. The registry
 * of active renderers feeds that gather, so its contents are checked here too.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/RendererRegistry.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"

using namespace engine;
using rendertest::RenderTest;
using rendertest::Tagged;
using Order = std::vector<std::string>;

class SortingTest : public RenderTest {};

// The layer outranks the order: "back" is drawn first despite its order of 100, and "ui" last
// despite -5. "first" and "second" share both keys, so the hierarchy decides between them.
TEST_F(SortingTest, LayerThenOrderThenHierarchy) {
    Tag("ui", nullptr, SortingLayers::kUI, -5);
    Tag("front", nullptr, SortingLayers::kDefault, 3);
    Tag("back", nullptr, SortingLayers::kBackground, 100);
    Tag("first", nullptr, SortingLayers::kDefault, 0);
    Tag("second", nullptr, SortingLayers::kDefault, 0);
    EXPECT_EQ(DrawOrder(), (Order{"back", "first", "second", "front", "ui"}));
}

TEST_F(SortingTest, EqualKeysFollowTheHierarchyNotTheEnableOrder) {
    Tagged* a = Tag("a");
    Tag("b");
    Tagged* child = Tag("child", a->transform());
    // Re-enabling puts `a` last in the registry; drawing still follows the hierarchy.
    a->gameObject()->SetActive(false);
    a->gameObject()->SetActive(true);
    // The hierarchy is walked depth first: a parent, then its children, then its next sibling.
    // That is why "child" comes before "b" although it was created later.
    EXPECT_EQ(DrawOrder(), (Order{"a", "child", "b"}));
    GameObject* parent = MakeObject("parent");
    Tag("p1", parent->transform());
    Tag("p2", parent->transform());
    // Moves "p2" in front of "p1"; the next gather must pick up the new sibling order.
    parent->transform()->GetChild(1)->SetSiblingIndex(0);
    EXPECT_EQ(DrawOrder(), (Order{"a", "child", "b", "p2", "p1"}));
    child->SetEnabled(false);
    EXPECT_EQ(DrawOrder(), (Order{"a", "b", "p2", "p1"}));
}

TEST_F(SortingTest, GroupSortsAsOneUnitAtItsLayerAndOrder) {
    Tag("before");
    GameObject* group = MakeObject("group");
    auto* sorting = group->AddComponent<SortingGroup>();
    Tag("inner-high", group->transform(), SortingLayers::kUI, 5);
    // Sorted by their own layers, these two would land at opposite ends of the list, with "before"
    // and "after" between them.
    Tag("inner-low", group->transform(), SortingLayers::kBackground, -1);
    Tag("after");
    // The group's layer and order rule its renderers; their own orders only sort inside it,
    // and nothing of the same layer and order slips between them.
    EXPECT_EQ(DrawOrder(), (Order{"before", "inner-low", "inner-high", "after"}));
    sorting->SetSortingLayer("UI");
    EXPECT_EQ(DrawOrder(), (Order{"before", "after", "inner-low", "inner-high"}));
    sorting->SetSortingLayer("Background");
    sorting->sortingOrder = 0;
    EXPECT_EQ(DrawOrder(), (Order{"inner-low", "inner-high", "before", "after"}));
}

TEST_F(SortingTest, NearestEnabledGroupWinsAndAGroupCoversItsOwnObject) {
    GameObject* outer = MakeObject("outer");
    outer->AddComponent<SortingGroup>()->sortingOrder = 10;
    GameObject* inner = MakeObject("inner", outer->transform());
    auto* innerGroup = inner->AddComponent<SortingGroup>();
    // The two groups pull in opposite directions, so the place of "loose" shows which one rules.
    // Under the inner group's -10 it comes last; under the outer group's 10 it comes first.
    innerGroup->sortingOrder = -10;
    Tagged* own = inner->AddComponent<Tagged>("own");
    Tag("deep", inner->transform(), SortingLayers::kDefault, -1);
    Tag("loose");
    EXPECT_EQ(own->Group(), innerGroup);
    EXPECT_EQ(DrawOrder(), (Order{"deep", "own", "loose"}));
    innerGroup->SetEnabled(false);
    EXPECT_EQ(own->Group(), outer->GetComponent<SortingGroup>());
    // "deep" still precedes "own", because their own orders of -1 and 0 keep sorting them inside
    // whichever group applies.
    EXPECT_EQ(DrawOrder(), (Order{"loose", "deep", "own"}));
}

TEST_F(SortingTest, ResolvedOrderReachesTheItems) {
    GameObject* group = MakeObject("group");
    auto* sorting = group->AddComponent<SortingGroup>();
    sorting->SetSortingLayer("UI");
    sorting->sortingOrder = 7;
    Tag("inside", group->transform(), SortingLayers::kBackground, 3);
    Tag("alone", nullptr, SortingLayers::kDefault, 2);
    Frame().Gather();
    ASSERT_EQ(Frame().Sorted().size(), 2u);
    const DrawItem& alone = *Frame().Sorted()[0];
    const DrawItem& inside = *Frame().Sorted()[1];
    EXPECT_EQ(alone.layer, SortingLayers::kDefault);
    EXPECT_EQ(alone.order, 2);
    EXPECT_EQ(inside.layer, SortingLayers::kUI);
    EXPECT_EQ(inside.order, 7);
    // The renderer's own order is kept apart from the group's 7, so that it can sort within the
    // group. The item's layer is the group's, not the renderer's background layer.
    EXPECT_EQ(inside.orderInGroup, 3);
}

TEST_F(SortingTest, RegistryHoldsExactlyTheActiveEnabledRenderers) {
    auto& registry = engine.Service<RendererRegistry>();
    // The fixture's camera is not a renderer, so the count starts at zero.
    EXPECT_EQ(registry.Count(), 0);
    Tagged* a = Tag("a");
    Tagged* b = Tag("b", a->transform());
    EXPECT_EQ(registry.Count(), 2);
    a->gameObject()->SetActive(false);
    // Deactivating the parent takes the child out as well, though the child itself was not
    // switched off.
    EXPECT_EQ(registry.Count(), 0);
    EXPECT_TRUE(DrawOrder().empty());
    a->gameObject()->SetActive(true);
    b->SetEnabled(false);
    EXPECT_TRUE(registry.Contains(*a));
    EXPECT_FALSE(registry.Contains(*b));

    // A template is inactive: its clones register only once they are active.
    GameObject* prefab = MakeObject("prefab");
    prefab->AddComponent<rendertest::Tagged>("clone");
    prefab->SetActive(false);
    GameObject* copy = GameObject::Instantiate(*prefab, nullptr, true);
    EXPECT_EQ(registry.Count(), 1);
    copy->SetActive(true);
    EXPECT_EQ(registry.Count(), 2);
    GameObject::Destroy(copy);
    // The count is read one frame after Destroy(), so the test does not require the clone to leave
    // the registry at once.
    engine.StepFrames(1);
    EXPECT_EQ(registry.Count(), 1);
    EXPECT_EQ(DrawOrder(), (Order{"a"}));
}

TEST_F(SortingTest, ScenesDrawInLoadOrderForEqualKeys) {
    Tag("first-scene");
    Scene& second = engine.Scenes().CreateScene("Second");
    second.CreateObject("other")->AddComponent<rendertest::Tagged>("second-scene");
    // Created after the other scene's renderer but in the first scene, so it shows that the
    // scene's place counts before the time of creation.
    Tag("first-again");
    EXPECT_EQ(DrawOrder(), (Order{"first-scene", "first-again", "second-scene"}));
}
