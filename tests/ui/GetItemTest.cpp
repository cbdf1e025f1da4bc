/*
 * Checks the effect that plays when the player gains coins, gems or hearts: icons lent by a pool
 * burst from a world point, fly to the matching counter and go back to the pool while the counter
 * climbs to the new balance. The fixture builds the camera, pool, canvas and effect. A test that
 * follows the counter first shows the old balance, then raises the balance in the data, and only
 * then calls the effect, because the count-up ends on whatever the data holds. Icons are followed
 * as children of the effect's node and through the pool's idle and made counts.
 */
#include "ui/GetItem.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/widgets/Canvas.h"
#include "play/CtrPool.h"
#include "ui/GetItemObject.h"
#include "ui/UITestScene.h"

namespace {

using engine::GameObject;
using engine::Vector2;

// The collect effect on a canvas that spans a camera off the origin, with the three landing
// nodes, and a CtrPool whose coin and gem icons have pools (hearts have no template).
class GetItemTest : public uitest::UITest {
protected:
    CtrPool* pool = nullptr;
    GameObject* effectNode = nullptr;
    GetItem* getItem = nullptr;
    engine::RectTransform* coinLanding = nullptr;
    engine::RectTransform* gemLanding = nullptr;
    // The world points of two places where gains happen, far apart.
    Vector2 placeA;
    Vector2 placeB;

    void SetUp() override {
        UITest::SetUp();
        // Icons spring after varying delays, and the test with two gains relies on this seed to
        // leave some still waiting after three frames.
        engine::Random::Global().Seed(1);
        GameObject* cameraObject = MakeObject("Camera");
        cameraObject->transform()->SetPosition({1, 2, -10});
        cameraObject->AddComponent<engine::Camera>();

        // The pool and the effect node are filled while inactive and switched on afterwards, so
        // anything they do on activation finds its fields set.
        GameObject* poolObject = Inactive("CtrPool");
        pool = poolObject->AddComponent<CtrPool>();
        pool->GetCoin = Inactive("GetCoin");
        pool->GetGem = Inactive("GetGem");
        poolObject->SetActive(true);

        engine::Canvas* canvas = engine::Canvas::Create("Canvas");
        engine::Transform* top = canvas->Rect()->transform();
        coinLanding = Landing("CoinIcon", top, {-300, 880});
        gemLanding = Landing("GemIcon", top, {0, 880});
        engine::RectTransform* heartLanding = Landing("HeartIcon", top, {300, 880});
        engine::RectTransform* node = Widget("GetItem", top);
        // Anchors at opposite corners with no size delta stretch the node over the whole canvas.
        node->SetAnchors({0, 0}, {1, 1});
        node->SetSizeDelta({0, 0});
        effectNode = node->gameObject();
        effectNode->SetActive(false);
        getItem = effectNode->AddComponent<GetItem>();
        // The three effects share one node and differ only in their type, so icons of every kind
        // hang under the same parent.
        getItem->_itemCoin = Effect(Data::ResourcesType::Coins);
        getItem->_itemGem = Effect(Data::ResourcesType::Gems);
        getItem->_itemHeart = Effect(Data::ResourcesType::Hearts);
        getItem->posCoin = coinLanding;
        getItem->posGem = gemLanding;
        getItem->posHearts = heartLanding;
        effectNode->SetActive(true);
        common->getItem = getItem;

        // Kept as world points because the gain calls take world positions, whereas the landing
        // nodes are placed in canvas units.
        placeA = Landing("A", top, {-200, -300})->WorldPosition().XY();
        placeB = Landing("B", top, {250, -500})->WorldPosition().XY();
    }

    engine::RectTransform* Landing(const char* name, engine::Transform* parent, Vector2 at) {
        engine::RectTransform* rect = Widget(name, parent);
        rect->SetAnchoredPosition(at);
        return rect;
    }

    GetItemObject* Effect(Data::ResourcesType type) {
        auto* effect = effectNode->AddComponent<GetItemObject>();
        // The type is set only after the component exists, so the node must still be inactive when
        // this is called.
        effect->itemGetType = type;
        return effect;
    }

    // The icons in the air: they hang under the effect's node while lent.
    std::vector<GameObject*> InFlight() const {
        std::vector<GameObject*> icons;
        // Every direct child counts as an icon, so nothing else may be parented to the effect's
        // node.
        for (engine::Transform* child : effectNode->transform()->Children()) {
            icons.push_back(child->gameObject());
        }
        return icons;
    }

