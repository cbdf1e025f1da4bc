// The pause and the skip in the real scenes, with the real painter and the piece's real moves:
// nothing moves the piece while the game is paused, and a skip lands the piece and the ground
// of the next level, whatever was under way.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/input/Input.h"
#include "engine/tiles/Tilemap.h"
#include "levels/GridPainter.h"
#include "levels/LevelBalance.h"
#include "levels/LevelController.h"
#include "play/PlayController.h"
#include "play/Player.h"
#include "support/GameSession.h"
#include "ui/PlayPanel.h"

namespace {

using State = Data::GameState;
using engine::Vector3;

class PauseAndSkipTest : public enginetest::GameSession {
protected:
    Player& Piece() { return *PlayController::Instance()->m_Player.Get(); }
    Vector3 PiecePosition() { return Piece().transform()->Position(); }
    PlayPanel& Hud() { return *Ui().playPanel.Get(); }
    GridPainter& Painter() { return *PlayController::Instance()->Grid_Painter(); }

    // START, then on until the piece may move.
    void Play() {
        Tap(StartButton());
        ASSERT_TRUE(Until([&] { return Piece().canMove; }, 3));
    }
    // The skip button, offered at once, tapped.
    void TapSkip() {
        Hud().ShowSkipButton(0, 5);
        Frame();
        Tap(Hud().skipButton->GetComponent<engine::Button>());
    }
    // Where the current level puts the piece: the first cell of its first wave.
    Vector3 StartCell() {
        const LevelData* current = LevelController::CurrentLevel();
        return Painter().CellWorldPos(current->Waves[0].cells[0], current->offset);
    }
    std::vector<engine::Vector3Int> PaintedCells() {
        std::vector<engine::Vector3Int> cells = Painter().PlayTilemap->PaintedCells();
        std::sort(cells.begin(), cells.end());
        return cells;
    }
    std::vector<engine::Vector3Int> FirstWaveCells() {
        const LevelData* current = LevelController::CurrentLevel();
        std::vector<engine::Vector3Int> cells;
        for (engine::Vector3Int c : current->Waves[0].cells) cells.push_back(c + current->offset);
        std::sort(cells.begin(), cells.end());
        return cells;
    }
};

// The same on a level of its own.
template <int Number>
class OnLevel : public PauseAndSkipTest {
protected:
    std::optional<int> StartLevel() const override { return Number; }
};
using SkipOnLevel30 = OnLevel<30>;
using SkipOnLevel8 = OnLevel<8>;

TEST_F(PauseAndSkipTest, NothingMovesThePieceWhileThePauseCoverShows) {
    Play();
    const Vector3 before = PiecePosition();
    Key("Escape");
    ASSERT_TRUE(Hud().IsPaused());
    // The direction keys and WASD swipe; a drag goes under the cover.
    for (const char* key : {"Down", "S", "Right", "D"}) Key(key);
    engine::Input::Current().PointerDown(1, {200, 1200});
    Frame();
    engine::Input::Current().PointerMove(1, {800, 1200});
    Frame();
    engine::Input::Current().PointerUp(1, {800, 1200});
    Frame();
    Key("Escape");
    ASSERT_FALSE(Hud().IsPaused());
    Run(1);
    EXPECT_EQ(PiecePosition(), before);

    // Unpaused, the same key slides it.
    Key("Down");
    Run(1);
    EXPECT_LT(PiecePosition().y, before.y);
}

// A long slide on level 30, then SKIP while it runs: the piece stands on level 31's start cell,
// not where the slide was heading.
TEST_F(SkipOnLevel30, ASkipDuringASlidePlacesThePieceOnTheNextStartCell) {
    Play();
    // Down a row, then the three cells to the left: 0.19 s of sliding.
    engine::Input::Current().InjectSwipe("Down");
    Frame();
    ASSERT_TRUE(Until([&] { return !Piece().isMoving; }, 1));
    const Vector3 from = PiecePosition();
    engine::Input::Current().InjectSwipe("Left");
    Frame();
    ASSERT_TRUE(Piece().isMoving);
    TapSkip();
    ASSERT_EQ(State(), State::Idle);
    EXPECT_EQ(LevelController::Instance()->CurrentLevelNumber(), 31);
    Run(1);
    EXPECT_EQ(PiecePosition(), StartCell()) << "from " << from.x;
    EXPECT_FALSE(Piece().isMoving);
}

// Level 8's second wave widens the field with a blink of new ground; a skip half a second into
// it leaves level 9's menu with level 9's ground only, then and two seconds later.
TEST_F(SkipOnLevel8, ASkipDuringTheBlinkOfNewGroundLeavesTheNextLevelsGroundAlone) {
    const int k = LevelBalance::ExpectedUpgradeSteps(7);
    data->Damage = data->Rate = k;
    Play();
    playing = true;
    ASSERT_TRUE(Until([&] { return Painter().TempTile->gameObject()->ActiveSelf(); }, 200));
    playing = false;
    Run(0.5);
    TapSkip();
    ASSERT_EQ(State(), State::Idle);
    EXPECT_EQ(PaintedCells(), FirstWaveCells());
    Run(3);
    EXPECT_EQ(PaintedCells(), FirstWaveCells());
    EXPECT_FALSE(Painter().TempTile->gameObject()->ActiveSelf());
}

}  // namespace
