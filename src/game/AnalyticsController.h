#pragma once
// Reports the start of a new game and the end of a level to the analytics facade.

#include "game/Controller.h"
#include "game/Singleton.h"

class AnalyticsController : public Singleton<AnalyticsController, Controller> {
public:
    ENGINE_CLONEABLE(AnalyticsController)

    void OnPlay() override;
    void OnResult() override;

    void WinLevel();
    void LoseLevel();
};
