/*
 * Drives the overlay's widgets with tweens and checks each widget reference before using it,
 * logging or skipping a missing one. Toasts arrive through Say, from any caller, or from the save
 * store's lost-save event; both end in SetToast, which slides the box in and leaves ToastCo to
 * slide it out. The fade image and the loading group are switched on before they appear and off
 * only when their fade has completed. The game-phase callbacks just show or hide the resources
 * bar.
 */
#include "ui/CommonUI.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/events/EventBus.h"
#include "engine/storage/SaveStore.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/WidgetTweens.h"
#include "game/GameSounds.h"
#include "ui/UIManager.h"

using engine::Ease;
using engine::Tweens;
using engine::WidgetTweens;

namespace {

// Returns nothing, so the void methods below can log and leave in a single return statement.
void MissingReference(const char* field) {
    engine::Log::Error(std::string("CommonUI has no ") + field);
}

// A toast's box holds one line of about 40 letters: a longer message goes on two, broken at
// the space nearest its middle (and the text shrinks to the box if it is wider still).
std::string TwoLines(const std::string& info) {
    // Compared with a byte count, so text with multi-byte characters reaches the limit with fewer
    // letters.
    constexpr std::size_t kOneLine = 40;
    if (info.size() <= kOneLine || info.find('\n') != std::string::npos) return info;
    const std::size_t middle = info.size() / 2;
    const std::size_t before = info.rfind(' ', middle);
    const std::size_t after = info.find(' ', middle);
    std::size_t at = before;
    // With 50 bytes the middle is 25; spaces at 20 and 27 lie 5 and 2 away, so the later one is
    // taken. A tie keeps the earlier one. With no space before the middle, the later one is used,
    // if there is one.
    if (at == std::string::npos || (after != std::string::npos && after - middle < middle - at))
        at = after;
    if (at == std::string::npos) return info;
    std::string lines = info;
    lines[at] = '\n';
    return lines;
}

}  // namespace

void CommonUI::OnCreate() {
    UIReset();
}

void CommonUI::OnEnable() {
    // The handler captures this component, so the subscription must not outlive it; OnDisable
    // removes it by the same key.
    engine::Engine::Current().Events().Subscribe<engine::SaveStore::LostSave>(
        this, [this](const engine::SaveStore::LostSave& lost) {
            SetToast("Not saved: " + lost.reason, toastStay);
        });
}

void CommonUI::OnDisable() {
    engine::Engine::Current().Events().Unsubscribe<engine::SaveStore::LostSave>(this);
}

void CommonUI::UIReset() {
    if (engine::RectTransform* box = toast.Get()) {
        WidgetTweens::AnchorMoveY(box, toastHiddenY, 0);
    }
    if (engine::CanvasGroup* group = canvasGroupLoading.Get()) WidgetTweens::Fade(group, 0, 0);
}

void CommonUI::SetToast(const std::string& info, float /*time*/) {
    engine::RectTransform* box = toast.Get();
    if (box == nullptr || textToast.Get() == nullptr) {
        MissingReference(box == nullptr ? "toast" : "textToast");
        return;
    }
    // The handle stays set after the routine has ended, so this also runs when the last toast is
    // already sliding out. Stopping the routine keeps the old stay from cutting the new toast
    // short, and killing the tween keeps the old slide from pulling against the new one.
    if (toastRoutine.IsSet()) {
        StopRoutine(toastRoutine);
        Tweens::Kill(box);
        WidgetTweens::AnchorMoveY(box, toastHiddenY, 0);
    }
    textToast->text = TwoLines(info);
    GameSounds::Toast();
    WidgetTweens::AnchorMoveY(box, toastShownY, 0.2f).SetEase(Ease::OutBack);
    toastRoutine = StartRoutine(ToastCo());
}

engine::Routine CommonUI::ToastCo() {
    co_await engine::WaitForSecondsRealtime(toastStay);
    // Looked up again after the wait, because the box may have been destroyed in the meantime.
    if (engine::RectTransform* box = toast.Get()) {
        WidgetTweens::AnchorMoveY(box, toastHiddenY, 0.25f).SetEase(Ease::OutCubic);
    }
}

