#include "engine/render/ShapeCache.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "engine/render/Styles.h"

namespace engine {
namespace {

constexpr float kTurned = 1e-4f;  // axis components below this count as zero
constexpr float kSharedArea = 64 * 64;

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

uint64_t Bits(float v) {
    uint32_t bits = 0;
    static_assert(sizeof bits == sizeof v);
    __builtin_memcpy(&bits, &v, sizeof bits);
    return bits;
}

// Division that rounds down where C++ rounds towards zero: -1 / 4 gives -1 here, not 0. Place
// relies on it to keep the sub-pixel phase from going negative left of or above the surface's
// origin.
int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// False for NaN and infinity as well as for huge values, so it guards the rounding to integers
// that follows.
bool Fits(float v) {
    return std::isfinite(v) && std::fabs(v) < 1e6f;
}

// A look painted in a single colour (no shading, gloss, border or glow, one layer) comes out as
// that colour times the shape's coverage, so one white texture serves every colour.
bool OnlyMultiplies(const DrawItem& item, const ShapeStyle& style) {
    return item.shape != ShapeKind::Icon && style.shade == 0 && style.gloss == 0 &&
           style.outline == 0 && style.glow == 0;
}

Rgba8 Opaque(Rgba8 c) {
    c.a = 255;
    return c;
}

// A look without shading, gloss or border paints each pixel from one layer (a glow's halo
// lies outside the body, meeting it only along its soft rim), so painting it translucent comes
// out as its opaque paint times the alpha.
bool FadesAsOne(const DrawItem& item, const ShapeStyle& style) {
    return item.shape != ShapeKind::Icon && style.shade == 0 && style.gloss == 0 &&
           style.outline == 0;
}

}  // namespace

ShapeCache::ShapeCache() {
    entries_.reserve(1024);
    spare_.reserve(1024);
    // Nodes made ahead for the first new looks of play; evicted entries add to them.
    for (uint64_t i = 0; i < 1024; ++i) entries_.emplace(i, Entry{});
    while (!entries_.empty()) spare_.push_back(entries_.extract(entries_.begin()));
}

ShapeCache::Entry& ShapeCache::Insert(uint64_t hash) {
    if (spare_.empty()) return entries_.emplace(hash, Entry{}).first->second;
    Entries::node_type node = std::move(spare_.back());
    spare_.pop_back();
    node.key() = hash;
    node.mapped() = Entry{};
    return entries_.insert(std::move(node)).position->second;
}

Placement ShapeCache::Snapped(Placement toDevice, Vector2 size) {
    const float area = std::fabs(toDevice.axisX.Magnitude() * size.x) *
                       std::fabs(toDevice.axisY.Magnitude() * size.y);
    const double steps = area > kWholePixelArea ? 1 : kSubpixelSteps;
    auto snap = [steps](float v) {
        if (!Fits(v)) return v;
        return static_cast<float>(std::nearbyint(static_cast<double>(v) * steps) / steps);
    };
    toDevice.origin = {snap(toDevice.origin.x), snap(toDevice.origin.y)};
    return toDevice;
}

bool ShapeCache::Place(const DrawItem& item, const Placement& input, bool yDown,
                       Placed& out) const {
    if (!Fits(input.origin.x) || !Fits(input.origin.y)) return false;
    Placement toDevice = input;
    // A circle looks the same turned: only its scale matters.
    if (item.shape == ShapeKind::Circle) {
        const float x = toDevice.axisX.Magnitude();
        const float y = toDevice.axisY.Magnitude();
        const float cross =
            toDevice.axisX.x * toDevice.axisY.y - toDevice.axisX.y * toDevice.axisY.x;
        if (std::fabs(x - y) < 1e-3f * std::max(x, y) &&
            std::fabs(std::fabs(cross) - x * y) < 1e-3f * x * y) {
            toDevice.axisX = {x, 0};
            toDevice.axisY = {0, cross < 0 ? -y : y};
        }
    }
    // Only axis-aligned shapes: a turned one would need its own texture for every angle.
    if (std::fabs(toDevice.axisX.y) > kTurned || std::fabs(toDevice.axisY.x) > kTurned) {
        return false;
    }
    out.bake = toDevice;
    out.scale = 1;
    out.origin = toDevice.origin;
    if (item.scaledCopy) {
        // Sizes in steps of an eighth (whole pixels below 8), painted at the step above and
        // copied down to the size asked for, at its exact place.
        const float side = std::max(std::fabs(toDevice.axisX.x * item.size.x),
                                    std::fabs(toDevice.axisY.y * item.size.y));
        if (!(side > 0) || !Fits(side)) return false;
        const float step = side <= 8
                               ? std::ceil(side)
                               : std::pow(1.125f, std::ceil(std::log(side) / std::log(1.125f)));
        out.scale = side / step;
        out.bake.axisX = toDevice.axisX / out.scale;
        out.bake.axisY = toDevice.axisY / out.scale;
        out.bake.origin = {0, 0};
        toDevice = out.bake;
    }
    const float sx = toDevice.axisX.x;
    const float sy = toDevice.axisY.y;
    const float width = sx * item.size.x;
    const float height = sy * item.size.y;
    if (!Fits(width) || !Fits(height) || !Fits(toDevice.origin.x) || !Fits(toDevice.origin.y)) {
        return false;
    }
    if (std::fabs(width) > kMaxSide || std::fabs(height) > kMaxSide ||
        std::fabs(width * height) > static_cast<float>(kMaxArea)) {
        return false;
    }
    const ShapeStyle& style = Styles::Find(item.style);
    Key& key = out.key;
    key = {};
    key.style = &style;
    key.shape = static_cast<uint8_t>(item.shape);
    key.icon = static_cast<uint8_t>(item.icon);
    key.yDown = yDown ? 1 : 0;
    key.width = static_cast<int32_t>(std::lround(width * 64));
    key.height = static_cast<int32_t>(std::lround(height * 64));
    const float pixelsPerUnit = std::max(std::fabs(sx), std::fabs(sy));
    key.radius = static_cast<int32_t>(std::lround(std::clamp(item.cornerRadius, 0.0f, 1e4f) *
                                                  std::min(pixelsPerUnit, 1e4f) * 64));
    key.fill = static_cast<int32_t>(std::lround(std::clamp(item.fill, 0.0f, 1.0f) * 1024));
    // Small flat looks share one white texture across colours; large ones keep their colour,
    // because SDL blends an unmodulated copy several times faster. A look that fades as one is
    // baked opaque and faded as it is copied: a fading dim, panel or glow keeps one texture
    // for the whole fade instead of baking anew each frame. (A shaded or bordered look faded
    // as one would hide the layers a translucent paint shows through each other.)
    const bool shared =
        OnlyMultiplies(item, style) && (std::fabs(width * height) <= kSharedArea || item.tinting);
    key.color = shared ? Rgba8{} : Rgba8::From(item.color);
    if (FadesAsOne(item, style) || item.fading) key.color = Opaque(key.color);
    if (item.shape == ShapeKind::Polygon) {
        if (item.polygon == nullptr) return false;
        uint64_t h = item.polygon->size();
        for (const Vector2& p : *item.polygon) h = Mix(Mix(h, Bits(p.x)), Bits(p.y));
        key.polygon = h;
    }
    if (item.scaledCopy) key.radius ^= 1 << 30;  // never shares a texture with an exact look
    const int64_t qx = std::llround(static_cast<double>(toDevice.origin.x) * kSubpixelSteps);
    const int64_t qy = std::llround(static_cast<double>(toDevice.origin.y) * kSubpixelSteps);
    out.baseX = FloorDiv(qx, kSubpixelSteps);
    out.baseY = FloorDiv(qy, kSubpixelSteps);
    key.phaseX = static_cast<uint8_t>(qx - out.baseX * kSubpixelSteps);
    key.phaseY = static_cast<uint8_t>(qy - out.baseY * kSubpixelSteps);

    uint64_t h = 1469598103934665603ULL;
    h = Mix(h, reinterpret_cast<uintptr_t>(key.style));
    h = Mix(h, key.polygon);
    h = Mix(h, static_cast<uint32_t>(key.width));
    h = Mix(h, static_cast<uint32_t>(key.height));
    h = Mix(h, static_cast<uint32_t>(key.radius));
    h = Mix(h, static_cast<uint32_t>(key.fill));
    h = Mix(h, (uint64_t{key.color.r} << 24) | (uint64_t{key.color.g} << 16) |
                   (uint64_t{key.color.b} << 8) | key.color.a);
    h = Mix(h, (uint64_t{key.shape} << 32) | (uint64_t{key.icon} << 24) |
                   (uint64_t{key.yDown} << 16) | (uint64_t{key.phaseX} << 8) | key.phaseY);
    out.hash = h;
    return true;
}

ShapeCache::Entry* ShapeCache::Bake(RenderBackend& backend, const DrawItem& item,
                                    const Placement& toDevice, bool yDown, const Placed& placed,
                                    TextureId& texture) {
    // Painted exactly where it is drawn (the tessellation then matches the painted one point
    // for point), then moved by whole pixels so that the texture starts at its own (0, 0).
    const Placement local = item.scaledCopy ? placed.bake : toDevice;
    DrawItem look = item;
    if (placed.key.color.a == 255) look.color.a = 1;
    if (placed.key.color == Rgba8{}) look.color = Color::White();
    scratch_.Clear();
    painter_.Paint(scratch_, look, local, yDown);
    Entry* entry = nullptr;
    auto found = entries_.find(placed.hash);
    if (found != entries_.end()) entry = &found->second;
    if (entry == nullptr) {
        entry = &Insert(placed.hash);
        entry->key = placed.key;
    }
    entry->lastUsed = frame_;
    texture = 0;
    if (scratch_.Empty()) return entry;
    Vector2 low = scratch_.vertices.front().position;
    Vector2 high = low;
    for (const Vertex& v : scratch_.vertices) {
        low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y)};
        high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y)};
    }
    const int left = static_cast<int>(std::floor(low.x));
    const int top = static_cast<int>(std::floor(low.y));
    // Offsets from the whole pixel the origin falls in, as Find places the copy.
    const int64_t baseX = item.scaledCopy ? 0 : placed.baseX;
    const int64_t baseY = item.scaledCopy ? 0 : placed.baseY;
    const int width = static_cast<int>(std::ceil(high.x)) - left;
    const int height = static_cast<int>(std::ceil(high.y)) - top;
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return entry;
    for (Vertex& v : scratch_.vertices) {
        v.position = {v.position.x - static_cast<float>(left),
                      v.position.y - static_cast<float>(top)};
    }
    texture = backend.BakeTexture({width, height}, scratch_.vertices, scratch_.indices);
    if (texture == 0) return entry;
    ++baked_;
    entry->offsetX = static_cast<int>(left - baseX);
    entry->offsetY = static_cast<int>(top - baseY);
    entry->width = width;
    entry->height = height;
    pixels_ += static_cast<int64_t>(width) * height;
    return entry;
}

