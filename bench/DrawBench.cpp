// The cost of drawing a busy playfield (35 ground cells, 60 numbered blocks, 30 bullets and 50
// pickups) offscreen at 540 x 960: through our frame renderer (sorted, batched, feathered,
// styled, cached text), against the same shapes drawn immediately with plain SDL calls (one
// call per shape and a fresh text texture for every number, every frame), in the same run, so
// the ratio can be quoted. Also the same frame with every look flat (only the feathered edges
// and true shapes beyond the naive drawing), the frame's CPU side alone (gathering, sorting and
// tessellating, with nothing rasterised: what a window on a GPU pays), and what a frame
// allocates. Times are the process's CPU time, so other work on the machine does not count.

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "GameBenchMain.h"
#include "NaiveDisc.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "content/Icons.h"
#include "content/Palette.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/Styles.h"
#include "engine/render/TextLabel.h"
#include "engine/storage/Config.h"
#include "platform/sdl/OffscreenRenderBackend.h"

namespace {

// The naive benchmark and the three renderer variants draw the same list of pieces in a loop timed
// by process CPU time. The renderer variants turn the list into a scene of engine objects and
// share one routine, which differs between them in the shapes' styles and the backend installed;
// the naive one walks the list and calls SDL itself. It leaves its time per frame in a global that
// the later runs divide by their own, so it has to run before them for the ratio to appear.
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
constexpr engine::PixelSize kSurface{540, 960};
// The naive drawing's time per frame, for the ratios quoted by the renderer's benchmarks.
double g_naiveSeconds = 0;

double CpuSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

}  // namespace

namespace {

using engine::Color;
using engine::IconKind;
using engine::ShapeKind;
using engine::Vector3;

// The position is the centre in world units. Icon and number keep their defaults for kinds that
// have none, so look at kind before reading them.
struct Piece {
    enum class Kind { Cell, Block, Bullet, Pickup } kind;
    Vector3 at;
    Color color;
    IconKind icon = IconKind::None;
    int number = 0;
};

// The playfield, laid out the same for both ways of drawing it: a 7 x 5 ground at the bottom,
// blocks in rows above it, bullets in the lanes, pickups scattered over the ground.
std::vector<Piece> Playfield() {
    std::vector<Piece> pieces;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            pieces.push_back({Piece::Kind::Cell,
                              {(x - 3) * 1.28f, -7.0f + y * 1.28f, 0},
                              (x + y) % 2 ? Palette::GroundGreen : Palette::GroundGreenDark});
        }
    }
    for (int i = 0; i < 60; ++i) {
        // 37 shares no factor with 60, so (i * 37) % 60 visits each value from 0 to 59 once in
        // scattered order, and t covers 0 to 1. For i = 1 it is 37 / 59, about 0.63.
        const float t = static_cast<float>((i * 37) % 60) / 59.0f;
        // Eight full rows of seven and a last one of four, from y = 7.2 down to -3.2. The numbers
        // lie in 1 to 999 and differ for all 60 blocks (1, then 927, then 854), so no two blocks
        // show the same text.
        pieces.push_back({Piece::Kind::Block,
                          {((i % 7) - 3) * 1.28f, 7.2f - static_cast<float>(i / 7) * 1.3f, 0},
                          Palette::BlockMinHp + (Palette::BlockMaxHp - Palette::BlockMinHp) * t,
                          IconKind::None,
                          1 + (i * 7919) % 999});
    }
    for (int i = 0; i < 30; ++i) {
        pieces.push_back({Piece::Kind::Bullet,
                          {((i % 5) - 2) * 1.28f, -3.0f + static_cast<float>(i / 5) * 1.7f, 0},
                          Palette::Bullet});
    }
    const IconKind kinds[] = {Icons::Coin, Icons::Coin, Icons::Coin, Icons::Gem, Icons::Heart};
    // The five icons repeat twice in a row of ten, giving 30 coins, 10 gems and 10 hearts.
    for (int i = 0; i < 50; ++i) {
        pieces.push_back({Piece::Kind::Pickup,
                          {((i % 10) - 4.5f) * 0.9f, -6.6f + static_cast<float>(i / 10) * 1.2f, 0},
                          Color::White(),
                          kinds[i % 5]});
    }
    return pieces;
}

// Returns null after marking the benchmark as skipped, so a caller has to test the result and
// return before its measuring loop.
std::unique_ptr<platform::OffscreenRenderBackend> MakeBackend(benchmark::State& state) {
    std::string error;
    auto backend =
        platform::OffscreenRenderBackend::Create(kSurface, engine::Config().FontPath(), error);
    if (!backend) state.SkipWithError(error.c_str());
    return backend;
}

