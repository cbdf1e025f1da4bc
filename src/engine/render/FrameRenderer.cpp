#include "engine/render/FrameRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererRegistry.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Styles.h"
#include "engine/render/Tessellator.h"

namespace engine {
namespace {

// Each channel moves the fraction `flash` of its remaining way to 1, and alpha stays as it was: a
// red of 0.2 at flash 0.5 becomes 0.2 + 0.8 * 0.5 = 0.6.
Color Flashed(Color c, float flash) {
    return {c.r + (1 - c.r) * flash, c.g + (1 - c.g) * flash, c.b + (1 - c.b) * flash, c.a};
}

// The map that undoes `p` (a degenerate one gives the origin).
Placement Inverse(const Placement& p) {
    const float det = p.axisX.x * p.axisY.y - p.axisX.y * p.axisY.x;
    // Written as a negated comparison so that a NaN determinant leaves here too, before anything
    // is divided by it.
    if (!(std::fabs(det) > 1e-12f)) return {};
    // The inverse of the 2x2 part: axes (2, 0) and (0, 4) have a determinant of 8 and give (0.5,
    // 0) and (0, 0.25).
    const Vector2 x{p.axisY.y / det, -p.axisX.y / det};
    const Vector2 y{-p.axisY.x / det, p.axisX.x / det};
    // The origin goes through the inverted axes with its sign turned. With those same axes an
    // origin of (6, 4) gives (-3, -1), so the point (6, 4) maps back to (0, 0).
    const Vector2 o = x * -p.origin.x + y * -p.origin.y;
    return {o, x, y};
}

// An animator's pose moves, turns and scales everything drawn in the world under its object.
void ApplyPose(DrawItem& item, const Placement& pose, float flash) {
    // Canvas items keep their own placement and colour even when their object stands under a posed
    // animator.
    if (item.space != DrawSpace::World) return;
    switch (item.type) {
        case DrawItem::Type::Shape:
            item.posed = true;
            item.pose = pose;
            // The resting look has to be saved before the lines below overwrite placement and
            // colour: DrawCached looks the texture up by it.
            item.restingPlacement = item.placement;
            item.restingColor = item.color;
            item.flash = flash;
            item.placement = Placement::Compose(pose, item.placement);
            item.color = Flashed(item.color, flash);
            break;
        case DrawItem::Type::Text:
            // Text follows the pose but takes no flash, so its colour stays as the renderer set
            // it.
            item.placement = Placement::Compose(pose, item.placement);
            break;
        case DrawItem::Type::Line: {
            item.from = pose.Apply(item.from);
            item.to = pose.Apply(item.to);
            const float det = pose.axisX.x * pose.axisY.y - pose.axisX.y * pose.axisY.x;
            // A width has no direction, so it takes the geometric mean of the two scales: a pose
            // of 3 by 3 triples it, one of 2 by 0.5 leaves it alone. The absolute value keeps a
            // mirroring pose from giving a negative root.
            item.width *= std::sqrt(std::fabs(det));
            item.color = Flashed(item.color, flash);
            // Without an end colour, Draw falls back to item.color, which is flashed by then.
            if (item.endColor) item.endColor = Flashed(*item.endColor, flash);
            break;
        }
    }
}

// The world onto the device with the camera's offset on whole pixels: a glide, a pan or a
// shake moves every look by whole pixels, so none needs a texture for a new place inside a
// pixel (the field's tiles took a dozen bakes a frame while the menu's camera moved in).
Placement WorldToDevice(const Letterbox& box, const Camera& camera) {
    Placement map = box.WorldToDevice(camera);
    const Vector2 centre = box.WorldToDevice({0, 0}, camera.orthographicSize).origin;
    map.origin =
        centre + Vector2{std::round(map.origin.x - centre.x), std::round(map.origin.y - centre.y)};
    return map;
}

}  // namespace

FrameRenderer::FrameRenderer(Engine& engine) : engine_(engine) {}

FrameRenderer::~FrameRenderer() {
    // The hook's lambda holds a reference to this renderer, so it must not outlive it.
    if (hook_ != 0) engine_.RemoveHook(hook_);
    ReleaseCaches();
}

FrameRenderer& FrameRenderer::Of(Engine& engine) {
    return engine.Service<FrameRenderer>();
}

FrameRenderer& FrameRenderer::Current() {
    return Of(Engine::Current());
}

// May be called again to change the backend or the drawing mode. It drops the caches of backends
// that have gone, finds or makes the cache of this one, and then adds or removes the draw hook to
// match `everyFrame`.
void FrameRenderer::Install(Engine& engine, RenderBackend& backend, bool everyFrame) {
    FrameRenderer& renderer = Of(engine);
    // The cached textures belong to the backend that made them: each backend drawn into keeps
    // its own cache (a window's screenshots are drawn into an offscreen surface and back), told
    // apart by lifetime, as a new backend may take the place in memory of one that has gone.
    auto& caches = renderer.caches_;
    for (auto it = caches.begin(); it != caches.end();) {
        if (it->lifetime.expired()) {
            it->cache->Forget();
            it = caches.erase(it);
        } else {
            ++it;
        }
    }
    // The strong reference keeps the lifetime object in being during the search, so its address
    // can stand for this backend alone.
    const std::shared_ptr<const void> lifetime = backend.Lifetime().lock();
    auto found = std::find_if(caches.begin(), caches.end(), [&](const BackendCache& entry) {
        return entry.lifetime.lock() == lifetime;
    });
    if (found == caches.end()) {
        // The cache sits behind a unique_ptr, so cache_ stays valid when the vector grows and
        // moves its entries.
        caches.push_back({&backend, backend.Lifetime(), std::make_unique<ShapeCache>()});
        // push_back may have moved the storage, so the iterator is taken afresh.
        found = caches.end() - 1;
    }
    // The last frame drawn was another backend's.
    if (renderer.cache_ != found->cache.get()) renderer.Invalidate();
    renderer.cache_ = found->cache.get();
    renderer.backend_ = &backend;
    if (!everyFrame && renderer.hook_ != 0) {
        engine.RemoveHook(renderer.hook_);
        renderer.hook_ = 0;
    }
    // Added only when there is none, so a repeated Install doesn't draw each frame twice. The
    // lambda reads backend_ when it runs, and so an existing hook serves a new backend as it is.
    if (everyFrame && renderer.hook_ == 0) {
        renderer.hook_ = engine.AddHook(FramePhase::Draw, [&renderer] { renderer.DrawFrame(); });
    }
}

void FrameRenderer::Uninstall(Engine& engine) {
    FrameRenderer& renderer = Of(engine);
    if (renderer.hook_ != 0) engine.RemoveHook(renderer.hook_);
    renderer.hook_ = 0;
    renderer.ReleaseCaches();
    // With no backend DrawFrame returns at once, and View and MeasureTextWidth give their empty
    // answers.
    renderer.backend_ = nullptr;
}

void FrameRenderer::ReleaseCaches() {
    // A backend that has gone took its textures with it; only the ids are left to forget.
    for (BackendCache& entry : caches_) {
        if (entry.lifetime.expired()) {
            entry.cache->Forget();
        } else {
            // Textures go back to the backend that made them, which need not be the one installed
            // now.
            entry.cache->Clear(*entry.backend);
        }
    }
    caches_.clear();
    // It pointed into the caches just destroyed.
    cache_ = nullptr;
    // Without this, an unchanged scene could be skipped on the next backend, which has not been
    // given the picture yet.
    Invalidate();
}

// Gives a shared empty cache when no backend is installed, so callers get a valid reference either
// way.
const ShapeCache& FrameRenderer::Cache() const {
    static const ShapeCache none;
    return cache_ ? *cache_ : none;
}

Letterbox FrameRenderer::View() const {
    return backend_ ? Letterbox::Fit(backend_->DrawableSize()) : Letterbox{};
}

float FrameRenderer::MeasureTextWidth(std::string_view text, float pixelHeight) {
    return backend_ ? backend_->MeasureText(text, pixelHeight).width : 0;
}

void FrameRenderer::Gather() {
    // sorted_ points into this list, so the two are emptied together, and the spans and pointers
    // handed out for the last frame end here.
    list_.Clear();
    keys_.clear();
    sorted_.clear();
    pending_.clear();
    nextUnit_ = 0;
    stats_ = {};
    registry_ = &engine_.Service<RendererRegistry>();
    // With no renderers registered the scenes are not walked at all; the list and the counts stay
    // empty.
    if (registry_->Count() == 0) return;
    for (Scene* scene : engine_.Scenes().LoadedScenes()) {
        for (const auto& object : scene->Objects()) {
            // Only active roots start a walk. Visit reaches the children through their parents,
            // which is how groups and poses are handed down and why no object is seen twice.
            if (object->transform()->Parent() != nullptr || !object->ActiveInHierarchy()) continue;
            Visit(*object, Context{});
        }
    }
    // Pointers to items are taken only from here on, as the vector may move its items while
    // renderers still add to it.
    const auto& items = list_.Items();
    stats_.items = static_cast<int>(items.size());
    keys_.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        keys_.push_back(
            {item.layer, item.order, item.unit, item.orderInGroup, static_cast<int>(i)});
    }
    // The index makes every key unique, so an unstable sort gives the stable order.
    std::sort(keys_.begin(), keys_.end(), [](const SortKey& a, const SortKey& b) {
        // The unit stands before orderInGroup so that a group stays together. If a group has unit
        // 3 and a lone renderer on the same layer and order has unit 4, all of the group's items
        // come first, even one with orderInGroup 9.
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.unit != b.unit) return a.unit < b.unit;
        if (a.orderInGroup != b.orderInGroup) return a.orderInGroup < b.orderInGroup;
        return a.index < b.index;
    });
    sorted_.reserve(keys_.size());
    for (const SortKey& key : keys_) sorted_.push_back(&items[key.index]);
}

