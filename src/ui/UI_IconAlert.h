#pragma once
// The small count badge on an icon ("3 new"), shown with its number or hidden.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "ui/UI_Object.h"

class UI_IconAlert : public engine::Component {
public:
    ENGINE_CLONEABLE(UI_IconAlert)

    // The badge itself, switched as a whole.
    engine::Ref<UI_Object> alertObj;
    engine::Ref<engine::Image> alertImage;
    engine::Ref<engine::Text> countsTxt;

    void Show(int counts);
    void Hide();

    void RemapReferences(const engine::CloneMap& map) override;
};
