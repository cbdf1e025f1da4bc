/*
 * Shows the stored coins, gems and hearts as short texts and animates gains. The setters without
 * an argument write the current balance at once; those with a gain start a count-up routine on a
 * visible bar and fall back to the plain setter on a hidden one. A count-up ends in the plain
 * setter too, so the label finishes on the balance stored at that moment.
 */
#include "ui/UI_ResourcesBar.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/WidgetTweens.h"
#include "game/GameSounds.h"
#include "game/Helper.h"
#include "progress/DataController.h"

using engine::Ease;
using engine::Tweens;

namespace {

// These readers are plain functions so that CountUp can take their address as its Balance.
int Coins() {
    return DataController::Instance()->Coins;
}
int Gems() {
    return DataController::Instance()->Gems;
}
int Hearts() {
    return DataController::Instance()->Hearts;
}

}  // namespace

std::string UI_ResourcesBar::Fitted(int amount) {
    std::string text = Helper::FormatNumberAbbreviated(amount);
    // Decimals go first, cut rather than rounded, so a counter never shows more than is owned.
    auto digitsEnd = text.find_last_of("0123456789");
    // For "123.46k" the loop cuts the 6, then the 4, which leaves "123.k"; digitsEnd now meets the
    // separator, which goes as well, giving "123k". Text of five characters or fewer, such as
    // "2.15b", is left alone.
    while (text.size() > kMaxCounterChars && digitsEnd != std::string::npos) {
        const auto separator = text.find_first_not_of("0123456789-");
        // Without a separator ahead of the last digit there are no decimals, and whole digits are
        // never cut. The minus sign is in the search set so that it does not pass for a separator.
        if (separator == std::string::npos || separator >= digitsEnd) break;
        text.erase(digitsEnd, 1);
        --digitsEnd;
        // A bare separator goes with its last decimal.
        if (digitsEnd == separator) {
            text.erase(separator, 1);
            break;
        }
    }
    return text;
}

void UI_ResourcesBar::Write(const engine::Ref<engine::Text>& label, int amount) {
    // An unset label is a scene choice (a bar without that counter), not an error.
    if (engine::Text* text = label.Get()) text->text = Fitted(amount);
}

void UI_ResourcesBar::SetCoin() {
    Write(textCoin, Coins());
}
void UI_ResourcesBar::SetGem() {
    Write(textGem, Gems());
}
void UI_ResourcesBar::SetHeart() {
    Write(textHeart, Hearts());
}

// SetCoin is overloaded; the parameter type of CountUpOrSet selects the version without arguments
// here.
void UI_ResourcesBar::SetCoin(int value) {
    CountUpOrSet(&UI_ResourcesBar::SetCoinCo, &UI_ResourcesBar::SetCoin, value);
}
void UI_ResourcesBar::SetGem(int value) {
    CountUpOrSet(&UI_ResourcesBar::SetGemCo, &UI_ResourcesBar::SetGem, value);
}
void UI_ResourcesBar::SetHeart(int value) {
    CountUpOrSet(&UI_ResourcesBar::SetHeartCo, &UI_ResourcesBar::SetHeart, value);
}

void UI_ResourcesBar::CountUpOrSet(engine::Routine (UI_ResourcesBar::*countUp)(int),
                                   void (UI_ResourcesBar::*set)(), int value) {
    if (gameObject()->ActiveInHierarchy()) {
        StartRoutine((this->*countUp)(value));
    } else {
        (this->*set)();
    }
}

void UI_ResourcesBar::OnEnable() {
    SetCoin();
    SetGem();
    SetHeart();
}

engine::Routine UI_ResourcesBar::SetCoinCo(int coinValue) {
    return CountUp(coinValue, &Coins, textCoin, &UI_ResourcesBar::SetCoin);
}
engine::Routine UI_ResourcesBar::SetGemCo(int gemValue) {
    return CountUp(gemValue, &Gems, textGem, &UI_ResourcesBar::SetGem);
}
engine::Routine UI_ResourcesBar::SetHeartCo(int heartValue) {
    return CountUp(heartValue, &Hearts, textHeart, &UI_ResourcesBar::SetHeart);
}

engine::Routine UI_ResourcesBar::CountUp(int value, Balance balance,
                                         engine::Ref<engine::Text> label, PlainSetter finish) {
    // The balance already includes the gain: with 150 stored and a gain of 30 the count runs from
    // 120 to 150.
    const int target = balance();
    // Shared with the tween, which may write once more after this routine has ended. Each
    // count-up has its own, so several on one counter run side by side.
    auto count = std::make_shared<int>(target - value);
    Tweens::To(
        this, [count] { return *count; }, [count](int v) { *count = v; }, target, countUpDuration)
        .SetEase(Ease::Linear);
    // The loop keeps its own clock and only reads the tween's number. The plain setter after it
    // replaces whatever value the tween had reached.
    float timeLeft = countUpDuration;
    int shown = *count;
    while (timeLeft > 0) {
        timeLeft -= engine::Time::DeltaTime();
        // The tick sounds only in frames where the whole number moved, so a gain of 3 does not
        // tick on every frame.
        if (*count != shown) GameSounds::CountTick();
        shown = *count;
        Write(label, *count);
        co_await engine::NextFrame();
    }
    (this->*finish)();
}

void UI_ResourcesBar::Show() {
    gameObject()->SetActive(true);
}
void UI_ResourcesBar::Hide() {
    gameObject()->SetActive(false);
}

void UI_ResourcesBar::SetSmallSize() {
    if (auto* group = gameObject()->GetComponent<engine::CanvasGroup>()) {
        // Ends a fade still under way, which would otherwise write the same alpha as the new one
        // when the size changes back quickly.
        Tweens::Kill(group);
        engine::WidgetTweens::Fade(group, 0.5f, 0.25f).SetEase(Ease::OutCubic);
    }
    Tweens::Kill(transform());
    Tweens::Scale(transform(), 0.9f, 0.25f).SetEase(Ease::OutCubic);
}

void UI_ResourcesBar::SetLargeSize() {
    if (auto* group = gameObject()->GetComponent<engine::CanvasGroup>()) {
        Tweens::Kill(group);
        engine::WidgetTweens::Fade(group, 1, 0.25f).SetEase(Ease::OutCubic);
    }
    Tweens::Kill(transform());
    Tweens::Scale(transform(), 1, 0.2f).SetEase(Ease::InOutCubic);
}

void UI_ResourcesBar::RemapReferences(const engine::CloneMap& map) {
    map.Remap(textCoin);
    map.Remap(textGem);
    map.Remap(textHeart);
}
