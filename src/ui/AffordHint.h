#pragma once
// On a buy button: dims it, with its price in a warning colour, while the player cannot pay, and
// says what is missing when it is pressed anyway. The price is the owner's to keep up to date.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Text.h"
#include "game/Data.h"

class AffordHint : public engine::Component {
public:
    ENGINE_CLONEABLE(AffordHint)

    static constexpr float dimmedAlpha = 0.55f;

    engine::Ref<engine::CanvasGroup> face;
    engine::Ref<engine::Text> price;
    Data::ResourcesType currency = Data::ResourcesType::Coins;
    int amount = 0;

    bool Affordable() const;
    // "Need 5 more coins" as a toast.
    void Explain() const;
    static std::string Shortfall(Data::ResourcesType currency, int missing);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Refresh();
    int shown_ = -1;
};
