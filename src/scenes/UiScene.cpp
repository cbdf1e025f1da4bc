#include "scenes/UiScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Palette.h"
#include "engine/render/Styles.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "game/Data.h"
#include "scenes/UiBuild.h"
#include "ui/CommonUI.h"
#include "ui/GetItem.h"
#include "ui/LosePanel.h"
#include "ui/PlayPanel.h"
#include "ui/Toolbar.h"
#include "ui/UIManager.h"
#include "ui/UIRef.h"
#include "ui/UI_GetPowerUp.h"
#include "ui/UI_Panel.h"
#include "ui/UI_PowerUpItem.h"
#include "ui/UI_ResourcesBar.h"
#include "ui/WinPanel.h"

namespace scenes {

using namespace engine;
using namespace scenes::ui;

namespace {

// The interface's layout comes with the interface's own work; these are its places.
constexpr float kToastHiddenY = 400;
// Where the wave and bonus captions rest between showings, and their height above the middle.
constexpr float kCaptionOffScreen = 1000;
constexpr float kCaptionY = 250;
// The power-up indicator: top left, under the resources bar and the score.
constexpr Vector2 kPowerUpPosition{40, -310};
constexpr Vector2 kPowerUpSize{300, 110};

UI_ResourcesBar* MakeResourcesBar(Transform* root) {
    RectTransform* bar = Widget("ResourcesBar", root, {0.5f, 1}, {0, -30}, {1000, 110});
    auto* resources = bar->gameObject()->AddComponent<UI_ResourcesBar>();
    bar->gameObject()->AddComponent<CanvasGroup>();
    const IconKind icons[] = {IconKind::Coin, IconKind::Gem, IconKind::Heart};
    Ref<Text>* texts[] = {&resources->textCoin, &resources->textGem, &resources->textHeart};
    for (int i = 0; i < 3; ++i) {
        RectTransform* icon =
            Widget("Icon", bar->transform(), {0, 0.5f}, {20.0f + 330 * i, 0}, {80, 80});
        icon->gameObject()->AddComponent<Image>()->sprite = Sprite::Icon(icons[i], 80, 80);
        RectTransform* label =
            Widget("Count", bar->transform(), {0, 0.5f}, {110.0f + 330 * i, 0}, {200, 80});
        Text* text = AddText(label, "0", 56);
        text->alignment = TextAlign::Left;
        *texts[i] = text;
    }
    return resources;
}

CommonUI* MakeCommonUI(Transform* root) {
    RectTransform* object = FullScreen("CommonUI", root);
    auto* common = object->gameObject()->AddComponent<CommonUI>();
    RectTransform* holder = FullScreen("Holder", object->transform());
    common->Holder = holder;
    common->resourcesBar = MakeResourcesBar(holder->transform());
    common->getItem = holder->gameObject()->AddComponent<GetItem>();

    RectTransform* toast =
        Widget("Toast", holder->transform(), {0.5f, 1}, {0, kToastHiddenY}, {900, 130});
    auto* toastImage = toast->gameObject()->AddComponent<Image>();
    toastImage->color = Palette::UiPanel;
    toastImage->cornerRadius = 40;
    toastImage->style = std::string(Styles::kPanel);
    common->toast = toast;
    common->textToast =
        AddText(Widget("Text", toast->transform(), {0.5f, 0.5f}, {0, 0}, {860, 130}), "", 46);

    RectTransform* loadingGroup = FullScreen("Loading", holder->transform());
    common->canvasGroupLoading = loadingGroup->gameObject()->AddComponent<CanvasGroup>();
    auto* cover = loadingGroup->gameObject()->AddComponent<Image>();
    cover->color = Palette::UiOverlay;
    RectTransform* spinner =
        Widget("Spinner", loadingGroup->transform(), {0.5f, 0.5f}, {0, 0}, {140, 140});
    spinner->gameObject()->AddComponent<Image>()->sprite = Sprite::Icon(IconKind::Star, 140, 140);
    common->loading = spinner;
    loadingGroup->gameObject()->SetActive(false);

    // Drawn last, over everything: the fade opens the scene by going transparent.
    RectTransform* fade = FullScreen("Fade", holder->transform());
    auto* fadeImage = fade->gameObject()->AddComponent<Image>();
    fadeImage->color = Palette::Letterbox;
    common->fade = fadeImage;
    return common;
}

// One power-up's item: its icon, the time left, and a bar that empties with it. Hidden until
// its power-up is shown.
UI_PowerUpItem* MakePowerUpItem(const char* name, Transform* parent, Data::PowerUpType type,
                                IconKind icon, Color hue) {
    RectTransform* node = Widget(name, parent, {0, 1}, {0, 0}, kPowerUpSize);
    auto* back = node->gameObject()->AddComponent<Image>();
    back->color = Palette::UiPanel;
    back->cornerRadius = 30;
    back->style = std::string(Styles::kPanel);
    auto* item = node->gameObject()->AddComponent<UI_PowerUpItem>();
    item->powerUpType = type;
    Widget("Icon", node->transform(), {0, 0.5f}, {15, 0}, {80, 80})
        ->gameObject()
        ->AddComponent<Image>()
        ->sprite = Sprite::Icon(icon, 80, 80);
    Text* timer =
        AddText(Widget("Timer", node->transform(), {0, 0.5f}, {110, 12}, {175, 70}), "00:20", 56);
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
        Widget("PowerUps", holder, {0, 1}, kPowerUpPosition, kPowerUpSize)->transform();
    using Type = Data::PowerUpType;
    indicator->UI_DoubleRate = MakePowerUpItem("UI_DoubleRate", items, Type::DoubleRate,
                                               IconKind::DoubleRate, Palette::PowerDoubleRate);
    indicator->UI_DoubleDamage =
        MakePowerUpItem("UI_DoubleDamage", items, Type::DoubleDamage, IconKind::DoubleDamage,
                        Palette::PowerDoubleDamage);
    indicator->UI_FireBall = MakePowerUpItem("UI_FireBall", items, Type::FireballBullet,
                                             IconKind::Fireball, Palette::PowerFireball);
    indicator->UI_DoubleShoot = MakePowerUpItem("UI_DoubleShoot", items, Type::DoubleShoot,
                                                IconKind::DoubleShoot, Palette::PowerDoubleShoot);
    indicator->UI_Freeze =
        MakePowerUpItem("UI_Freeze", items, Type::Freeze, IconKind::Freeze, Palette::PowerFreeze);
    panel->uI_GetPowerUp = indicator;
}

PlayPanel* MakePlayPanel(Transform* root) {
    auto* panel = MakePanel<PlayPanel>("PlayPanel", root, false);
    Transform* holder = panel->Holder.Get()->transform();
    panel->text_Score = AddText(Widget("Score", holder, {0.5f, 1}, {0, -170}, {800, 120}), "0", 96);
    RectTransform* skip = Widget("Skip", holder, {1, 0}, {-40, 40}, {280, 120});
    AddButton(skip, "SKIP", 52);
    panel->skipButton = skip->gameObject();

    // Captions rest off screen to the left until they slide across the middle.
    panel->wave_info = AddText(
        Widget("WaveInfo", holder, {0.5f, 0.5f}, {-kCaptionOffScreen, kCaptionY}, {900, 160}), "",
        110);
    RectTransform* bonus =
        Widget("BonusText", holder, {0.5f, 0.5f}, {-kCaptionOffScreen, kCaptionY}, {900, 160});
    AddText(Widget("Label", bonus->transform(), {0.5f, 0.5f}, {0, 0}, {900, 160}), "BONUS STAGE",
            110);
    panel->bonus_text = bonus;
    MakePowerUpIndicator(panel, holder);
    return panel;
}

}  // namespace

void BuildUiScene(Scene& scene) {
    (void)scene;
    Canvas* canvas = Canvas::Create("UI Canvas");
    Transform* root = canvas->Rect()->transform();

    GameObject* managerObject = GameObject::Create("UIManager");
    auto* ref = managerObject->AddComponent<UIRef>();
    ref->MainToolbar = MakePanel<Toolbar>("Toolbar", root, false);
    ref->TutorialPanel = MakePanel<UI_Panel>("TutorialPanel", root, false);
    ref->winPanel = MakePanel<WinPanel>("WinPanel", root, false);
    ref->losePanel = MakePanel<LosePanel>("LosePanel", root, false);
    ref->playPanel = MakePlayPanel(root);
    ref->commonUI = MakeCommonUI(root);
    // Last: its creation fades the overlay in, which needs the overlay in place.
    managerObject->AddComponent<UIManager>()->uIRef = ref;
}

}  // namespace scenes