bool ShapeCache::Find(RenderBackend& backend, const DrawItem& item, const Placement& toDevice,
                      bool yDown, Sprite& out) {
    // Nothing to copy (and an opaque bake of it would be wasted).
    if (Rgba8::From(item.color).a == 0) return false;
    Placed placed;
    if (!Place(item, toDevice, yDown, placed)) return false;
    auto found = entries_.find(placed.hash);
    Entry* entry = nullptr;
    if (found != entries_.end() && found->second.key == placed.key) {
        entry = &found->second;
        entry->lastUsed = frame_;
    } else {
        // Two looks with one hash: the newer takes the slot.
        if (found != entries_.end()) Release(backend, found->second);
        TextureId texture = 0;
        entry = Bake(backend, item, toDevice, yDown, placed, texture);
        entry->key = placed.key;
        entry->texture = texture;
    }
    if (entry->texture == 0) return false;
    float x = static_cast<float>(placed.baseX + entry->offsetX);
    float y = static_cast<float>(placed.baseY + entry->offsetY);
    float w = static_cast<float>(entry->width);
    float h = static_cast<float>(entry->height);
    if (item.scaledCopy) {
        x = placed.origin.x + static_cast<float>(entry->offsetX) * placed.scale;
        y = placed.origin.y + static_cast<float>(entry->offsetY) * placed.scale;
        w *= placed.scale;
        h *= placed.scale;
    }
    out.texture = entry->texture;
    out.corners[0] = {x, y};
    out.corners[1] = {x + w, y};
    out.corners[2] = {x + w, y + h};
    out.corners[3] = {x, y + h};
    // What the bake left out: the colour of a white look, the alpha of an opaque one.
    out.modulate = Rgba8::From(item.color);
    if (placed.key.color != Rgba8{}) out.modulate.r = out.modulate.g = out.modulate.b = 255;
    if (placed.key.color.a != 255) out.modulate.a = 255;
    return true;
}

