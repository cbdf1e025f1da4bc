/*
 * Drives the piece over a small grid and checks how swipes, slides, the gun and pickups depend on
 * each other. A swipe goes either through the input service, which needs a frame step to reach the
 * piece, or straight into its handlers, which act at once. While a slide runs the gun holds its
 * fire, fresh swipes are dropped and one turn can wait. The phase methods decide beforehand
 * whether the piece may move and whether the gun is on, so the tests call one before they swipe.
 */
#include "content/Layers.h"
#include "play/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Ease.h"
#include "play/ICollectable.h"
#include "play/ShootProjectiles.h"
#include "support/PlayerField.h"

namespace {

using engine::Vector3;

// Counts calls instead of setting a flag, so a pickup collected twice during one touch shows up as
// 2.
class PickupProbe : public engine::Component, public ICollectable {
public:
    ENGINE_CLONEABLE(PickupProbe)
    int collected = 0;
    void OnCollect() override { ++collected; }
};

class PlayerTest : public playertest::PlayerField {
protected:
    engine::Transform* Effect() { return player->MoveEffectGO->transform(); }

    // Swipes by name through the input service and steps until the move is over, checking on
    // every frame that the piece is where a move of `seconds` with the piece's ease puts it.
    void ExpectSlide(const std::string& swipe, Vector3 target, float seconds) {
        // The start is read before the swipe goes in, because the expected path is interpolated
        // from it on every frame.
        const Vector3 from = player->transform()->Position();
        engine::Input::Current().InjectSwipe(swipe);
        int frames = 0;
        do {
            engine.StepFrames(1);
            ++frames;
            const double share = std::min(1.0, frames * engine::Engine::kHeadlessFrame / seconds);
            // The ease is taken from the piece itself, so this check follows a change of its curve
            // and pins only the duration and the end points.
            const float eased = static_cast<float>(engine::EaseValue(player->moveEase, share));
            const Vector3 expected = from + (target - from) * eased;
            const Vector3 at = player->transform()->Position();
            ASSERT_NEAR(at.x, expected.x, 1e-4f) << "frame " << frames;
            // The limit of 120 frames makes a slide that never ends fail the checks below instead
            // of hanging the run.
            ASSERT_NEAR(at.y, expected.y, 1e-4f) << "frame " << frames;
        } while (player->isMoving && frames < 120);
        EXPECT_FALSE(player->isMoving);
        // 0.192 s is 11.52 frames, so the slide ends in frame 12; 0.064 s is 3.84, so in frame 4.
        // The small subtraction keeps a duration of exactly whole frames from being rounded up by
        // float error.
        EXPECT_EQ(player->transform()->Position(), target);
        // The move ends in the first frame that reaches its duration.
        EXPECT_EQ(frames, static_cast<int>(std::ceil(seconds * 60 - 1e-3)));
    }
};

TEST_F(PlayerTest, ASwipeSlidesToTheCentreOfTheLastCellBeforeTheObstacle) {
    struct Case {
        const char* swipe;
        int column, row;
        std::optional<std::pair<int, int>> target;
        float seconds;
        float effectDegrees;
    };
    // The durations follow from a pace of 0.05 s per unit: 3.84 units take 0.192 s and 1.28 units
    // take 0.064 s. A case without a target expects no slide at all, and its 45 degrees is the
    // angle set before the swipe.
    const Case cases[] = {
        {"Right", 1, 0, {{4, 0}}, 0.192f, 90},  // three cells: 3.84 units
        {"Right", 3, 0, {{4, 0}}, 0.064f, 90},  // the next cell: 1.28 units
        {"Left", 3, 1, {{0, 1}}, 0.192f, -90},
        {"Up", 2, 0, {{2, 1}}, 0.064f, 180},
        {"Down", 2, 1, {{2, 0}}, 0.064f, 0},
        // Against the edge: the hit lies in the piece's own cell, 0 units away.
        {"Right", 4, 0, std::nullopt, 0, 45},
        {"Up", 0, 1, std::nullopt, 0, 45},
    };
    player->OnPlay();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.swipe) + " from column " + std::to_string(c.column) + " row " +
                     std::to_string(c.row));
        const Vector3 from = Centre(c.column, c.row);
        player->transform()->SetPosition(from);
        // No direction turns the effect to 45 degrees, so finding 45 afterwards proves that a
        // blocked swipe left it alone.
        Effect()->SetRotation(45);
        // Particles left from the case before would otherwise be counted as this one's.
        player->moveParticle->Clear();
        if (c.target) {
            ExpectSlide(c.swipe, Centre(c.target->first, c.target->second), c.seconds);
            EXPECT_GT(player->moveParticle->ParticleCount(), 0) << "the move effect played";
        } else {
            engine::Input::Current().InjectSwipe(c.swipe);
            engine.StepFrames(2);
            EXPECT_FALSE(player->isMoving);
            EXPECT_EQ(player->transform()->Position(), from);
            EXPECT_EQ(player->moveParticle->ParticleCount(), 0);
        }
        EXPECT_FLOAT_EQ(Effect()->Rotation(), c.effectDegrees);
    }
}

