#pragma once
// An icon that can be swapped at run time (a toolbar option's picture, or the lock that hides
// it), with its optional alert badge.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/Sprite.h"
#include "ui/UI_IconAlert.h"

class UI_Icon : public engine::Component {
public:
    ENGINE_CLONEABLE(UI_Icon)

    engine::Ref<UI_IconAlert> alert;
    // Normally an image; any other graphic keeps its look.
    engine::Ref<engine::Graphic> icon;

    // With `useOriginalSize` the icon becomes a square as wide as the sprite's texture.
    void SetIcon(const engine::Sprite& sp, bool useOriginalSize);

    void RemapReferences(const engine::CloneMap& map) override;
};
