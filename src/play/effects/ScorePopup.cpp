#include "play/effects/ScorePopup.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void ScorePopup::Show(int scored, engine::Color color) {
    points = scored;
    engine::TextLabel* text = label.Get();
    if (text == nullptr) return;
    // Short enough to stay inside the string's own storage: no allocation per kill. Appended
    // rather than added: g++ 12 warns falsely on "+" + std::to_string(...).
    std::string shown = "+";
    shown += std::to_string(scored);
    text->SetText(shown);
    text->color = color;
    engine::Transform* t = transform();
    engine::Tweens::Move(t, t->Position() + engine::Vector3{0, kRise, 0}, kDuration)
        .SetEase(engine::Ease::OutCubic);
    engine::Tweens::To(
        this, [this] { return label.Get() != nullptr ? label->color.a : 0.0f; },
        [this](float a) {
            if (engine::TextLabel* l = label.Get()) l->color.a = a;
        },
        0.0f, kDuration * 0.5f)
        .SetDelay(kDuration * 0.5f);
}

void ScorePopup::RemapReferences(const engine::CloneMap& map) {
    map.Remap(label);
}
