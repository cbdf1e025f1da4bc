#pragma once
// What a player sees of the field in one look: each block where it is drawn, the number on it and
// whether it is the boss; each pickup of the bonus stage and what it looks like; the finish
// line; and, from looking frame after frame, how fast each block falls and which way the boss
// walks; the marks a kind wears: a shield's badge and its number, a splitter's seam, and (seen
// move) a drifter's glide. Nothing that is not drawn: no budgets, timers or destinations.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Vector2.h"
#include "game/Data.h"

namespace engine {
class GameObject;
}

class FieldView {
public:
    struct SeenBlock {
        engine::Vector2 at;
        float hp = 0;
        // Downward, in world units a second; 0 until the block has been seen move.
        float fallSpeed = 0;
        // Game seconds since the block came into view, and a number that stays with it while
        // it is in view.
        float seenSeconds = 0;
        uint64_t sighting = 0;
        // The number on a shield's badge, 0 without one.
        float shield = 0;
        // Wears a splitter's seam: it will break into two.
        bool splits = false;
        // Sideways, in world units a second: a drifter on its glide.
        float sideSpeed = 0;
    };
    struct SeenBoss {
        engine::Vector2 at;
        float hp = 0;
        // Sideways, in world units a second: 0 while it stands.
        float walkSpeed = 0;
    };
    struct SeenPickup {
        engine::Vector2 at;
        Data::RewardType kind = Data::RewardType::Coins;
    };

    // Looks again; call once a frame.
    void Look();

    const std::vector<SeenBlock>& Blocks() const { return blocks_; }
    const SeenBoss* Boss() const { return hasBoss_ ? &boss_ : nullptr; }
    const std::vector<SeenPickup>& Pickups() const { return pickups_; }
    float FinishY() const { return finishY_; }
    // Where blocks come into view.
    float EntryY() const { return entryY_; }

private:
    struct Track {
        engine::Vector2 at;
        engine::Vector2 velocity;
        double time = 0;
        double firstSeen = 0;
        int64_t frame = 0;
        uint64_t sighting = 0;
    };
    // The object's track, moved on to this look.
    const Track& Follow(const engine::GameObject* object, engine::Vector2 at);
    void See(engine::GameObject* object);

    std::vector<SeenBlock> blocks_;
    SeenBoss boss_;
    bool hasBoss_ = false;
    std::vector<SeenPickup> pickups_;
    float finishY_ = 0;
    float entryY_ = 0;
    std::unordered_map<const engine::GameObject*, Track> tracks_;
    int64_t frame_ = 0;
    uint64_t sightings_ = 0;
};