void FrameRenderer::Visit(const GameObject& object, const Context& parent) {
    Context context = parent;
    const size_t firstPending = pending_.size();
    const auto& components = object.Components();
    // The object's own group and animator apply to its own renderers too, wherever they sit
    // among its components; so the renderers wait until the whole object has been seen.
    for (size_t i = 1; i < components.size(); ++i) {
        Component* component = components[i].get();
        if (!component->IsActiveAndEnabled()) continue;
        if (auto* renderer = dynamic_cast<Renderer*>(component)) {
            if (registry_->Contains(*renderer)) pending_.push_back(renderer);
        } else if (auto* group = dynamic_cast<SortingGroup*>(component)) {
            context.group = group;
            context.groupUnit = nextUnit_++;
        } else if (auto* animator = dynamic_cast<Animator*>(component)) {
            const AnimationPose pose = animator->Pose();
            if (!pose.IsIdentity()) {
                const Placement map = animator->PoseTransform();
                context.pose = context.posed ? Placement::Compose(context.pose, map) : map;
                context.posed = true;
                context.flash = std::max(context.flash, pose.flash);
            }
        }
    }
    for (size_t i = firstPending; i < pending_.size(); ++i) {
        Renderer& renderer = *pending_[i];
        DrawItem base;
        if (context.group != nullptr) {
            base.layer = context.group->sortingLayer;
            base.order = context.group->sortingOrder;
            base.unit = context.groupUnit;
            base.orderInGroup = renderer.sortingOrder;
        } else {
            base.layer = renderer.sortingLayer;
            base.order = renderer.sortingOrder;
            base.unit = nextUnit_++;
            base.orderInGroup = 0;
        }
        auto& items = list_.Items();
        const size_t first = items.size();
        renderer.Draw(list_, base);
        ++stats_.renderers;
        MarkChanging(renderer, first);
        if (context.posed) {
            for (size_t k = first; k < items.size(); ++k) {
                ApplyPose(items[k], context.pose, context.flash);
            }
        }
    }
    pending_.resize(firstPending);
    for (const Transform* child : object.transform()->Children()) {
        const GameObject* next = child->gameObject();
        if (next->ActiveInHierarchy()) Visit(*next, context);
    }
}

