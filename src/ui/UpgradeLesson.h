#pragma once
// Teaches the first upgrade: once the first level is won and the coins pay for an upgrade, the
// pointing hand shows the player the Upgrades option, then a BUY the coins cover. A buy (that one
// or any other), SKIP, or a tap on anything else ends it for good, saved with the progress; a
// player who bought an upgrade before it was due has nothing left to learn from it.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"

class DataController;
class Toolbar;
class UpgradeObject;

class UpgradeLesson : public engine::Component {
public:
    ENGINE_CLONEABLE(UpgradeLesson)

    enum class Step { Waiting, ToUpgrades, ToBuy, Done };

    static inline const char* const upgradesHeadline = "Coins buy upgrades!";
    static inline const char* const upgradesDetail = "Tap Upgrades below.";
    static inline const char* const buyHeadline = "Your first upgrade!";
    static inline const char* const buyDetail = "Tap BUY to get stronger.";

    engine::Ref<Toolbar> toolbar;
    int upgradesOption = -1;
    // The rows in the order the hand prefers them, each with its BUY.
    std::array<engine::Ref<UpgradeObject>, 3> rows;
    std::array<engine::Ref<engine::Button>, 3> buys;
    // The hand's fingertip, anchored at the canvas's top-left corner.
    engine::Ref<engine::RectTransform> pointer;
    engine::Ref<engine::RectTransform> bubble;
    engine::Ref<engine::Text> headline;
    engine::Ref<engine::Text> detail;
    engine::Ref<engine::Button> skip;
    // Where the bubble's top edge rests below the canvas's top for each step: over the menu's
    // field while the hand is on the toolbar, over the Upgrades card's title at its rows.
    float upgradesBubbleY = 0;
    float buyBubbleY = 0;

    // Whether the lesson is due now: the first level won, no upgrade bought yet, the coins paying
    // for one, and not ended before.
    static bool Due(DataController& data);

    Step CurrentStep() const { return step_; }
    // The fingertip's place across the target, from its left edge: right of the centre, so that
    // the hand hides less of the option's name and of the price.
    static constexpr float tipAcross = 0.7f;

    // What the hand points at, while it shows; null otherwise.
    engine::Button* Target() const;
    bool Showing() const;
    // Ends it for good.
    void Skip();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void OnCreate() override;
    void Update() override;

private:
    bool MenuShows() const;
    engine::Button* FirstAffordableBuy() const;
    void Show(engine::Button* target);
    void Hide();

    Step step_ = Step::Waiting;
    engine::Ref<engine::Button> target_;
};
