#pragma once
// Which levels of a catalogue look alike. A level's character is its ground: two levels whose
// waves stand on the same ground play the same, whatever their colour. Grounds are compared as
// shapes, wherever they lie on the grid and mirrored too, and two that differ by a single cell
// count as alike: one notch more does not make a new level.

#include <memory>
#include <string>
#include <vector>

#include "levels/LevelData.h"

class LevelCatalogue;

class LevelSimilarity {
public:
    struct Pair {
        // Level numbers as the player sees them (from 1), and the files' names.
        int first = 0, second = 0;
        std::string firstName, secondName;
        // The waves (from 0) whose grounds are alike, and how many cells they differ by.
        int firstWave = 0, secondWave = 0;
        int cellsApart = 0;

        std::string ToString() const;
    };

    // Grounds that differ by this many cells or fewer are alike.
    static constexpr int kAlikeWithin = 1;

    // Every pair of levels with alike grounds, in catalogue order; each pair once, by its
    // closest waves.
    static std::vector<Pair> Find(const LevelCatalogue& catalogue);
    // The same for levels in play order (level 1 first).
    static std::vector<Pair> Among(const std::vector<std::shared_ptr<LevelData>>& levels);
    // Cells in one ground and not the other, at the best placement of one over the other,
    // mirrored or not.
    static int CellsApart(const std::vector<engine::Vector3Int>& a,
                          const std::vector<engine::Vector3Int>& b);
};
