/*
 * Builds the interface's node tree under one canvas and hands its parts to the components that
 * drive them. BuildUiScene() makes the toolbar and the panels first, then the common overlay with
 * its resources bar, toast, loading cover and fade, then the mute sign. The settings come after
 * these, because they are placed with the help of nodes that earlier builders made. One UIRef
 * gathers the panels, and the UIManager on the same object receives it at the end.
 */
#include "scenes/UiScene.h"

#include <string>

#include "content/Icons.h"
#include "content/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Styles.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "game/Data.h"
#include "scenes/HudLayout.h"
#include "scenes/MenuLayout.h"
#include "scenes/ResultPanelsLayout.h"
#include "scenes/SettingsLayout.h"
#include "scenes/UiBuild.h"
#include "ui/CommonUI.h"
#include "ui/GetItem.h"
#include "ui/LosePanel.h"
#include "ui/MuteSign.h"
#include "ui/PlayPanel.h"
#include "ui/Toolbar.h"
#include "ui/UIManager.h"
#include "ui/UIRef.h"
#include "ui/UI_Panel.h"
#include "ui/UI_ResourcesBar.h"
#include "ui/WinPanel.h"

namespace scenes {

using namespace engine;
using namespace scenes::ui;

namespace {

// The interface's layout comes with the interface's own work; these are its places.
constexpr float kToastHiddenY = 400;
// The resources bar ends 150 pixels down; a shown toast (-100 in its lane) starts 160 down.
constexpr float kToastLaneY = -60;
constexpr Vector2 kToastSize{1000, 130};

// CommonUI sits on the outer object and its visuals under Holder, so hiding Holder leaves the
// component's own object active. Holder's children are made from back to front: bar, toast,
// loading cover, fade.
CommonUI* MakeCommonUI(Transform* root) {
    RectTransform* object = FullScreen("CommonUI", root);
    auto* common = object->gameObject()->AddComponent<CommonUI>();
    RectTransform* holder = FullScreen("Holder", object->transform());
    common->Holder = holder;
    // Passed by reference so that the bar can register itself: BuildUiScene() later reads
    // common->resourcesBar to place the settings.
    MakeResourcesBar(*common, holder->transform());

    // Toasts slide in just below the resources bar, never over it: their lane starts there.
    RectTransform* lane =
        Widget("ToastLane", holder->transform(), {0.5f, 1}, {0, kToastLaneY}, {kToastSize.x, 0});
    // The toast starts out of sight: the lane is 60 below the canvas top and the toast 400 above
    // the lane, so its top edge is 340 above the canvas and its bottom edge, 130 lower, still 210
    // above it.
    RectTransform* toast =
        Widget("Toast", lane->transform(), {0.5f, 1}, {0, kToastHiddenY}, kToastSize);
    auto* toastImage = toast->gameObject()->AddComponent<Image>();
    toastImage->color = Palette::UiPanel;
    toastImage->cornerRadius = 40;
    toastImage->style = std::string(Styles::kPanel);
    common->toast = toast;
    common->textToast =
        AddText(Widget("Text", toast->transform(), {0.5f, 0.5f}, {0, 0}, {960, 130}), "", 42);
    common->textToast->fitWidth = true;

    RectTransform* loadingGroup = FullScreen("Loading", holder->transform());
    common->canvasGroupLoading = loadingGroup->gameObject()->AddComponent<CanvasGroup>();
    auto* cover = loadingGroup->gameObject()->AddComponent<Image>();
    cover->color = Palette::UiOverlay;
    RectTransform* spinner =
        Widget("Spinner", loadingGroup->transform(), {0.5f, 0.5f}, {0, 0}, {140, 140});
    spinner->gameObject()->AddComponent<Image>()->sprite = Sprite::Icon(Icons::Star, 140, 140);
    // Two handles for one overlay: canvasGroupLoading is the whole cover, while this is just the
    // icon in its middle.
    common->loading = spinner;
    loadingGroup->gameObject()->SetActive(false);

    // Drawn last, over everything: the fade opens the scene by going transparent.
    RectTransform* fade = FullScreen("Fade", holder->transform());
    auto* fadeImage = fade->gameObject()->AddComponent<Image>();
    fadeImage->color = Palette::Letterbox;
    common->fade = fadeImage;
    return common;
}

// Under the toolbar and below the field's lowest ground, over every panel.
constexpr Vector2 kMuteSignPosition{0, 44};
constexpr Vector2 kMuteSignSize{380, 62};

// The watcher lives on the outer object and switches the inner pill. Were it on the pill itself,
// hiding the sign would also deactivate the component that has to show it again.
void MakeMuteSign(Transform* root) {
    RectTransform* object = Widget("MuteSign", root, {0.5f, 0}, kMuteSignPosition, kMuteSignSize);
    auto* watcher = object->gameObject()->AddComponent<MuteSign>();
    RectTransform* pill = FullScreen("Sign", object->transform());
    auto* face = pill->gameObject()->AddComponent<Image>();
    face->color = Palette::UiPanel;
    // Half the height, 62 / 2 = 31, rounds the ends into full half circles.
    face->cornerRadius = kMuteSignSize.y / 2;
    face->style = std::string(Styles::kPanel);
    Text* label = AddText(Widget("Label", pill->transform(), {0.5f, 0.5f}, {0, 0}, kMuteSignSize),
                          "SOUND OFF (M)", 40);
    label->color = Palette::UiTextDim;
    watcher->sign = pill->gameObject();
    pill->gameObject()->SetActive(false);
}

}  // namespace

// The order of calls matters here: later builders read pointers that earlier ones filled in.
void BuildUiScene(Scene& scene) {
    (void)scene;
    Canvas* canvas = Canvas::Create("UI Canvas");
    Transform* root = canvas->Rect()->transform();

    GameObject* managerObject = GameObject::Create("UIManager");
    auto* ref = managerObject->AddComponent<UIRef>();
    ref->MainToolbar = MakeToolbar(root);
    ref->TutorialPanel = MakePanel<UI_Panel>("TutorialPanel", root, false);
    ref->winPanel = MakeWinPanel(root);
    ref->losePanel = MakeLosePanel(root);
    ref->playPanel = MakePlayPanel(root);
    ref->commonUI = MakeCommonUI(root);
    MakeMuteSign(root);
    // Needs the play panel, whose builder makes the pause cover. The path below must match the
    // node names used there, or the settings get no slot.
    Transform* cover = ref->playPanel->PauseCover.Get()->transform();
    MakeSettings(root, ref->commonUI->resourcesBar->transform(), cover->Find("Card/SettingsSlot"));
    // Last: its creation fades the overlay in, which needs the overlay in place.
    managerObject->AddComponent<UIManager>()->uIRef = ref;
}

}  // namespace scenes
