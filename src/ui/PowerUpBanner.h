#pragma once
// The name of the power-up just opened ("DOUBLE DAMAGE"), large across the middle of the field
// for a moment: the small icon in the corner does not say what it does.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Text.h"
#include "game/Data.h"

class PowerUpBanner : public engine::Component {
public:
    ENGINE_CLONEABLE(PowerUpBanner)

    engine::Ref<engine::Text> label;
    engine::Ref<engine::CanvasGroup> group;
    // Real seconds: shown at once, held, then faded out; a pause does not keep it up.
    float holdSeconds = 1.4f;
    float fadeSeconds = 0.4f;

    static std::string NameOf(Data::PowerUpType type);
    void Show(Data::PowerUpType type);
    // Gone at once (the level ended, or the game went back to the menu).
    void Hide();

    void RemapReferences(const engine::CloneMap& map) override;
};