    // When this equals Made for the same template, every icon has been returned.
    int Idle(const engine::Ref<GameObject>& prefab) {
        return engine.Pools().IdleCount(prefab.Get());
    }
    int Made(const engine::Ref<GameObject>& prefab) {
        return engine.Pools().InstanceCount(prefab.Get());
    }
};

float Distance(engine::Vector3 a, Vector2 b) {
    return Vector2::Distance(a.XY(), b);
}

TEST_F(GetItemTest, AGainFliesAsManyIconsAsItsSizeAsks) {
    const struct {
        int value;
        int icons;
    } table[] = {{0, 1},    {1, 1},    {2, 1},     {3, 3},     {10, 3},    {11, 5},
                 {50, 5},   {51, 7},   {100, 7},   {101, 9},   {300, 9},   {301, 11},
                 {500, 11}, {501, 13}, {1000, 13}, {1001, 20}, {50000, 20}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(GetItemObject::IconCount(row.value), row.icons);
        data->Coins += row.value;
        getItem->GetCoin(row.value, placeA);
        // Every icon has sprung by 0.15 s; none lands before 0.65 s.
        engine.StepSeconds(0.2);
        EXPECT_EQ(static_cast<int>(InFlight().size()), row.icons);
        // At 1.2 s the last icon, due by 0.95 s, has landed. The next row needs this, or leftovers
        // would be added to its count.
        engine.StepSeconds(1.0);
        EXPECT_TRUE(InFlight().empty());
        EXPECT_EQ(Idle(pool->GetCoin), Made(pool->GetCoin));
    }
}

// Each icon springs from the gain, bursts out no further than 0.9 units, keeps the template's
// size on the canvas, and vanishes on the landing node between 0.65 s and 0.95 s.
TEST_F(GetItemTest, IconsBurstFromTheGainAndVanishOnTheirCounter) {
    data->Gems += 30;
    getItem->GetGem(30, placeA);
    // Repeated sightings are ignored, so the size is the number of different icons. The stored
    // reference lets the end of the test check that each object still exists.
    std::map<GameObject*, engine::Ref<GameObject>> seen;
    double time = 0;
    while (time < 1.2) {
        engine.StepFrames(1);
        time += 1.0 / 60;
        for (GameObject* icon : InFlight()) {
            seen.emplace(icon, engine::Ref<GameObject>(icon));
            EXPECT_NEAR(icon->transform()->LossyScale().x, 1, 1e-4);
            if (time < 0.15) {
                EXPECT_LE(Distance(icon->transform()->Position(), placeA), 0.9001f);
            }
        }
        if (time < 0.64) {
            // Nothing lands before 0.65 s, so until then the icons missing from the pool are
            // exactly those in the air.
            EXPECT_EQ(Idle(pool->GetGem), Made(pool->GetGem) - static_cast<int>(InFlight().size()));
        }
        // Between the last spring at 0.15 s and the first landing at 0.65 s, with some margin, all
        // five icons for a gain of 30 are out.
        if (time > 0.21 && time < 0.64) {
            EXPECT_EQ(InFlight().size(), 5u) << time;
        }
    }
    EXPECT_EQ(seen.size(), 5u);
    const Vector2 landing = gemLanding->WorldPosition().XY();
    for (const auto& [icon, lent] : seen) {
        ASSERT_NE(lent.Get(), nullptr);
        EXPECT_FALSE(engine.Pools().IsLent(icon));
        // A returned icon keeps its last position, which shows that it reached the counter before
        // it went back.
        EXPECT_LT(Distance(icon->transform()->Position(), landing), 1e-3f);
    }
}

TEST_F(GetItemTest, TheCounterCountsUpAsTheIconsLand) {
    data->Coins = 100;
    bar->SetCoin();
    textGem->text = "untouched";
    data->Coins = 125;
    getItem->GetCoin(25, placeA);
    // The count-up starts at 0.8 s: at 0.75 s the old figure still shows although the data already
    // holds 125, at 0.95 s it is climbing, and by 1.35 s it is done.
    engine.StepSeconds(0.75);
    EXPECT_EQ(textCoin->text, "100");
    engine.StepSeconds(0.2);
    const int climbing = std::stoi(textCoin->text);
    EXPECT_GT(climbing, 100);
    EXPECT_LT(climbing, 125);
    engine.StepSeconds(0.4);
    EXPECT_EQ(textCoin->text, "125");
    // A coin gain counts coins only.
    EXPECT_EQ(textGem->text, "untouched");
}

// The effect's start and end are shared: icons of the first gain that have not sprung yet start
// from the second gain's place. Both count-ups end on the one balance.
TEST_F(GetItemTest, ASecondGainMovesTheIconsStillWaitingToSpring) {
    data->Coins = 100;
    bar->SetCoin();
    data->Coins = 125;
    getItem->GetCoin(25, placeA);
    engine.StepFrames(3);
    std::map<GameObject*, bool> startedAtB;
    auto note = [&] {
        for (GameObject* icon : InFlight()) {
            // Only the first sighting decides the origin, since later frames carry the icon away
            // from it. Pointers identify icons here because the watch ends at 0.25 s, before one
            // could land and be lent again.
            if (startedAtB.contains(icon)) continue;
            const engine::Vector3 at = icon->transform()->Position();
            // One frame of the burst moves an icon far less than the places lie apart.
            if (Distance(at, placeA) < 0.2f) {
                startedAtB[icon] = false;
            } else {
                EXPECT_LT(Distance(at, placeB), 0.2f) << "an icon from neither place";
                startedAtB[icon] = true;
            }
        }
    };
    note();
    const size_t beforeSecond = startedAtB.size();
    data->Coins = 150;
    getItem->GetCoin(25, placeB);
    // Twelve frames are 0.2 s, enough for every icon of the second gain to spring.
    for (int frame = 0; frame < 12; ++frame) {
        engine.StepFrames(1);
        note();
    }
    ASSERT_EQ(startedAtB.size(), 10u);
    int atB = 0;
    for (const auto& [icon, b] : startedAtB) atB += b;
    // Each gain of 25 sends five icons. If two had sprung before the second call, the other eight
    // would start at B; more than five there means some belong to the first gain.
    EXPECT_EQ(atB, 10 - static_cast<int>(beforeSecond));
    EXPECT_GT(atB, 5) << "this seed should leave some of the first gain's icons waiting";

    engine.StepSeconds(1.5);
    EXPECT_EQ(textCoin->text, "150");
    EXPECT_TRUE(InFlight().empty());
}

TEST_F(GetItemTest, APauseHaltsTheIconsAndTheCountUp) {
    data->Coins = 1000;
    bar->SetCoin();
    data->Coins = 1600;
    getItem->GetCoin(600, placeB);
    engine.StepSeconds(0.3);
    engine::Time::SetTimeScale(0);
    engine.StepSeconds(3);
    EXPECT_EQ(InFlight().size(), 13u);
    EXPECT_EQ(textCoin->text, "1k");
    engine::Time::SetTimeScale(1);
    // Game time is now 0.3 + 0.4 = 0.7 s, as the 3 s pause does not count; the next step takes it
    // to 1.5 s, past the landings and the count-up.
    engine.StepSeconds(0.4);
    EXPECT_EQ(textCoin->text, "1k") << "the count-up waits for its 0.8 s of game time";
    engine.StepSeconds(0.8);
    EXPECT_TRUE(InFlight().empty());
    EXPECT_EQ(textCoin->text, "1.6k");
}

// Switched off mid-flight, the effect hands its hovering icons back (its routines will not);
// the count-up, timed on the node, still comes.
TEST_F(GetItemTest, AnEffectSwitchedOffReturnsItsIconsAndStillCounts) {
    data->Gems = 40;
    bar->SetGem();
    data->Gems = 60;
    getItem->GetGem(20, placeA);
    engine.StepSeconds(0.3);
    ASSERT_EQ(InFlight().size(), 5u);
    effectNode->SetActive(false);
    // Checked without stepping a frame: the icons must be back as soon as the node is switched
    // off.
    EXPECT_EQ(Idle(pool->GetGem), Made(pool->GetGem));
    EXPECT_TRUE(InFlight().empty());
    engine.StepSeconds(1.2);
    EXPECT_EQ(textGem->text, "60");
}

TEST_F(GetItemTest, WithoutAnIconTemplateTheCountUpStillComes) {
    data->Hearts = 4;
    bar->SetHeart();
    data->Hearts = 9;
    engine::LogCapture log;
    getItem->GetHeart(5, placeA);
    engine.StepSeconds(0.2);
    // A gain of 5 asks for three icons, and each one that cannot be made logs its own error.
    EXPECT_EQ(log.Count("Undefeined Resources"), 3);
    EXPECT_TRUE(InFlight().empty());
    engine.StepSeconds(1.2);
    EXPECT_EQ(textHeart->text, "9");

    // With no effect assigned, the call must log an error instead of following the null reference.
    getItem->_itemGem = nullptr;
    getItem->GetGem(5, placeA);
    EXPECT_TRUE(log.ContainsError("GetItem has no _itemGem"));
}

}  // namespace
