/*
 * Drives the camera that frames a level's ground, through its own calls and through the play
 * controller, in a small scene stepped frame by frame. A framing call measures the cells' extents
 * at once, then glides the camera for 30 frames; only at the end does the finish line appear and
 * the callback run. The position stored at that end is the centre that later shakes move around
 * and return to, so the shake tests frame the level first. Idle framing uses a band of the view
 * instead and leaves that stored position as it was.
 */
#include "content/Layers.h"
#include "levels/TiltCamera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tiles/Grid.h"
#include "engine/tiles/GroundObstacles.h"
#include "engine/tiles/Tilemap.h"
#include "levels/GridPainter.h"
#include "levels/LevelController.h"
#include "levels/LevelData.h"
#include "play/PlayController.h"
#include "support/EngineFixture.h"
#include "support/GroundField.h"

namespace {

using engine::Vector3;
using engine::Vector3Int;
using Cells = std::vector<Vector3Int>;

// The game scene's framing: a view 8 units half-high whose bottom edge sits 1.2 below the lowest
// base corner, and a finish line 0.4 above the top of the base cells.
constexpr float kCameraSize = 8;
constexpr float kCameraZ = -10;
constexpr float kOffsetY = -1.2f;
// Measured from the top edge of the highest base row. The extents hold lower corners, so the
// expected heights also add one cell, 1.28.
constexpr float kFinishLineOffset = 0.4f;
// The frame counts rest on 60 steps to a second: 30 / 60 = 0.5 s and 12 / 60 = 0.2 s.
constexpr int kFramingFrames = 30;  // 0.5 s
constexpr int kShakeFrames = 12;    // 0.2 s

// Every cell of columns x0..x1 and rows y0..y1.
Cells Block(int x0, int x1, int y0, int y1) {
    Cells cells;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) cells.push_back({x, y, 0});
    }
    return cells;
}

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what,
                float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what << " y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what << " z";
}

std::string PaintedText(const engine::Tilemap& map) {
    // The set sorts the cells and drops duplicates, so the text depends on which cells are painted
    // and not on the order of painting. ShiftedText builds its text the same way, so the two can
    // be compared as strings and a failure prints both lists.
    std::set<Vector3Int> cells(map.PaintedCells().begin(), map.PaintedCells().end());
    std::ostringstream out;
    for (const Vector3Int& c : cells) out << "(" << c.x << "," << c.y << ") ";
    return out.str();
}

std::string ShiftedText(const Cells& list, Vector3Int offset) {
    std::set<Vector3Int> cells;
    for (const Vector3Int& c : list) cells.insert(c + offset);
    std::ostringstream out;
    for (const Vector3Int& c : cells) out << "(" << c.x << "," << c.y << ") ";
    return out.str();
}

