#include "app/bots/GreedyBot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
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

std::optional<int> GreedyBot::PlayTarget(const engine::Tilemap& ground, engine::Vector3Int at,
                                         const Gun& gun) const {
    const float cellWidth = ground.CellSize().x;
    // The slowest a block falls: the whole way in 12 s; unseen or slowed ones count as that.
    const float slowest = std::max(view_.EntryY() - view_.FinishY(), 0.1f) / 12.0f;
    std::vector<Threat> threats;
    for (const FieldView::SeenBlock& block : view_.Blocks()) {
        const int lane = ground.WorldToCell({block.at.x, block.at.y, 0}).x;
        const float speed = std::max(block.fallSpeed, slowest);
        const float kill =
            std::ceil(block.hp / gun.damage) / gun.rate + (block.at.y - gun.y) / gun.bulletSpeed;
        threats.push_back({lane, block.at.y, kill, (block.at.y - view_.FinishY()) / speed});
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
    std::optional<int> best;
    float bestSlack = -std::numeric_limits<float>::infinity();
    if (lanes.contains(at.x)) {
        best = at.x;
        bestSlack = worstSlack(at.x) + kHoldMargin;
    }
    for (int lane : lanes) {
        if (lane == at.x || !std::isfinite(moveTo(lane))) continue;
        const float slack = worstSlack(lane);
        if (slack > bestSlack) {
            bestSlack = slack;
            best = lane;
        }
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
    Player* player = play->m_Player.Get();
    GridPainter* painter = play->Grid_Painter();
    if (player == nullptr || painter == nullptr || !player->canMove || player->isMoving) return;
    const engine::Tilemap* ground = painter->PlayTilemap.Get();
    if (ground == nullptr) return;
    planner_.Update(*ground);

    const engine::Vector3 at = player->transform()->Position();
    const engine::Vector3Int cell = ground->WorldToCell(at);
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
    engine::Input::Current().InjectSwipe(swipe);
    ++swipes_;
}