// Each piece becomes an object with a ShapeRenderer, and a block carries a TextLabel beside it.
// The sizes are repeated as numbers in BM_NaiveImmediate, so a change to one needs the same change
// in the other.
void BuildScene(engine::Scene& scene, const std::vector<Piece>& pieces) {
    auto* camera = scene.CreateObject("Camera")->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({0, 0, -10});
    for (const Piece& piece : pieces) {
        engine::GameObject* object = scene.CreateObject("piece");
        object->transform()->SetPosition(piece.at);
        auto* shape = object->AddComponent<engine::ShapeRenderer>();
        shape->color = piece.color;
        switch (piece.kind) {
            case Piece::Kind::Cell:
                shape->size = {1.22f, 1.22f};
                shape->cornerRadius = 0.16f;
                shape->SetStyle(engine::Styles::kTile);
                shape->SetSortingLayer("Background");
                break;
            case Piece::Kind::Block: {
                shape->size = {1.18f, 1.18f};
                shape->cornerRadius = 0.2f;
                shape->SetStyle(engine::Styles::kBlock);
                auto* label = object->AddComponent<engine::TextLabel>();
                label->SetText(std::to_string(piece.number));
                label->height = 0.42f;
                label->maxWidth = 1.0f;
                label->outline = 0.12f;
                label->outlineColor = Palette::BlockTextOutline;
                label->sortingOrder = 1;
                break;
            }
            case Piece::Kind::Bullet:
                shape->shape = ShapeKind::Circle;
                shape->size = {0.22f, 0.22f};
                shape->SetStyle(engine::Styles::kBullet);
                shape->sortingOrder = 3;
                break;
            case Piece::Kind::Pickup:
                shape->shape = ShapeKind::Icon;
                shape->icon = piece.icon;
                shape->size = {0.7f, 0.7f};
                shape->SetStyle(engine::Styles::kPickup);
                shape->sortingOrder = 2;
                break;
        }
    }
}

// Takes the geometry and text and draws nothing: the frame's CPU side alone.
class DiscardingBackend : public engine::RenderBackend {
public:
    // Keeps a reference, so the measuring backend has to outlive this object.
    explicit DiscardingBackend(engine::RenderBackend& measuring) : measuring_(measuring) {}
    engine::PixelSize DrawableSize() const override { return kSurface; }
    void BeginFrame(engine::Color) override {}
    void SetClip(const engine::PixelRect*) override {}
    void DrawGeometry(std::span<const engine::Vertex> vertices,
                      std::span<const uint32_t> indices) override {
        benchmark::DoNotOptimize(vertices.data());
        benchmark::DoNotOptimize(indices.data());
    }
    void DrawText(const engine::TextDraw& text) override { benchmark::DoNotOptimize(&text); }
    engine::TextSize MeasureText(std::string_view text, float pixelHeight) override {
        // Goes to the real backend because a made-up text size could change the layout work being
        // timed.
        return measuring_.MeasureText(text, pixelHeight);
    }
    void EndFrame() override {}
    engine::Color ReadPixel(int, int) override { return {}; }
    bool SavePng(const std::filesystem::path&) override { return false; }

private:
    engine::RenderBackend& measuring_;
};

enum class Variant { Styled, Flat, CpuOnly };

// Times DrawFrame alone; the engine is never stepped, so the scene stays the same between
// iterations. The engine is declared after both backends and is therefore destroyed before them.
void RunRenderer(benchmark::State& state, Variant variant) {
    auto backend = MakeBackend(state);
    if (!backend) return;
    DiscardingBackend discarding(*backend);
    engine::Engine engine;
    engine::Scene& scene = engine.Scenes().CreateScene("Bench");
    BuildScene(scene, Playfield());
    if (variant == Variant::Flat) {
        for (const auto& object : scene.Objects()) {
            // The camera's object has no ShapeRenderer, hence the null test. Labels are not
            // touched and keep their outlines.
            if (auto* shape = object->GetComponent<engine::ShapeRenderer>()) shape->SetStyle("");
        }
    }
    if (variant == Variant::CpuOnly) {
        engine::FrameRenderer::Install(engine, discarding);
    } else {
        engine::FrameRenderer::Install(engine, *backend);
    }
    engine::FrameRenderer& renderer = engine::FrameRenderer::Of(engine);
    // Warm: text textures made, buffers grown.
    for (int i = 0; i < 3; ++i) renderer.DrawFrame();
    // Read after the warm-up, so first-time growth is not charged to the frames. The counter sees
    // operator new, not what SDL's C code takes straight from malloc.
    const uint64_t allocationsBefore = bench::Allocations();
    const double start = CpuSeconds();
    for (auto _ : state) renderer.DrawFrame();
    const double perFrame = (CpuSeconds() - start) / static_cast<double>(state.iterations());
    const engine::FrameStats& stats = renderer.Stats();
    state.counters["budget_pct"] = 100.0 * perFrame / kFrameBudgetSeconds;
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - allocationsBefore) /
        static_cast<double>(state.iterations());
    state.counters["backend_calls"] = stats.geometryCalls + stats.textureCalls + stats.textCalls;
    state.counters["vertices"] = stats.vertices;
    // Left out when a filter excluded the naive benchmark, since the global is then still 0. With
    // 6 ms naive and 2 ms here it is 3, so higher favours the renderer.
    if (g_naiveSeconds > 0) state.counters["naive_over_ours"] = g_naiveSeconds / perFrame;
    // The backends are locals, so the renderer is taken off the engine while they still exist. The
    // stats reference is not used after this.
    engine::FrameRenderer::Uninstall(engine);
}