// The game scene's camera with its finish line, the play field's ground and the controllers,
// with a level whose base cells differ from its first wave's ground.
class TiltCameraTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        cameraObject = MakeObject("Main Camera");
        cameraObject->transform()->SetPosition({0, 0, kCameraZ});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographicSize = kCameraSize;
        tilt = cameraObject->AddComponent<TiltCamera>();
        tilt->offsetY = kOffsetY;
        tilt->finishLineOffset = kFinishLineOffset;
        finishLine = MakeObject("Finish Line");
        // Starts hidden, so a test that finds it active knows that a framing turned it on.
        finishLine->SetActive(false);
        tilt->finishLine = finishLine;

        const enginetest::Ground ground = enginetest::BuildGround(scene, true);
        grid = ground.grid;
        playMap = ground.playMap;
        tempMap = ground.tempMap;
        painter = ground.painter;

        engine::GameObject* controllers = MakeObject("Controllers");
        levels = controllers->AddComponent<LevelController>();
        play = controllers->AddComponent<PlayController>();

        level = std::make_shared<LevelData>();
        level->offset = {-2, -3, 0};
        // Framed: columns -2..2 and rows -3..-2.
        level->BaseCells = Block(0, 4, 0, 1);
        level->Waves.resize(2);
        // Taller than the base cells, with the same lowest row. Framing this ground by mistake
        // would give a highest corner of 0 instead of -2.56 and put the finish line at 1.68
        // instead of -0.88.
        level->Waves[0].cells = Block(0, 4, 0, 3);
        level->Waves[1].cells = Block(0, 5, 0, 4);
        levels->currentLevel = level;

        // The scene must have this camera as its main one before any test runs; a failed assertion
        // here stops the test body from running.
        ASSERT_EQ(engine::Camera::Main(), camera);
    }

    // The callback adds to a counter of the fixture, so tests can tell a callback that never ran
    // from one that ran once or twice.
    std::function<void()> CountActions() {
        return [this] {
            ++actions;
        };
    }

    Vector3 CameraPosition() const { return cameraObject->transform()->Position(); }
    Vector3 FinishLinePosition() const { return finishLine->transform()->Position(); }

    // Frames the level's base cells at full speed and waits for the glide to end.
    void FrameLevel() {
        // The extents are set during this call, but the camera, the finish line and the stored
        // position are final only after the 30 steps that follow.
        tilt->OnPlay(CountActions());
        engine.StepFrames(kFramingFrames);
    }

    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    TiltCamera* tilt = nullptr;
    engine::GameObject* finishLine = nullptr;
    engine::Grid* grid = nullptr;
    engine::Tilemap* playMap = nullptr;
    engine::Tilemap* tempMap = nullptr;
    GridPainter* painter = nullptr;
    LevelController* levels = nullptr;
    PlayController* play = nullptr;
    std::shared_ptr<LevelData> level;
    int actions = 0;
};

// Where framing the level's base cells puts the camera and the finish line.
const Vector3 kLevelTarget{0.64f, kCameraSize - 3.84f + kOffsetY, kCameraZ};
// The highest base row is -2, with its lower corner at -2 * 1.28 = -2.56; one cell and the offset
// more give -0.88. The camera's height above comes from the lowest row, -3: 8 - 3.84 - 1.2 = 2.96,
// which puts the view's bottom edge at -5.04, 1.2 below the corner at -3.84.
constexpr float kLevelFinishY = -2.56f + kFinishLineOffset + 1.28f;

struct FramingCase {
    const char* name;
    Cells cells;
    Vector3Int offset;
    // Extents of the cells' lower left corners, not of their outer edges: columns -2..2 give -2.56
    // to 2.56, although the last square ends at 3.84.
    float minX, maxX, minY, maxY;
    // The middle of the two x extents plus half a cell, 0.64, to make up for the corners. Columns
    // -2..1 give (-2.56 + 1.28) / 2 + 0.64 = 0.
    float targetX;
};