void FrameRenderer::MarkChanging(Renderer& renderer, size_t first) {
    auto& items = list_.Items();
    size_t shape = first;
    while (shape < items.size() && items[shape].type != DrawItem::Type::Shape) ++shape;
    if (shape == items.size()) return;
    const DrawItem& look = items[shape];
    const float scale = look.placement.axisX.Magnitude() * look.placement.axisY.Magnitude();
    const int64_t frame = Time::FrameCount();
    // Drawn again in the same frame (a screenshot, a comparison): as the first time.
    if (renderer.drawn_.frame != frame) {
        renderer.previous_ = renderer.drawn_;
        renderer.drawn_ = {frame, scale, look.color};
    }
    // Only from one frame to the next: the first frame at rest bakes the exact look.
    const Renderer::Drawn& before = renderer.previous_;
    if (before.frame != frame - 1) return;
    const bool scaling = std::fabs(scale - before.scale) > 1e-4f * std::max(scale, before.scale);
    Rgba8 now = Rgba8::From(look.color);
    Rgba8 then = Rgba8::From(before.color);
    const bool fading = now != then;
    now.a = then.a = 255;
    const bool tinting = now != then;
    if (!scaling && !fading) return;
    for (size_t k = shape; k < items.size(); ++k) {
        DrawItem& item = items[k];
        if (item.type != DrawItem::Type::Shape) continue;
        item.scaledCopy = item.scaledCopy || scaling;
        item.fading = fading;
        item.tinting = tinting;
    }
}

