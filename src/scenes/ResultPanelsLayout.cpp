#include "scenes/ResultPanelsLayout.h"

#include <string>

#include "content/Icons.h"
#include "content/Palette.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/render/Styles.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/RowLayout.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Text.h"
#include "game/Data.h"
#include "scenes/UiBuild.h"
#include "ui/LosePanel.h"
#include "ui/RewardItem.h"
#include "ui/WinPanel.h"

namespace scenes::ui {

using namespace engine;

namespace {

// The card sits a little below the middle, clear of the resources bar at the top.
constexpr float kCardWidth = 900;
// Measured from the screen's centre with y growing upwards, so a negative value lowers the card.
constexpr float kCardY = -40;
constexpr float kWinCardHeight = 1300;
// Taller than the win card because three buttons are stacked on it instead of one.
constexpr float kLoseCardHeight = 1400;
constexpr float kRibbonHeight = 210;
constexpr float kTitleSize = 76;
constexpr float kCaptionSize = 46;
// Thumb-sized: at least 150 of the canvas's 1920 pixels tall.
constexpr Vector2 kWideButton{720, 180};
constexpr float kButtonText = 72;

// Anchors are fractions of the parent with 1 at the top. Offsets from kTop are therefore negative
// to go down into the card, and offsets from kBottom positive to go up.
const Vector2 kTop{0.5f, 1};
const Vector2 kBottom{0.5f, 0};
const Vector2 kCentre{0.5f, 0.5f};

// Puts an image on a rect that already exists and returns it, so a caller can set what the
// arguments leave out, as MakeCard does with raycastTarget.
Image* AddImage(RectTransform* rect, Color color, float cornerRadius, std::string_view style) {
    auto* image = rect->gameObject()->AddComponent<Image>();
    image->color = color;
    image->cornerRadius = cornerRadius;
    image->style = std::string(style);
    return image;
}

void AddIcon(const char* name, Transform* parent, Vector2 anchor, Vector2 position, float size,
             IconKind kind) {
    Widget(name, parent, anchor, position, {size, size})
        ->gameObject()
        ->AddComponent<Image>()
        ->sprite = Sprite::Icon(kind, size, size);
}

// A dark cover over the field and the card on it, with a coloured ribbon holding the title.
Transform* MakeCard(Transform* holder, float height, const std::string& title, Color ribbonColor) {
    // Made before the card, so the card lies over it and its buttons stay within reach.
    RectTransform* cover = FullScreen("Cover", holder);
    // Takes the presses that miss the card, so nothing below reacts while a result is up.
    AddImage(cover, Palette::UiOverlay, 0, Styles::kFlat)->raycastTarget = true;

    RectTransform* card = Widget("Card", holder, kCentre, {0, kCardY}, {kCardWidth, height});
    AddImage(card, Palette::UiPanel, 60, Styles::kPanel);
    // As wide as the card and with the same corner radius of 60, so the two outlines match at the
    // top corners.
    RectTransform* ribbon =
        Widget("Ribbon", card->transform(), kTop, {0, 0}, {kCardWidth, kRibbonHeight});
    AddImage(ribbon, ribbonColor, 60, Styles::kGlossy);
    AddText(Widget("Title", ribbon->transform(), kCentre, {0, 0}, {kCardWidth - 60, 120}), title,
            kTitleSize);
    return card->transform();
}

// The level and its own points under the ribbon, the run's total under them (named apart,
// since the total carries over from level to level); a won level's new high score below.
constexpr float kSummaryY = -kRibbonHeight - 30;
constexpr float kTotalY = -kRibbonHeight - 100;
constexpr float kHighScoreY = -kRibbonHeight - 165;

template <class Panel>
void MakeSummary(Panel* panel, Transform* card) {
    panel->text_Summary =
        AddText(Widget("Summary", card, kTop, {0, kSummaryY}, {kCardWidth - 80, 70}),
                "LEVEL 1   POINTS 0", 54);
    Text* total = AddText(Widget("Total", card, kTop, {0, kTotalY}, {kCardWidth - 80, 60}),
                          "RUN TOTAL 0", 48);
    total->color = Palette::UiTextDim;
    panel->text_Total = total;
}

// The y is measured down from the card's top edge, as for the other rows hung from kTop.
void AddCaption(Transform* card, const char* text, float y) {
    Text* caption =
        AddText(Widget("Caption", card, kTop, {0, y}, {kCardWidth - 100, 60}), text, kCaptionSize);
    caption->color = Palette::UiTextDim;
}

// The coins for the destroyed blocks: a big coin and its amount, centred together.
RewardItem* MakeCoinReward(Transform* card, float y) {
    AddCaption(card, "REWARD", y);
    RectTransform* row = Widget("CoinReward", card, kTop, {0, y - 80}, {520, 150});
    auto* item = row->gameObject()->AddComponent<RewardItem>();
    item->rewardType = Data::RewardType::Coins;
    AddIcon("Icon", row->transform(), {0, 0.5f}, {20, 0}, 130, Icons::Coin);
    Text* amount =
        AddText(Widget("Amount", row->transform(), {0, 0.5f}, {180, 0}, {340, 150}), "0", 120);
    amount->alignment = TextAlign::Left;
    amount->color = Palette::Coin;
    item->text_amount = amount;
    return item;
}

// One bonus reward: an icon and its amount; the row collapses around the hidden ones.
RewardItem* MakeBonusItem(const char* name, Transform* row, Data::RewardType type, IconKind icon,
                          Color tint) {
    // The position stays at zero because the row's layout places the items side by side.
    RectTransform* node = Widget(name, row, {0, 0.5f}, {0, 0}, {266, 140});
    AddImage(node, Palette::UiPanelLight, 40, Styles::kPanel);
    auto* item = node->gameObject()->AddComponent<RewardItem>();
    item->rewardType = type;
    AddIcon("Icon", node->transform(), {0, 0.5f}, {14, 0}, 84, icon);
    Text* amount =
        AddText(Widget("Amount", node->transform(), {0, 0.5f}, {108, 0}, {150, 110}), "0", 62);
    amount->alignment = TextAlign::Left;
    amount->color = tint;
    item->text_amount = amount;
    // Starts hidden, so a bonus shows only after its object is activated; setting the amount alone
    // is not enough.
    node->gameObject()->SetActive(false);
    return item;
}

Button* MakeButton(const char* name, Transform* card, Vector2 anchor, float y, Vector2 size,
                   const std::string& label, Color face) {
    // AddButton passes the face back through this pointer, and the colour is set on it straight
    // after, so the call has to come first.
    Image* image = nullptr;
    Button* button =
        AddButton(Widget(name, card, anchor, {0, y}, size), label, kButtonText, &image);
    image->color = face;
    return button;
}

}  // namespace

WinPanel* MakeWinPanel(Transform* root) {
    auto* panel = MakePanel<WinPanel>("WinPanel", root, false);
    Transform* card = MakeCard(panel->Holder.Get()->transform(), kWinCardHeight, "LEVEL COMPLETE",
                               Palette::UiButtonGreen);
    MakeSummary(panel, card);
    Text* best =
        AddText(Widget("NewHighScore", card, kTop, {0, kHighScoreY}, {kCardWidth - 80, 60}),
                "NEW HIGH SCORE! BEST RUN YET", 44);
    best->color = Palette::Coin;
    best->gameObject()->SetActive(false);
    panel->newHighScore = best->gameObject();
    panel->CoinReward = MakeCoinReward(card, -kRibbonHeight - 250);

    AddCaption(card, "BONUS", -720);
    RectTransform* bonus = Widget("Bonus", card, kTop, {0, -800}, {kCardWidth - 60, 160});
    auto* row = bonus->gameObject()->AddComponent<RowLayout>();
    row->spacing = 24;
    using Type = Data::RewardType;
    Transform* items = bonus->transform();
    panel->Bonus_CoinReward =
        MakeBonusItem("Bonus_CoinReward", items, Type::Coins, Icons::Coin, Palette::Coin);
    panel->Bonus_GemReward =
        MakeBonusItem("Bonus_GemReward", items, Type::Gems, Icons::Gem, Palette::Gem);
    panel->Bonus_HeartReward =
        MakeBonusItem("Bonus_HeartReward", items, Type::Heart, Icons::Heart, Palette::Heart);

    panel->OKButton =
        MakeButton("OKButton", card, kBottom, 70, kWideButton, "OK", Palette::UiButtonGreen);
    return panel;
}

LosePanel* MakeLosePanel(Transform* root) {
    auto* panel = MakePanel<LosePanel>("LosePanel", root, false);
    Transform* card = MakeCard(panel->Holder.Get()->transform(), kLoseCardHeight, "LEVEL FAILED",
                               Palette::UiButtonRed);
    MakeSummary(panel, card);
    panel->CoinReward = MakeCoinReward(card, -kRibbonHeight - 180);

    // Its label moves left to make room for the price: one heart.
    Button* resume = MakeButton("ContinueButton", card, kTop, -690, {kWideButton.x, 200},
                                "CONTINUE", Palette::UiButtonBlue);
    Transform* face = resume->transform();
    if (Transform* label = face->Find("Label")) {
        label->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({-95, 0});
    }
    AddIcon("Heart", face, {1, 0.5f}, {-110, 0}, 90, Icons::Heart);
    Text* cost = AddText(Widget("Cost", face, {1, 0.5f}, {-36, 0}, {64, 100}), "1", kButtonText);
    cost->alignment = TextAlign::Left;
    panel->ContinueButton = resume;
    // On the button itself, so its face dims with its label and price.
    panel->ContinueButton_content = resume->gameObject()->AddComponent<CanvasGroup>();
    // An invisible button over it, live only while the continue cannot be paid.
    RectTransform* hint = FullScreen("NoHeartHint", face);
    panel->ContinueHint = hint->gameObject()->AddComponent<Button>();

    panel->RetryButton =
        MakeButton("RetryButton", card, kTop, -920, kWideButton, "RETRY", Palette::UiButton);
    panel->OKButton =
        MakeButton("OKButton", card, kBottom, 70, kWideButton, "OK", Palette::UiPanelLight);
    return panel;
}

}  // namespace scenes::ui