TEST_F(TiltCameraTest, FramingCentresOnTheCellsAndPutsTheFinishLineAboveThem) {
    const FramingCase cases[] = {
        {"five columns around 0", Block(-2, 2, 0, 0), {}, -2.56f, 2.56f, 0, 0, 0.64f},
        {"five columns by offset", Block(0, 4, 0, 0), {-2, 0, 0}, -2.56f, 2.56f, 0, 0, 0.64f},
        {"four columns", Block(-2, 1, 0, 0), {}, -2.56f, 1.28f, 0, 0, 0},
        {"four columns by offset", Block(0, 3, 0, 2), {-2, 0, 0}, -2.56f, 1.28f, 0, 2.56f, 0},
        {"one column", Block(0, 0, 0, 1), {}, 0, 0, 0, 1.28f, 0.64f},
        {"seven columns below 0", Block(-3, 3, -3, -1), {}, -3.84f, 3.84f, -3.84f, -1.28f, 0.64f},
        {"offset down", Block(0, 6, 0, 2), {-3, -4, 0}, -3.84f, 3.84f, -5.12f, -2.56f, 0.64f},
        // Above the origin the lowest corner still counts by its size.
        {"rows above 0", Block(-1, 1, 2, 3), {}, -1.28f, 1.28f, 2.56f, 3.84f, 0.64f},
        // A cell's depth is ignored.
        {"cells off depth",
         {{-1, 0, 3}, {0, 0, -2}, {1, 0, 7}},
         {0, 0, 5},
         -1.28f,
         1.28f,
         0,
         0,
         0.64f},
        // Nothing to frame: the extents keep their starting values.
        {"no cells", {}, {}, 100, -100, 100, -100, 0.64f},
    };
    for (const FramingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases share a target, so the camera, the line and the counter are reset;
        // otherwise a case could pass on what the one before it left behind.
        cameraObject->transform()->SetPosition({3, 3, kCameraZ});
        finishLine->SetActive(false);
        actions = 0;

        tilt->IncludeTileMap(c.cells, c.offset, false, CountActions());
        // Read before any frame is stepped: the extents must be ready when the call returns, while
        // the camera has yet to glide.
        EXPECT_NEAR(tilt->minX, c.minX, 1e-5);
        EXPECT_NEAR(tilt->maxX, c.maxX, 1e-5);
        EXPECT_NEAR(tilt->minY, c.minY, 1e-5);
        EXPECT_NEAR(tilt->maxY, c.maxY, 1e-5);
        engine.StepFrames(kFramingFrames);

        // The lowest corner counts by its distance from 0, so 2.56 and -2.56 both give 8 - 2.56 -
        // 1.2 = 4.24. With no cells the starting value 100 gives -93.2.
        const Vector3 target{c.targetX, kCameraSize - std::fabs(c.minY) + kOffsetY, kCameraZ};
        ExpectNear(CameraPosition(), target, "camera");
        EXPECT_TRUE(finishLine->ActiveSelf());
        ExpectNear(FinishLinePosition(), {target.x, c.maxY + kFinishLineOffset + 1.28f, 0},
                   "finish line");
        // A tolerance of 0 asks for the very position the camera ended on, as shakes later return
        // to the stored one.
        ExpectNear(tilt->initialPosition, cameraObject->transform()->LocalPosition(),
                   "initial position", 0);
        EXPECT_EQ(actions, 1);
    }
}

TEST_F(TiltCameraTest, TheExtentsFollowAMovedGrid) {
    grid->transform()->SetPosition({0.5f, -1, 0});
    // The offset of 1 turns columns -1..2 into 0..3, and the grid's own position is added after
    // scaling: the largest x is 0.5 + 3 * 1.28 = 4.34 and the smallest y is -1 + 1.28 = 0.28.
    tilt->SetTileData(Block(-1, 2, 1, 3), {1, 0, 0});
    EXPECT_NEAR(tilt->minX, 0.5f, 1e-5);
    EXPECT_NEAR(tilt->maxX, 0.5f + 3 * 1.28f, 1e-5);
    EXPECT_NEAR(tilt->minY, -1 + 1.28f, 1e-5);
    EXPECT_NEAR(tilt->maxY, -1 + 3 * 1.28f, 1e-5);
}

TEST_F(TiltCameraTest, TheGlideTakesHalfASecondBeforeTheLineShowsAndTheActionRuns) {
    const Vector3 start = CameraPosition();
    // A value no framing here produces, so the check one frame before the end can show that the
    // stored position is not touched during the glide.
    tilt->initialPosition = {9, 9, 9};
    tilt->OnPlay(CountActions());

    // In-out cubic: a fifth of the way in time is 3.2 % of the way.
    engine.StepFrames(kFramingFrames / 5);
    // The first half of the curve is 4 * t^3, and 4 * 0.2^3 = 0.032. Of the 2.96 units to climb,
    // only about 0.095 are done after 6 frames.
    ExpectNear(CameraPosition(), start + (kLevelTarget - start) * 0.032f, "a fifth in", 2e-3f);

    // 30 - 6 - 1 = 23 more steps stop at frame 29, the last one on which nothing may have
    // finished. The camera is then almost there but not yet on the target.
    engine.StepFrames(kFramingFrames - kFramingFrames / 5 - 1);
    EXPECT_EQ(actions, 0);
    EXPECT_FALSE(finishLine->ActiveSelf());
    EXPECT_EQ(tilt->initialPosition, Vector3(9, 9, 9));
    EXPECT_GT(std::fabs(CameraPosition().y - start.y), 0.9f * std::fabs(kLevelTarget.y - start.y));
    EXPECT_NE(CameraPosition().y, kLevelTarget.y);

    engine.StepFrames(1);
    EXPECT_EQ(actions, 1);
    ExpectNear(CameraPosition(), kLevelTarget, "camera");
    EXPECT_TRUE(finishLine->ActiveSelf());
    ExpectNear(FinishLinePosition(), {kLevelTarget.x, kLevelFinishY, 0}, "finish line");
    EXPECT_EQ(tilt->initialPosition, cameraObject->transform()->LocalPosition());
    EXPECT_EQ(tilt->currentLevel, level);

    // Long after the glide the callback must not run again and the camera must not drift.
    engine.StepSeconds(2);
    EXPECT_EQ(actions, 1);
    ExpectNear(CameraPosition(), kLevelTarget, "camera later");
}