// Tests the item's upright bounding box in device pixels, widened by a margin. The box may be
// larger than the shape, so a shape near a corner can pass and be drawn unseen, and the clip deals
// with that.
bool FrameRenderer::OutsideView(const DrawItem& item, const Placement& toDevice,
                                const PixelRect& view) const {
    // The bounds start from the unit box, and polygon points can only widen them.
    Vector2 low{-0.5f, -0.5f};
    Vector2 high{0.5f, 0.5f};
    if (item.shape == ShapeKind::Polygon && item.polygon != nullptr) {
        for (const Vector2& p : *item.polygon) {
            low = {std::min(low.x, p.x), std::min(low.y, p.y)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        }
    }
    const Vector2 size{std::fabs(item.size.x), std::fabs(item.size.y)};
    // The centre keeps the sign of the size while the half extents take its absolute value. For
    // bounds -0.5 to 1.5 and a size of -2 the centre is -1 and the half extent 2, which is the
    // mirrored range -3 to 1.
    const Vector2 centreLocal{(low.x + high.x) * 0.5f * item.size.x,
                              (low.y + high.y) * 0.5f * item.size.y};
    const Vector2 half{(high.x - low.x) * 0.5f * size.x, (high.y - low.y) * 0.5f * size.y};
    const Vector2 centre = toDevice.Apply(centreLocal);
    // A broken placement (NaN, infinite) draws nothing rather than garbage.
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y)) return true;
    const float minSide =
        std::min(toDevice.axisX.Magnitude() * size.x, toDevice.axisY.Magnitude() * size.y);
    // Icons reach a little past their unit box; the feather adds a pixel.
    const float margin =
        ShapePainter::GlowReach(Styles::Find(item.style), minSide) + 2 + 0.1f * minSide;
    // The half extents of a turned box: each axis adds its share. A box of half size 10 by 2
    // turned a quarter way round reaches 2 across and 10 up, before the margin.
    const float ex =
        std::fabs(toDevice.axisX.x) * half.x + std::fabs(toDevice.axisY.x) * half.y + margin;
    const float ey =
        std::fabs(toDevice.axisX.y) * half.x + std::fabs(toDevice.axisY.y) * half.y + margin;
    // The centre can be finite while an axis or the margin is not.
    if (!std::isfinite(ex) || !std::isfinite(ey)) return true;
    return centre.x + ex < static_cast<float>(view.x) ||
           centre.x - ex > static_cast<float>(view.x + view.width) ||
           centre.y + ey < static_cast<float>(view.y) ||
           centre.y - ey > static_cast<float>(view.y + view.height);
}