TEST_F(PlayerTest, OnlyATargetFartherThanNineTenthsOfAUnitIsMovedTo) {
    struct Case {
        bool alongRow;  // else straight out of the plane, where the float distance is exact
        float distance;
        bool moves;
    };
    const Case cases[] = {
        {false, 0.9f, false},
        {false, 0.91f, true},
        {true, 0.9f, false},
        {true, 0.91f, true},
    };
    const Vector3 target = Centre(4, 0);
    player->OnPlay();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.alongRow ? "x " : "z ") + std::to_string(c.distance));
        Vector3 from = target;
        if (c.alongRow) {
            // The nearest start in the row at no more than that distance: no float difference
            // from 3.2 is exactly 0.9.
            from.x = target.x - c.distance;
            // Steps through neighbouring floats towards the target until the computed distance no
            // longer exceeds the wanted one. For 0.9 this gives the largest start that must still
            // be refused; for 0.91 the result stays well above the limit.
            while (Vector3::Distance(from, target) > c.distance) {
                from.x = std::nextafter(from.x, target.x);
            }
        } else {
            from.z = c.distance;
            ASSERT_EQ(Vector3::Distance(from, target), c.distance);
        }
        player->transform()->SetPosition(from);

        // Calling the handler directly starts the slide within the call, so isMoving can be read
        // without stepping a frame.
        player->OnSwipeHandler("Right");
        EXPECT_EQ(player->isMoving, c.moves);
        // Longer than any slide here: 0.91 units at 0.05 s per unit take about 0.046 s.
        engine.StepSeconds(0.1);
        EXPECT_EQ(player->transform()->Position(), c.moves ? target : from);
    }
}

TEST_F(PlayerTest, NamesOtherThanTheFourDirectionsLogZeroAndDoNothing) {
    engine::LogCapture log;
    player->OnPlay();
    const Vector3 from = Centre(2, 0);
    player->transform()->SetPosition(from);
    int zeros = 0;
    // Direction names must match exactly, so wrong case, a trailing space and the empty name are
    // all refused.
    for (const char* name : {"up", "UP", "right", "Right ", "", "Zero", "Fire"}) {
        SCOPED_TRACE(name);
        engine::Input::Current().InjectSwipe(name);
        engine.StepFrames(2);
        // The count rises by exactly one per swipe although two frames pass, so a refused name is
        // not handled again in the next frame.
        EXPECT_EQ(log.Count("Zero"), ++zeros);
        EXPECT_TRUE(log.ContainsError("Zero"));
        EXPECT_FALSE(player->isMoving);
        EXPECT_EQ(player->transform()->Position(), from);
    }
    // Not obeyed at all while the piece may not move: nothing is logged.
    player->OnResult();
    player->OnSwipeHandler("up");
    EXPECT_EQ(log.Count("Zero"), zeros);
}

TEST_F(PlayerTest, ASwipeDuringAMoveIsDroppedNotQueued) {
    player->OnPlay();
    player->transform()->SetPosition(Centre(1, 0));
    engine::Input::Current().InjectSwipe("Right");
    // Three frames into a slide of twelve, so both swipes below arrive well before it ends.
    engine.StepFrames(3);
    ASSERT_TRUE(player->isMoving);
    engine::Input::Current().InjectSwipe("Left");
    engine::Input::Current().InjectSwipe("Up");
    ASSERT_TRUE(engine.StepUntil([&] { return !player->isMoving; }, 60));
    // Leaves time for a wrongly queued swipe to start and carry the piece away from column 4.
    engine.StepSeconds(0.5);
    EXPECT_EQ(player->transform()->Position(), Centre(4, 0));
    EXPECT_FLOAT_EQ(Effect()->Rotation(), 90) << "the dropped swipes did not turn the effect";

    // Standing again, the next swipe is obeyed.
    ExpectSlide("Left", Centre(0, 0), 5.12f * 0.05f);
}

