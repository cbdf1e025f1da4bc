// prefs.json as the device's settings are read, every key through every getter.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzTarget.h"
#include "engine/storage/JsonValues.h"
#include "engine/storage/Prefs.h"

void FuzzPrefs(std::string_view input) {
    const engine::Prefs prefs("fuzz-prefs.json", input);
    std::vector<std::string> keys = {"sound", "music", "volume", "LastOpenTime"};
    bool tooDeep = false;
    const nlohmann::json parsed =
        nlohmann::json::parse(input, engine::JsonDepthLimit(tooDeep), false);
    if (parsed.is_object()) {
        for (const auto& [key, value] : parsed.items()) keys.push_back(key);
    }
    for (const std::string& key : keys) {
        (void)prefs.GetString(key, "");
        (void)prefs.GetInt(key, 0);
        (void)prefs.GetFloat(key, 0);
    }
    // What a flush would write, as it is written when a sound setting changes.
    const std::string text = prefs.Text();
    const engine::Prefs again("fuzz-prefs.json", text);
    if (again.Text() != text) FuzzFault("the prefs did not survive a rewrite");
}
