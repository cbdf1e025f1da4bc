#pragma once
// The slide moves a player has on the current ground, found with the piece's own ray casts
// against the ground obstacles, and the shortest way by slides to a column.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Vector3Int.h"

namespace engine {
class Tilemap;
}

class SlidePlanner {
public:
    struct Slide {
        std::string swipe;
        engine::Vector3Int to;
    };

    // Casts every ground cell's four slides; does nothing while the map is unchanged.
    void Update(const engine::Tilemap& map);
    const std::vector<Slide>& SlidesFrom(engine::Vector3Int cell) const;
    // A way of fewest slides from a cell to a column: its first swipe (empty when already there)
    // and how far the piece travels on it, in cells.
    struct Route {
        bool found = false;
        std::string firstSwipe;
        int cells = 0;
    };
    Route RouteToColumn(engine::Vector3Int from, int column) const;
    // The first swipe of a shortest way from `from` to a ground cell in `column`; empty when
    // already there or when no way exists.
    std::string FirstSwipeToColumn(engine::Vector3Int from, int column) const;

private:
    std::map<engine::Vector3Int, std::vector<Slide>> slides_;
    const engine::Tilemap* map_ = nullptr;
    uint64_t changes_ = UINT64_MAX;
};
