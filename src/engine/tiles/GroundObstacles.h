#pragma once
// The piece's obstacles, derived from the play map: every cell around and between the painted
// ground is blocked by a query-only box (it makes no contacts, so it never stops a bullet or
// pushes the piece), on this object's layer (the game puts it on its "Grid"). Rebuilt whenever
// the watched map changes, before the next step or query sees it.
//
// Each box reaches a quarter of a cell into the ground beside it, so a ray from the centre of a
// ground cell along a row or column hits inside the last ground cell before a gap or the field's
// edge (snapping the hit point to a cell centre then gives that cell), and never touches the
// boxes of the neighbouring rows or columns, which stop a quarter of a cell short of it.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

class BoxCollider2D;
class PhysicsWorld;
class Tilemap;

class GroundObstacles : public Component {
public:
    ENGINE_CLONEABLE(GroundObstacles)

    // How far a box reaches into the ground cells beside it, as a share of a cell; under half.
    static constexpr float kReach = 0.25f;

    // The map whose painted cells are the ground.
    Ref<Tilemap> tilemap;

    // Boxes in use (runs of blocked cells along a row).
    int ObstacleCount() const { return used_; }
    // Rebuilds now from the map as it is.
    void Rebuild();

    void RemapReferences(const CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RebuildIfChanged();
    BoxCollider2D* Box(int index);

    // What the boxes were built from; a clone rebuilds for itself.
    struct Built {
        bool valid = false;
        const Tilemap* map = nullptr;
        uint64_t changes = 0;
        Vector3 origin;
        Vector3 cellSize;
        Vector3 position;
        int syncId = 0;
        PhysicsWorld* world = nullptr;

        Built() = default;
        Built(const Built&) {}
        Built& operator=(const Built&) { return *this; }
    };

    std::vector<Ref<BoxCollider2D>> boxes_;
    std::vector<uint8_t> ground_;
    int used_ = 0;
    Built built_;
};

}  // namespace engine
