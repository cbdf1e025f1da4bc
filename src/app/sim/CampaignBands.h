#pragma once
// The campaign's records added up per band of levels, and the curve's goals checked against
// them: what docs/balance.md shows, worked out by the command it quotes.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class CampaignBands {
public:
    // One row per ten levels, then one per goal band (1-10, 11-40, 41-70, 71-100): first tries
    // won, the median level's and boss fight's seconds, boss levels' first tries lost, the
    // median closest approach, skips, and coins earned and spent.
    static std::string Table(const std::vector<nlohmann::json>& lines);
    // One row per ten levels of the economy, summed over the seeds: the coins the result cards
    // paid, what gifts and trades brought, what went on upgrades; then the medians over the
    // seeds at the band's last level: each upgrade row, the gifts claimed and trades made
    // since the start, and the gems and hearts held.
    static std::string Economy(const std::vector<nlohmann::json>& lines);
    // What an income step costs and returns over the levels left: every step the records show
    // bought, and whether it paid back; then, after level 1, 10, 20 and so on, the next step's
    // price, what it returns by the last level and when it has paid back (medians over seeds).
    static std::string IncomePayback(const std::vector<nlohmann::json>& lines);
    // Each goal of the curve, what the records show and whether it is met.
    static std::string Goals(const std::vector<nlohmann::json>& lines);
};
