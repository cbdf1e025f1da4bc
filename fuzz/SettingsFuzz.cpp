// settings.json as the game reads it at start, and every setting through every getter.

#include "FuzzTarget.h"
#include "engine/storage/Config.h"

void FuzzSettings(std::string_view input) {
    engine::Config config;
    if (!config.LoadText(input, "fuzz-settings.json")) {
        if (config.Error().empty()) FuzzFault("settings refused without a message");
        return;
    }
    if (config.DataDir().empty()) FuzzFault("settings loaded without a data folder");
    for (const char* key :
         {"dataDir", "culture", "saveIterations", "windowWidth", "fontPath", "volume", "sound"}) {
        (void)config.GetString(key, "");
        (void)config.GetInt(key, 0);
        (void)config.GetFloat(key, 0);
        (void)config.GetBool(key, false);
    }
}
