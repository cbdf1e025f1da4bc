/*
 * Exercises the life of game objects and their components: creation, activation, updates,
 * destruction, parenting, cloning and quitting. Probe components write the callbacks they receive
 * to the fixture's journal as name:event, and tests compare the whole list, which pins the order
 * as well as the set. Create, enable and disable show up inside the call that causes them, while
 * start, updates and destruction need a stepped frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::Journal;
using enginetest::Probe;
using Entries = std::vector<std::string>;

namespace {

// Not derived from Component, so GetComponent and Ref have to cope with a type that has no link to
// the component base.
class IHittable {
public:
    virtual ~IHittable() = default;
    virtual int Hits() const = 0;
};

// The interface is a second base class, so its address within the object can differ from that of
// the Component part. Lookups and remapping have to convert the pointer properly.
class Target : public Component, public IHittable {
public:
    ENGINE_CLONEABLE(Target)
    int Hits() const override { return 3; }
};

// Holds references into its own hierarchy and one outside it, as templates do.
class Linked : public Component {
public:
    ENGINE_CLONEABLE(Linked)
    void RemapReferences(const CloneMap& map) override {
        // Fields that point into the copied tree are switched to the matching copy. The object in
        // outside has no copy, so that field keeps its value.
        map.Remap(label);
        map.Remap(target);
        map.Remap(outside);
        map.Remap(hittable);
    }
    Ref<GameObject> label;
    // A raw pointer beside the Ref fields, so that both kinds of reference pass through Remap.
    Target* target = nullptr;
    Ref<GameObject> outside;
    Ref<IHittable> hittable;
};

}  // namespace

class ObjectsTest : public EngineTest {};

TEST_F(ObjectsTest, RuntimeComponentIsCreatedAndEnabledInsideTheCallAndStartsNextFrame) {
    GameObject* object = MakeObject("a");
    object->AddComponent<Probe>(&journal, "p");
    EXPECT_EQ(journal.Entries(), (Entries{"p:create", "p:enable"}));
    engine.StepFrames(1);
    EXPECT_EQ(journal.Entries(), (Entries{"p:create", "p:enable", "p:start"}));
}

TEST_F(ObjectsTest, StartComesBeforeTheFirstUpdateAndUpdatesRunOncePerFrame) {
    auto* probe = MakeObject("a")->AddComponent<Probe>(&journal, "p");
    // The probe counts updates in any case but writes them to the journal only with this flag on,
    // which is why other tests can step frames without update entries in their lists.
    probe->logUpdates = true;
    engine.StepFrames(2);
    EXPECT_EQ(journal.Entries(), (Entries{"p:create", "p:enable", "p:start", "p:update", "p:late",
                                          "p:update", "p:late"}));
}

TEST_F(ObjectsTest, InactiveObjectDefersCreationUntilFirstActivated) {
    GameObject* object = MakeObject("a");
    object->SetActive(false);
    // The component is attached at once, but none of its callbacks run while the object is
    // inactive, even over two stepped frames.
    auto* probe = object->AddComponent<Probe>(&journal, "p");
    engine.StepFrames(2);
    EXPECT_TRUE(journal.Entries().empty());
    EXPECT_EQ(probe->updates, 0);
    object->SetActive(true);
    EXPECT_EQ(journal.Entries(), (Entries{"p:create", "p:enable"}));
    object->SetActive(false);
    object->SetActive(true);
    // Created once; enabled on every activation.
    EXPECT_EQ(journal.Count("p:create"), 1);
    EXPECT_EQ(journal.Count("p:enable"), 2);
    EXPECT_EQ(journal.Count("p:disable"), 1);
}

TEST_F(ObjectsTest, HidingAParentDisablesChildrenAndShowingItRestoresOnlyActiveOnes) {
    GameObject* parent = MakeObject("parent");
    GameObject* shown = MakeObject("shown", parent->transform());
    GameObject* hidden = MakeObject("hidden", parent->transform());
    hidden->SetActive(false);
    shown->AddComponent<Probe>(&journal, "shown");
    hidden->AddComponent<Probe>(&journal, "hidden");
    // Drops the create and enable entries of shown. The other probe has written nothing, as its
    // object was already inactive when it was added.
    journal.Clear();

    parent->SetActive(false);
    EXPECT_EQ(journal.Entries(), (Entries{"shown:disable"}));
    // ActiveSelf is the object's own flag and does not change when the parent is hidden. That is
    // how showing the parent can bring back shown and leave hidden off.
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_FALSE(shown->ActiveInHierarchy());

    journal.Clear();
    parent->SetActive(true);
    EXPECT_EQ(journal.Entries(), (Entries{"shown:enable"}));
    EXPECT_FALSE(hidden->ActiveInHierarchy());
}

TEST_F(ObjectsTest, DisabledComponentGetsNoUpdatesButStaysCreated) {
    auto* probe = MakeObject("a")->AddComponent<Probe>(&journal, "p");
    engine.StepFrames(1);
    probe->SetEnabled(false);
    engine.StepFrames(3);
    // One update from the frame before the switch-off and none from the three after it. Enabling
    // again adds one more without repeating start.
    EXPECT_EQ(probe->updates, 1);
    EXPECT_FALSE(probe->IsActiveAndEnabled());
    probe->SetEnabled(true);
    engine.StepFrames(1);
    EXPECT_EQ(probe->updates, 2);
    EXPECT_EQ(journal.Count("p:start"), 1);
}

TEST_F(ObjectsTest, DestructionWaitsForTheEndOfTheFrameAndReferencesThenReadDead) {
    GameObject* parent = MakeObject("parent");
    GameObject* child = MakeObject("child", parent->transform());
    child->AddComponent<Probe>(&journal, "child");
    Ref<GameObject> parentRef(parent);
    Ref<Probe> probeRef(child->GetComponent<Probe>());
    engine.StepFrames(1);
    journal.Clear();

    GameObject::Destroy(parent);
    // Until a frame is stepped the object still counts as alive, so code later in the same frame
    // can go on using its pointers.
    EXPECT_TRUE(parentRef);
    EXPECT_TRUE(journal.Entries().empty());
    engine.StepFrames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(probeRef);
    // The probe sits on the child, so these entries show that destroying the parent takes the
    // whole subtree with it, disable before destroy.
    EXPECT_EQ(journal.Entries(), (Entries{"child:disable", "child:destroy"}));
    EXPECT_TRUE(scene.Objects().empty());
}

TEST_F(ObjectsTest, DestroyingAComponentLeavesTheObject) {
    GameObject* object = MakeObject("a");
    auto* probe = object->AddComponent<Probe>(&journal, "p");
    // Given a component instead of an object, Destroy removes just that one.
    GameObject::Destroy(probe);
    engine.StepFrames(1);
    EXPECT_EQ(object->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(journal.Count("p:destroy"), 1);
    EXPECT_NE(scene.FindObject("a"), nullptr);
}

TEST_F(ObjectsTest, GetComponentFindsInterfacesAndRefsWorkThroughThem) {
    GameObject* object = MakeObject("a");
    object->AddComponent<Target>();
    IHittable* hittable = object->GetComponent<IHittable>();
    ASSERT_NE(hittable, nullptr);
    EXPECT_EQ(hittable->Hits(), 3);
    // Built from the interface pointer alone, the reference must still notice when the object
    // behind it is gone.
    Ref<IHittable> ref(hittable);
    EXPECT_TRUE(ref);
    GameObject::Destroy(object);
    engine.StepFrames(1);
    EXPECT_FALSE(ref);
}

TEST_F(ObjectsTest, ParentingKeepsWorldPlacementOrLocalValues) {
    GameObject* parent = MakeObject("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(90);
    parent->transform()->SetLocalScale({2, 2, 1});

    GameObject* kept = MakeObject("kept");
    kept->transform()->SetPosition({10, 2, 0});
    // With true the world placement is kept and local values are worked out: the offset from the
    // parent is (0, 2), undoing its 90 degree turn gives (2, 0), and dividing by its scale of 2
    // gives (1, 0).
    kept->transform()->SetParent(parent->transform(), true);
    const Vector3 world = kept->transform()->Position();
    EXPECT_NEAR(world.x, 10, 1e-5);
    EXPECT_NEAR(world.y, 2, 1e-5);
    EXPECT_NEAR(kept->transform()->LocalPosition().x, 1, 1e-5);
    EXPECT_NEAR(kept->transform()->LocalPosition().y, 0, 1e-5);
    EXPECT_NEAR(kept->transform()->Rotation(), 0, 1e-5);

    GameObject* local = MakeObject("local");
    local->transform()->SetLocalPosition({1, 0, 0});
    // With false the local values stay and the object moves in the world: (1, 0) scaled by 2 is
    // (2, 0), turned by 90 degrees is (0, 2), and added to the parent's (10, 0) is (10, 2).
    local->transform()->SetParent(parent->transform(), false);
    EXPECT_EQ(local->transform()->LocalPosition(), Vector3(1, 0, 0));
    const Vector3 moved = local->transform()->Position();
    EXPECT_NEAR(moved.x, 10, 1e-5);
    EXPECT_NEAR(moved.y, 2, 1e-5);
    // Up follows the parent's turn.
    EXPECT_NEAR(local->transform()->Up().x, -1, 1e-5);
}

TEST_F(ObjectsTest, SiblingIndexRemovesThenInserts) {
    GameObject* parent = MakeObject("parent");
    std::vector<GameObject*> kids;
    for (const char* name : {"a", "b", "c", "d"})
        kids.push_back(MakeObject(name, parent->transform()));
    // The index counts places after the removal: taking a out of abcd leaves bcd, and inserting at
    // 2 gives bcad. Counting before the removal would give bacd.
    kids[0]->transform()->SetSiblingIndex(2);
    std::string order;
    for (Transform* child : parent->transform()->Children()) order += child->gameObject()->name;
    EXPECT_EQ(order, "bcad");
    EXPECT_EQ(kids[0]->transform()->GetSiblingIndex(), 2);
    kids[3]->transform()->SetAsFirstSibling();
    EXPECT_EQ(parent->transform()->GetChild(0)->gameObject()->name, "d");
    EXPECT_EQ(parent->transform()->Find("c"), kids[2]->transform());
}

TEST_F(ObjectsTest, ParentingUnderOwnDescendantIsRefused) {
    GameObject* parent = MakeObject("parent");
    GameObject* child = MakeObject("child", parent->transform());
    LogCapture log;
    // Accepting this would close a loop in the hierarchy. The call instead leaves the parent at
    // the root and writes one log line.
    parent->transform()->SetParent(child->transform());
    EXPECT_EQ(parent->transform()->Parent(), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(ObjectsTest, CloneCopiesComponentsAndPointsReferencesIntoItself) {
    GameObject* outside = MakeObject("outside");
    GameObject* prefab = MakeObject("prefab");
    // Switched off before the probe is added, so the template itself never writes to the journal.
    prefab->SetActive(false);
    prefab->layer = 7;
    GameObject* label = MakeObject("label", prefab->transform());
    label->transform()->SetLocalPosition({0, 1, 0});
    auto* target = label->AddComponent<Target>();
    auto* linked = prefab->AddComponent<Linked>();
    // One reference of each sort: a Ref to a child object, a raw pointer to a component on it, a
    // Ref to something outside the tree, and an interface Ref to that same component.
    linked->label = label;
    linked->target = target;
    linked->outside = outside;
    linked->hittable = target;
    prefab->AddComponent<Probe>(&journal, "p");

    GameObject* copy = GameObject::Instantiate(*prefab);
    // The template's inactive state carries over: nothing has run yet.
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_TRUE(journal.Entries().empty());
    EXPECT_EQ(copy->layer, 7);

    auto* copied = copy->GetComponent<Linked>();
    ASSERT_NE(copied, nullptr);
    Transform* copiedLabel = copy->transform()->Find("label");
    ASSERT_NE(copiedLabel, nullptr);
    // References into the template must now lead to the copy's own label, while outside must still
    // be the very same object.
    EXPECT_EQ(copied->label.Get(), copiedLabel->gameObject());
    EXPECT_EQ(copied->target, copiedLabel->gameObject()->GetComponent<Target>());
    EXPECT_EQ(copied->hittable.Get(), copied->target);
    EXPECT_EQ(copied->outside.Get(), outside);
    EXPECT_EQ(copiedLabel->LocalPosition(), Vector3(0, 1, 0));

    copy->SetActive(true);
    EXPECT_EQ(journal.Entries(), (Entries{"p:create", "p:enable"}));
    // The template itself is untouched.
    EXPECT_EQ(linked->label.Get(), label);
}

TEST_F(ObjectsTest, CloneOfAnActiveObjectRunsCreationOnceEverythingIsInPlace) {
    GameObject* prefab = MakeObject("prefab");
    prefab->AddComponent<Probe>(&journal, "p");
    MakeObject("child", prefab->transform())->AddComponent<Probe>(&journal, "c");
    journal.Clear();
    GameObject* parent = MakeObject("parent");
    GameObject* copy = GameObject::Instantiate(*prefab, parent->transform());
    EXPECT_EQ(copy->transform()->Parent(), parent->transform());
    // The copied probes keep their names, so the copy also writes p and c. Both callbacks of the
    // root come before those of its child.
    EXPECT_EQ(journal.Entries(), (Entries{"p:create", "p:enable", "c:create", "c:enable"}));
}

TEST_F(ObjectsTest, QuitReachesEveryCreatedComponentBeforeTeardown) {
    MakeObject("a")->AddComponent<Probe>(&journal, "a");
    GameObject* hidden = MakeObject("hidden");
    hidden->AddComponent<Probe>(&journal, "hidden");
    // Created while active and only then switched off, unlike never, whose object was inactive
    // before its probe was added.
    hidden->SetActive(false);
    GameObject* never = MakeObject("never");
    never->SetActive(false);
    never->AddComponent<Probe>(&journal, "never");
    journal.Clear();
    engine.Quit();
    // Having been created decides who hears of quitting, not being active at that moment: hidden
    // is told and never is not.
    EXPECT_EQ(journal.Entries(), (Entries{"a:quit", "hidden:quit"}));
    EXPECT_TRUE(engine.QuitRequested());
    // A second quit must not send the callback again.
    engine.Quit();
    EXPECT_EQ(journal.Count("a:quit"), 1);
}
