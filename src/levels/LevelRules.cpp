/*
 * Checks a level that has been read against the rules of geometry and content, appending one
 * problem for each breach and changing nothing in the level. Check first has CoordinatesInRange
 * test the raw numbers and stops there if one is out of range, because the later rules add to and
 * subtract from them. It then goes through the level's own fields, each wave together with the one
 * before it, and last the box of BaseCells that must enclose all ground.
 */
#include "levels/LevelRules.h"

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>

namespace {

std::string Text(engine::Vector3Int cell) {
    std::ostringstream text;
    text << '[' << cell.x << ", " << cell.y << ", " << cell.z << ']';
    return text.str();
}

std::string WavePath(std::size_t index) {
    return "Waves[" + std::to_string(index) + "]";
}

// The smallest box of columns and rows around the cells added so far; z plays no part.
struct Bounds {
    int minX = 0, maxX = -1, minY = 0, maxY = -1;
    bool empty = true;

    void Add(engine::Vector3Int cell) {
        // The first cell replaces the starting values instead of being compared with them;
        // otherwise ground lying wholly at x = 5 would get a minX of 0.
        if (empty) {
            minX = maxX = cell.x;
            minY = maxY = cell.y;
            empty = false;
            return;
        }
        minX = std::min(minX, cell.x);
        maxX = std::max(maxX, cell.x);
        minY = std::min(minY, cell.y);
        maxY = std::max(maxY, cell.y);
    }
    // An empty box contains nothing, whatever its limits say.
    bool Contains(engine::Vector3Int cell) const {
        return !empty && cell.x >= minX && cell.x <= maxX && cell.y >= minY && cell.y <= maxY;
    }
};

bool InRange(int value) {
    return value >= -LevelRules::kMaxCoordinate && value <= LevelRules::kMaxCoordinate;
}

// Reports every cell, offset and size outside the coordinate range; true when all are inside.
bool CoordinatesInRange(
    const LevelData& level,
    const std::function<void(const std::string&, const std::string&)>& problem) {
    const std::string range = "lies outside " + std::to_string(-LevelRules::kMaxCoordinate) +
                              " .. " + std::to_string(LevelRules::kMaxCoordinate);
    // The lambdas below clear this and carry on, so every value out of range is reported, not just
    // the first.
    bool ok = true;
    auto cell = [&](const std::string& at, engine::Vector3Int value) {
        if (InRange(value.x) && InRange(value.y) && InRange(value.z)) return;
        problem(at, "cell " + Text(value) + " " + range);
        ok = false;
    };
    auto pair = [&](const std::string& at, Dimension value) {
        if (InRange(value.x) && InRange(value.y)) return;
        std::string text = "[";  // appended: g++ 12 warns falsely (-Wrestrict) on "[" + ...
        text += std::to_string(value.x) + ", " + std::to_string(value.y) + "] " + range;
        problem(at, text);
        ok = false;
    };
    // old_dimension is left out because no rule in Check computes with it.
    pair("DrawDimension", level.DrawDimension);
    pair("Grid_Dimension", level.Grid_Dimension);
    cell("offset", level.offset);
    for (std::size_t w = 0; w < level.Waves.size(); ++w) {
        const std::vector<engine::Vector3Int>& cells = level.Waves[w].cells;
        for (std::size_t c = 0; c < cells.size(); ++c)
            cell(WavePath(w) + ".cells[" + std::to_string(c) + "]", cells[c]);
        const std::vector<int>& columns = level.Waves[w].SpawnPoints;
        for (std::size_t s = 0; s < columns.size(); ++s) {
            if (InRange(columns[s])) continue;
            problem(WavePath(w) + ".SpawnPoints[" + std::to_string(s) + "]",
                    "column " + std::to_string(columns[s]) + " " + range);
            ok = false;
        }
    }
    for (std::size_t c = 0; c < level.BaseCells.size(); ++c)
        cell("BaseCells[" + std::to_string(c) + "]", level.BaseCells[c]);
    return ok;
}

}  // namespace

