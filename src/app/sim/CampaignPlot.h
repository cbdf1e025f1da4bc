#pragma once
// The campaign's curve as a picture, drawn by the game's own offscreen renderer: the tries of
// every level and seed above, the game seconds of the try that ended each level below, with the
// levels where a boss was fought shaded.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class CampaignPlot {
public:
    // `lines` are the campaign's level records. False with the reason when the PNG cannot be
    // drawn or written.
    static bool Draw(const std::vector<nlohmann::json>& lines, const std::filesystem::path& file,
                     std::string& error);
};
