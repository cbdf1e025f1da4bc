#pragma once
// The trigger area above the view that takes back the bullets that hit nothing.

#include "game/Singleton.h"

class Collector : public Singleton<Collector> {
public:
    ENGINE_CLONEABLE(Collector)

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};