uint64_t FrameRenderer::Fingerprint(const Placement& world, const Placement& canvas,
                                    Color background, size_t count) const {
    uint64_t h = 1469598103934665603ULL;
    // Eight bytes at a time: a frame of a few hundred items hashes in microseconds.
    auto mix = [&h](const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (; size >= 8; size -= 8, bytes += 8) {
            uint64_t word = 0;
            __builtin_memcpy(&word, bytes, 8);
            h = (h ^ word) * 0x100000001b3ULL;
            h ^= h >> 29;
        }
        for (; size > 0; --size, ++bytes) h = (h ^ *bytes) * 0x100000001b3ULL;
    };
    auto value = [&mix](const auto& v) {
        mix(&v, sizeof v);
    };
    auto text = [&mix, &value](std::string_view t) {
        value(t.size());
        mix(t.data(), t.size());
    };
    const PixelSize size = backend_->DrawableSize();
    value(size.width);
    value(size.height);
    value(world);
    value(canvas);
    value(background);
    value(letterboxColor);
    for (size_t i = 0; i < count && i < sorted_.size(); ++i) {
        const DrawItem* item = sorted_[i];
        value(item->type);
        value(item->space);
        value(item->placement);
        value(item->color);
        value(item->shape);
        value(item->icon);
        value(item->size);
        value(item->cornerRadius);
        value(item->fill);
        text(item->style);
        if (item->polygon) mix(item->polygon->data(), item->polygon->size() * sizeof(Vector2));
        text(item->text);
        value(item->textHeight);
        value(item->align);
        value(item->textOutline);
        value(item->outlineColor);
        value(item->textFitWidth);
        value(item->from);
        value(item->to);
        value(item->width);
        value(item->endColor.value_or(Color::Clear()));
        value(item->cache);
        value(item->scaledCopy);
        value(item->fading);
        value(item->tinting);
        value(item->flash);
    }
    return h == 0 ? 1 : h;
}

size_t FrameRenderer::CoveredCount(const Placement& world, const Placement& canvas,
                                   const Camera* camera, const PixelRect& view) const {
    for (size_t i = sorted_.size(); i-- > 0;) {
        const DrawItem& item = *sorted_[i];
        if (item.type != DrawItem::Type::Shape || item.shape != ShapeKind::RoundedRect) continue;
        if (!(item.color.a > 0)) continue;
        if (item.space == DrawSpace::World && camera == nullptr) continue;
        const Placement toDevice =
            Placement::Compose(item.space == DrawSpace::World ? world : canvas, item.placement);
        if (std::fabs(toDevice.axisX.y) > 1e-4f || std::fabs(toDevice.axisY.x) > 1e-4f) continue;
        const float halfWidth = std::fabs(toDevice.axisX.x * item.size.x) * 0.5f;
        const float halfHeight = std::fabs(toDevice.axisY.y * item.size.y) * 0.5f;
        // Its rounded corners may fall inside: the cover only says where a backdrop pays.
        if (toDevice.origin.x - halfWidth <= static_cast<float>(view.x) &&
            toDevice.origin.x + halfWidth >= static_cast<float>(view.x + view.width) &&
            toDevice.origin.y - halfHeight <= static_cast<float>(view.y) &&
            toDevice.origin.y + halfHeight >= static_cast<float>(view.y + view.height)) {
            return i + 1;
        }
    }
    return 0;
}

void FrameRenderer::KeepBackdrop(size_t count, const Placement& world, const Placement& canvas,
                                 const Camera* camera, const PixelRect& view) {
    for (size_t i = 0; i < count && i < sorted_.size(); ++i) {
        const DrawItem& item = *sorted_[i];
        const bool inWorld = item.space == DrawSpace::World;
        if (inWorld && camera == nullptr) continue;
        const Placement& space = inWorld ? world : canvas;
        if (item.type == DrawItem::Type::Shape && item.cache) {
            const bool resting = item.posed && !(item.flash > 0);
            const Placement place = resting ? item.restingPlacement : item.placement;
            const Placement toDevice =
                ShapeCache::Snapped(Placement::Compose(space, place), item.size);
            if (OutsideView(item, toDevice, view)) continue;
            if (!resting) {
                cache_->Keep(item, toDevice, !inWorld);
                continue;
            }
            DrawItem look = item;
            look.placement = item.restingPlacement;
            look.color = item.restingColor;
            cache_->Keep(look, toDevice, !inWorld);
        } else if (item.type == DrawItem::Type::Text) {
            TextDraw text;
            if (MakeText(item, space, text)) backend_->PrepareText(text);
        }
    }
}

