#include "content/Layers.h"
#include "levels/GridPainter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/tiles/Grid.h"
#include "engine/tiles/GroundObstacles.h"
#include "engine/tiles/Tilemap.h"
#include "levels/LevelController.h"
#include "levels/LevelData.h"
#include "play/PlayController.h"
#include "support/EngineFixture.h"
#include "support/GroundField.h"

namespace {

using engine::Color;
using engine::Vector3;
using engine::Vector3Int;
using Cells = std::vector<Vector3Int>;

// The first wave's ground, an L with a gap at (4, 0):
//   y=3  X . . . . . .
//   y=2  X . . . . . .
//   y=1  X . . . . . .
//   y=0  X X X X . X X
const Cells kFirstWave = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {5, 0, 0},
                          {6, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}};
// What the second wave adds: the gap closes and row 1 widens.
const Cells kNewGround = {{4, 0, 0}, {1, 1, 0}, {2, 1, 0}};
// Real levels sit the field at negative cells.
const Vector3Int kOffset{-3, -2, 0};

constexpr int kFramesPerSecond = 60;
const Color kWhite = Color::White();
const Color kBlinkTarget{1, 0.5f, 0.5f, 0};

std::string Text(const std::set<Vector3Int>& cells) {
    std::ostringstream out;
    for (const Vector3Int& c : cells) out << "(" << c.x << "," << c.y << "," << c.z << ") ";
    return out.str();
}

std::string PaintedText(const engine::Tilemap& map) {
    const std::vector<Vector3Int>& painted = map.PaintedCells();
    return Text(std::set<Vector3Int>(painted.begin(), painted.end()));
}

// The cells moved by the offset, as the maps should hold them.
std::string ShiftedText(std::initializer_list<const Cells*> lists, Vector3Int offset) {
    std::set<Vector3Int> cells;
    for (const Cells* list : lists) {
        for (const Vector3Int& c : *list) cells.insert(c + offset);
    }
    return Text(cells);
}

std::string ColorText(Color c) {
    std::ostringstream out;
    out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
    return out.str();
}

// The play field as the game scene builds it: a grid with the play map, the hidden temporary
// map and the painter, obstacles that follow the play map, and the controllers the painter
// reaches through, with a two-wave level as the current one.
class GridPainterTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        const enginetest::Ground ground = enginetest::BuildGround(scene, true);
        gridObject = ground.gridObject;
        grid = ground.grid;
        playMap = ground.playMap;
        obstacles = ground.obstacles;
        tempObject = ground.tempMap->gameObject();
        tempMap = ground.tempMap;
        painter = ground.painter;

        engine::GameObject* controllers = MakeObject("Controllers");
        levels = controllers->AddComponent<LevelController>();
        controllers->AddComponent<PlayController>();

        level = std::make_shared<LevelData>();
        level->offset = kOffset;
        level->Waves.resize(2);
        level->Waves[0].cells = kFirstWave;
        level->Waves[1].cells = kFirstWave;
        level->Waves[1].cells.insert(level->Waves[1].cells.end(), kNewGround.begin(),
                                     kNewGround.end());
        levels->currentLevel = level;

        ASSERT_EQ(PlayController::Instance()->Grid_Painter(), painter);
    }

    std::function<void()> CountCompletions() {
        return [this] {
            ++completions;
        };
    }

    // Where a slide from the cell's centre along the row or column stops: the cell holding the
    // ray's hit on the Grid layer.
    Vector3Int SlideEnd(Vector3Int from, engine::Vector2 direction) {
        const Vector3 start = painter->CellWorldPos(from, kOffset);
        const engine::RaycastHit2D hit = engine::Physics2D::Raycast(
            {start.x, start.y}, direction, 20, engine::LayerMask::OfLayer(Layers::kGrid));
        if (!hit) {
            ADD_FAILURE() << "nothing hit from " << from.x << "," << from.y;
            return from;
        }
        const Vector3Int cell = grid->WorldToCell({hit.point.x, hit.point.y, 0}) - kOffset;
        // Well inside the cell, so the snap to a cell never hangs on rounding at an edge.
        const Vector3 corner = grid->CellToWorld(cell + kOffset);
        const float along = direction.x != 0 ? hit.point.x - corner.x : hit.point.y - corner.y;
        EXPECT_GT(along, 0.1f);
        EXPECT_LT(along, grid->cellSize.x - 0.1f);
        return cell;
    }

    engine::GameObject* gridObject = nullptr;
    engine::Grid* grid = nullptr;
    engine::Tilemap* playMap = nullptr;
    engine::GroundObstacles* obstacles = nullptr;
    engine::GameObject* tempObject = nullptr;
    engine::Tilemap* tempMap = nullptr;
    GridPainter* painter = nullptr;
    LevelController* levels = nullptr;
    std::shared_ptr<LevelData> level;
    int completions = 0;
};

