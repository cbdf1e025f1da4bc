// What every player must be able to read: the play HUD's texts at arm's length, the name of a
// power-up as it opens, and the sign that the sound is off.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Transform.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Text.h"
#include "game/Data.h"
#include "game/GameSounds.h"
#include "scenes/HudLayout.h"
#include "support/GameSession.h"
#include "ui/CommonUI.h"
#include "ui/MuteSign.h"
#include "ui/PlayPanel.h"
#include "ui/PowerUpBanner.h"

namespace {

class ReadableFieldTest : public enginetest::GameSession {};

void ForEachText(engine::Transform* node, const std::function<void(const engine::Text&)>& visit) {
    if (const auto* text = node->gameObject()->GetComponent<engine::Text>()) visit(*text);
    for (engine::Transform* child : node->Children()) ForEachText(child, visit);
}

TEST_F(ReadableFieldTest, EveryHudTextHoldsTheMinimumCapHeight) {
    int texts = 0;
    ForEachText(Ui().playPanel->Holder->transform(), [&](const engine::Text& text) {
        // A button drawn as a sign (pause) carries an empty label; filled in later otherwise.
        if (text.text.empty() && text.gameObject()->name == "Label") return;
        ++texts;
        // Widgets of the HUD are never scaled down at rest.
        EXPECT_GE(text.fontSize * engine::Text::kCapHeight, scenes::kHudMinCapHeight)
            << text.gameObject()->name << " \"" << text.text << "\"";
    });
    EXPECT_GT(texts, 5);
}

TEST_F(ReadableFieldTest, APowerUpSaysItsNameAndTheMuteShowsASign) {
    Tap(StartButton());
    Run(1.5);
    PowerUpBanner* banner = Ui().playPanel->powerUpBanner.Get();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->group->alpha, 0);
    Ui().playPanel->GetPowerUp(Data::PowerUpType::DoubleDamage);
    Run(0.5);
    EXPECT_EQ(banner->label->text, "DOUBLE DAMAGE");
    EXPECT_EQ(banner->group->alpha, 1);
    Run(2);
    EXPECT_EQ(banner->group->alpha, 0) << "gone once it has been read";

    const engine::Transform* sign =
        engine::Engine::Current().Scenes().FindFirstObjectOfType<MuteSign>()->transform()->Find(
            "Sign");
    ASSERT_NE(sign, nullptr);
    EXPECT_FALSE(sign->gameObject()->ActiveSelf());
    Key("M");
    EXPECT_TRUE(GameSounds::Current().Muted());
    EXPECT_TRUE(sign->gameObject()->ActiveSelf());
    EXPECT_EQ(Ui().commonUI->textToast->text, "SOUND OFF - M turns it on");
    Key("M");
    EXPECT_FALSE(sign->gameObject()->ActiveSelf());
}

}  // namespace