// Sends all that is waiting. At most one of the two batches holds anything at a time, so the order
// of the two steps here cannot upset the drawing order.
void FrameRenderer::Flush() {
    FlushQuads();
    if (batch_.Empty()) return;
    backend_->DrawGeometry(batch_.vertices, batch_.indices);
    ++stats_.geometryCalls;
    stats_.vertices += static_cast<int>(batch_.vertices.size());
    stats_.indices += static_cast<int>(batch_.indices.size());
    batch_.Clear();
}

void FrameRenderer::FlushQuads() {
    if (quads_.indices.empty()) return;
    backend_->DrawTextured(quads_.texture, quads_.vertices, quads_.indices);
    ++stats_.textureCalls;
    quads_.vertices.clear();
    quads_.indices.clear();
}

void FrameRenderer::QueueSprite(TextureId texture, const Vector2 (&corners)[4], Rgba8 color) {
    // Drawing order holds across kinds: painted triangles queued before go first.
    if (!batch_.Empty()) Flush();
    // A batch carries a single texture, so a change of texture sends what has been collected.
    if (quads_.texture != texture) FlushQuads();
    quads_.texture = texture;
    // Indices count from the quad's first vertex: the second quad of a batch starts at 4 and adds
    // 4, 5, 6 and 4, 6, 7.
    const uint32_t first = static_cast<uint32_t>(quads_.vertices.size());
    // The corners must come in this same order round the quad, or the picture would be turned or
    // mirrored.
    static constexpr Vector2 kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) quads_.vertices.push_back({corners[i], color, kUv[i]});
    // Two triangles that share the diagonal, as SDL's software renderer recognises a copy.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) quads_.indices.push_back(first + i);
    ++stats_.sprites;
}

bool FrameRenderer::DrawCached(const DrawItem& item, const Placement& space,
                               const Placement& toDevice, bool yDown) {
    ShapeCache::Sprite sprite;
    if (!item.posed) {
        if (!cache_->Find(*backend_, item, toDevice, yDown, sprite)) return false;
        QueueSprite(sprite.texture, sprite.corners, sprite.modulate);
        return true;
    }
    // A flash whitens the colour the style's shades are made from, which no tint of the
    // resting texture gives: a flashed look (a frame or two of a hit) is painted.
    if (item.flash > 0) return false;
    // The resting look, carried through the pose: device to world, the pose, and back.
    DrawItem resting = item;
    resting.placement = item.restingPlacement;
    resting.color = item.restingColor;
    const Placement restingToDevice =
        ShapeCache::Snapped(Placement::Compose(space, resting.placement), resting.size);
    if (!cache_->Find(*backend_, resting, restingToDevice, yDown, sprite)) return false;
    const Placement posed =
        Placement::Compose(space, Placement::Compose(item.pose, Inverse(space)));
    for (Vector2& corner : sprite.corners) corner = posed.Apply(corner);
    QueueSprite(sprite.texture, sprite.corners, sprite.modulate);
    return true;
}

bool FrameRenderer::MakeText(const DrawItem& item, const Placement& space, TextDraw& text) const {
    if (item.text.empty() || item.color.a <= 0) return false;
    const Placement toDevice = Placement::Compose(space, item.placement);
    text.text = item.text;
    text.pixelHeight = item.textHeight * toDevice.axisY.Magnitude();
    if (item.textFitWidth > 0 && std::isfinite(text.pixelHeight)) {
        const float room = item.textFitWidth * toDevice.axisX.Magnitude();
        const float wide = backend_->MeasureText(item.text, text.pixelHeight).width;
        if (wide > room) text.pixelHeight *= room / wide;
    }
    if (!(text.pixelHeight >= 1) || !std::isfinite(text.pixelHeight)) return false;
    text.color = item.color;
    text.position = toDevice.origin;
    text.align = item.align;
    text.angle =
        std::atan2(toDevice.axisX.y, toDevice.axisX.x) * 180.0f / std::numbers::pi_v<float>;
    text.outline = item.textOutline * text.pixelHeight;
    text.outlineColor = item.outlineColor;
    return true;
}

