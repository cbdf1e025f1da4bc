#pragma once
// Owns the level's spawners and steps them once a frame.

#include "game/Singleton.h"

class Spawn_Controller : public Singleton<Spawn_Controller> {
public:
    ENGINE_CLONEABLE(Spawn_Controller)
};
