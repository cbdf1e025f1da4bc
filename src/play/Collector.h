#pragma once
// The area above the view that takes back stray bullets and pickups.

#include "game/Singleton.h"

class Collector : public Singleton<Collector> {
public:
    ENGINE_CLONEABLE(Collector)
};