void FrameRenderer::CollectForPrepare(const GameObject& object, bool root) {
    // The root may be hidden (that is the point); below it, what stays hidden when it shows is
    // left alone.
    if (!root && !object.ActiveSelf()) return;
    for (const auto& component : object.Components()) {
        if (!component->Enabled()) continue;
        if (const auto* renderer = dynamic_cast<const Renderer*>(component.get())) {
            DrawItem base;
            base.layer = renderer->sortingLayer;
            base.order = renderer->sortingOrder;
            renderer->Draw(prepareList_, base);
        }
    }
    for (const Transform* child : object.transform()->Children()) {
        CollectForPrepare(*child->gameObject(), false);
    }
}

bool FrameRenderer::Prepare(const GameObject& root) {
    if (backend_ == nullptr || cache_ == nullptr) return true;
    prepareList_.Clear();
    CollectForPrepare(root, true);
    const Letterbox box = Letterbox::Fit(backend_->DrawableSize());
    const PixelRect& view = box.View();
    Camera* camera = Camera::Main();
    const Placement world = camera ? WorldToDevice(box, *camera) : Placement{};
    const Placement canvas = box.CanvasToDevice();
    int64_t pixels = 0;
    int texts = 0;
    bool baked = false;
    for (DrawItem& item : prepareList_.Items()) {
        // Something hidden to fade in later is readied as it will look (a look that fades as
        // one is baked opaque anyway).
        if (!(item.color.a > 0)) item.color.a = 1;
        const bool inWorld = item.space == DrawSpace::World;
        if (inWorld && camera == nullptr) continue;
        const Placement& space = inWorld ? world : canvas;
        if (item.type == DrawItem::Type::Shape && useCache_ && item.cache) {
            const Placement toDevice =
                ShapeCache::Snapped(Placement::Compose(space, item.placement), item.size);
            if (OutsideView(item, toDevice, view)) continue;
            if (baked && pixels >= kPreparePixels) return false;
            // Finding a look bakes it if it is new, and notes its use (it stays until shown).
            const int64_t before = cache_->PixelCount();
            const int64_t bakedBefore = cache_->BakedCount();
            ShapeCache::Sprite sprite;
            cache_->Find(*backend_, item, toDevice, !inWorld, sprite);
            if (cache_->BakedCount() != bakedBefore) {
                baked = true;
                pixels += cache_->PixelCount() - before;
            }
        } else if (item.type == DrawItem::Type::Text) {
            TextDraw text;
            if (!MakeText(item, space, text)) continue;
            if (texts >= kPrepareTexts) return false;
            texts += backend_->PrepareText(text) ? 1 : 0;
        }
    }
    return true;
}

// The time taken covers gathering as well as drawing, and it is also recorded for a frame that was
// skipped as unchanged.
void FrameRenderer::DrawFrame() {
    if (backend_ == nullptr) return;
    const auto start = std::chrono::steady_clock::now();
    Draw();
    lastDrawSeconds_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    lastDrawnFrame_ = Time::FrameCount();
}

