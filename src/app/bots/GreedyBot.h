#pragma once
// A player for headless runs that looks at the field (FieldView) and acts only through swipe
// names. In play it stands in a lane until the blocks there are down, leaving it only for a
// block nearer the line that could not wait; with a boss on the field it goes for the boss while
// the thrown blocks are far from the line. In the bonus stage it takes the gem and the heart
// first, then the lowest coins. Its pace (PlayerPace) says how late it sees, how slowly it
// swipes, how often it thinks again and how it misjudges: the expert is exact and instant.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/bots/FieldView.h"
#include "app/bots/PlayerPace.h"
#include "app/bots/SlidePlanner.h"
#include "engine/core/Random.h"
#include "engine/core/Vector3Int.h"

class Player;
namespace engine {
class Tilemap;
}

class GreedyBot {
public:
    // `seed` draws the pace's misjudgements and wrong lanes; the expert draws nothing.
    explicit GreedyBot(PlayerPace pace = PlayerPace::Expert(), uint64_t seed = 0);

    // One look at the field, and at most one swipe; call it once a frame.
    void Step();

    int Swipes() const { return swipes_; }

    // How much better, in seconds a block could still wait, a plan must be to leave the lane
    // the bot holds.
    static constexpr float kHoldMargin = 0.4f;
    // Thrown blocks that can wait this long leave the bot free to shoot at the boss.
    static constexpr float kBossMargin = 2.5f;
    // Under the boss, the gun leaves it only for a throw with less time than this to spare.
    static constexpr float kUnderBossMargin = 1.0f;
    // Seconds ahead at which a block seen moving sideways is placed: a glide's length.
    static constexpr float kGlideLookAhead = 0.45f;
    // A splitter's cost grows by this share of its own shots: the halves that follow it.
    static constexpr float kSplitHalvesShare = 0.5f;

private:
    struct Gun {
        float damage = 1;
        float rate = 1;
        float bulletSpeed = 30;
        float y = 0;
    };
    std::optional<int> PlayTarget(const engine::Tilemap& ground, engine::Vector3Int at,
                                  const Gun& gun);
    std::optional<int> BonusTarget(const engine::Tilemap& ground, float pieceY) const;
    // The blocks in view long enough to have been noticed, each with its misjudgement.
    void Notice();
    // A normal draw, for the misjudgements.
    float Normal();

    PlayerPace pace_;
    engine::Random random_;
    std::vector<FieldView::SeenBlock> noticed_;
    // Per block in `noticed_`: the factor its time to the line is judged by.
    std::vector<float> judged_;
    std::unordered_map<uint64_t, float> misjudgements_;
    // The next game time at which the plan may change.
    double nextPlan_ = 0;
    // A swipe on its way, where it was decided, and when it lands.
    std::string pendingSwipe_;
    engine::Vector3Int pendingFrom_;
    double swipeLands_ = 0;

    FieldView view_;
    SlidePlanner planner_;
    // The lane the piece is on its way to.
    std::optional<int> heading_;
    int swipes_ = 0;
};