struct CellCase {
    Vector3Int cell;
    Vector3Int offset;
    Vector3 gridOrigin;
    Vector3 centre;
};

TEST_F(GridPainterTest, CellWorldPosIsTheCentreOfTheOffsetCellAtDepthZero) {
    const CellCase cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {}, {0.64f, 0.64f, 0}},
        {{2, 3, 0}, {0, 0, 0}, {}, {3.2f, 4.48f, 0}},
        {{-1, -1, 0}, {0, 0, 0}, {}, {-0.64f, -0.64f, 0}},
        {{0, 0, 0}, {-3, -2, 0}, {}, {-3.2f, -1.92f, 0}},
        {{-3, 2, 0}, {1, -4, 0}, {}, {-1.92f, -1.92f, 0}},
        {{5, 0, 0}, {-3, 0, 0}, {}, {3.2f, 0.64f, 0}},
        // A cell's depth never lifts the point off the field.
        {{1, 1, 4}, {0, 0, 2}, {}, {1.92f, 1.92f, 0}},
        // The grid object's own position moves every cell.
        {{0, 0, 0}, {0, 0, 0}, {0.3f, -0.7f, 5}, {0.94f, -0.06f, 0}},
        {{-2, 1, 0}, {1, -1, 0}, {0.3f, -0.7f, 5}, {-0.34f, -0.06f, 0}},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.cell.x << "," << c.cell.y << " offset "
                                        << c.offset.x << "," << c.offset.y);
        gridObject->transform()->SetPosition(c.gridOrigin);
        const Vector3 p = painter->CellWorldPos(c.cell, c.offset);
        EXPECT_NEAR(p.x, c.centre.x, 1e-5);
        EXPECT_NEAR(p.y, c.centre.y, 1e-5);
        EXPECT_EQ(p.z, 0);
    }
}

struct PointCase {
    Vector3 point;
    Vector3 centre;
};

TEST_F(GridPainterTest, AnyPointSnapsToTheCentreOfTheCellHoldingIt) {
    const PointCase cases[] = {
        {{0.1f, 0.1f, 0}, {0.64f, 0.64f, 0}},
        {{1.27f, 1.27f, 0}, {0.64f, 0.64f, 0}},
        // A corner belongs to the cell above and to the right of it.
        {{1.28f, 0, 0}, {1.92f, 0.64f, 0}},
        {{-1.28f, -1.28f, 0}, {-0.64f, -0.64f, 0}},
        {{-0.1f, 1.3f, 0}, {-0.64f, 1.92f, 0}},
        {{-2.6f, -0.01f, 0}, {-3.2f, -0.64f, 0}},
        // A centre stays put, and depth is dropped.
        {{-1.92f, 3.2f, 0}, {-1.92f, 3.2f, 0}},
        {{0.5f, 0.5f, -10}, {0.64f, 0.64f, 0}},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "point " << c.point.x << "," << c.point.y);
        const Vector3 p = painter->fromAroundToAbsolutePoint(c.point);
        EXPECT_NEAR(p.x, c.centre.x, 1e-5);
        EXPECT_NEAR(p.y, c.centre.y, 1e-5);
        EXPECT_EQ(p.z, 0);
    }
}

