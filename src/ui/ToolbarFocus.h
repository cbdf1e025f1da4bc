#pragma once
// The toolbar's highlight: takes the focused button's place in the row and shows that option's
// name and icon.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

class ToolbarObject;

class ToolbarFocus : public engine::Component {
public:
    ENGINE_CLONEABLE(ToolbarFocus)

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> nameTxt;

    void SetAsToolbarObject(const ToolbarObject& toolbarObject);

    void RemapReferences(const engine::CloneMap& map) override;
};
