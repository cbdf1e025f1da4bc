#pragma once
// The overlay that is always there: the full-screen fade, the toast message, the loading
// spinner, the resources bar and the collect effect.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "ui/GetItem.h"
#include "ui/UI_Panel.h"
#include "ui/UI_ResourcesBar.h"

class CommonUI : public UI_Panel {
public:
    ENGINE_CLONEABLE(CommonUI)

    // Kept after the routine ends; a stale handle stops nothing.
    engine::RoutineHandle toastRoutine;
    engine::Ref<engine::Image> fade;
    engine::Ref<engine::RectTransform> toast;
    engine::Ref<engine::Text> textToast;
    engine::Ref<engine::CanvasGroup> canvasGroupLoading;
    engine::Ref<engine::RectTransform> loading;
    engine::Ref<GetItem> getItem;
    engine::Ref<UI_ResourcesBar> resourcesBar;

    // Where the toast box rests off screen and on screen (anchored y).
    static constexpr float toastHiddenY = 400;
    static constexpr float toastShownY = -100;
    // The toast stays this long whatever `time` asks.
    static constexpr float toastStay = 1.5f;

    void OnCreate() override;
    // A save that could not be written is told to the player once, as a toast.
    void OnEnable() override;
    void OnDisable() override;

    // A new toast cuts the one on screen short and starts over with its own text.
    void SetToast(const std::string& info, float time);
    // A toast on the interface's overlay, wherever the caller sits; an error when there is none.
    static void Say(const std::string& info);
    void FadeOut();
    void FadeIn();
    void Loading(bool value);

    void InitializePanel() override;
    void OnGameStarted() override;
    void OnIdle() override;
    void OnResult() override;

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void UIReset();
    // The stay runs on real time, so a paused game still sees the toast leave.
    engine::Routine ToastCo();
    void SetResourcesBarActive(bool active);
};
