/*
 * Turns the painted cells of a tilemap into a graph of slides and searches that graph breadth
 * first for a column. The searches read only the stored slides, so Update has to run first, and
 * again after the map changes. SlidesFrom gives the edges of one cell, RouteToColumn walks them,
 * and FirstSwipeToColumn keeps just the swipe to make now.
 */
#include "app/bots/SlidePlanner.h"

#include <cmath>
#include <cstdlib>
#include <deque>
#include <set>

#include "engine/core/Vector2.h"
#include "engine/physics/Physics2D.h"
#include "engine/tiles/Tilemap.h"
#include "game/Data.h"

namespace {

// What the piece does on a swipe: a ray of 10 units to the first ground obstacle, the hit taken
// to its cell's centre, no move unless that is more than 0.9 away.
constexpr float kRayLength = 10;
constexpr float kLeastMove = 0.9f;

struct Direction {
    const char* swipe;
    engine::Vector2 step;
};
constexpr Direction kDirections[] = {
    {"Up", {0, 1}}, {"Down", {0, -1}}, {"Right", {1, 0}}, {"Left", {-1, 0}}};

}  // namespace

void SlidePlanner::Update(const engine::Tilemap& map) {
    // The address alone would miss a repaint of the same map, and the count alone a switch to
    // another map with an equal count.
    if (map_ == &map && changes_ == map.ChangeCount()) return;
    map_ = &map;
    changes_ = map.ChangeCount();
    slides_.clear();
    const engine::Vector3 half = map.CellSize() * 0.5f;
    for (engine::Vector3Int cell : map.PaintedCells()) {
        const engine::Vector3 corner = map.CellToWorld(cell);
        const engine::Vector2 centre{corner.x + half.x, corner.y + half.y};
        std::vector<Slide>& slides = slides_[cell];
        for (const Direction& direction : kDirections) {
            const engine::RaycastHit2D hit = engine::Physics2D::Raycast(
                centre, direction.step, kRayLength, Data::GridLayerMask());
            if (!hit) continue;
            const engine::Vector3Int to = map.WorldToCell({hit.point.x, hit.point.y, 0});
            const engine::Vector3 end = map.CellToWorld(to);
            // Corner to corner equals centre to centre here, since both cells are offset by the
            // same half. With cells 1 wide, a slide to the next cell (1.0) counts and one that
            // ends in its own cell (0) is dropped.
            if (std::hypot(end.x - corner.x, end.y - corner.y) <= kLeastMove) continue;
            slides.push_back({direction.swipe, to});
        }
    }
}

const std::vector<SlidePlanner::Slide>& SlidePlanner::SlidesFrom(engine::Vector3Int cell) const {
    // Static, because a reference to it is returned. A reference to stored slides lasts only until
    // Update rebuilds them.
    static const std::vector<Slide> none;
    auto it = slides_.find(cell);
    return it == slides_.end() ? none : it->second;
}

SlidePlanner::Route SlidePlanner::RouteToColumn(engine::Vector3Int from, int column) const {
    if (from.x == column) return {true, {}, 0};
    struct Step {
        engine::Vector3Int cell;
        std::string first;
        int cells;
    };
    // Breadth first, remembering the swipe that left the start on each path.
    std::deque<Step> open;
    std::set<engine::Vector3Int> seen{from};
    auto length = [](engine::Vector3Int a, engine::Vector3Int b) {
        return std::abs(a.x - b.x) + std::abs(a.y - b.y);
    };
    for (const Slide& slide : SlidesFrom(from)) {
        // Cells are marked when queued, so the first path to reach one keeps it: fewest slides,
        // with ties going to the order of kDirections. The length in cells is added up but does
        // not steer the search.
        if (seen.insert(slide.to).second)
            open.push_back({slide.to, slide.swipe, length(from, slide.to)});
    }
    while (!open.empty()) {
        const Step step = open.front();
        open.pop_front();
        // Only cells where a slide ends are tested, not those it passes over. Up from (0,0) to
        // (0,4), then Right to (3,4), gives column 3 the swipe "Up" and 7 cells.
        if (step.cell.x == column) return {true, step.first, step.cells};
        for (const Slide& slide : SlidesFrom(step.cell)) {
            if (seen.insert(slide.to).second)
                open.push_back({slide.to, step.first, step.cells + length(step.cell, slide.to)});
        }
    }
    return {};
}

std::string SlidePlanner::FirstSwipeToColumn(engine::Vector3Int from, int column) const {
    return RouteToColumn(from, column).firstSwipe;
}
