#pragma once
// Draws the frame: gathers the items of every visible renderer in hierarchy order, resolves
// sorting groups and animator poses, sorts by layer and order, maps the world (through the main
// camera) and the canvas into the letterboxed 9:16 view of the backend's pixels, tessellates
// shapes and lines into batched triangles and hands text to the backend. One per engine.
//
//   engine::FrameRenderer::Install(engine, backend);  // draws in every frame's drawing phase

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/GeometryBatch.h"
#include "engine/render/Letterbox.h"
#include "engine/render/ShapeCache.h"
#include "engine/render/ShapePainter.h"

namespace engine {

class Camera;
class Engine;
class GameObject;
class RenderBackend;
class Renderer;
class RendererRegistry;
class SortingGroup;

struct FrameStats {
    int renderers = 0;      // visible renderers asked for items
    int items = 0;          // items gathered
    int culled = 0;         // shapes wholly outside the view, skipped
    int geometryCalls = 0;  // batches sent to the backend
    int sprites = 0;        // shapes copied from the shape cache
    int textureCalls = 0;   // batches of those copies
    int textCalls = 0;
    int backdropItems = 0;  // items under a cover, copied whole from the backdrop
    int vertices = 0;
    int indices = 0;
};

class FrameRenderer {
public:
    explicit FrameRenderer(Engine& engine);
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;
    ~FrameRenderer();

    static FrameRenderer& Of(Engine& engine);
    static FrameRenderer& Current();

    // From now on every frame of `engine` is drawn into `backend` in its drawing phase (or, with
    // `everyFrame` off, only when DrawFrame is called: headless runs draw just the frames they
    // save). The backend must stay alive while frames are drawn into it; it may go before the
    // engine does (its cached textures go with it).
    static void Install(Engine& engine, RenderBackend& backend, bool everyFrame = true);
    static void Uninstall(Engine& engine);
    RenderBackend* Backend() const { return backend_; }

    // One frame into the backend: nothing without one.
    void DrawFrame();
    // How long the last DrawFrame took, and the engine frame it drew (-1 before the first).
    double LastDrawSeconds() const { return lastDrawSeconds_; }
    int64_t LastDrawnFrame() const { return lastDrawnFrame_; }
    // Gathers and sorts this frame's items without drawing them (also part of DrawFrame).
    void Gather();
    // The gathered items in drawing order.
    std::span<const DrawItem* const> Sorted() const { return sorted_; }
    const FrameStats& Stats() const { return stats_; }

    // The view on the backend's surface (empty without a backend).
    Letterbox View() const;
    // Width in pixels of `text` at that capital height; 0 without a backend.
    float MeasureTextWidth(std::string_view text, float pixelHeight);

    // The bars around the view: darker than any camera's clear colour.
    Color letterboxColor = Color::FromBytes(10, 12, 20);

    // A frame whose every item is the same as the last drawn one's is not drawn again (the
    // window keeps showing it): a still menu costs its update alone. Off by default (headless
    // runs draw what they are asked to); Invalidate forces the next frame (an exposed window).
    void SetSkipUnchanged(bool on) { skipUnchanged_ = on; }
    void Invalidate() {
        lastHash_ = 0;
        backdropHash_ = backdropCandidate_ = 0;
    }
    // Frames not drawn again because nothing had changed.
    int64_t SkippedFrames() const { return skipped_; }

    // Readies what `root` and everything under it would draw (its looks baked in the shape
    // cache, its texts laid out) without drawing, whether it is active or not: a panel about
    // to appear (a result card behind its delay) shows without paying for its new looks in its
    // first frame. Each call does a frame's share, at least one new look; true once nothing
    // is left to do. Nothing to do without a backend.
    bool Prepare(const GameObject& root);
    // Pixels of new looks one Prepare call bakes at most (beyond its first), and new texts.
    static constexpr int64_t kPreparePixels = 160 * 1024;
    static constexpr int kPrepareTexts = 3;