TEST_F(GridPainterTest, GroundWithoutAnimationLandsOnBothMapsAtOnceAndNeverCompletes) {
    painter->SetWaveGround(kFirstWave, kOffset, false, CountCompletions());

    EXPECT_EQ(PaintedText(*playMap), ShiftedText({&kFirstWave}, kOffset));
    EXPECT_EQ(PaintedText(*tempMap), ShiftedText({&kFirstWave}, kOffset));
    EXPECT_FALSE(tempObject->ActiveSelf());
    engine.StepSeconds(3);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tempObject->ActiveSelf());
}

TEST_F(GridPainterTest, PaintingPaintedCellsChangesNothingAndNeverRemovesGround) {
    painter->SetWaveGround(kFirstWave, kOffset, false, nullptr);
    const int tiles = playMap->TileCount();
    const uint64_t playChanges = playMap->ChangeCount();
    const uint64_t tempChanges = tempMap->ChangeCount();

    // Again, a part of it, and a list that names one cell twice.
    painter->SetWaveGround(kFirstWave, kOffset, false, nullptr);
    painter->SetWaveGround({{0, 3, 0}, {6, 0, 0}}, kOffset, false, nullptr);
    painter->SetWaveGround({{2, 0, 0}, {2, 0, 0}}, kOffset, false, nullptr);
    EXPECT_EQ(playMap->TileCount(), tiles);
    EXPECT_EQ(playMap->ChangeCount(), playChanges);
    EXPECT_EQ(tempMap->ChangeCount(), tempChanges);

    // New cells join what is there.
    painter->SetWaveGround(kNewGround, kOffset, false, nullptr);
    EXPECT_EQ(PaintedText(*playMap), ShiftedText({&kFirstWave, &kNewGround}, kOffset));
    EXPECT_EQ(PaintedText(*tempMap), ShiftedText({&kFirstWave, &kNewGround}, kOffset));
}

TEST_F(GridPainterTest, IdleClearsEarlierGroundAndShowsOnlyTheFirstWave) {
    // Ground of a level played before, on both maps, partly where the first wave lies.
    const Cells earlier = {{9, 9, 0}, {-5, 0, 0}, {1, 0, 0}, {3, 3, 0}};
    painter->SetWaveGround(earlier, {}, false, nullptr);
    painter->SetWaveGround(level->Waves[1].cells, kOffset, false, nullptr);

    painter->OnIdle();

    EXPECT_EQ(PaintedText(*playMap), ShiftedText({&kFirstWave}, kOffset));
    EXPECT_EQ(PaintedText(*tempMap), ShiftedText({&kFirstWave}, kOffset));
    EXPECT_FALSE(tempObject->ActiveSelf());
    EXPECT_EQ(tempMap->color, kWhite);
}

TEST_F(GridPainterTest, IdleWithoutGroundToPaintSaysSo) {
    auto empty = std::make_shared<LevelData>();
    for (const std::shared_ptr<LevelData>& current : {std::shared_ptr<LevelData>(), empty}) {
        SCOPED_TRACE(current ? "a level without waves" : "no level");
        levels->currentLevel = current;
        engine::LogCapture log;
        painter->OnIdle();
        EXPECT_TRUE(log.ContainsError("No level ground to paint"));
    }
}