void CommonUI::Say(const std::string& info) {
    // The overlay is reached through the manager's UIRef, and either link may be unset; the
    // message is then logged instead of shown.
    UIRef* ref = UIManager::Instance()->uIRef.Get();
    CommonUI* common = ref != nullptr ? ref->commonUI.Get() : nullptr;
    if (common == nullptr) {
        engine::Log::Error("No overlay to show the toast " + engine::Quoted(info));
        return;
    }
    common->SetToast(info, toastStay);
}

void CommonUI::FadeOut() {
    engine::Image* image = fade.Get();
    if (image == nullptr) return MissingReference("fade");
    // FadeIn leaves the object inactive when it completes, so it has to be switched on before the
    // image can cover the screen.
    image->gameObject()->SetActive(true);
    Tweens::Kill(image);
    WidgetTweens::Fade(image, 1, 0.25f).SetEase(Ease::OutCubic);
}

void CommonUI::FadeIn() {
    engine::Image* image = fade.Get();
    if (image == nullptr) return MissingReference("fade");
    Tweens::Kill(image);
    // The completion may outlive this component: it holds the image weakly.
    WidgetTweens::Fade(image, 0, 0.25f)
        .SetEase(Ease::OutCubic)
        .OnComplete([target = engine::Ref<engine::Image>(image)] {
            if (engine::Image* live = target.Get()) live->gameObject()->SetActive(false);
        });
}

void CommonUI::Loading(bool value) {
    engine::CanvasGroup* group = canvasGroupLoading.Get();
    engine::RectTransform* spinner = loading.Get();
    if (group == nullptr || spinner == nullptr) {
        return MissingReference(group == nullptr ? "canvasGroupLoading" : "loading");
    }
    if (value) {
        group->gameObject()->SetActive(true);
        // One full turn per second, repeated until killed. Real time keeps it turning while game
        // time is stopped.
        Tweens::Rotate(spinner->transform(), -360, 1)
            .SetRelative()
            .SetEase(Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart)
            .SetRealTime();
        Tweens::Kill(group);
        WidgetTweens::Fade(group, 1, 0.25f).SetEase(Ease::OutSine).SetRealTime();
        return;
    }
    // Ends a fade-in that may still be running, so that two tweens don't drive the same alpha.
    Tweens::Kill(group);
    WidgetTweens::Fade(group, 0, 0.15f)
        .SetEase(Ease::OutSine)
        .SetRealTime()
        .OnComplete([groupRef = engine::Ref<engine::CanvasGroup>(group),
                     spinnerRef = engine::Ref<engine::RectTransform>(spinner)] {
            // The endless rotation is killed only here, after the fade, so the spinner keeps
            // turning while it disappears. Both references are checked again because either object
            // may be gone by then.
            if (engine::RectTransform* live = spinnerRef.Get()) {
                Tweens::Kill(live->transform(), engine::TweenProperties::Rotation);
            }
            if (engine::CanvasGroup* live = groupRef.Get()) live->gameObject()->SetActive(false);
        });
}

void CommonUI::InitializePanel() {
    UI_ResourcesBar* bar = resourcesBar.Get();
    if (bar == nullptr) return MissingReference("resourcesBar");
    bar->SetCoin();
    bar->SetGem();
    bar->SetHeart();
}

void CommonUI::OnGameStarted() {
    SetResourcesBarActive(false);
}

void CommonUI::OnIdle() {
    SetResourcesBarActive(true);
}

void CommonUI::OnResult() {
    SetResourcesBarActive(true);
}

void CommonUI::SetResourcesBarActive(bool active) {
    UI_ResourcesBar* bar = resourcesBar.Get();
    if (bar == nullptr) return MissingReference("resourcesBar");
    bar->gameObject()->SetActive(active);
}

void CommonUI::RemapReferences(const engine::CloneMap& map) {
    // The base panel remaps its own references first; a reference added to this class needs its
    // own line below, or a clone would keep pointing at the source's widget.
    UI_Panel::RemapReferences(map);
    map.Remap(fade);
    map.Remap(toast);
    map.Remap(textToast);
    map.Remap(canvasGroupLoading);
    map.Remap(loading);
    map.Remap(getItem);
    map.Remap(resourcesBar);
}