    // What lies under a cover over the whole view (a dim), unchanged since the last frame, is
    // drawn once into the backend's backdrop and copied whole from then on, unless this is off
    // (every item drawn each frame, as the reference the backdrop is compared with).
    void SetBackdrop(bool on) { useBackdrop_ = on; }

    // Shapes come from the shape cache unless it is switched off (every shape painted each
    // frame, as the reference the cache is compared with).
    void SetShapeCache(bool on) { useCache_ = on; }
    bool UsesShapeCache() const { return useCache_; }
    // The shape cache of the installed backend.
    const ShapeCache& Cache() const;

private:
    struct Context {
        int groupUnit = -1;
        const SortingGroup* group = nullptr;
        bool posed = false;
        Placement pose;
        float flash = 0;
    };
    struct SortKey {
        int layer;
        int order;
        int unit;
        int orderInGroup;
        int index;
    };

    void Draw();
    void CollectForPrepare(const GameObject& object, bool root);
    // The backend's text call for a text item in that space; false when it draws nothing.
    bool MakeText(const DrawItem& item, const Placement& space, TextDraw& out) const;
    // A hash of the frame's first `count` items in drawing order, with what places them.
    uint64_t Fingerprint(const Placement& world, const Placement& canvas, Color background,
                         size_t count) const;
    // How many items lie under the last one that covers the whole view (it included), or 0.
    size_t CoveredCount(const Placement& world, const Placement& canvas, const Camera* camera,
                        const PixelRect& view) const;
    // Notes the looks and texts of the first `count` items as used, as they are in the
    // backdrop copied instead of drawn.
    void KeepBackdrop(size_t count, const Placement& world, const Placement& canvas,
                      const Camera* camera, const PixelRect& view);
    void Visit(const GameObject& object, const Context& parent);
    // Marks the renderer's shapes from `first` on as scaled copies while its scale changes
    // from frame to frame, and as fading while their colour does.
    void MarkChanging(Renderer& renderer, size_t first);
    void Flush();
    void FlushQuads();
    // Gives the cached textures back to the backends that made them, if they are still there.
    void ReleaseCaches();
    bool DrawCached(const DrawItem& item, const Placement& space, const Placement& toDevice,
                    bool yDown);
    void QueueSprite(TextureId texture, const Vector2 (&corners)[4], Rgba8 color);
    bool OutsideView(const DrawItem& item, const Placement& toDevice, const PixelRect& view) const;

    Engine& engine_;
    RendererRegistry* registry_ = nullptr;
    RenderBackend* backend_ = nullptr;
    int hook_ = 0;
    DrawList list_;
    DrawList prepareList_;
    std::vector<SortKey> keys_;
    std::vector<const DrawItem*> sorted_;
    std::vector<Renderer*> pending_;
    GeometryBatch batch_;
    // Copies of cached shapes waiting to go to the backend: one texture at a time.
    struct QuadBatch {
        TextureId texture = 0;
        std::vector<TexturedVertex> vertices;
        std::vector<uint32_t> indices;
    };
    QuadBatch quads_;
    ShapePainter painter_;
    struct BackendCache {
        RenderBackend* backend;
        std::weak_ptr<const void> lifetime;
        std::unique_ptr<ShapeCache> cache;
    };
    std::vector<BackendCache> caches_;
    ShapeCache* cache_ = nullptr;  // the installed backend's
    bool useCache_ = true;
    bool useBackdrop_ = true;
    bool skipUnchanged_ = false;
    uint64_t lastHash_ = 0;
    // What lies under a cover: the hash of the backdrop the backend keeps, and of last
    // frame's (a backdrop is drawn once it has held for a frame).
    uint64_t backdropHash_ = 0;
    uint64_t backdropCandidate_ = 0;
    int64_t skipped_ = 0;
    FrameStats stats_;
    int nextUnit_ = 0;
    bool warnedNoCamera_ = false;
    double lastDrawSeconds_ = 0;
    int64_t lastDrawnFrame_ = -1;
};

}  // namespace engine