TEST_F(GridPainterTest, AnimatedGroundBlinksOnTheTemporaryMapForTwoSecondsOfRealTime) {
    painter->OnIdle();
    const std::string firstWave = ShiftedText({&kFirstWave}, kOffset);
    const std::string widened = ShiftedText({&kFirstWave, &kNewGround}, kOffset);

    painter->SetWaveGround(kNewGround, kOffset, true, CountCompletions());

    // The temporary map keeps the old ground and shows the new cells over it.
    EXPECT_TRUE(tempObject->ActiveSelf());
    EXPECT_EQ(PaintedText(*tempMap), widened);
    EXPECT_EQ(PaintedText(*playMap), firstWave);

    engine.StepFrames(2 * kFramesPerSecond - 1);
    EXPECT_TRUE(tempObject->ActiveSelf());
    EXPECT_EQ(PaintedText(*playMap), firstWave);
    EXPECT_EQ(completions, 0);

    engine.StepFrames(1);
    EXPECT_EQ(PaintedText(*playMap), widened);
    EXPECT_EQ(PaintedText(*tempMap), widened);
    EXPECT_FALSE(tempObject->ActiveSelf());
    EXPECT_EQ(completions, 1);

    engine.StepSeconds(3);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tempObject->ActiveSelf());
}

TEST_F(GridPainterTest, SetWaveGroundCOAloneRunsTheSameAnimation) {
    painter->OnIdle();
    painter->StartRoutine(painter->SetWaveGroundCO(kNewGround, kOffset, CountCompletions()));
    EXPECT_TRUE(tempObject->ActiveSelf());
    engine.StepFrames(2 * kFramesPerSecond);
    EXPECT_EQ(PaintedText(*playMap), ShiftedText({&kFirstWave, &kNewGround}, kOffset));
    EXPECT_FALSE(tempObject->ActiveSelf());
    EXPECT_EQ(completions, 1);
}

TEST_F(GridPainterTest, AtFullSpeedTheTintFadesOutAndBackFourTimesAndEndsWhite) {
    painter->OnIdle();
    painter->SetWaveGround(kNewGround, kOffset, true, nullptr);

    std::vector<Color> tints{tempMap->color};
    for (int frame = 0; frame < 4 * kFramesPerSecond; ++frame) {
        engine.StepFrames(1);
        tints.push_back(tempMap->color);
    }

    int fadedOut = 0;
    int fadedIn = 0;
    int lastChange = 0;
    for (std::size_t i = 0; i < tints.size(); ++i) {
        const Color c = tints[i];
        SCOPED_TRACE(testing::Message() << "frame " << i << " tint " << ColorText(c));
        // Always on the straight way between white and the faded tint.
        EXPECT_EQ(c.r, 1);
        EXPECT_EQ(c.g, c.b);
        EXPECT_GE(c.g, 0.5f);
        EXPECT_LE(c.g, 1);
        EXPECT_NEAR(c.a, 2 * (c.g - 0.5f), 1e-5);
        if (i == 0) continue;
        if (!(c == tints[i - 1])) lastChange = static_cast<int>(i);
        if (c == kBlinkTarget && !(tints[i - 1] == kBlinkTarget)) ++fadedOut;
        if (c == kWhite && !(tints[i - 1] == kWhite)) ++fadedIn;
    }
    EXPECT_EQ(tints.front(), kWhite);
    EXPECT_EQ(fadedOut, 4);
    EXPECT_EQ(fadedIn, 4);
    EXPECT_EQ(tints.back(), kWhite) << ColorText(tints.back());
    // The last fade back ends at 2.7 s of game time (a wait of 0.1 s then closes the blink);
    // each of the eight fades may hand back to the blink a frame late.
    EXPECT_GE(lastChange, 2.7 * kFramesPerSecond);
    EXPECT_LE(lastChange, 2.7 * kFramesPerSecond + 8 + 1);
    // A fade sets the tint for the time it had reached before the frame: after ten frames,
    // 0.15 s of 0.25 s.
    EXPECT_NEAR(tints[10].g, 0.7f, 1e-3f);
    EXPECT_NEAR(tints[10].a, 0.4f, 1e-3f);
}