void FrameRenderer::Draw() {
    Gather();
    const PixelSize size = backend_->DrawableSize();
    const Letterbox box = Letterbox::Fit(size);
    const PixelRect& view = box.View();
    Camera* camera = Camera::Main();
    if (camera == nullptr && !warnedNoCamera_ && stats_.items > 0) {
        warnedNoCamera_ = true;
        Log::Error("No main camera: nothing in the world is drawn");
    }
    if (camera != nullptr) warnedNoCamera_ = false;
    const Color background = camera ? camera->backgroundColor : Camera::kDefaultBackground;
    const bool bars = view != PixelRect{0, 0, size.width, size.height};
    const Placement world = camera ? WorldToDevice(box, *camera) : Placement{};
    const Placement canvas = box.CanvasToDevice();
    if (skipUnchanged_) {
        const uint64_t hash =
            Fingerprint(world, canvas, background, sorted_.size()) ^ (bars ? 1 : 2);
        if (hash == lastHash_) {
            ++skipped_;
            return;
        }
        lastHash_ = hash;
    }
    const Color clear = bars ? letterboxColor : background;
    backend_->BeginFrame(clear);
    if (view.width <= 0 || view.height <= 0) {
        backend_->EndFrame();
        return;
    }
    backend_->SetClip(&view);
    batch_.Clear();
    // A cover over the whole view (a result card's dim) hides or tints all drawn before it.
    // While that part stays the same it is drawn once into the backend's backdrop and copied
    // whole after: a plain copy instead of the field and a full-screen blend every frame.
    // (Painting every shape is the reference the cache is compared with: no backdrop then.)
    const size_t covered =
        useCache_ && useBackdrop_ ? CoveredCount(world, canvas, camera, view) : 0;
    size_t first = 0;
    bool intoBackdrop = false;
    if (covered > 0) {
        const uint64_t hash = Fingerprint(world, canvas, background, covered) ^ (bars ? 1 : 2);
        if (hash == backdropHash_ && backend_->DrawBackdrop()) {
            first = covered;
            stats_.backdropItems = static_cast<int>(covered);
            KeepBackdrop(covered, world, canvas, camera, view);
        } else if (hash == backdropCandidate_) {
            intoBackdrop = backend_->BeginBackdrop(clear);
            backdropHash_ = intoBackdrop ? hash : 0;
        }
        backdropCandidate_ = hash;
    }
    if (bars && first == 0) {
        Tessellator::Rect(batch_, static_cast<float>(view.x), static_cast<float>(view.y),
                          static_cast<float>(view.width), static_cast<float>(view.height),
                          background);
    }
    for (size_t index = first; index < sorted_.size(); ++index) {
        if (intoBackdrop && index == covered) {
            Flush();
            backend_->EndBackdrop();
            intoBackdrop = false;
        }
        const DrawItem& item = *sorted_[index];
        const bool inWorld = item.space == DrawSpace::World;
        if (inWorld && camera == nullptr) continue;
        const Placement& space = inWorld ? world : canvas;
        switch (item.type) {
            case DrawItem::Type::Shape: {
                // Snapped to the shape cache's steps inside a pixel whether cached or painted,
                // so the two agree edge for edge (SDL rounds corners to its own coarser grid).
                const Placement toDevice =
                    ShapeCache::Snapped(Placement::Compose(space, item.placement), item.size);
                // Fainter than a level of alpha (the last frame of a fade out) leaves every
                // pixel as it is: painting it would cost a whole overlay's triangles for nothing.
                if (OutsideView(item, toDevice, view) || Rgba8::From(item.color).a == 0) {
                    ++stats_.culled;
                    break;
                }
                if (useCache_ && item.cache && DrawCached(item, space, toDevice, !inWorld)) break;
                if (!quads_.indices.empty()) FlushQuads();
                painter_.Paint(batch_, item, toDevice, !inWorld);
                break;
            }
            case DrawItem::Type::Line:
                if (!quads_.indices.empty()) FlushQuads();
                if (!std::isfinite(item.from.x + item.from.y + item.to.x + item.to.y)) break;
                painter_.PaintLine(batch_, space.Apply(item.from), space.Apply(item.to),
                                   item.width * space.axisX.Magnitude(), item.color,
                                   item.endColor.value_or(item.color), Styles::Find(item.style));
                break;
            case DrawItem::Type::Text: {
                TextDraw text;
                if (!MakeText(item, space, text)) break;
                Flush();
                backend_->DrawText(text);
                ++stats_.textCalls;
                break;
            }
        }
    }
    Flush();
    if (intoBackdrop) backend_->EndBackdrop();
    backend_->SetClip(nullptr);
    backend_->EndFrame();
    cache_->EndFrame(*backend_);
}

}  // namespace engine
