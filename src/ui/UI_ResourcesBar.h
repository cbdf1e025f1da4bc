#pragma once
// The coins, gems and hearts counters of the common overlay: set at once from the progress
// store, or counted up over half a second after a gain.

#include <cstddef>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/widgets/Text.h"

class UI_ResourcesBar : public engine::Component {
public:
    ENGINE_CLONEABLE(UI_ResourcesBar)

    engine::Ref<engine::Text> textCoin;
    engine::Ref<engine::Text> textGem;
    engine::Ref<engine::Text> textHeart;

    static constexpr float countUpDuration = 0.5f;
    // What a counter's pill holds at its text size: "123k", "2.15b".
    static constexpr size_t kMaxCounterChars = 5;

    // The amount abbreviated, and shortened to fit its pill: "123.46k" shows as "123k".
    static std::string Fitted(int amount);

    // The balance as it is now.
    void SetCoin();
    void SetGem();
    void SetHeart();
    // Counts up from the balance before a gain of `value`; the balance must already hold it. A
    // hidden bar has nothing to count on: it shows the balance when it is shown again.
    void SetCoin(int value);
    void SetGem(int value);
    void SetHeart(int value);

    void Show();
    void Hide();
    // Dims and shrinks the bar, or restores it, through the group on the bar's own object.
    void SetSmallSize();
    void SetLargeSize();

    engine::Routine SetCoinCo(int coinValue);
    engine::Routine SetGemCo(int gemValue);
    engine::Routine SetHeartCo(int heartValue);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    // Hiding the bar ends its count-ups wherever they were: showing it puts the stored balances
    // back.
    void OnEnable() override;

private:
    // The count-up when the bar is shown, else the plain setter.
    void CountUpOrSet(engine::Routine (UI_ResourcesBar::*countUp)(int),
                      void (UI_ResourcesBar::*set)(), int value);
    using Balance = int (*)();
    using PlainSetter = void (UI_ResourcesBar::*)();
    engine::Routine CountUp(int value, Balance balance, engine::Ref<engine::Text> label,
                            PlainSetter finish);
    static void Write(const engine::Ref<engine::Text>& label, int amount);
};
