#pragma once
// The player's piece: slides from cell to cell on swipes and carries the gun.

#include "play/PrimaryObject.h"

class Player : public PrimaryObject {
public:
    ENGINE_CLONEABLE(Player)

    // The block waves are done: the gun stops while the piece may still move to the pickups.
    void OnReward() {}
};