TEST_F(PlayerTest, ThePhasesSwitchMovementAndTheGun) {
    struct Phase {
        const char* name;
        void (Player::*call)();
        bool canMove;
        bool gunOn;
    };
    // Each phase that turns the gun on follows one that turned it off, so every switch is a real
    // change and the gun starts fresh each time. OnReward is the one phase that allows movement
    // without the gun.
    const Phase phases[] = {
        {"InitializeObject", &Player::InitializeObject, false, false},
        {"OnPlay", &Player::OnPlay, true, true},
        {"OnReward", &Player::OnReward, true, false},
        {"OnResult", &Player::OnResult, false, false},
        {"OnPlayTutorial", &Player::OnPlayTutorial, true, true},
        {"OnIdle", &Player::OnIdle, false, false},
        {"OnPlay", &Player::OnPlay, true, true},
        {"OnResult", &Player::OnResult, false, false},
    };
    // Something to shoot at up column 1's lane, too strong to break.
    StandingBlock(100000, {Centre(1, 0).x, 5, 0});
    ShootProjectiles* aim = shooter->laser();
    ASSERT_NE(aim, nullptr);
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.name);
        // The swipe at the end of the previous round may have left the piece in column 4, so it
        // goes back under the block before the phase begins.
        player->transform()->SetPosition(Centre(1, 0));
        (player->*phase.call)();
        EXPECT_EQ(player->canMove, phase.canMove);
        EXPECT_EQ(shooter->allowAbility, phase.gunOn);
        EXPECT_EQ(aim->line->gameObject()->ActiveSelf(), phase.gunOn);

        engine.StepFrames(1);
        EXPECT_EQ(shooter->isShooting, phase.gunOn) << "a fresh gun fires in its first frame";
        EXPECT_EQ(aim->cursor->ActiveSelf(), phase.gunOn);

        player->OnSwipeHandler("Right");
        // The slide from column 1 to column 4 needs 0.192 s, so 0.3 s is enough for it to finish.
        engine.StepSeconds(0.3);
        EXPECT_EQ(player->transform()->Position(), Centre(phase.canMove ? 4 : 1, 0));
    }
}

TEST_F(PlayerTest, TheGunHoldsItsFireWhileThePieceMovesAndResumesOnArrival) {
    Block* block = StandingBlock(100000, {Centre(4, 0).x, 5, 0});
    player->transform()->SetPosition(Centre(1, 0));
    player->OnPlay();
    engine.StepFrames(1);
    EXPECT_FALSE(shooter->isShooting) << "nothing in column 1's lane";

    engine::LineRenderer* line = shooter->laser()->line.Get();
    engine::Input::Current().InjectSwipe("Right");
    std::vector<float> aimStarts;
    while (true) {
        engine.StepFrames(1);
        // Leaves before the checks, because the frame that ends the slide also sets CanShoot
        // again.
        if (!player->isMoving) break;
        EXPECT_FALSE(shooter->CanShoot);
        EXPECT_FALSE(shooter->isShooting);
        EXPECT_TRUE(LiveBullets().empty());
        aimStarts.push_back(line->GetPosition(0).x);
    }
    ASSERT_GE(aimStarts.size(), 5u);
    EXPECT_TRUE(std::is_sorted(aimStarts.begin(), aimStarts.end()));
    EXPECT_GT(aimStarts.back(), aimStarts.front() + 2) << "the aiming line followed the piece";
    EXPECT_TRUE(shooter->CanShoot);

    // Arrival only permits shooting; the shot itself comes one frame later, which is why exactly
    // one bullet is expected here.
    engine.StepFrames(1);
    EXPECT_TRUE(shooter->isShooting) << "the first frame after the move";
    EXPECT_EQ(LiveBullets().size(), 1u);
    EXPECT_TRUE(shooter->laser()->cursor->ActiveSelf());
    EXPECT_NEAR(shooter->laser()->cursor->transform()->Position().x,
                block->transform()->Position().x, 1e-4f);
}

TEST_F(PlayerTest, ThePlacementMoveAlsoHoldsTheGun) {
    StandingBlock(100000, {Centre(2, 0).x, 5, 0});
    player->transform()->SetPosition(Centre(0, 0));
    player->OnPlay();
    player->MoveToPoint(Centre(2, 0), 0.1f);
    EXPECT_TRUE(player->isMoving);
    EXPECT_FALSE(shooter->CanShoot);
    // 0.1 s is six frames, so the move ends in the last of them and no bullet has left yet; the
    // seventh frame fires.
    engine.StepFrames(6);
    EXPECT_FALSE(player->isMoving);
    EXPECT_TRUE(shooter->CanShoot);
    EXPECT_EQ(player->transform()->Position(), Centre(2, 0));
    EXPECT_TRUE(LiveBullets().empty());
    engine.StepFrames(1);
    EXPECT_TRUE(shooter->isShooting);
}