void ShapeCache::Keep(const DrawItem& item, const Placement& toDevice, bool yDown) {
    Placed placed;
    if (!Place(item, toDevice, yDown, placed)) return;
    auto found = entries_.find(placed.hash);
    if (found != entries_.end() && found->second.key == placed.key) found->second.lastUsed = frame_;
}

// Gives back the texture but leaves the entry in the map, for the caller to reuse or erase. With
// the id set to 0, a second call changes nothing.
void ShapeCache::Release(RenderBackend& backend, Entry& entry) {
    const int64_t area = static_cast<int64_t>(entry.width) * entry.height;
    if (entry.texture != 0) {
        backend.ReleaseTexture(entry.texture);
        pixels_ -= area;
        ++released_;
    }
    entry.texture = 0;
}

void ShapeCache::EndFrame(RenderBackend& backend) {
    ++frame_;
    const bool crowded = pixels_ > kMaxPixels;
    if (!crowded && frame_ % 60 != 0) return;
    const int64_t oldest = crowded ? frame_ - 1 : frame_ - kEvictAfterFrames;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastUsed < oldest) {
            Release(backend, it->second);
            if (spare_.size() < spare_.capacity()) {
                const auto next = std::next(it);
                spare_.push_back(entries_.extract(it));
                it = next;
            } else {
                it = entries_.erase(it);
            }
        } else {
            ++it;
        }
    }
}

void ShapeCache::Clear(RenderBackend& backend) {
    for (auto& [hash, entry] : entries_) Release(backend, entry);
    entries_.clear();
    pixels_ = 0;
}

// Drops the entries without calling a backend, for when the one that made the textures is gone.
// While that backend lives, Clear is the call that gives them back.
void ShapeCache::Forget() {
    entries_.clear();
    pixels_ = 0;
}

ShapeCache::Stats ShapeCache::GetStats() const {
    int textures = 0;
    // Entries whose painting gave no texture are not counted. The baked and released figures are
    // running totals that Clear and Forget do not reset.
    for (const auto& [hash, entry] : entries_) textures += entry.texture != 0;
    return {textures, pixels_, baked_, released_};
}

}  // namespace engine
