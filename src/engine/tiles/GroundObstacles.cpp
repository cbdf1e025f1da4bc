/*
 * Covers the unpainted cells in and around a tilemap's painted area with query-only box colliders,
 * so that physics queries meet an obstacle where there is no ground. OnEnable builds the boxes and
 * registers a sync callback with the physics world; the callback compares the map and position
 * with what built_ recorded and rebuilds on a difference. Boxes are pooled in boxes_: a rebuild
 * reuses them from index 0 and disables the surplus.
 */
#include "engine/tiles/GroundObstacles.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tiles/Tilemap.h"

namespace engine {
namespace {

// Used as a divisor for box sizes, so the sign is dropped, and zero, infinity and NaN all become
// 1.
float SafeScale(float scale) {
    const float magnitude = std::fabs(scale);
    return magnitude > 0 && std::isfinite(magnitude) ? magnitude : 1.0f;
}

}  // namespace

// The world is remembered so that OnDisable removes the callback from the one it was added to. The
// callback captures this, so it must not outlive the component.
void GroundObstacles::OnEnable() {
    PhysicsWorld& world = PhysicsWorld::Current();
    built_.world = &world;
    built_.syncId = world.AddSyncCallback([this] { RebuildIfChanged(); });
    Rebuild();
}

void GroundObstacles::OnDisable() {
    if (built_.world != nullptr) built_.world->RemoveSyncCallback(built_.syncId);
    built_.world = nullptr;
    built_.syncId = 0;
    built_.valid = false;
    // The boxes belong to this watcher: without it the field has no obstacles.
    for (auto& ref : boxes_) {
        if (BoxCollider2D* box = ref.Get()) box->SetEnabled(false);
    }
    used_ = 0;
}

// Without this a clone's references would still lead to the original's map and boxes, and its
// rebuilds would resize those.
void GroundObstacles::RemapReferences(const CloneMap& map) {
    map.Remap(tilemap);
    for (auto& box : boxes_) map.Remap(box);
}

void GroundObstacles::RebuildIfChanged() {
    const Tilemap* map = tilemap.Get();
    if (built_.valid && map == built_.map &&
        (map == nullptr ||
         (map->ChangeCount() == built_.changes && map->Origin() == built_.origin &&
          map->CellSize() == built_.cellSize)) &&
        transform()->Position() == built_.position) {
        return;
    }
    Rebuild();
}

// A slot is empty when it is new or when its collider has been destroyed; either way a fresh one
// is added to this object.
BoxCollider2D* GroundObstacles::Box(int index) {
    while (static_cast<int>(boxes_.size()) <= index) boxes_.emplace_back();
    BoxCollider2D* box = boxes_[index].Get();
    if (box == nullptr) {
        box = gameObject()->AddComponent<BoxCollider2D>();
        boxes_[index] = box;
    }
    return box;
}

void GroundObstacles::Rebuild() {
    const Tilemap* map = tilemap.Get();
    built_.valid = true;
    built_.map = map;
    built_.position = transform()->Position();
    int used = 0;
    if (map != nullptr) {
        built_.changes = map->ChangeCount();
        built_.origin = map->Origin();
        built_.cellSize = map->CellSize();
    }
    // With no painted cell the limits below would keep their INT_MAX and INT_MIN starting values,
    // and the width would overflow.
    if (map != nullptr && map->TileCount() > 0) {
        // The ground's extent and one ring of cells around it, depth ignored.
        int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
        for (const Vector3Int& cell : map->PaintedCells()) {
            minX = std::min(minX, cell.x);
            maxX = std::max(maxX, cell.x);
            minY = std::min(minY, cell.y);
            maxY = std::max(maxY, cell.y);
        }
        const int left = minX - 1;
        const int bottom = minY - 1;
        // The 3 is one for the inclusive range and two for the ring. Cells painted at x 0 to 2 and
        // y 0 give left -1, bottom -1, width 5 and height 3, and cell (1, 0) lands at index 1 * 5
        // + 2 = 7.
        const int width = maxX - minX + 3;
        const int height = maxY - minY + 3;
        ground_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        for (const Vector3Int& cell : map->PaintedCells()) {
            ground_[static_cast<std::size_t>(cell.y - bottom) * width + (cell.x - left)] = 1;
        }
        const Vector3 cellSize = map->CellSize();
        const float reachX = std::fabs(cellSize.x) * kReach;
        const float reachY = std::fabs(cellSize.y) * kReach;
        const Transform& self = *transform();
        const Vector3 scale = self.LossyScale();
        for (int row = 0; row < height; ++row) {
            // The body advances the column itself. In the example above, the outer rows give one
            // box each and the middle row one at either end, four in all.
            for (int column = 0; column < width;) {
                if (ground_[static_cast<std::size_t>(row) * width + column]) {
                    ++column;
                    continue;
                }
                const int start = column;
                while (column < width && !ground_[static_cast<std::size_t>(row) * width + column]) {
                    ++column;
                }
                // One box for the run of blocked cells [start, column) in this row.
                const int y = bottom + row;
                const Vector3 lower = map->CellToWorld({left + start, y, 0});
                const Vector3 upper = map->CellToWorld({left + column, y + 1, 0});
                const Vector3 centre((lower.x + upper.x) * 0.5f, (lower.y + upper.y) * 0.5f, 0);
                const Vector2 size(std::fabs(upper.x - lower.x) + 2 * reachX,
                                   std::fabs(upper.y - lower.y) + 2 * reachY);
                BoxCollider2D* box = Box(used++);
                box->queryOnly = true;
                box->isTrigger = false;
                // The collider works in local space: the centre goes through the full inverse
                // transform, while the size is only divided by the scale, so a world width of 6.4
                // at scale 2 becomes 3.2.
                box->offset = self.InverseTransformPoint(centre).XY();
                box->size = {size.x / SafeScale(scale.x), size.y / SafeScale(scale.y)};
                box->SetEnabled(true);
            }
        }
    }
    // Boxes left over from a larger layout are switched off, not removed: going from six to four
    // disables indices 4 and 5 for later reuse.
    for (int i = used; i < static_cast<int>(boxes_.size()); ++i) {
        if (BoxCollider2D* box = boxes_[i].Get()) box->SetEnabled(false);
    }
    used_ = used;
}

}  // namespace engine
