#include "scenes/HudLayout.h"

#include <string>

#include "content/Icons.h"
#include "content/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/render/Styles.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "game/Data.h"
#include "scenes/ScreenBands.h"
#include "scenes/UiBuild.h"
#include "ui/CommonUI.h"
#include "ui/GetItem.h"
#include "ui/GetItemObject.h"
#include "ui/PlayPanel.h"
#include "ui/PowerUpBanner.h"
#include "ui/UI_GetPowerUp.h"
#include "ui/UI_PowerUpItem.h"
#include "ui/UI_ResourcesBar.h"

namespace scenes {

using namespace engine;
using namespace scenes::ui;

namespace {

// The bar's band along the top edge, the settings' gear at its right end; the HUD's pause button
// takes that end while playing, when the bar is hidden.
constexpr Vector2 kBarPosition{0, -30};
constexpr Vector2 kBarSize{1020, 120};
constexpr float kCounterPitch = 295;
constexpr Vector2 kCounterSize{280, 110};
constexpr float kBarIcon = 84;

// The play HUD keeps to its band at the top: the score and the pause button in the first row,
// the power-up countdown under them at the left (ScreenBands.h).
constexpr Vector2 kScorePosition{0, -24};
constexpr Vector2 kScoreSize{400, 120};
// Where the player is: the level, and the wave of how many with a bar that fills.
constexpr Vector2 kLevelPosition{28, -20};
constexpr Vector2 kLevelSize{330, 76};
constexpr float kLevelTextSize = 60;
constexpr Vector2 kWavePosition{28, -100};
constexpr Vector2 kWaveSize{330, 64};
constexpr float kWaveTextSize = 56;
constexpr Vector2 kWaveBarPosition{28, -178};
constexpr Vector2 kWaveBarSize{260, 14};
constexpr float kTimerTextSize = 56;
constexpr float kSkipTextSize = 56;
static_assert(kWaveTextSize * Text::kCapHeight >= kHudMinCapHeight &&
                  kLevelTextSize * Text::kCapHeight >= kHudMinCapHeight &&
                  kTimerTextSize * Text::kCapHeight >= kHudMinCapHeight &&
                  kSkipTextSize * Text::kCapHeight >= kHudMinCapHeight,
              "a HUD text below the minimum cap height");
static_assert(-kWaveBarPosition.y + kWaveBarSize.y + 36 <= bands::kHudBottom,
              "the wave bar reaches into the field");
// A thumb's width and more, clear of the screen's corner.
constexpr Vector2 kPausePosition{-24, -24};
constexpr Vector2 kPauseSize{132, 132};
constexpr Vector2 kCardPosition{0, 60};
constexpr Vector2 kCardSize{1000, 860};
constexpr Vector2 kResumeSize{760, 200};
constexpr Vector2 kSideButtonSize{370, 170};
constexpr Vector2 kSettingsSlotSize{130, 130};
constexpr Vector2 kSkipPosition{-40, 40};
constexpr Vector2 kSkipSize{280, 120};

// Where the wave and bonus captions rest between showings (the panel slides them from there),
// and their height above the middle.
constexpr float kCaptionOffScreen = PlayPanel::kCaptionOffScreen;
constexpr float kCaptionY = 250;
// Narrower than the 460 canvas pixels a caption at 1000 lies beyond the screen's edge on either
// side, with a text size at which the longest caption ("One Wave Level") fits inside it.
constexpr Vector2 kCaptionSize{900, 160};
constexpr float kCaptionTextSize = 90;
// The power-up's name, under the captions' place so both can show at once.
constexpr float kBannerY = 40;
constexpr Vector2 kBannerSize{920, 150};
constexpr float kBannerTextSize = 84;
// The power-up indicator: the band's second row, at the right under the pause button (the
// level and wave take the left).
constexpr Vector2 kPowerUpPosition{-24, -164};
constexpr Vector2 kPowerUpSize{300, 100};
static_assert(-kPowerUpPosition.y + kPowerUpSize.y + 36 <= bands::kHudBottom,
              "the power-up countdown reaches into the field");
static_assert(-kPausePosition.y + kPauseSize.y + 36 <= bands::kHudBottom,
              "the pause button reaches into the field");

Image* Rounded(RectTransform* rect, Color color, float radius) {
    auto* image = rect->gameObject()->AddComponent<Image>();
    image->color = color;
    image->cornerRadius = radius;
    image->style = std::string(Styles::kPanel);
    return image;
}

// One counter: a pill with the resource's icon, where collected icons land, and its count.
RectTransform* MakeCounter(const char* name, Transform* bar, int index, IconKind kind,
                           Ref<Text>& text) {
    RectTransform* pill = Widget(name, bar, {0, 0.5f}, {index * kCounterPitch, 0}, kCounterSize);
    Rounded(pill, Palette::UiPanel, kCounterSize.y / 2);
    RectTransform* icon =
        Widget("Icon", pill->transform(), {0, 0.5f}, {14, 0}, {kBarIcon, kBarIcon});
    icon->gameObject()->AddComponent<Image>()->sprite = Sprite::Icon(kind, kBarIcon, kBarIcon);
    Text* count =
        AddText(Widget("Count", pill->transform(), {0, 0.5f}, {108, 0}, {162, 84}), "0", 56);
    count->alignment = TextAlign::Left;
    text = count;
    return icon;
}

GetItemObject* MakeEffect(GameObject* object, Data::ResourcesType type) {
    auto* effect = object->AddComponent<GetItemObject>();
    effect->itemGetType = type;
    return effect;
}

// One power-up's item: its icon, the time left, and a bar that empties with it. Hidden until
// its power-up is shown.
UI_PowerUpItem* MakePowerUpItem(const char* name, Transform* parent, Data::PowerUpType type,
                                IconKind icon, Color hue) {
    RectTransform* node = Widget(name, parent, {0, 1}, {0, 0}, kPowerUpSize);
    Rounded(node, Palette::UiPanel, 30);
    auto* item = node->gameObject()->AddComponent<UI_PowerUpItem>();
    item->powerUpType = type;
    Widget("Icon", node->transform(), {0, 0.5f}, {15, 0}, {80, 80})
        ->gameObject()
        ->AddComponent<Image>()
        ->sprite = Sprite::Icon(icon, 80, 80);
    Text* timer = AddText(Widget("Timer", node->transform(), {0, 0.5f}, {110, 12}, {175, 70}),
                          "00:20", kTimerTextSize);
    timer->alignment = TextAlign::Left;
    item->text_powerUpTimer = timer;
    auto* mask = Widget("TimeMask", node->transform(), {0, 0.5f}, {110, -34}, {175, 14})
                     ->gameObject()
                     ->AddComponent<Image>();
    mask->color = hue;
    mask->cornerRadius = 7;
    item->timeMask = mask;
    node->gameObject()->SetActive(false);
    return item;
}

// The indicator counts on its own object, outside the Holder, so that its countdown keeps step
// with the power-up through the result screen (a continue finds both still running); its items
// sit inside the Holder and hide with the panel.
void MakePowerUpIndicator(PlayPanel* panel, Transform* holder) {
    RectTransform* counter = RectTransform::Create("PowerUpCounter", panel->transform());
    auto* indicator = counter->gameObject()->AddComponent<UI_GetPowerUp>();
    Transform* items =
        Widget("PowerUps", holder, {1, 1}, kPowerUpPosition, kPowerUpSize)->transform();
    using Type = Data::PowerUpType;
    indicator->UI_DoubleRate = MakePowerUpItem("UI_DoubleRate", items, Type::DoubleRate,
                                               Icons::DoubleRate, Palette::PowerDoubleRate);
    indicator->UI_DoubleDamage = MakePowerUpItem("UI_DoubleDamage", items, Type::DoubleDamage,
                                                 Icons::DoubleDamage, Palette::PowerDoubleDamage);
    indicator->UI_FireBall = MakePowerUpItem("UI_FireBall", items, Type::FireballBullet,
                                             Icons::Fireball, Palette::PowerFireball);
    indicator->UI_DoubleShoot = MakePowerUpItem("UI_DoubleShoot", items, Type::DoubleShoot,
                                                Icons::DoubleShoot, Palette::PowerDoubleShoot);
    indicator->UI_Freeze =
        MakePowerUpItem("UI_Freeze", items, Type::Freeze, Icons::Freeze, Palette::PowerFreeze);
    panel->uI_GetPowerUp = indicator;
}

// The name of a power-up just opened, on a dark band across the field under the captions.
void MakePowerUpBanner(PlayPanel* panel, Transform* holder) {
    RectTransform* band = Widget("PowerUpBanner", holder, {0.5f, 0.5f}, {0, kBannerY}, kBannerSize);
    auto* banner = band->gameObject()->AddComponent<PowerUpBanner>();
    auto* group = band->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;
    Image* face = Rounded(band, Palette::UiPanel, kBannerSize.y / 2);
    face->color.a = 0.85f;
    Text* label = AddText(Widget("Name", band->transform(), {0.5f, 0.5f}, {0, 0}, kBannerSize), "",
                          kBannerTextSize);
    label->color = Palette::Coin;
    banner->label = label;
    banner->group = group;
    panel->powerUpBanner = banner;
}

// The buttons may outlive the panel when the scene goes, so they hold it weakly.
template <class Call>
void Bind(Button* button, PlayPanel* panel, Call call) {
    button->AddListener([self = Ref<PlayPanel>(panel), call] {
        if (PlayPanel* live = self.Get()) (live->*call)();
    });
}

void MakePauseButton(PlayPanel* panel, Transform* holder) {
    RectTransform* pause = Widget("Pause", holder, {1, 1}, kPausePosition, kPauseSize);
    Button* pauseButton = AddButton(pause, "", 10);
    Bind(pauseButton, panel, &PlayPanel::PauseButton);
    // A controller pauses with Start; in play its d-pad belongs to the piece.
    pauseButton->padFocusable = false;
    // The pause sign: two upright bars.
    for (float x : {-22.0f, 22.0f}) {
        Rounded(Widget("Bar", pause->transform(), {0.5f, 0.5f}, {x, 0}, {26, 74}), Palette::UiText,
                8);
    }
}

// Last in the Holder, so it lies over the rest of the HUD and takes every press. Its card holds
// RESUME, and under it RESTART and HOME, each thumb-sized; its top right corner is the settings
// button's place.
void MakePauseCover(PlayPanel* panel, Transform* holder) {
    RectTransform* cover = FullScreen("PauseCover", holder);
    auto* shade = cover->gameObject()->AddComponent<Image>();
    shade->color = Palette::UiOverlay;
    shade->raycastTarget = true;
    // A card behind the title and buttons, so a caption resting mid-slide never reads
    // through them.
    RectTransform* card =
        Widget("Card", cover->transform(), {0.5f, 0.5f}, kCardPosition, kCardSize);
    Rounded(card, Palette::UiPanel, 60);
    AddText(Widget("Title", card->transform(), {0.5f, 1}, {0, -70}, {700, 160}), "PAUSED", 130);
    Widget("SettingsSlot", card->transform(), {1, 1}, {-30, -30}, kSettingsSlotSize);

    Image* face = nullptr;
    RectTransform* resume = Widget("Resume", card->transform(), {0.5f, 0.5f}, {0, 10}, kResumeSize);
    Bind(AddButton(resume, "RESUME", 84, &face), panel, &PlayPanel::UnPause);
    face->color = Palette::UiButtonGreen;
    RectTransform* restart = Widget("Restart", card->transform(), {0.5f, 0},
                                    {-kSideButtonSize.x / 2 - 20, 60}, kSideButtonSize);
    Bind(AddButton(restart, "RESTART", 60, &face), panel, &PlayPanel::Restart);
    face->color = Palette::UiButton;
    RectTransform* home = Widget("Home", card->transform(), {0.5f, 0},
                                 {kSideButtonSize.x / 2 + 20, 60}, kSideButtonSize);
    Bind(AddButton(home, "HOME", 60, &face), panel, &PlayPanel::Home);
    face->color = Palette::UiPanelLight;
    cover->gameObject()->SetActive(false);
    panel->PauseCover = cover->gameObject();
}

}  // namespace

void MakeResourcesBar(CommonUI& common, Transform* holder) {
    RectTransform* barNode = Widget("ResourcesBar", holder, {0.5f, 1}, kBarPosition, kBarSize);
    auto* bar = barNode->gameObject()->AddComponent<UI_ResourcesBar>();
    // The group the size changes dim.
    barNode->gameObject()->AddComponent<CanvasGroup>();
    Transform* counters = barNode->transform();
    RectTransform* coin = MakeCounter("Coins", counters, 0, Icons::Coin, bar->textCoin);
    RectTransform* gem = MakeCounter("Gems", counters, 1, Icons::Gem, bar->textGem);
    RectTransform* heart = MakeCounter("Hearts", counters, 2, Icons::Heart, bar->textHeart);
    common.resourcesBar = bar;

    // Over the bar, so the icons it flies are drawn on top of the counters they land on.
    GameObject* effects = FullScreen("GetItem", holder)->gameObject();
    auto* getItem = effects->AddComponent<GetItem>();
    getItem->_itemCoin = MakeEffect(effects, Data::ResourcesType::Coins);
    getItem->_itemGem = MakeEffect(effects, Data::ResourcesType::Gems);
    getItem->_itemHeart = MakeEffect(effects, Data::ResourcesType::Hearts);
    getItem->posCoin = coin;
    getItem->posGem = gem;
    getItem->posHearts = heart;
    common.getItem = getItem;
}

PlayPanel* MakePlayPanel(Transform* root) {
    auto* panel = MakePanel<PlayPanel>("PlayPanel", root, false);
    Transform* holder = panel->Holder.Get()->transform();
    panel->text_Score =
        AddText(Widget("Score", holder, {0.5f, 1}, kScorePosition, kScoreSize), "0", 96);
    Text* level = AddText(Widget("Level", holder, {0, 1}, kLevelPosition, kLevelSize), "LEVEL 1",
                          kLevelTextSize);
    level->alignment = TextAlign::Left;
    panel->text_Level = level;
    Text* wave = AddText(Widget("Wave", holder, {0, 1}, kWavePosition, kWaveSize), "WAVE 1/1",
                         kWaveTextSize);
    wave->alignment = TextAlign::Left;
    wave->color = Palette::UiTextDim;
    panel->text_Wave = wave;
    RectTransform* track = Widget("WaveBar", holder, {0, 1}, kWaveBarPosition, kWaveBarSize);
    Rounded(track, Palette::UiPanelLight, kWaveBarSize.y / 2);
    Image* fill = Rounded(Widget("Fill", track->transform(), {0, 0.5f}, {0, 0}, kWaveBarSize),
                          Palette::UiButtonGreen, kWaveBarSize.y / 2);
    fill->fillAmount = 0;
    panel->waveBar = fill;
    RectTransform* skip = Widget("Skip", holder, {1, 0}, kSkipPosition, kSkipSize);
    // Shown during play, where the d-pad slides the piece: no focus may wander onto it.
    AddButton(skip, "SKIP", kSkipTextSize)->padFocusable = false;
    panel->skipButton = skip->gameObject();

    // Captions rest off screen to the left until they slide across the middle.
    panel->wave_info = AddText(
        Widget("WaveInfo", holder, {0.5f, 0.5f}, {-kCaptionOffScreen, kCaptionY}, kCaptionSize), "",
        kCaptionTextSize);
    RectTransform* bonus =
        Widget("BonusText", holder, {0.5f, 0.5f}, {-kCaptionOffScreen, kCaptionY}, kCaptionSize);
    AddText(Widget("Label", bonus->transform(), {0.5f, 0.5f}, {0, 0}, kCaptionSize), "BONUS STAGE",
            kCaptionTextSize);
    panel->bonus_text = bonus;
    MakePowerUpIndicator(panel, holder);
    MakePowerUpBanner(panel, holder);
    MakePauseButton(panel, holder);
    MakePauseCover(panel, holder);
    return panel;
}

}  // namespace scenes
