/*
 * Keeps the first scene up until analytics calls back, then loads the scene that suits the
 * player's saved state.
 */
#include "game/StartupSceneLoader.h"

#include "engine/analytics/Analytics.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/SaveStore.h"
#include "game/Data.h"

namespace {
constexpr int kGameSceneBuildIndex = 1;
}

void StartupSceneLoader::Start() {
    // The call-back may come on a later frame, by which time this scene may be gone.
    engine::Ref<StartupSceneLoader> self(this);
    engine::Analytics::Main().OnInitialized([self](bool, bool) {
        // Neither flag is read, so the choice of scene rests on the save file alone, whatever
        // analytics reports.
        if (StartupSceneLoader* loader = self.Get()) loader->OnAnalyticsReady();
    });
}

void StartupSceneLoader::OnAnalyticsReady() {
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    if (engine::SaveStore::For(Data::SaveSettings()).Exists()) {
        scenes.LoadScene(kGameSceneBuildIndex);
    } else {
        scenes.LoadScene(Data::tutorial_scene_name);
    }
}
