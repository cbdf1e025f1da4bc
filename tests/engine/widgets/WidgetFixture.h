#pragma once
// A fresh engine with a main camera and a canvas, and quick ways to put widgets on it.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "support/EngineFixture.h"

namespace widgettest {

class WidgetTest : public enginetest::EngineTest {
protected:
    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;

    void SetUp() override {
        engine::GameObject* eye = MakeObject("Main Camera");
        eye->transform()->SetPosition({0, 0, -10});
        camera = eye->AddComponent<engine::Camera>();
        canvas = engine::Canvas::Create("Canvas");
    }

    engine::Transform* Root() const { return canvas->transform(); }

    // A widget authored the way a layout tool would.
    engine::RectTransform* Widget(const std::string& name, engine::Transform* parent,
                                  engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                  engine::Vector2 pivot, engine::Vector2 anchored,
                                  engine::Vector2 sizeDelta) {
        engine::RectTransform* rect = engine::RectTransform::Create(name, parent);
        rect->SetAnchors(anchorMin, anchorMax);
        rect->SetPivot(pivot);
        rect->SetSizeDelta(sizeDelta);
        rect->SetAnchoredPosition(anchored);
        return rect;
    }

    // A widget at a rect of its parent given from the parent's top-left, y down, as a canvas
    // rect reads when the parent is the canvas.
    engine::RectTransform* At(const std::string& name, engine::Transform* parent,
                              engine::WidgetRect fromTopLeft) {
        return Widget(name, parent, {0, 1}, {0, 1}, {0, 1}, {fromTopLeft.x, -fromTopLeft.y},
                      {fromTopLeft.width, fromTopLeft.height});
    }

    engine::Button* ButtonAt(const std::string& name, engine::Transform* parent,
                             engine::WidgetRect fromTopLeft) {
        engine::RectTransform* rect = At(name, parent, fromTopLeft);
        rect->gameObject()->AddComponent<engine::Image>();
        return rect->gameObject()->AddComponent<engine::Button>();
    }

    engine::Image* CoverAt(const std::string& name, engine::Transform* parent,
                           engine::WidgetRect fromTopLeft) {
        engine::Image* image =
            At(name, parent, fromTopLeft)->gameObject()->AddComponent<engine::Image>();
        image->raycastTarget = true;
        return image;
    }
};

// Rects compared within a small tolerance: they come through float frames.
inline void ExpectRect(const engine::WidgetRect& actual, const engine::WidgetRect& expected,
                       float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

inline void ExpectNear(engine::Vector2 actual, engine::Vector2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace widgettest