TEST_F(PlayerTest, ThePieceCollectsWhatItTouchesAndOnlyThat) {
    player->OnReward();
    player->canMove = true;
    player->transform()->SetPosition(Centre(0, 0));

    auto pickupAt = [&](const char* name, Vector3 at, bool collectable) {
        engine::GameObject* object = MakeObject(name);
        object->layer = Layers::kReward;
        object->transform()->SetPosition(at);
        object->AddComponent<engine::CircleCollider2D>()->radius = 0.4f;
        object->GetComponent<engine::CircleCollider2D>()->isTrigger = true;
        // The plain object has the same layer and trigger but no ICollectable, so touching it must
        // neither collect anything nor stop the slide.
        return collectable ? object->AddComponent<PickupProbe>() : nullptr;
    };
    // One resting where the piece slides to, one riding down onto it, one next door.
    PickupProbe* resting = pickupAt("Resting", Centre(4, 0), true);
    PickupProbe* riding = pickupAt("Riding", Centre(4, 1), true);
    // One row above the path: the piece passes a full cell, 1.28 units, below it, beyond the reach
    // of its 0.4 radius.
    PickupProbe* beside = pickupAt("Beside", Centre(3, 1), true);
    pickupAt("Plain", Centre(2, 0), false);
    engine.StepFrames(3);
    EXPECT_EQ(resting->collected, 0);

    player->OnSwipeHandler("Right");
    engine.StepSeconds(0.5);
    EXPECT_EQ(resting->collected, 1) << "through the plain one on the way";

    // Half a unit above the resting piece is close enough to touch, while the row above, where it
    // waited until now, was not.
    riding->transform()->SetPosition(Centre(4, 0) + Vector3(0, 0.5f, 0));
    engine.StepFrames(2);
    EXPECT_EQ(riding->collected, 1);
    EXPECT_EQ(resting->collected, 1) << "collected once per touch";
    EXPECT_EQ(beside->collected, 0);
}

// One held drag with a corner: the turn comes while the first slide runs, waits for its end,
// and takes the piece on round the corner. The drag goes through the input script, the
// detector and the piece, as a finger's would.
TEST_F(PlayerTest, ADragThatTurnsTakesThePieceRoundTheCorner) {
    player->transform()->SetPosition(Centre(0, 0));
    player->OnPlay();
    // The script names absolute frames, so the drag is set to begin with the next one.
    const int64_t start = engine::Time::FrameCount() + 1;
    std::vector<std::string> errors;
    // The points run 400 to the right and then 400 towards smaller y, which is up on the screen,
    // so the drag asks for Right and then Up.
    std::optional<engine::InputScript> script = engine::InputScript::Parse(
        "f" + std::to_string(start) + " drag 200 1500 600 1500 600 1100\n", "corner.input", errors);
    ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front());
    engine::Input::Current().Play(std::move(*script));
    bool queuedWhileSliding = false;
    for (int frame = 0; frame < 60; ++frame) {
        engine.StepFrames(1);
        // Sampled after every frame, since the waiting turn is gone once the first slide ends and
        // the second begins.
        queuedWhileSliding |= player->isMoving && player->HasQueuedTurn();
    }
    EXPECT_TRUE(queuedWhileSliding) << "the turn came before the first slide ended";
    EXPECT_FALSE(player->isMoving);
    EXPECT_EQ(player->transform()->Position(), Centre(4, 1));
}

TEST_F(PlayerTest, OnlyTurnsWaitForTheSlideAndOnlyTheLatestOne) {
    player->OnPlay();
    // Brings the piece back to the left end and starts the four-cell slide, so that each part
    // below acts while a slide is running.
    auto slideFromStart = [&] {
        player->PlaceAt(Centre(0, 0), 0);
        engine.StepFrames(1);
        player->OnSwipeHandler("Right");
        ASSERT_TRUE(player->isMoving);
    };
    // A fresh flick during a slide is lost, as ever.
    slideFromStart();
    // The second value tells a turn within a held drag (true) from a fresh flick (false); only a
    // turn may wait.
    player->OnSwipe({"Up", false});
    engine.StepSeconds(1);
    EXPECT_EQ(player->transform()->Position(), Centre(4, 0));

    // Two turns during one slide: the later wins.
    slideFromStart();
    player->OnSwipe({"Up", true});
    player->OnSwipe({"Left", true});
    engine.StepSeconds(1);
    // Left alone brings the piece back to column 0 of the bottom row. Had Up been kept as well, it
    // would have finished in the row above.
    EXPECT_EQ(player->transform()->Position(), Centre(0, 0));

    // A turn still waiting when the level ends is forgotten.
    slideFromStart();
    player->OnSwipe({"Up", true});
    player->OnResult();
    engine.StepSeconds(1);
    // OnResult drops the waiting turn but lets the running slide finish, so the piece still
    // reaches column 4.
    EXPECT_EQ(player->transform()->Position(), Centre(4, 0));
    EXPECT_FALSE(player->HasQueuedTurn());

    // A turn with the piece standing moves it at once.
    player->OnPlay();
    player->OnSwipe({"Up", true});
    EXPECT_TRUE(player->isMoving);
    engine.StepSeconds(1);
    EXPECT_EQ(player->transform()->Position(), Centre(4, 1));
}

}  // namespace
