#pragma once
// The small vocabulary every interface layout is written in: a widget anchored and sized in
// canvas units, a full-screen node, a label, a button, and a panel whose component sits
// outside its Holder (so its routines run while it is hidden).

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"

namespace scenes::ui {

// Anchored and pivoted at `anchor` of its parent, `position` away from it.
engine::RectTransform* Widget(const char* name, engine::Transform* parent, engine::Vector2 anchor,
                              engine::Vector2 position, engine::Vector2 size);
engine::RectTransform* FullScreen(const char* name, engine::Transform* parent);
engine::Text* AddText(engine::RectTransform* rect, const std::string& text, float size);
// A rounded button with a centred label; `image` (may be null) receives its face.
engine::Button* AddButton(engine::RectTransform* rect, const std::string& label, float textSize,
                          engine::Image** image = nullptr);

template <class Panel>
Panel* MakePanel(const char* name, engine::Transform* root, bool shown) {
    engine::RectTransform* object = FullScreen(name, root);
    auto* panel = object->gameObject()->template AddComponent<Panel>();
    engine::RectTransform* holder = FullScreen("Holder", object->transform());
    holder->gameObject()->SetActive(shown);
    panel->Holder = holder;
    return panel;
}

}  // namespace scenes::ui
