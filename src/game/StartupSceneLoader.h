#pragma once
// The first scene's one job: once analytics is ready, open the game scene for a player who has
// played before (a save file exists), or the tutorial for a first launch.

#include "engine/core/Component.h"

class StartupSceneLoader : public engine::Component {
public:
    ENGINE_CLONEABLE(StartupSceneLoader)

    void Start() override;

private:
    void OnAnalyticsReady();
};
