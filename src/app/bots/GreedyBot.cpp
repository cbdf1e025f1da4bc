#include "app/bots/GreedyBot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tiles/Tilemap.h"
#include "game/Data.h"
#include "levels/GridPainter.h"
#include "play/PlayController.h"
#include "play/Player.h"
#include "play/Shooter.h"

namespace {

// A slide's speed, as the piece moves: Data::speedPerBlock seconds a world unit, plus the frame
// the swipe takes to land.
float MoveSeconds(int cells, float cellWidth) {
    return static_cast<float>(cells) * cellWidth * Data::speedPerBlock + 1.0f / 60;
}

struct Threat {
    int lane;
    float y;
    // From the first shot to its end, with the bullet's flight.
    float killSeconds;
    float secondsToLine;
};

}  // namespace

GreedyBot::GreedyBot(PlayerPace pace, uint64_t seed) : pace_(pace), random_(seed) {}

float GreedyBot::Normal() {
    // Box-Muller on our own generator, so that a seed replays on any library.
    const float u = std::max(random_.Value(), 1e-6f);
    const float v = random_.Value();
    return std::sqrt(-2.0f * std::log(u)) * std::cos(6.2831853f * v);
}

void GreedyBot::Notice() {
    noticed_.clear();
    judged_.clear();
    for (const FieldView::SeenBlock& block : view_.Blocks()) {
        if (block.seenSeconds < pace_.reactionSeconds) continue;
        float factor = 1;
        if (pace_.timingError > 0) {
            auto [it, fresh] = misjudgements_.try_emplace(block.sighting, 1.0f);
            // Within half either way: nobody takes a block at the top for one at the line.
            if (fresh) it->second = std::clamp(1 + pace_.timingError * Normal(), 0.5f, 1.5f);
            factor = it->second;
        }
        noticed_.push_back(block);
        judged_.push_back(factor);
    }
    // Forget the blocks that have left the field.
    if (misjudgements_.size() > 4 * noticed_.size() + 64) {
        std::unordered_map<uint64_t, float> kept;
        for (const FieldView::SeenBlock& block : view_.Blocks()) {
            auto it = misjudgements_.find(block.sighting);
            if (it != misjudgements_.end()) kept.insert(*it);
        }
        misjudgements_.swap(kept);
    }
}

std::optional<int> GreedyBot::PlayTarget(const engine::Tilemap& ground, engine::Vector3Int at,
                                         const Gun& gun) {
    const float cellWidth = ground.CellSize().x;
    // The slowest a block falls: the whole way in 12 s; unseen or slowed ones count as that.
    const float slowest = std::max(view_.EntryY() - view_.FinishY(), 0.1f) / 12.0f;
    std::vector<Threat> threats;
    for (std::size_t i = 0; i < noticed_.size(); ++i) {
        const FieldView::SeenBlock& block = noticed_[i];
        // A block seen gliding sideways is counted in the lane it is gliding to.
        const float x = block.at.x + block.sideSpeed * kGlideLookAhead;
        const int lane = ground.WorldToCell({x, block.at.y, 0}).x;
        const float speed = std::max(block.fallSpeed, slowest);
        // A shield's points go first, and the shot that breaks it does no more; a splitter's
        // halves come after it, so it is worth more than its number.
        float shots = std::ceil(block.shield / gun.damage) + std::ceil(block.hp / gun.damage);
        if (block.splits) shots += kSplitHalvesShare * std::ceil(block.hp / gun.damage);
        const float kill = shots / gun.rate + (block.at.y - gun.y) / gun.bulletSpeed;
        threats.push_back(
            {lane, block.at.y, kill, judged_[i] * (block.at.y - view_.FinishY()) / speed});
    }
    // Slides to each lane from where the piece stands; lanes it cannot reach are left out.
    std::map<int, float> reach;
    auto moveTo = [&](int lane) {
        auto it = reach.find(lane);
        if (it != reach.end()) return it->second;
        const SlidePlanner::Route route = planner_.RouteToColumn(at, lane);
        const float seconds = route.found ? (lane == at.x ? 0 : MoveSeconds(route.cells, cellWidth))
                                          : std::numeric_limits<float>::infinity();
        return reach[lane] = seconds;
    };

    // How well a plan that first takes down the lowest block of `first` ends: the gun then goes
    // on, block by block, to the lowest block of a lane whose time runs out first. The result is
    // the least time any block still has when its turn is over (negative: it gets through).
    auto worstSlack = [&](int first) {
        std::vector<bool> done(threats.size(), false);
        float clock = 0;
        int lane = at.x;
        float worst = std::numeric_limits<float>::infinity();
        for (std::size_t step = 0; step < threats.size(); ++step) {
            std::optional<std::size_t> pick;
            for (std::size_t i = 0; i < threats.size(); ++i) {
                if (done[i]) continue;
                // Only the lowest block of a lane can be hit.
                bool lowest = true;
                for (std::size_t j = 0; j < threats.size() && lowest; ++j) {
                    lowest = done[j] || threats[j].lane != threats[i].lane ||
                             threats[j].y >= threats[i].y || j == i;
                }
                if (!lowest) continue;
                if (step == 0 && threats[i].lane != first) continue;
                if (!pick || threats[i].secondsToLine < threats[*pick].secondsToLine) pick = i;
            }
            if (!pick) break;
            const Threat& threat = threats[*pick];
            if (threat.lane != lane) {
                clock += step == 0 ? moveTo(threat.lane)
                                   : MoveSeconds(std::abs(threat.lane - lane), cellWidth);
                lane = threat.lane;
            }
            clock += threat.killSeconds;
            worst = std::min(worst, threat.secondsToLine - clock);
            done[*pick] = true;
        }
        return worst;
    };

    std::set<int> lanes;
    for (const Threat& threat : threats) lanes.insert(threat.lane);
    std::optional<int> best, second;
    float bestSlack = -std::numeric_limits<float>::infinity(), secondSlack = bestSlack;
    auto consider = [&](int lane, float slack) {
        if (slack > bestSlack) {
            second = best;
            secondSlack = bestSlack;
            bestSlack = slack;
            best = lane;
        } else if (slack > secondSlack) {
            secondSlack = slack;
            second = lane;
        }
    };
    if (lanes.contains(at.x)) consider(at.x, worstSlack(at.x) + kHoldMargin);
    for (int lane : lanes) {
        if (lane == at.x || !std::isfinite(moveTo(lane))) continue;
        consider(lane, worstSlack(lane));
    }
    if (second && pace_.worseLaneChance > 0 && random_.Value() < pace_.worseLaneChance) {
        best = second;
        bestSlack = secondSlack;
    }

    const FieldView::SeenBoss* boss = view_.Boss();
    // With a boss about, its throws need only stopping, not clearing: while every one of them
    // can wait, the gun goes for the boss.
    if (boss == nullptr) return best;
    // Where the boss will be when the piece has slid there and the first bullet flies: it walks
    // on at the pace it walks now.
    const float ahead = (boss->at.y - gun.y) / gun.bulletSpeed + MoveSeconds(2, cellWidth);
    const float x = boss->at.x + boss->walkSpeed * ahead;
    const int bossLane = ground.WorldToCell({x, boss->at.y, 0}).x;
    // Under the boss, the gun leaves it only for a throw that cannot wait at all.
    const float margin = bossLane == at.x ? kUnderBossMargin : kBossMargin;
    if (best && bestSlack - (best == at.x ? kHoldMargin : 0) < margin) return best;
    return bossLane;
}