TEST_F(TiltCameraTest, TheEditorFramesAtOnceAndKeepsTheLinesOwnX) {
    cameraObject->transform()->SetPosition({5, 5, kCameraZ});
    finishLine->transform()->SetPosition({2.5f, 7, 3});
    // With the editor flag set there is no glide: the checks below come before any step. The
    // finish line takes its new height and a depth of 0 but keeps x = 2.5, and the callback is not
    // run, even a second later.
    tilt->IncludeTileMap(Block(-2, 2, 0, 0), {}, true, CountActions());

    ExpectNear(CameraPosition(), {0.64f, kCameraSize + kOffsetY, kCameraZ}, "camera");
    EXPECT_TRUE(finishLine->ActiveSelf());
    ExpectNear(FinishLinePosition(), {2.5f, kFinishLineOffset + 1.28f, 0}, "finish line");
    engine.StepSeconds(1);
    EXPECT_EQ(actions, 0);
    ExpectNear(CameraPosition(), {0.64f, kCameraSize + kOffsetY, kCameraZ}, "camera later");

    // The level's own base cells, the same way.
    finishLine->SetActive(false);
    tilt->OnPlayEditor();
    ExpectNear(CameraPosition(), kLevelTarget, "level camera");
    EXPECT_TRUE(finishLine->ActiveSelf());
    ExpectNear(FinishLinePosition(), {2.5f, kLevelFinishY, 0}, "level finish line");
}

TEST_F(TiltCameraTest, IdleHidesTheFinishLine) {
    // The line starts hidden, so it has to be shown by a framing first or the check after idle
    // would prove nothing.
    FrameLevel();
    ASSERT_TRUE(finishLine->ActiveSelf());
    tilt->OnIdle();
    EXPECT_FALSE(finishLine->ActiveSelf());
}

TEST_F(TiltCameraTest, WithoutALevelPlayLeavesTheCameraAlone) {
    levels->currentLevel = nullptr;
    const Vector3 start = CameraPosition();
    // With no current level, neither call may move the camera, show the line or run the callback.
    tilt->OnPlay(CountActions());
    tilt->OnPlayEditor();
    engine.StepSeconds(1);
    EXPECT_EQ(CameraPosition(), start);
    EXPECT_EQ(actions, 0);
    EXPECT_FALSE(finishLine->ActiveSelf());
}

// Every shaken position lies within the power of the framed position, in x and y only.
void ExpectShakenAround(Vector3 position, Vector3 centre, float power) {
    const float dx = position.x - centre.x;
    const float dy = position.y - centre.y;
    // The limit is a circle, not a square: at power 0.3 a shift of 0.3 in both x and y would be
    // 0.42 away and fail. The small addition allows for rounding.
    EXPECT_LE(std::sqrt(dx * dx + dy * dy), power + 1e-5f);
    EXPECT_EQ(position.z, centre.z);
}

