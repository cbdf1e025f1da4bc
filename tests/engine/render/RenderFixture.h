#pragma once
// An engine with a main camera at the origin and a renderer that draws one tagged item, so
// tests can read the frame's drawing order by name.

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Renderer.h"
#include "support/EngineFixture.h"

namespace rendertest {

class Tagged : public engine::Renderer {
public:
    explicit Tagged(std::string tag) : tag_(std::move(tag)) {}
    ENGINE_CLONEABLE(Tagged)

    void Draw(engine::DrawList& list, const engine::DrawItem& base) const override {
        engine::DrawItem& item = list.Add();
        item = base;
        item.placement = PlacementOf(*transform());
        item.text = tag_;
    }

private:
    std::string tag_;
};

class RenderTest : public enginetest::EngineTest {
protected:
    RenderTest() {
        camera = MakeObject("Camera")->AddComponent<engine::Camera>();
        camera->transform()->SetPosition({0, 0, -10});
    }

    Tagged* Tag(const std::string& name, engine::Transform* parent = nullptr, int layer = 1,
                int order = 0) {
        auto* renderer = MakeObject(name, parent)->AddComponent<Tagged>(name);
        renderer->sortingLayer = layer;
        renderer->sortingOrder = order;
        return renderer;
    }

    engine::FrameRenderer& Frame() { return engine::FrameRenderer::Of(engine); }

    // The tags of this frame's items in drawing order.
    std::vector<std::string> DrawOrder() {
        Frame().Gather();
        std::vector<std::string> tags;
        for (const engine::DrawItem* item : Frame().Sorted()) tags.emplace_back(item->text);
        return tags;
    }

    engine::Camera* camera = nullptr;
};

}  // namespace rendertest
