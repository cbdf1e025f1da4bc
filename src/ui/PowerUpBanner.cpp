/*
 * Shows a power-up's name at full strength, holds it and fades it out, with both tweens on real
 * time. Show and Hide each kill the tweens on the group and the transform before setting alpha, so
 * a second power-up restarts the showing and does not compete with the first one's fade.
 */
#include "ui/PowerUpBanner.h"

#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/WidgetTweens.h"

std::string PowerUpBanner::NameOf(Data::PowerUpType type) {
    switch (type) {
        case Data::PowerUpType::FireballBullet:
            return "FIREBALL";
        case Data::PowerUpType::DoubleShoot:
            return "DOUBLE SHOT";
        case Data::PowerUpType::DoubleRate:
            return "DOUBLE FIRE RATE";
        case Data::PowerUpType::DoubleDamage:
            return "DOUBLE DAMAGE";
        case Data::PowerUpType::Freeze:
            return "FREEZE";
        default:
            return "";
    }
}

void PowerUpBanner::Show(Data::PowerUpType type) {
    engine::Text* text = label.Get();
    engine::CanvasGroup* fade = group.Get();
    if (text == nullptr || fade == nullptr) return;
    text->text = NameOf(type);
    engine::Tweens::Kill(fade);
    engine::Tweens::Kill(transform());
    fade->alpha = 1;
    transform()->SetLocalScale({0.6f, 0.6f, 1});
    engine::Tweens::Scale(transform(), 1.0f, 0.25f).SetEase(engine::Ease::OutBack).SetRealTime();
    // The delay keeps the name fully visible first: with 1.4 held and 0.4 fading it is gone 1.8
    // real seconds after Show, while the scale has settled after 0.25.
    engine::WidgetTweens::Fade(fade, 0, fadeSeconds)
        .SetDelay(holdSeconds)
        .SetEase(engine::Ease::InCubic)
        .SetRealTime();
}

void PowerUpBanner::Hide() {
    engine::CanvasGroup* fade = group.Get();
    if (fade == nullptr) return;
    engine::Tweens::Kill(fade);
    engine::Tweens::Kill(transform());
    fade->alpha = 0;
}

void PowerUpBanner::RemapReferences(const engine::CloneMap& map) {
    map.Remap(label);
    map.Remap(group);
}