TEST_F(GridPainterTest, AtTimeScaleZeroTheGroundStillArrivesButTheTintStaysWhite) {
    painter->OnIdle();
    engine::Time::SetTimeScale(0);
    engine.StepFrames(1);

    painter->SetWaveGround(kNewGround, kOffset, true, CountCompletions());
    for (int frame = 0; frame < 2 * kFramesPerSecond; ++frame) {
        EXPECT_EQ(tempMap->color, kWhite) << "frame " << frame << " " << ColorText(tempMap->color);
        engine.StepFrames(1);
    }
    EXPECT_EQ(PaintedText(*playMap), ShiftedText({&kFirstWave, &kNewGround}, kOffset));
    EXPECT_FALSE(tempObject->ActiveSelf());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tempMap->color, kWhite);
}

TEST_F(GridPainterTest, PausingMidBlinkHoldsTheTintWhereItIsUntilTheGameResumes) {
    painter->OnIdle();
    painter->SetWaveGround(kNewGround, kOffset, true, CountCompletions());
    engine.StepFrames(6);

    engine::Time::SetTimeScale(0);
    // The fade's step in this frame was timed before the pause.
    engine.StepFrames(1);
    const Color held = tempMap->color;
    EXPECT_LT(held.g, 1);
    EXPECT_GT(held.g, 0.5f);
    for (int frame = 0; frame < 2 * kFramesPerSecond; ++frame) {
        engine.StepFrames(1);
        ASSERT_EQ(tempMap->color, held) << "frame " << frame << " " << ColorText(tempMap->color);
    }
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(PaintedText(*playMap), ShiftedText({&kFirstWave, &kNewGround}, kOffset));

    engine::Time::SetTimeScale(1);
    engine.StepSeconds(3);
    EXPECT_EQ(tempMap->color, kWhite) << ColorText(tempMap->color);
    EXPECT_EQ(completions, 1);
}

struct SlideCase {
    Vector3Int from;
    engine::Vector2 direction;
    Vector3Int to;
};

TEST_F(GridPainterTest, ObstaclesFollowTheGroundThePainterPutsOnThePlayMap) {
    const engine::Vector2 right(1, 0), left(-1, 0), up(0, 1), down(0, -1);
    painter->OnIdle();
    const SlideCase firstWave[] = {
        {{0, 0, 0}, right, {3, 0, 0}},  // stops before the gap
        {{0, 0, 0}, up, {0, 3, 0}},    {{3, 0, 0}, left, {0, 0, 0}},
        {{5, 0, 0}, left, {5, 0, 0}},  // the gap right beside it
        {{5, 0, 0}, right, {6, 0, 0}}, {{0, 3, 0}, down, {0, 0, 0}},
    };
    for (const SlideCase& c : firstWave) {
        EXPECT_EQ(SlideEnd(c.from, c.direction), c.to)
            << "first wave, from " << c.from.x << "," << c.from.y;
    }

    // While the new ground only blinks on the temporary map, the gap still stops a slide.
    painter->SetWaveGround(kNewGround, kOffset, true, nullptr);
    engine.StepSeconds(1);
    EXPECT_EQ(SlideEnd({0, 0, 0}, right), Vector3Int(3, 0, 0));

    engine.StepSeconds(1);
    ASSERT_EQ(PaintedText(*playMap), ShiftedText({&kFirstWave, &kNewGround}, kOffset));
    const SlideCase widened[] = {
        {{0, 0, 0}, right, {6, 0, 0}}, {{6, 0, 0}, left, {0, 0, 0}}, {{0, 1, 0}, right, {2, 1, 0}},
        {{1, 1, 0}, down, {1, 0, 0}},  {{0, 0, 0}, up, {0, 3, 0}},
    };
    for (const SlideCase& c : widened) {
        EXPECT_EQ(SlideEnd(c.from, c.direction), c.to)
            << "widened, from " << c.from.x << "," << c.from.y;
    }
}

}  // namespace
