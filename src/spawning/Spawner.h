#pragma once
// Marks the object that holds the spawn controller as a phase-following object of the field. It
// carries nothing of its own.

#include "play/PrimaryObject.h"

class Spawner : public PrimaryObject {
public:
    ENGINE_CLONEABLE(Spawner)
};
