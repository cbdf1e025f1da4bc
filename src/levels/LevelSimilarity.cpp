/*
 * Compares the grounds of levels as sets of cells and lists the pairs that look alike. Find
 * flattens the catalogue's groups into play order and hands them to Among, which measures the
 * waves of one level against those of another through CellsApart. That in turn moves both grounds
 * to a common corner with Normalised and takes the least difference that Apart finds over a few
 * placements. Nothing is kept between calls.
 */
#include "levels/LevelSimilarity.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <set>
#include <utility>

#include "levels/LevelCatalogue.h"

namespace {

using Cell = std::pair<int, int>;
using Shape = std::set<Cell>;

// The ground's cells with its lowest row and leftmost column at 0, mirrored on request.
Shape Normalised(const std::vector<engine::Vector3Int>& cells, bool mirrored) {
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN;
    for (const engine::Vector3Int& c : cells) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
    }
    Shape shape;
    for (const engine::Vector3Int& c : cells)
        shape.insert({mirrored ? maxX - c.x : c.x - minX, c.y - minY});
    return shape;
}

// Counts the cells found in one shape and not the other once a is moved by (dx, dy). The cells of
// b are moved back by the same step, so both loops judge one placement.
int Apart(const Shape& a, const Shape& b, int dx, int dy) {
    int apart = 0;
    for (const Cell& c : a) apart += b.contains({c.first + dx, c.second + dy}) ? 0 : 1;
    for (const Cell& c : b) apart += a.contains({c.first - dx, c.second - dy}) ? 0 : 1;
    return apart;
}

}  // namespace

int LevelSimilarity::CellsApart(const std::vector<engine::Vector3Int>& a,
                                const std::vector<engine::Vector3Int>& b) {
    // With one ground empty there is no corner to line up, so the other's cell count is the
    // difference; two empty grounds are 0 apart.
    if (a.empty() || b.empty()) return static_cast<int>(a.size() + b.size());
    const Shape first = Normalised(a, false);
    int best = INT_MAX;
    for (bool mirrored : {false, true}) {
        const Shape second = Normalised(b, mirrored);
        // A cell more at an edge moves the corner by one: the placements around it are tried.
        for (int dx = -1; dx <= 1; ++dx) {
            // With a = (0,0), (0,1), (1,0) and b the same plus (-1,0), the corner of b lies one
            // column further left: they are 3 apart at dx = 0 and 1 apart at dx = 1.
            for (int dy = -1; dy <= 1; ++dy) best = std::min(best, Apart(first, second, dx, dy));
        }
    }
    return best;
}

std::vector<LevelSimilarity::Pair> LevelSimilarity::Find(const LevelCatalogue& catalogue) {
    std::vector<std::shared_ptr<LevelData>> levels;
    for (const LevelGroup& group : catalogue.Groups())
        levels.insert(levels.end(), group.levels.begin(), group.levels.end());
    return Among(levels);
}

std::vector<LevelSimilarity::Pair> LevelSimilarity::Among(
    const std::vector<std::shared_ptr<LevelData>>& levels) {
    struct Entry {
        int number;
        std::shared_ptr<LevelData> level;
    };
    std::vector<Entry> entries;
    // A null level still takes a number, so the levels after it keep their place in play order.
    for (const std::shared_ptr<LevelData>& level : levels)
        entries.push_back({static_cast<int>(entries.size()) + 1, level});
    std::vector<Pair> pairs;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        for (std::size_t j = i + 1; j < entries.size(); ++j) {
            const LevelData* a = entries[i].level.get();
            const LevelData* b = entries[j].level.get();
            if (a == nullptr || b == nullptr) continue;
            Pair closest;
            closest.cellsApart = INT_MAX;
            for (std::size_t wa = 0; wa < a->Waves.size(); ++wa) {
                for (std::size_t wb = 0; wb < b->Waves.size(); ++wb) {
                    const int apart = CellsApart(a->Waves[wa].cells, b->Waves[wb].cells);
                    // On a tie the waves found first stay.
                    if (apart >= closest.cellsApart) continue;
                    closest.firstWave = static_cast<int>(wa);
                    closest.secondWave = static_cast<int>(wb);
                    closest.cellsApart = apart;
                }
            }
            // A level without waves leaves INT_MAX here and so pairs with nothing.
            if (closest.cellsApart > kAlikeWithin) continue;
            closest.first = entries[i].number;
            closest.second = entries[j].number;
            closest.firstName = a->name;
            closest.secondName = b->name;
            pairs.push_back(closest);
        }
    }
    return pairs;
}

std::string LevelSimilarity::Pair::ToString() const {
    const std::string how = cellsApart == 0
                                ? "the same ground"
                                : "grounds " + std::to_string(cellsApart) +
                                      (cellsApart == 1 ? " cell apart" : " cells apart");
    return "level " + std::to_string(first) + " (" + firstName + ") wave " +
           std::to_string(firstWave + 1) + " and level " + std::to_string(second) + " (" +
           secondName + ") wave " + std::to_string(secondWave + 1) + ": " + how;
}