std::optional<int> GreedyBot::BonusTarget(const engine::Tilemap& ground, float pieceY) const {
    // Pickups that have slid past the piece are lost anyway. A gem or a heart before any coin.
    const FieldView::SeenPickup* best = nullptr;
    auto rank = [](const FieldView::SeenPickup& p) {
        return p.kind == Data::RewardType::Coins ? 1 : 0;
    };
    for (const FieldView::SeenPickup& pickup : view_.Pickups()) {
        if (pickup.at.y < pieceY - 0.3f) continue;
        if (best == nullptr || rank(pickup) < rank(*best) ||
            (rank(pickup) == rank(*best) && pickup.at.y < best->at.y))
            best = &pickup;
    }
    if (best == nullptr) return std::nullopt;
    return ground.WorldToCell({best->at.x, best->at.y, 0}).x;
}

void GreedyBot::Step() {
    PlayController* play = PlayController::Instance();
    view_.Look();
    Notice();
    Player* player = play->m_Player.Get();
    GridPainter* painter = play->Grid_Painter();
    if (player == nullptr || painter == nullptr || !player->canMove || player->isMoving) return;
    const engine::Tilemap* ground = painter->PlayTilemap.Get();
    if (ground == nullptr) return;
    planner_.Update(*ground);

    const engine::Vector3 at = player->transform()->Position();
    const engine::Vector3Int cell = ground->WorldToCell(at);
    const double now = engine::Time::GameTime();
    if (!pendingSwipe_.empty()) {
        if (now < swipeLands_) return;
        // A swipe meant for another cell (the piece was put back) is a finger lifted.
        if (pendingFrom_ == cell) {
            engine::Input::Current().InjectSwipe(pendingSwipe_);
            ++swipes_;
        }
        pendingSwipe_.clear();
        return;
    }
    if (now < nextPlan_) {
        // Between two looks the player carries on along the way it chose.
        if (!heading_) return;
        const std::string swipe = planner_.FirstSwipeToColumn(cell, *heading_);
        if (swipe.empty()) return;
        pendingSwipe_ = swipe;
        pendingFrom_ = cell;
        swipeLands_ = now + pace_.swipeSeconds;
        return;
    }
    nextPlan_ = now + pace_.replanSeconds;
    Gun gun;
    gun.y = at.y;
    if (const Shooter* shooter = player->shooter.Get()) {
        gun.damage = std::max(shooter->damage, 0.1f);
        gun.rate = std::max(shooter->fireRate, 0.1f);
        gun.bulletSpeed = std::max(shooter->fireForce, 1.0f);
    }
    std::optional<int> column =
        !view_.Pickups().empty() ? BonusTarget(*ground, at.y) : PlayTarget(*ground, cell, gun);
    // A way once taken is gone all the way: deciding anew from every cell on it would send the
    // piece back and forth between two lanes whose ways pass through each other's.
    if (heading_ && *heading_ != cell.x && column && planner_.RouteToColumn(cell, *heading_).found)
        column = heading_;
    heading_ = column;
    if (!column) return;
    const std::string swipe = planner_.FirstSwipeToColumn(cell, *column);
    if (swipe.empty()) return;
    if (pace_.swipeSeconds > 0) {
        pendingSwipe_ = swipe;
        pendingFrom_ = cell;
        swipeLands_ = now + pace_.swipeSeconds;
        return;
    }
    engine::Input::Current().InjectSwipe(swipe);
    ++swipes_;
}
