// The gridfire program: reads the settings, starts the engine on the start-up scene (or the
// scene asked for) and runs it.

#include <cstdio>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "engine/analytics/Analytics.h"
#include "engine/analytics/JsonLinesSink.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Config.h"
#include "scenes/BuildList.h"

int main(int argc, char** argv) {
    AppOptions options;
    std::string error;
    if (!AppOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "gridfire: %s\n%s", error.c_str(), AppOptions::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(AppOptions::Usage().c_str(), stdout);
        return 0;
    }

    engine::Config config;
    if (!config.Load(engine::Config::DefaultSettingsFile(options.settings), options.settings)) {
        std::fprintf(stderr, "gridfire: %s\n", config.Error().c_str());
        return 1;
    }

    const uint64_t seed = options.seed ? *options.seed : engine::Random::FreshSeed();
    engine::Random::Global().Seed(seed);
    engine::Log::Info("Random seed " + std::to_string(seed));

    engine::Analytics::Main().Initialize(engine::JsonLinesSink::InDataDir(config.DataDir()));
    engine::Engine engine(config);
    scenes::RegisterBuildList(engine.Scenes());
    const bool loaded =
        options.scene ? engine.Scenes().LoadScene(*options.scene) : engine.Scenes().LoadScene(0);
    if (!loaded) return 1;

    // The window comes with the drawing layer; until then every run is a headless one.
    engine.StepSeconds(options.seconds);
    engine.Quit();
    return 0;
}