// Counts runs along columns and rows, not diagonals. Cells (0,0), (1,0), (2,0) and (2,1) give 3 to
// the right from (0,0) and 2 upward from (2,0), so the result is 3. No cells give 0. The set drops
// repeated cells and makes each neighbour lookup quick.
int LevelRules::LongestStraightRun(const std::vector<engine::Vector3Int>& cells) {
    const std::set<engine::Vector3Int> ground(cells.begin(), cells.end());
    int longest = 0;
    for (engine::Vector3Int cell : ground) {
        // Count from the first cell of each run only.
        for (engine::Vector3Int step : {engine::Vector3Int::Right(), engine::Vector3Int::Up()}) {
            // A cell with a neighbour behind it belongs to a run counted from its first cell;
            // starting there as well would walk long runs again and again for shorter results.
            if (ground.contains(cell - step)) continue;
            int run = 0;
            for (engine::Vector3Int at = cell; ground.contains(at); at += step) ++run;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

// Defaults left by faulty fields are checked like any other value, so an unreadable DrawDimension
// is also reported here as a width of 0. Existing entries in `problems` are kept.
void LevelRules::Check(const LevelData& level, const std::string& file,
                       std::vector<LevelProblem>& problems) {
    auto problem = [&](const std::string& field, const std::string& message) {
        problems.push_back({file, field, message});
    };
    // The geometry rules below would overflow on such values; they are told first, alone.
    if (!CoordinatesInRange(level, problem)) return;

    // Only the first wave is asked for cells outright. A later wave without any is caught further
    // down, as dropping the cells of the wave before.
    if (level.Waves.empty())
        problem("Waves", "has no waves");
    else if (level.Waves[0].cells.empty())
        problem("Waves[0].cells", "the first wave has no cells");
    if (static_cast<int32_t>(level.blocks) == 0) problem("blocks", "names no block kind");
    // Splitters' halves and drifters go to the spawn columns beside their own: some wave needs
    // two spawn columns side by side.
    const int32_t sideways =
        static_cast<int32_t>(Data::BlockType::Split) | static_cast<int32_t>(Data::BlockType::Drift);
    if ((static_cast<int32_t>(level.blocks) & sideways) != 0) {
        // One pair in any wave is enough: columns {1, 4, 5} pass because 5 is 4 + 1, while {1, 3,
        // 5} alone do not. The range check above keeps column + 1 from overflowing.
        bool room = false;
        for (const BlockWave& wave : level.Waves) {
            for (int column : wave.SpawnPoints) {
                for (int other : wave.SpawnPoints) room = room || other == column + 1;
            }
        }
        // Without waves there can be no pair, and that has already been reported.
        if (!room && !level.Waves.empty()) {
            problem("blocks",
                    "has Split or Drift, but no wave has two spawn columns side by side for them "
                    "to go to");
        }
    }

    const int width = level.DrawDimension.x;
    // Remembered for the loops below: with an unusable width the column limits are skipped, so
    // that one wrong number does not bring a problem for every cell.
    const bool widthOk = width >= 1 && width <= kMaxWidth;
    const std::string columns = "columns 0 .. " + std::to_string(width - 1);
    if (!widthOk) {
        problem("DrawDimension", "the width " + std::to_string(width) + " must be 1 to " +
                                     std::to_string(kMaxWidth));
    } else if (level.offset.x != -(width / 2)) {
        // The division drops the remainder, so widths 6 and 7 both need an offset of -3.
        problem("offset", "x is " + std::to_string(level.offset.x) + "; a field " +
                              std::to_string(width) +
                              " wide is centred by x = " + std::to_string(-(width / 2)));
    }
    if (level.Grid_Dimension.x < 1 || level.Grid_Dimension.x > kMaxWidth) {
        problem("Grid_Dimension", "the bonus grid's width " +
                                      std::to_string(level.Grid_Dimension.x) + " must be 1 to " +
                                      std::to_string(kMaxWidth));
    }

    // Gathers the cells of all waves for the lowest-row rule after the loop, whereas groundColumns
    // starts afresh with each wave.
    Bounds ground;
    for (std::size_t w = 0; w < level.Waves.size(); ++w) {
        const BlockWave& wave = level.Waves[w];
        const std::string path = WavePath(w);
        std::set<int> groundColumns;
        for (std::size_t c = 0; c < wave.cells.size(); ++c) {
            const engine::Vector3Int cell = wave.cells[c];
            const std::string at = path + ".cells[" + std::to_string(c) + "]";
            ground.Add(cell);
            groundColumns.insert(cell.x);
            if (widthOk && (cell.x < 0 || cell.x >= width))
                problem(at, "cell " + Text(cell) + " lies outside " + columns);
            if (cell.z != 0) problem(at, "cell " + Text(cell) + " must have z = 0");
        }

        // A boss wave may leave its spawn points out, but any it does list go through the same
        // checks below.
        if (!wave.isBossFight && wave.SpawnPoints.empty())
            problem(path + ".SpawnPoints", "a wave that is not a boss wave needs spawn points");
        for (std::size_t s = 0; s < wave.SpawnPoints.size(); ++s) {
            const int column = wave.SpawnPoints[s];
            const std::string at = path + ".SpawnPoints[" + std::to_string(s) + "]";
            // At most one problem for each column: one outside the field is not also reported for
            // having no ground.
            if (widthOk && (column < 0 || column >= width))
                problem(at, "column " + std::to_string(column) + " lies outside " + columns);
            else if (!groundColumns.contains(column))
                problem(at, "column " + std::to_string(column) + " has no ground in this wave");
        }

        // Count is checked only where overrideCounts is set; otherwise any value passes.
        if (wave.overrideCounts && wave.Count < 1)
            problem(path + ".Count", "must be at least 1, found " + std::to_string(wave.Count));

        // The first wave has none before it, and w - 1 would wrap around there.
        if (w > 0) {
            const std::set<engine::Vector3Int> now(wave.cells.begin(), wave.cells.end());
            for (engine::Vector3Int cell : level.Waves[w - 1].cells) {
                if (now.contains(cell)) continue;
                problem(path + ".cells",
                        "drops cell " + Text(cell) + " of the wave before; the ground only grows");
                // One dropped cell is enough to show the fault; ground that moved as a whole would
                // otherwise list nearly every cell.
                break;
            }
        }

        // Measured on this wave's cells alone; a run of exactly kMaxStraightRun still passes.
        const int run = LongestStraightRun(wave.cells);
        if (run > kMaxStraightRun) {
            problem(path + ".cells",
                    "has a straight run of " + std::to_string(run) + " ground cells; at most " +
                        std::to_string(kMaxStraightRun) + " keep the slide's end in reach");
        }
    }

    // The offset is part of the row: a lowest cell at y = 2 passes with offset.y = -3, giving row
    // -1, but not with -1, giving row 1. Without cells minY is only a starting value, hence the
    // test for empty.
    if (!ground.empty && ground.minY + level.offset.y > 0) {
        problem("Waves", "the lowest ground row is " +
                             std::to_string(ground.minY + level.offset.y) +
                             " (with offset.y); it must be at or below row 0");
    }

    // Stops here because an empty box contains nothing, so the rule below would only repeat this
    // fault as a cell lying outside.
    if (level.BaseCells.empty()) {
        problem("BaseCells", "is empty; the camera frames these cells");
        return;
    }
    // Only the box counts, not the single cells: BaseCells (0,0) and (4,3) are enough to cover
    // ground at (2,1).
    Bounds base;
    for (engine::Vector3Int cell : level.BaseCells) base.Add(cell);
    for (std::size_t w = 0; w < level.Waves.size(); ++w) {
        const auto outside = std::find_if(level.Waves[w].cells.begin(), level.Waves[w].cells.end(),
                                          [&](engine::Vector3Int c) { return !base.Contains(c); });
        if (outside == level.Waves[w].cells.end()) continue;
        problem("BaseCells", "do not span the ground: cell " + Text(*outside) + " of " +
                                 WavePath(w) + " lies outside columns " +
                                 std::to_string(base.minX) + " .. " + std::to_string(base.maxX) +
                                 ", rows " + std::to_string(base.minY) + " .. " +
                                 std::to_string(base.maxY));
        // The first cell outside, in the first wave that has one, stands for all the others.
        break;
    }
}
