// The HUD and the resources bar as the interface scene lays them out, played through the real
// game scene: what starts hidden, where the thumb finds the pause and resume buttons, and the
// collect effect flying the game's own icon templates onto the bar.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/RectTransform.h"
#include "game/Game_Manager.h"
#include "play/CtrPool.h"
#include "progress/DataController.h"
#include "scenes/BuildList.h"
#include "support/EngineFixture.h"
#include "ui/CommonUI.h"
#include "ui/GetItem.h"
#include "ui/PlayPanel.h"
#include "ui/UIManager.h"
#include "ui/UIRef.h"
#include "ui/UI_ResourcesBar.h"

namespace {

class HudLayoutTest : public enginetest::EngineTest {
protected:
    PlayPanel* play = nullptr;
    CommonUI* common = nullptr;

    void SetUp() override {
        Game_Manager::IsPlaying = false;
        Game_Manager::isGameSkipped = false;
        engine::Time::SetTimeScale(1);
        scenes::RegisterBuildList(engine.Scenes());
        engine.Scenes().LoadScene(1);
        ASSERT_TRUE(engine.StepUntil(
            [] { return Game_Manager::Instance()->CurrentGameState() == Data::GameState::Idle; },
            600));
        UIRef* ref = UIManager::Instance()->uIRef.Get();
        ASSERT_NE(ref, nullptr);
        play = ref->playPanel.Get();
        common = ref->commonUI.Get();
        ASSERT_NE(play, nullptr);
        ASSERT_NE(common, nullptr);
    }

    void TearDown() override { engine::Time::SetTimeScale(1); }

    void Click(const engine::RectTransform* rect) {
        const engine::Vector2 at = rect->CanvasRect().Center();
        engine::Input& input = engine::Input::Current();
        input.PointerDown(1, at);
        engine.StepFrames(1);
        input.PointerUp(1, at);
        engine.StepFrames(1);
    }

    static engine::RectTransform* Child(const engine::Transform* parent, const char* name) {
        for (engine::Transform* child : parent->Children()) {
            if (child->gameObject()->name == name) {
                return child->gameObject()->GetComponent<engine::RectTransform>();
            }
        }
        return nullptr;
    }
};

TEST_F(HudLayoutTest, TheHudAndItsCoverStartHiddenAndTheBarShowsTheBalances) {
    EXPECT_FALSE(play->Holder->gameObject()->ActiveSelf());
    ASSERT_NE(play->PauseCover.Get(), nullptr);
    EXPECT_FALSE(play->PauseCover->ActiveSelf());
    UI_ResourcesBar* bar = common->resourcesBar.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(bar->textCoin->text, std::to_string(DataController::Instance()->Coins));
    // Along the top edge, inside the screen.
    const engine::WidgetRect barRect =
        bar->gameObject()->GetComponent<engine::RectTransform>()->CanvasRect();
    EXPECT_GE(barRect.x, 0);
    EXPECT_LE(barRect.x + barRect.width, 1080);
    EXPECT_LT(barRect.y + barRect.height, 200);
}

// The pause button sits in the top-right corner, a thumb's size; the cover lies over the whole
// HUD, so the field and the skip button wait under it, and RESUME brings the game back.
TEST_F(HudLayoutTest, ThePauseAndResumeButtonsWorkByTouch) {
    Game_Manager::Instance()->StartGame(Data::GameStartType::NewGame);
    engine.StepFrames(2);
    ASSERT_TRUE(play->Holder->gameObject()->ActiveSelf());
    engine::Transform* holder = play->Holder->transform();
    engine::RectTransform* pause = Child(holder, "Pause");
    ASSERT_NE(pause, nullptr);
    const engine::WidgetRect pauseRect = pause->CanvasRect();
    EXPECT_GT(pauseRect.x, 1080 * 0.75f);
    EXPECT_LT(pauseRect.y + pauseRect.height, 1920 * 0.15f);
    EXPECT_GE(pauseRect.width, 120);
    EXPECT_GE(pauseRect.height, 120);

    engine::GameObject* cover = play->PauseCover.Get();
    EXPECT_EQ(cover->transform()->GetSiblingIndex(),
              static_cast<int>(holder->Children().size()) - 1)
        << "the cover must lie over the rest of the HUD";
    Click(pause);
    EXPECT_TRUE(cover->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 0);

    // A press on the pause button's place now lands on the cover.
    Click(pause);
    EXPECT_TRUE(cover->ActiveSelf());
    engine::RectTransform* card = Child(cover->transform(), "Card");
    ASSERT_NE(card, nullptr);
    engine::RectTransform* resume = Child(card->transform(), "Resume");
    ASSERT_NE(resume, nullptr);
    EXPECT_GE(resume->CanvasRect().width, 400);
    Click(resume);
    EXPECT_FALSE(cover->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1);
}

// The game's icon templates are world objects: under the canvas they keep their world size,
// and they land on the bar's coin icon.
TEST_F(HudLayoutTest, CollectedCoinsFlyTheGamesIconsOntoTheBar) {
    GetItem* getItem = common->getItem.Get();
    ASSERT_NE(getItem, nullptr);
    UI_ResourcesBar* bar = common->resourcesBar.Get();
    ASSERT_TRUE(getItem->posCoin.Get() != nullptr && getItem->posGem.Get() != nullptr &&
                getItem->posHearts.Get() != nullptr);
    EXPECT_TRUE(getItem->posCoin->transform()->IsChildOf(bar->transform()));

    DataController* data = DataController::Instance();
    const int before = data->Coins;
    data->Coins += 40;
    const engine::Vector3 from = bar->transform()->Position() + engine::Vector3{0, -6, 0};
    getItem->GetCoin(40, from.XY());
    engine.StepSeconds(0.3);
    engine::GameObject* coin = CtrPool::Instance()->GetCoin.Get();
    engine::ObjectPool& pools = engine.Pools();
    ASSERT_EQ(pools.InstanceCount(coin) - pools.IdleCount(coin), 5);
    for (engine::Transform* child : getItem->transform()->Children()) {
        const auto* shape = child->gameObject()->GetComponent<engine::ShapeRenderer>();
        ASSERT_NE(shape, nullptr);
        EXPECT_NEAR(child->LossyScale().x, 1, 1e-4);
        EXPECT_TRUE(child->gameObject()->ActiveInHierarchy());
    }
    EXPECT_EQ(bar->textCoin->text, std::to_string(before));
    engine.StepSeconds(1.2);
    EXPECT_EQ(pools.IdleCount(coin), pools.InstanceCount(coin));
    EXPECT_EQ(bar->textCoin->text, std::to_string(before + 40));
}

}  // namespace