TEST_F(TiltCameraTest, AShakeJittersAroundTheFramedPositionForAFifthOfASecond) {
    FrameLevel();
    // A fixed seed makes random numbers drawn from the global generator repeat from run to run, so
    // the spread checks below do not depend on luck.
    engine::Random::Global().Seed(7);
    const Vector3 centre = tilt->initialPosition;
    tilt->Shaking(0.3f);
    EXPECT_EQ(tilt->shakePower, 0.3f);
    EXPECT_TRUE(tilt->isShaking);

    std::set<std::pair<float, float>> seen;
    float largest = 0;
    for (int frame = 1; frame <= kShakeFrames; ++frame) {
        engine.StepFrames(1);
        const Vector3 p = CameraPosition();
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        ExpectShakenAround(p, centre, 0.3f);
        seen.insert({p.x, p.y});
        largest = std::max(largest, std::hypot(p.x - centre.x, p.y - centre.y));
        // The flag holds through frame 11 and is off after frame 12, the same step that puts the
        // camera back.
        EXPECT_EQ(tilt->isShaking, frame < kShakeFrames);
    }
    // More than 6 different positions in 12 frames rule out a camera that stands still or jumps
    // between a few points; the next check rules out a jitter too small to see.
    EXPECT_GT(seen.size(), kShakeFrames / 2u);
    EXPECT_GT(largest, 0.1f);

    // Its end puts the camera back where it frames the field.
    EXPECT_EQ(CameraPosition(), centre);
    engine.StepSeconds(1);
    EXPECT_FALSE(tilt->isShaking);
    EXPECT_EQ(CameraPosition(), centre);
    EXPECT_EQ(tilt->initialPosition, centre);
}

// A glide to a new framing ends a running shake; the shake's end leaves the glide alone.
TEST_F(TiltCameraTest, AFramingDuringAShakeIsNotUndoneByTheShakesEnd) {
    FrameLevel();
    tilt->Shaking(0.3f);
    engine.StepFrames(2);
    // Starts a glide elsewhere with 10 of the shake's 12 frames still to run. The flag must drop
    // at once, as a shake that went on would put the camera back on the stored position in the
    // middle of the glide.
    ASSERT_TRUE(tilt->FrameIdle({{0, 0, 0}, {4, 3, 0}}, {-2, -3, 0}, 0.1f));
    EXPECT_FALSE(tilt->isShaking);
    engine.StepSeconds(1);
    const Vector3 idle = CameraPosition();
    // Idle framing does not store its end position, so the two must differ. If they were equal,
    // the shake's return had won over the glide.
    EXPECT_NE(idle, tilt->initialPosition);
    engine.StepSeconds(1);
    EXPECT_EQ(CameraPosition(), idle);
}

TEST_F(TiltCameraTest, AShakeRunsOnGameTime) {
    FrameLevel();
    engine::Time::SetTimeScale(0.5f);
    tilt->Shaking(0.1f);
    // At half speed the 0.2 s of game time take 24 frames instead of 12, so the shake is still on
    // after 23 and over after one more.
    engine.StepFrames(2 * kShakeFrames - 1);
    EXPECT_TRUE(tilt->isShaking);
    engine.StepFrames(1);
    EXPECT_FALSE(tilt->isShaking);
}

TEST_F(TiltCameraTest, TheFirstOfTwoOverlappingShakesEndsBoth) {
    FrameLevel();
    engine::Random::Global().Seed(11);
    const Vector3 centre = tilt->initialPosition;
    tilt->Shaking(0.05f);
    // The second shake starts halfway through the first: the first ends on frame 12, while the
    // second alone would last until frame 18.
    engine.StepFrames(kShakeFrames / 2);

    tilt->Shaking(0.5f);
    EXPECT_EQ(tilt->shakePower, 0.5f);
    EXPECT_TRUE(tilt->isShaking);
    float largest = 0;
    for (int frame = 0; frame < kShakeFrames / 2; ++frame) {
        engine.StepFrames(1);
        const Vector3 p = CameraPosition();
        ExpectShakenAround(p, centre, 0.5f);
        largest = std::max(largest, std::hypot(p.x - centre.x, p.y - centre.y));
    }
    // The newer, stronger power took over at once.
    EXPECT_GT(largest, 0.05f);
    // The first shake's end stops the second too, which has 0.1 s still to run, and frames the
    // field again.
    EXPECT_FALSE(tilt->isShaking);
    EXPECT_EQ(CameraPosition(), centre);
    // Steps past the moment when the second shake would have ended by itself, to show that nothing
    // moves or restarts.
    engine.StepFrames(kShakeFrames / 2);
    EXPECT_FALSE(tilt->isShaking);
    EXPECT_EQ(CameraPosition(), centre);
}

