// Steady play allocates nothing per frame, effects included: the real game scene on a busy
// level, the gun firing, blocks hit and destroyed, their bursts, popups and shakes, counted by
// the benchmarks' allocation counter (this program's only source that replaces operator new).

#include <gtest/gtest.h>

#include <cstdint>

#include "../../bench/AllocationCounter.h"
#include "engine/core/Time.h"
#include "levels/LevelBalance.h"
#include "play/PlayController.h"
#include "support/GameSession.h"

namespace {

class SteadyPlayAllocationTest : public enginetest::GameSession {
protected:
    std::optional<int> StartLevel() const override { return 12; }
};

TEST_F(SteadyPlayAllocationTest, AFrameOfPlayWithEffectsAllocatesNothing) {
    data->Damage = data->Rate = LevelBalance::ExpectedUpgradeSteps(11);
    Tap(StartButton());
    // Past the first wave's caption, with every pool and cached text warmed up by the first
    // half minute of play.
    for (int i = 0; i < 60 * 30; ++i) {
        bot.Step();
        Frame();
    }
    ASSERT_EQ(State(), Data::GameState::Game);
    const int killsBefore = PlayController::Instance()->destroyedBlocks;
    const uint64_t before = bench::Allocations();
    constexpr int kFrames = 60 * 10;
    for (int i = 0; i < kFrames; ++i) Frame();
    const uint64_t allocations = bench::Allocations() - before;
    EXPECT_GT(PlayController::Instance()->destroyedBlocks, killsBefore) << "no kill to measure";
    EXPECT_EQ(allocations, 0u) << static_cast<double>(allocations) / kFrames << " per frame";
}

}  // namespace