void BM_GridfireRenderer(benchmark::State& state) {
    RunRenderer(state, Variant::Styled);
}
void BM_GridfireRendererFlat(benchmark::State& state) {
    RunRenderer(state, Variant::Flat);
}
void BM_GridfireCpuSide(benchmark::State& state) {
    RunRenderer(state, Variant::CpuOnly);
}

// Draws in list order without sorting, so bullets cover blocks and pickups cover both. The list is
// made before the clock starts, but converting positions and colours is timed.
void BM_NaiveImmediate(benchmark::State& state) {
    auto backend = MakeBackend(state);
    if (!backend) return;
    SDL_Renderer* renderer = backend->Renderer();
    TTF_Font* font = TTF_OpenFont(engine::Config().FontPath().c_str(), 17);
    if (font == nullptr) {
        state.SkipWithError(TTF_GetError());
        return;
    }
    const std::vector<Piece> pieces = Playfield();
    // The same mapping as the camera's: 60 pixels per unit, the origin in the middle.
    const float scale = static_cast<float>(kSurface.height) / 16.0f;
    // World y grows upwards and screen y downwards, hence the minus: the cell at (-3.84, -7.0)
    // lands at (39.6, 900).
    auto toScreen = [&](Vector3 p) {
        return SDL_FPoint{kSurface.width * 0.5f + p.x * scale,
                          kSurface.height * 0.5f - p.y * scale};
    };
    // Truncates, so 0.5 becomes 127, and expects channels between 0 and 1.
    auto bytes = [](Color c) {
        return SDL_Color{static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255),
                         static_cast<Uint8>(c.b * 255), static_cast<Uint8>(c.a * 255)};
    };
    const double start = CpuSeconds();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 24, 28, 44, 255);
        SDL_RenderClear(renderer);
        for (const Piece& piece : pieces) {
            const SDL_FPoint p = toScreen(piece.at);
            const SDL_Color c = bytes(piece.color);
            switch (piece.kind) {
                case Piece::Kind::Cell:
                case Piece::Kind::Block: {
                    const float side = (piece.kind == Piece::Kind::Cell ? 1.22f : 1.18f) * scale;
                    const SDL_FRect rect{p.x - side / 2, p.y - side / 2, side, side};
                    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
                    SDL_RenderFillRectF(renderer, &rect);
                    if (piece.kind == Piece::Kind::Cell) break;
                    const std::string number = std::to_string(piece.number);
                    SDL_Surface* text =
                        TTF_RenderUTF8_Blended(font, number.c_str(), SDL_Color{255, 255, 255, 255});
                    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
                    // The surface supplies the text's pixel size, so it has to stay alive until
                    // this is filled in.
                    const SDL_FRect dst{p.x - text->w * 0.5f, p.y - text->h * 0.5f,
                                        static_cast<float>(text->w), static_cast<float>(text->h)};
                    SDL_RenderCopyF(renderer, texture, nullptr, &dst);
                    SDL_DestroyTexture(texture);
                    SDL_FreeSurface(text);
                    break;
                }
                case Piece::Kind::Bullet:
                    // The radius is half the size in BuildScene, 6.6 pixels here and 21 for a
                    // pickup.
                    bench::FillDisc(renderer, p.x, p.y, 0.11f * scale, c);
                    break;
                case Piece::Kind::Pickup:
                    bench::FillDisc(renderer, p.x, p.y, 0.35f * scale,
                                    bytes(piece.icon == Icons::Coin  ? Palette::Coin
                                          : piece.icon == Icons::Gem ? Palette::Gem
                                                                     : Palette::Heart));
                    break;
            }
        }
        // SDL queues draw calls; without the flush some of the drawing could run after the clock
        // is read and be missing from the result.
        SDL_RenderFlush(renderer);
    }
    // The library may call this function several times while it looks for an iteration count. Each
    // call overwrites the value, so the last one is what the renderer's runs see.
    g_naiveSeconds = (CpuSeconds() - start) / static_cast<double>(state.iterations());
    state.counters["budget_pct"] = 100.0 * g_naiveSeconds / kFrameBudgetSeconds;
    // A hand count of 236: the clear, one call per cell, rectangle and text per block, one per
    // bullet and pickup. It does not follow Playfield, so new counts there have to be entered here
    // too.
    state.counters["backend_calls"] = 1 + 35 + 60 * 2 + 30 + 50;
    TTF_CloseFont(font);
}

}  // namespace

// The naive drawing runs first so that the renderer's runs can quote the ratio.
BENCHMARK(BM_NaiveImmediate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridfireRenderer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridfireRendererFlat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridfireCpuSide)->Unit(benchmark::kMillisecond);

// The pieces use the game's icons, and GameBenchMain installs the game's content before it runs a
// benchmark.
int main(int argc, char** argv) {
    return GameBenchMain(argc, argv);
}