// The menu shows the first wave's whole ground (columns -2..2, rows -3..0 here) centred in the
// idle band of the view, whatever the camera framed before.
TEST_F(TiltCameraTest, PlayControllerIdleHidesTheLinePaintsTheGroundAndCentresItInTheMenuBand) {
    // Run before the idle and retry calls; the two checks below confirm that it linked the
    // controller to this scene's camera and its framing component.
    play->InitializeController();
    ASSERT_EQ(play->tiltCamera.Get(), tilt);
    ASSERT_EQ(play->MainCamera.Get(), camera);
    tilt->idleViewBottom = 0.25f;
    tilt->idleViewTop = 0.75f;
    // Far above the ground's middle at y = -1.28, so the glide has a clear way down, which is
    // checked one frame before its end.
    cameraObject->transform()->SetPosition({0.64f, 10, kCameraZ});
    finishLine->SetActive(true);
    // Paints a cell outside the level, so the text checks fail if idle leaves the old ground in
    // either map.
    painter->SetWaveGround({{9, 9, 0}}, {}, false, nullptr);

    play->OnIdle();
    EXPECT_FALSE(finishLine->ActiveSelf());
    EXPECT_EQ(PaintedText(*playMap), ShiftedText(level->Waves[0].cells, level->offset));
    EXPECT_EQ(PaintedText(*tempMap), ShiftedText(level->Waves[0].cells, level->offset));

    engine.StepFrames(kFramingFrames - 1);
    EXPECT_LT(CameraPosition().y, 10);
    engine.StepFrames(1);
    // The squares' corners: x -2.56 .. 3.84, y -3.84 .. 1.28.
    const Vector3 lowerLeft = camera->WorldToViewportPoint({-2.56f, -3.84f, 0});
    const Vector3 upperRight = camera->WorldToViewportPoint({3.84f, 1.28f, 0});
    EXPECT_NEAR((lowerLeft.x + upperRight.x) / 2, 0.5f, 1e-5f);
    EXPECT_NEAR((lowerLeft.y + upperRight.y) / 2, 0.5f, 1e-5f);
    // The ground is 5.12 units high. In a view of 16 units that is 0.32 of the height, which fits
    // into the band of 0.5 between the two limits.
    EXPECT_GT(lowerLeft.y, tilt->idleViewBottom);
    EXPECT_LT(upperRight.y, tilt->idleViewTop);
    const Vector3 framed = CameraPosition();
    engine.StepSeconds(1);
    EXPECT_EQ(CameraPosition(), framed);
    EXPECT_EQ(framed.z, kCameraZ);
}

TEST_F(TiltCameraTest, PlayControllerRetryRepaintsTheFirstWaveAndLeavesTheFramedCamera) {
    play->InitializeController();
    play->OnIdle();
    // Lets the idle glide end before the level is framed, so that only one glide moves the camera
    // at a time.
    engine.StepFrames(kFramingFrames);
    FrameLevel();
    const Vector3 framed = CameraPosition();
    ExpectNear(framed, kLevelTarget, "framed");
    // Stands for a game that has reached the second wave, whose ground is one column wider and one
    // row taller than the first.
    painter->SetWaveGround(level->Waves[1].cells, level->offset, false, nullptr);

    // The ground is compared without stepping a frame, so the repaint has to happen within the
    // call. The second stepped afterwards would show a glide if retry had started one.
    play->OnRetryGame();
    EXPECT_EQ(PaintedText(*playMap), ShiftedText(level->Waves[0].cells, level->offset));
    EXPECT_EQ(PaintedText(*tempMap), ShiftedText(level->Waves[0].cells, level->offset));
    engine.StepSeconds(1);
    EXPECT_EQ(CameraPosition(), framed);
}

}  // namespace
