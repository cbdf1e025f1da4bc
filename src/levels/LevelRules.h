#pragma once
// The rules a level must keep to be played as designed: waves and ground present, spawn columns
// on the ground, the field centred and no wider than the view, ground that only grows, runs short
// enough for the piece's slide, and base cells that frame all of it.

#include <string>
#include <vector>

#include "levels/LevelData.h"
#include "levels/LevelProblem.h"

class LevelRules {
public:
    // The widest field that fits the portrait view.
    static constexpr int kMaxWidth = 7;
    // The slide looks 10 units ahead: 8 cells of 1.28 still end inside that.
    static constexpr int kMaxStraightRun = 8;
    // Cells, offsets and sizes lie well inside this on either side of 0; the other rules (and
    // the game) work out neighbours and extents, which must not overflow.
    static constexpr int kMaxCoordinate = 1000;

    // Appends one problem per broken rule, named by `file` and the field's path.
    static void Check(const LevelData& level, const std::string& file,
                      std::vector<LevelProblem>& problems);

    // The longest run of neighbouring cells along one row or column.
    static int LongestStraightRun(const std::vector<engine::Vector3Int>& cells);
};
