#include "scenes/MenuLayout.h"

#include <string>
#include <string_view>
#include <vector>

#include "content/Icons.h"
#include "content/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Styles.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/RowLayout.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/WidgetTweens.h"
#include "scenes/PointingHand.h"
#include "scenes/PowerUpsLayout.h"
#include "scenes/ScreenBands.h"
#include "scenes/ShopLayout.h"
#include "scenes/UiBuild.h"
#include "ui/MainPanel.h"
#include "ui/MenuBadges.h"
#include "ui/Toolbar.h"
#include "ui/ToolbarFocus.h"
#include "ui/ToolbarObject.h"
#include "ui/UI_Icon.h"
#include "ui/UI_IconAlert.h"
#include "ui/UI_Object.h"
#include "ui/UI_Panel.h"
#include "ui/UpgradeLesson.h"
#include "ui/shop/DailyShopItem.h"
#include "ui/shop/ShopPanel.h"
#include "ui/shop/UpgradeObject.h"

namespace scenes::ui {

using namespace engine;

namespace {

// The bar: as wide as the screen less a margin, resting Toolbar::shownY above the bottom edge
// (clear of a phone's home indicator); before its first slide it waits below the screen.
constexpr Vector2 kBarSize{1060, 230};
constexpr float kBarHiddenY = -kBarSize.y - 40;
constexpr float kBarPadding = 15;
constexpr float kBarSpacing = 8;
// Buttons are thumb-sized; the highlight is wider, to fit the option's name under its icon.
constexpr Vector2 kButtonSize{172, 200};
constexpr Vector2 kFocusSize{300, 200};
constexpr float kIconSize = 110;
// On a button, the icon sits above the option's name.
constexpr float kButtonIconY = 22;
constexpr float kButtonLabelSize = 32;
constexpr Vector2 kFocusIconPosition{0, 26};
constexpr float kFocusNameY = -64;
constexpr float kFocusNameSize = 44;
constexpr float kBadgeSize = 56;

// The main panel: the level under the resources bar, the high score under it, and START
// between the field and the toolbar.
constexpr float kLevelY = -170;
constexpr float kLevelTextSize = 110;
constexpr float kHighScoreY = -290;
constexpr Vector2 kHighScoreSize{1000, 70};
constexpr float kHighScoreTextSize = 50;
constexpr Vector2 kStartSize{640, 200};
constexpr float kStartY = 350;
constexpr float kStartTextSize = 100;
// The level's ground shows between the high score and START (ScreenBands.h).
static_assert(-kHighScoreY + kHighScoreSize.y + 30 <= bands::kMenuFieldTop,
              "the high score reaches into the menu's field");
static_assert(kStartY + kStartSize.y + 30 <= bands::kMenuFieldBottom,
              "START reaches into the menu's field");

// A titled card fills the screen between the resources bar and the toolbar.
constexpr float kCardTop = -160;
constexpr Vector2 kCardSize{1000, 1400};
constexpr float kTitleTextSize = 96;

// The upgrade lesson's bubble: just above START while the hand is on the toolbar (the ground
// mostly lies higher), over the Upgrades card's title (and clear of its rows) at a BUY.
constexpr Vector2 kLessonBubbleSize{1000, 220};
constexpr float kLessonFieldBubbleY =
    bands::kCanvasHeight - kStartY - kStartSize.y - 20 - kLessonBubbleSize.y;
constexpr float kLessonCardBubbleY = -kCardTop + 10;
constexpr Vector2 kLessonSkipSize{220, 100};
constexpr float kLessonHeadlineSize = 54;
constexpr float kLessonDetailSize = 42;
// The rows the hand may point at, in the order it prefers them.
constexpr const char* kLessonRows[] = {"DamageRow", "RateRow", "IncomeRow"};

struct MenuOption {
    const char* name;
    IconKind icon;
    // The card's title; null for the main panel.
    const char* title;
    bool focusOnStart;
    int levelRequired;
    bool onlyInDebug;
};

// In button order, left to right: the home panel in the middle, under the thumb.
constexpr MenuOption kOptions[] = {
    {"Shop", Icons::Gem, "SHOP", false, 0, false},
    {"Upgrades", Icons::DoubleRate, "UPGRADES", false, 0, false},
    {"Main", Icons::Star, nullptr, true, 0, false},
    {"Powers", Icons::Fireball, "POWER-UPS", false, 3, false},
    {"Events", Icons::Heart, "EVENTS", false, 0, true},
};

Image* AddFace(RectTransform* rect, Color color, float cornerRadius, std::string_view style) {
    auto* face = rect->gameObject()->AddComponent<Image>();
    face->color = color;
    face->cornerRadius = cornerRadius;
    face->style = std::string(style);
    return face;
}

// The count badge at the icon's top right corner, hidden until shown.
UI_IconAlert* MakeBadge(Transform* icon) {
    RectTransform* badge =
        Widget("Alert", icon, {1, 1}, {kBadgeSize / 3, kBadgeSize / 3}, {kBadgeSize, kBadgeSize});
    auto* image = badge->gameObject()->AddComponent<Image>();
    image->sprite = Sprite::Shape(ShapeKind::Circle, kBadgeSize, kBadgeSize);
    image->color = Palette::UiButtonRed;
    auto* alert = badge->gameObject()->AddComponent<UI_IconAlert>();
    alert->alertObj = badge->gameObject()->AddComponent<UI_Object>();
    alert->alertImage = image;
    alert->countsTxt =
        AddText(Widget("Count", badge->transform(), {0.5f, 0.5f}, {0, 0}, {kBadgeSize, kBadgeSize}),
                "0", 34);
    badge->gameObject()->SetActive(false);
    return alert;
}

// The button every option copies: a face that takes the tap, and the option's icon.
ToolbarObject* MakeButtonTemplate(Transform* parent) {
    RectTransform* rect = Widget("ToolbarObject", parent, {0.5f, 0.5f}, {0, 0}, kButtonSize);
    Image* face = AddFace(rect, Palette::UiPanelLight, 36, Styles::kButton);
    face->raycastTarget = true;
    auto* button = rect->gameObject()->AddComponent<Button>();
    button->targetGraphic = face;
    auto* object = rect->gameObject()->AddComponent<ToolbarObject>();
    object->_button = button;

    // The icon over the option's name.
    RectTransform* iconRect =
        Widget("Icon", rect->transform(), {0.5f, 0.5f}, {0, kButtonIconY}, {kIconSize, kIconSize});
    auto* iconImage = iconRect->gameObject()->AddComponent<Image>();
    iconImage->preserveAspect = true;
    auto* icon = iconRect->gameObject()->AddComponent<UI_Icon>();
    icon->icon = iconImage;
    icon->alert = MakeBadge(iconRect->transform());
    object->_icon = icon;
    Text* label = AddText(Widget("Label", rect->transform(), {0.5f, 0}, {0, 10},
                                 {kButtonSize.x - 8, kButtonLabelSize + 12}),
                          "", kButtonLabelSize);
    label->color = Palette::UiTextDim;
    object->_label = label;
    rect->gameObject()->SetActive(false);
    return object;
}

ToolbarFocus* MakeFocus(Transform* row) {
    RectTransform* rect = Widget("Focus", row, {0.5f, 0.5f}, {0, 0}, kFocusSize);
    AddFace(rect, Palette::UiButton, 40, Styles::kButton);
    auto* focus = rect->gameObject()->AddComponent<ToolbarFocus>();
    auto* icon =
        Widget("Icon", rect->transform(), {0.5f, 0.5f}, kFocusIconPosition, {kIconSize, kIconSize})
            ->gameObject()
            ->AddComponent<Image>();
    icon->preserveAspect = true;
    focus->icon = icon;
    focus->nameTxt = AddText(
        Widget("Name", rect->transform(), {0.5f, 0.5f}, {0, kFocusNameY}, {kFocusSize.x - 10, 60}),
        "", kFocusNameSize);
    return focus;
}

// The tutorial's hand on the canvas, at the size the tutorial shows it, with its bob.
RectTransform* MakeLessonHand(Transform* root) {
    RectTransform* pointer = Widget("Pointer", root, {0, 1}, {0, 0}, {0, 0});
    RectTransform* hand =
        Widget("Hand", pointer->transform(), {0.5f, 0.5f}, {0, -0.5f * pointing::kCanvasSize},
               {pointing::kCanvasSize, pointing::kCanvasSize});
    hand->gameObject()->AddComponent<Image>()->sprite =
        Sprite::Icon(Icons::PointingHand, pointing::kCanvasSize, pointing::kCanvasSize);
    WidgetTweens::AnchorMoveY(hand, -0.5f * pointing::kCanvasSize - pointing::kCanvasBob,
                              pointing::kBobSeconds)
        .SetEase(Ease::InOutCubic)
        .SetLoops(-1, LoopType::Yoyo);
    pointer->gameObject()->SetActive(false);
    return pointer;
}

void MakeUpgradeLesson(Transform* root, Toolbar* toolbar, int upgrades, UI_Panel* upgradesPanel) {
    RectTransform* node = FullScreen("UpgradeLesson", root);
    auto* lesson = node->gameObject()->AddComponent<UpgradeLesson>();
    lesson->toolbar = toolbar;
    lesson->upgradesOption = upgrades;
    lesson->upgradesBubbleY = kLessonFieldBubbleY;
    lesson->buyBubbleY = kLessonCardBubbleY;
    if (upgradesPanel != nullptr) {
        Transform* card = upgradesPanel->Holder.Get()->transform()->Find("Card");
        for (std::size_t i = 0; i < lesson->rows.size() && card != nullptr; ++i) {
            Transform* row = card->Find(kLessonRows[i]);
            if (row == nullptr) continue;
            lesson->rows[i] = row->gameObject()->GetComponent<UpgradeObject>();
            if (Transform* buy = row->Find("Buy")) {
                lesson->buys[i] = buy->gameObject()->GetComponent<Button>();
            }
        }
    }

    // The tutorial's speech bubble, smaller: what to do, and SKIP.
    RectTransform* bubble = Widget("Bubble", node->transform(), {0.5f, 1},
                                   {0, -kLessonFieldBubbleY}, kLessonBubbleSize);
    AddFace(bubble, Palette::UiBubble, 48, Styles::kPanel);
    const float textWidth = kLessonBubbleSize.x - kLessonSkipSize.x - 100;
    Text* headline = AddText(Widget("Headline", bubble->transform(), {0, 1}, {50, -30},
                                    {textWidth, kLessonHeadlineSize + 20}),
                             "", kLessonHeadlineSize);
    headline->color = Palette::UiBubbleText;
    headline->alignment = TextAlign::Left;
    Text* detail = AddText(Widget("Detail", bubble->transform(), {0, 1}, {50, -120},
                                  {textWidth, kLessonDetailSize + 20}),
                           "", kLessonDetailSize);
    detail->color = Palette::UiBubbleText;
    detail->alignment = TextAlign::Left;
    Image* skipFace = nullptr;
    Button* skip =
        AddButton(Widget("Skip", bubble->transform(), {1, 0.5f}, {-30, 0}, kLessonSkipSize), "SKIP",
                  44, &skipFace);
    skipFace->color = Palette::UiButton;
    skip->AddListener([owner = Ref<UpgradeLesson>(lesson)] {
        if (UpgradeLesson* live = owner.Get()) live->Skip();
    });
    bubble->gameObject()->SetActive(false);

    lesson->bubble = bubble;
    lesson->headline = headline;
    lesson->detail = detail;
    lesson->skip = skip;
    // Last: the hand lies over the bubble as it does in the tutorial.
    lesson->pointer = MakeLessonHand(node->transform());
}

}  // namespace

Toolbar* MakeToolbarBar(Transform* root) {
    RectTransform* object = FullScreen("Toolbar", root);
    auto* toolbar = object->gameObject()->AddComponent<Toolbar>();
    // Active from the start: the first idle only slides it in, it never shows it.
    RectTransform* holder =
        Widget("Holder", object->transform(), {0.5f, 0}, {0, kBarHiddenY}, kBarSize);
    AddFace(holder, Palette::UiPanel, 48, Styles::kPanel)->raycastTarget = true;
    auto* row = holder->gameObject()->AddComponent<RowLayout>();
    row->spacing = kBarSpacing;
    row->paddingLeft = kBarPadding;
    row->paddingRight = kBarPadding;
    toolbar->Holder = holder;
    // The highlight is the row's only child until the buttons join it, so sibling id + 1 is
    // always the place right after button id.
    toolbar->focus = MakeFocus(holder->transform());
    // Outside the row, so it never takes a place in it.
    toolbar->templateObj = MakeButtonTemplate(object->transform());
    toolbar->lockSp = Sprite::Icon(Icons::Lock, kIconSize, kIconSize);
    return toolbar;
}

MainPanel* MakeMainPanel(Transform* root) {
    auto* panel = MakePanel<MainPanel>("MainPanel", root, false);
    Transform* holder = panel->Holder.Get()->transform();
    panel->LevelTXT = AddText(Widget("Level", holder, {0.5f, 1}, {0, kLevelY}, {1000, 130}),
                              "LEVEL 1", kLevelTextSize);
    Text* highScore =
        AddText(Widget("HighScore", holder, {0.5f, 1}, {0, kHighScoreY}, kHighScoreSize),
                "HIGH SCORE: 0 (BEST RUN)", kHighScoreTextSize);
    highScore->color = Palette::UiTextDim;
    panel->HighScoreTXT = highScore;

    Image* face = nullptr;
    Button* start = AddButton(Widget("StartButton", holder, {0.5f, 0}, {0, kStartY}, kStartSize),
                              "START", kStartTextSize, &face);
    face->color = Palette::UiButtonGreen;
    face->cornerRadius = kStartSize.y / 2;
    start->AddListener([owner = Ref<MainPanel>(panel)] {
        if (MainPanel* live = owner.Get()) live->ClickStartGame();
    });
    return panel;
}

UI_Panel* MakeTitledPanel(const char* name, const std::string& title, Transform* root) {
    auto* panel = MakePanel<UI_Panel>(name, root, false);
    RectTransform* card =
        Widget("Card", panel->Holder.Get()->transform(), {0.5f, 1}, {0, kCardTop}, kCardSize);
    // A cover: taps on the card stay on the card.
    AddFace(card, Palette::UiPanel, 48, Styles::kPanel)->raycastTarget = true;
    AddText(Widget("Title", card->transform(), {0.5f, 1}, {0, -40}, {kCardSize.x - 100, 130}),
            title, kTitleTextSize);
    return panel;
}

Toolbar* MakeToolbar(Transform* root) {
    std::vector<Toolbar::ToolbarOption> options;
    int upgrades = -1, shop = -1;
    ShopPanel* shopPanel = nullptr;
    UI_Panel* upgradesPanel = nullptr;
    for (const MenuOption& authored : kOptions) {
        Toolbar::ToolbarOption option;
        option.name = authored.name;
        option.sprite = Sprite::Icon(authored.icon, kIconSize, kIconSize);
        option.focusOnStart = authored.focusOnStart;
        option.levelRequired = authored.levelRequired;
        option.onlyInDebug = authored.onlyInDebug;
        const std::string panelName = std::string(authored.name) + "Panel";
        const std::string_view name = authored.name;
        const int index = static_cast<int>(options.size());
        if (authored.title == nullptr) {
            option.Panel = MakeMainPanel(root);
        } else if (name == "Shop") {
            shopPanel = MakeShopPanel(root);
            option.Panel = shopPanel;
            shop = index;
        } else if (name == "Upgrades") {
            upgradesPanel = MakeUpgradesPanel(root);
            option.Panel = upgradesPanel;
            upgrades = index;
        } else if (name == "Powers") {
            option.Panel = MakePowerUpsPanel(root);
        } else {
            option.Panel = MakeTitledPanel(panelName.c_str(), authored.title, root);
        }
        options.push_back(std::move(option));
    }
    Toolbar* toolbar = MakeToolbarBar(root);
    toolbar->options = std::move(options);
    // What the player can do now, on the options that do it.
    auto* badges = toolbar->gameObject()->AddComponent<MenuBadges>();
    badges->toolbar = toolbar;
    badges->upgradesOption = upgrades;
    badges->shopOption = shop;
    if (shopPanel != nullptr) {
        badges->gifts = {shopPanel->CoinsDailyItem, shopPanel->GemsDailyItem,
                         shopPanel->HeartsDailyItem};
    }
    // After the bar and the panels, so that the hand lies over both.
    MakeUpgradeLesson(root, toolbar, upgrades, upgradesPanel);
    return toolbar;
}

}  // namespace scenes::ui
