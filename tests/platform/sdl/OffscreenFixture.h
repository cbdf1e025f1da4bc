#pragma once
// A headless engine drawing into a small offscreen surface (270 x 480: 30 pixels per world unit
// for a camera of size 8 at the origin), with helpers to read what came out.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/storage/Config.h"
#include "platform/sdl/OffscreenRenderBackend.h"

namespace platformtest {

inline std::string FontPath() {
    return engine::Config().FontPath();
}

class OffscreenTest : public ::testing::Test {
protected:
    explicit OffscreenTest(engine::PixelSize size = {270, 480}) {
        std::string error;
        backend = platform::OffscreenRenderBackend::Create(size, FontPath(), error);
        if (!backend) ADD_FAILURE() << error;
        camera = MakeObject("Camera")->AddComponent<engine::Camera>();
        camera->transform()->SetPosition({0, 0, -10});
        if (backend) engine::FrameRenderer::Install(engine, *backend);
    }
    ~OffscreenTest() override { engine::FrameRenderer::Uninstall(engine); }

    engine::GameObject* MakeObject(const std::string& name, engine::Vector3 at = {}) {
        engine::GameObject* object = scene.CreateObject(name);
        object->transform()->SetPosition(at);
        return object;
    }

    void DrawFrame() { engine.StepFrames(1); }
    const engine::FrameStats& Stats() { return engine::FrameRenderer::Of(engine).Stats(); }

    static int Channel(float v) { return static_cast<int>(std::lround(v * 255)); }
    // The pixel as 0..255 channels, for readable failures.
    std::array<int, 3> Pixel(int x, int y) {
        const engine::Color c = backend->ReadPixel(x, y);
        return {Channel(c.r), Channel(c.g), Channel(c.b)};
    }
    static std::array<int, 3> Bytes(engine::Color c) {
        return {Channel(c.r), Channel(c.g), Channel(c.b)};
    }
    bool Near(std::array<int, 3> a, std::array<int, 3> b, int tolerance = 2) {
        for (int i = 0; i < 3; ++i) {
            if (std::abs(a[i] - b[i]) > tolerance) return false;
        }
        return true;
    }
    // How many pixels of the rectangle are brighter than `level` in every channel.
    int BrightPixels(int x0, int y0, int x1, int y1, int level = 200) {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const auto p = Pixel(x, y);
                count += p[0] > level && p[1] > level && p[2] > level;
            }
        }
        return count;
    }

    // Declared before the engine: the engine's end still unregisters its renderers, and the
    // backend must outlive every frame.
    std::unique_ptr<platform::OffscreenRenderBackend> backend;
    engine::Engine engine;
    engine::Scene& scene = engine.Scenes().CreateScene("Test");
    engine::Camera* camera = nullptr;
};

}  // namespace platformtest
