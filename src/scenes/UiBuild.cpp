/*
 * Builds interface nodes from rect transforms: fixed-size widgets, full-screen nodes, and the
 * labels and buttons composed from them.
 */
#include "scenes/UiBuild.h"

#include "content/Palette.h"
#include "engine/render/Styles.h"

namespace scenes::ui {

using namespace engine;

RectTransform* Widget(const char* name, Transform* parent, Vector2 anchor, Vector2 position,
                      Vector2 size) {
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->SetAnchors(anchor, anchor);
    // Pivot and anchor are the same point, so `position` measures edge to edge: anchored at {0.5,
    // 1} with y = -60, the top edge sits 60 below the parent's top.
    rect->SetPivot(anchor);
    rect->SetSize(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

RectTransform* FullScreen(const char* name, Transform* parent) {
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    return rect;
}

Text* AddText(RectTransform* rect, const std::string& text, float size) {
    auto* label = rect->gameObject()->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->color = Palette::UiText;
    return label;
}

Button* AddButton(RectTransform* rect, const std::string& label, float textSize, Image** image) {
    auto* face = rect->gameObject()->AddComponent<Image>();
    face->color = Palette::UiPanelLight;
    face->cornerRadius = 36;
    face->style = std::string(Styles::kButton);
    face->raycastTarget = true;
    auto* button = rect->gameObject()->AddComponent<Button>();
    button->targetGraphic = face;
    // The label copies the size the rect has now, so size the rect before calling; a later resize
    // leaves the label as it was.
    const Vector2 size = rect->Size();
    AddText(Widget("Label", rect->transform(), {0.5f, 0.5f}, {0, 0}, size), label, textSize);
    if (image != nullptr) *image = face;
    return button;
}

}  // namespace scenes::ui
