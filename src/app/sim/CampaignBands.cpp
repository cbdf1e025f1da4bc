/*
 * Boils campaign records, one JSON line per level and seed, down to Markdown tables and bullet
 * lists. Add is the shared step: it picks the lines of a level range and reduces them to Figures,
 * which Table and Economy print and Goals tests against fixed limits. IncomePayback goes its own
 * way, since it has to follow each seed from level to level. Nothing is kept between calls, so
 * each function works from the lines it is given.
 */
#include "app/sim/CampaignBands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "game/Data.h"

namespace {

// Both ends belong to the band.
struct Band {
    int from, to;
};

// kWinLow and kWinHigh are read with this array's index, so a band added or moved here needs its
// two limits at the same place there.
const Band kGoalBands[] = {{1, 10}, {11, 40}, {41, 70}, {71, 100}};
// The share of first tries each goal band must win.
const double kWinLow[] = {0.95, 0.80, 0.65, 0.50};
const double kWinHigh[] = {1.00, 0.95, 0.85, 0.75};

// Takes a copy, so sorting leaves the caller's order alone. An even count averages the middle two:
// 10, 20, 40, 50 gives 30. No values give 0, which callers cannot tell from a real 0.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2;
}

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Percent(double share) {
    return Fixed(100 * share, 0) + " %";
}

// A level won on its second try counts as a lost first try, and so does one never won.
bool FirstTryWon(const nlohmann::json& line) {
    return line["won"].get<bool>() && line["tries"].get<int>() == 1;
}

// One try that reached the boss is enough, even if the others ended before it.
bool BossLevel(const nlohmann::json& line) {
    for (const auto& seconds : line["bossSeconds"])
        if (seconds.get<double>() > 0) return true;
    return false;
}

// Sums and medians of one level range. The shares are worked out on demand and give 0 instead of
// dividing by zero when the range has no runs or no boss runs.
struct Figures {
    int runs = 0, firstTries = 0, bossRuns = 0, bossLost = 0, skips = 0;
    double medianSeconds = 0, medianBoss = 0, medianClosest = 0, longestBoss = 0;
    long coinsEarned = 0, coinsSpent = 0, coinsShop = 0;
    double FirstTryShare() const { return runs > 0 ? double(firstTries) / runs : 0; }
    double BossLostShare() const { return bossRuns > 0 ? double(bossLost) / bossRuns : 0; }
};

// A run here is one line, a seed's whole stay on a level, however many tries it took. Ranges may
// overlap between calls, as each call counts from zero.
Figures Add(const std::vector<nlohmann::json>& lines, Band band) {
    Figures f;
    std::vector<double> seconds, boss, closest;
    for (const nlohmann::json& line : lines) {
        const int level = line["level"].get<int>();
        if (level < band.from || level > band.to) continue;
        ++f.runs;
        if (FirstTryWon(line)) ++f.firstTries;
        if (line["skipped"].get<bool>()) ++f.skips;
        // The last entry is the winning try, so the time of lost tries stays out of the median. A
        // won line must therefore hold at least one entry.
        if (line["won"].get<bool>()) seconds.push_back(line["gameSeconds"].back().get<double>());
        if (BossLevel(line)) {
            ++f.bossRuns;
            // Counts the first try of a boss level as lost whatever ended it, whether or not the
            // boss had appeared by then.
            if (!FirstTryWon(line)) ++f.bossLost;
            for (const auto& s : line["bossSeconds"])
                f.longestBoss = std::max(f.longestBoss, s.get<double>());
            if (line["won"].get<bool>()) boss.push_back(line["bossSeconds"].back().get<double>());
        }
        if (line.contains("closestSeconds")) {
            // Each line gives its least value over all tries, once. Entries that are not numbers
            // are passed over, and a line with none adds nothing, where a 0 would drag the median
            // down.
            std::optional<double> least;
            for (const auto& s : line["closestSeconds"]) {
                if (s.is_number())
                    least = least ? std::min(*least, s.get<double>()) : s.get<double>();
            }
            if (least) closest.push_back(*least);
        }
        // What the level's result cards brought in and what went on upgrades, between its
        // tries and after it; older records have no chores' figures and count them as cards'.
        const long before = line["coinsBefore"].get<long>();
        const long after = line["coinsAfter"].get<long>();
        const long left = line["coinsLeft"].get<long>();
        if (line.contains("upgradeCoins")) {
            const long shop = line["shopCoins"].get<long>();
            const long spent = line["upgradeCoins"].get<long>();
            f.coinsSpent += spent;
            f.coinsShop += shop;
            // Solves left = before + earned + shop - spent for earned. With 100 before, 150 left,
            // 30 from the shop and 200 spent, the cards brought 150 - 100 - 30 + 200 = 220.
            f.coinsEarned += left - before - shop + spent;
        } else {
            // Without separate figures, the rise from before to after counts as earned and the
            // drop from after to left as spent; coinsShop gets nothing.
            f.coinsEarned += after - before;
            f.coinsSpent += after - left;
        }
    }
    f.medianSeconds = Median(seconds);
    f.medianBoss = Median(boss);
    f.medianClosest = Median(closest);
    return f;
}

// The cells must keep the order of the header in Table. A range without boss runs shows dashes, so
// that it does not read as 0 % lost.
std::string Row(const std::string& name, const Figures& f) {
    return "| " + name + " | " + std::to_string(f.runs) + " | " + Percent(f.FirstTryShare()) +
           " | " + Fixed(f.medianSeconds, 0) + " | " +
           (f.bossRuns > 0 ? Percent(f.BossLostShare()) + " | " + Fixed(f.medianBoss, 0)
                           : std::string("- | -")) +
           " | " + Fixed(f.medianClosest, 1) + " | " + std::to_string(f.skips) + " | " +
           std::to_string(f.coinsEarned) + " / " + std::to_string(f.coinsSpent) + " |\n";
}

int LastLevel(const std::vector<nlohmann::json>& lines) {
    int last = 0;
    for (const nlohmann::json& line : lines) last = std::max(last, line["level"].get<int>());
    return last;
}

// The median over the seeds of a figure of the band's last level.
std::string EndMedian(const std::vector<nlohmann::json>& lines, int level, const char* key) {
    std::vector<double> values;
    for (const nlohmann::json& line : lines) {
        if (line["level"].get<int>() == level && line.contains(key))
            values.push_back(line[key].get<double>());
    }
    // A dash says that no line of this level has the key; a plain Median would show 0 there.
    return values.empty() ? "-" : Fixed(Median(values), 0);
}

}  // namespace

std::string CampaignBands::Economy(const std::vector<nlohmann::json>& lines) {
    std::string text =
        "| levels | coins from result cards | from gifts and trades | spent on upgrades | "
        "damage / rate / income at the end | gifts / trades so far | gems / hearts at the end "
        "|\n|---|---:|---:|---:|---:|---:|---:|\n";
    const int last = LastLevel(lines);
    for (int from = 1; from <= last; from += 10) {
        // The last range is cut to the last recorded level, because the end medians read exactly
        // that level. With records up to 37 the row is 31-37, and a row ending at 40 would find no
        // figures.
        const int to = std::min(from + 9, last);
        const Figures f = Add(lines, {from, to});
        auto at = [&](const char* key) {
            return EndMedian(lines, to, key);
        };
        text += "| " + std::to_string(from) + "-" + std::to_string(to) + " | " +
                std::to_string(f.coinsEarned) + " | " + std::to_string(f.coinsShop) + " | " +
                std::to_string(f.coinsSpent) + " | " + at("damage") + " / " + at("rate") + " / " +
                at("income") + " | " + at("giftsClaimed") + " / " + at("trades") + " | " +
                at("gems") + " / " + at("hearts") + " |\n";
    }
    return text;
}

std::string CampaignBands::IncomePayback(const std::vector<nlohmann::json>& lines) {
    // Per seed, each level's income level after its chores and the coins an income step adds
    // on it: a tenth of a coin per destroyed block, over all its tries.
    struct Level {
        int income = 0;
        double stepReturn = 0;
    };
    // Both maps are ordered, which the walks below rely on: they go through a seed's levels by
    // rising number, whatever the order of the lines.
    std::map<long, std::map<int, Level>> seeds;
    for (const nlohmann::json& line : lines) {
        if (!line.contains("blocksDestroyed") || !line.contains("income")) continue;
        // The entry is made on first use with income 0 and no return. Tries that destroyed 120 and
        // 80 blocks add 12 and 8, so a step returns 20 coins on that level.
        Level& level = seeds[line["seed"].get<long>()][line["level"].get<int>()];
        level.income = line["income"].get<int>();
        for (const auto& blocks : line["blocksDestroyed"])
            level.stepReturn += 0.1 * blocks.get<int>();
    }
    if (seeds.empty()) return "";
    const int last = LastLevel(lines);
    // The price of going from this income level to the next, rounded up to whole coins.
    auto price = [](int income) {
        return std::ceil(
            static_cast<double>(Data::IncomeProgressFormula(static_cast<float>(income))));
    };
    // The level by which a step of `cost` bought after level `after` has paid back; 0 if never.
    auto paidBackAt = [&](const std::map<int, Level>& levels, int after, double cost) {
        double back = 0;
        // Starts with the level after `after`: a step bought once that level is over earns nothing
        // on it.
        for (auto it = levels.upper_bound(after); it != levels.end(); ++it) {
            back += it->second.stepReturn;
            if (back >= cost) return it->first;
        }
        return 0;
    };
    std::string text;
    int bought = 0, unpaid = 0, lastBought = 0;
    std::string unpaidAt;
    for (const auto& [seed, levels] : seeds) {
        // Each seed starts from income 0, so all the steps held at its first recorded level count
        // as bought there.
        int before = 0;
        for (const auto& [number, level] : levels) {
            // Income going from 2 to 4 means two steps, priced at 2 and at 3. Each is tested alone
            // against the same returns, since every step adds the same amount per block.
            for (int step = before; step < level.income; ++step) {
                ++bought;
                lastBought = std::max(lastBought, number);
                if (paidBackAt(levels, number, price(step)) == 0) {
                    ++unpaid;
                    // A level appears once per unpaid step, so its number can repeat in the list.
                    unpaidAt += (unpaidAt.empty() ? "" : ", ") + std::to_string(number);
                }
            }
            before = level.income;
        }
    }
    text += "- income steps bought: " + std::to_string(bought) + ", the last after level " +
            std::to_string(lastBought) + "; not paid back by level " + std::to_string(last) + ": " +
            std::to_string(unpaid) + (unpaid > 0 ? " (bought after level " + unpaidAt + ")" : "") +
            "\n";
    // Runs through 1, 10, 20, 30 and on, and stops short of the last level, after which nothing
    // could be returned.
    for (int after = 1; after < last; after = after == 1 ? 10 : after + 10) {
        std::vector<double> incomes, costs, back, at;
        int never = 0;
        for (const auto& [seed, levels] : seeds) {
            const auto found = levels.find(after);
            // Seeds that have no record of this level stay out of the medians and out of the count
            // of seeds that never paid back.
            if (found == levels.end()) continue;
            const int income = found->second.income;
            incomes.push_back(income);
            costs.push_back(price(income));
            double sum = 0;
            // Adds up everything a step would return to the end, beyond its price too, whereas
            // paidBackAt stops once the price is covered.
            for (auto it = levels.upper_bound(after); it != levels.end(); ++it)
                sum += it->second.stepReturn;
            back.push_back(sum);
            const int paid = paidBackAt(levels, after, price(income));
            if (paid > 0) {
                at.push_back(paid);
            } else {
                ++never;
            }
        }
        if (incomes.empty()) continue;
        std::string when = "never paid back";
        if (!at.empty()) {
            std::sort(at.begin(), at.end());
            // Shows the earliest and latest level over the seeds, as in 14-22, or a single number
            // when they agree. If no seed gets its coins back, the text set above stands.
            when = "paid back by level " + Fixed(at.front(), 0) +
                   (at.back() > at.front() ? "-" + Fixed(at.back(), 0) : std::string());
            if (never > 0) when += ", " + std::to_string(never) + " seeds never";
        }
        text += "- the next income step after level " + std::to_string(after) + ": income " +
                Fixed(Median(incomes), 0) + ", price " + Fixed(Median(costs), 0) + ", returns " +
                Fixed(Median(back), 0) + " by level " + std::to_string(last) + ", " + when + "\n";
    }
    return text;
}

std::string CampaignBands::Table(const std::vector<nlohmann::json>& lines) {
    std::string text =
        "| levels | runs | first tries won | median level s | boss first tries lost | median "
        "boss s | median closest s | skips | coins earned / spent |\n"
        "|---|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    const int last = LastLevel(lines);
    // Rows keep their full label even when the records end inside them: with 37 as the last level,
    // the last one reads 31-40.
    for (int from = 1; from <= last; from += 10) {
        text += Row(std::to_string(from) + "-" + std::to_string(from + 9),
                    Add(lines, {from, from + 9}));
    }
    for (const Band& band : kGoalBands) {
        // A goal band that starts beyond the records is dropped; one they reach only in part is
        // still shown, from the lines there are.
        if (band.from > last) break;
        text += Row("**" + std::to_string(band.from) + "-" + std::to_string(band.to) + "**",
                    Add(lines, band));
    }
    return text;
}

std::string CampaignBands::Goals(const std::vector<nlohmann::json>& lines) {
    std::string text;
    auto goal = [&](bool met, const std::string& what, const std::string& shows) {
        text +=
            std::string("- ") + (met ? "met" : "**not met**") + ": " + what + " (" + shows + ")\n";
    };
    const int last = LastLevel(lines);
    // Higher than any share can be, so the first band passes the comparison below.
    double before = 2;
    std::string falling;
    bool fallingMet = true;
    for (std::size_t i = 0; i < std::size(kGoalBands); ++i) {
        const Band band = kGoalBands[i];
        if (band.from > last) break;
        const double share = Add(lines, band).FirstTryShare();
        goal(share >= kWinLow[i] && share <= kWinHigh[i],
             "first tries won on levels " + std::to_string(band.from) + "-" +
                 std::to_string(band.to) + " within " + Percent(kWinLow[i]) + " to " +
                 Percent(kWinHigh[i]),
             Percent(share));
        // Equal shares pass. Once a band wins more than the one before, the goal stays unmet,
        // whatever the later bands show.
        fallingMet = fallingMet && share <= before;
        falling += (falling.empty() ? "" : ", ") + Percent(share);
        before = share;
    }
    goal(fallingMet, "no band easier than the one before", falling);

    std::map<int, std::pair<int, int>> byLevel;  // level -> (runs, first tries won)
    for (const nlohmann::json& line : lines) {
        auto& [runs, won] = byLevel[line["level"].get<int>()];
        ++runs;
        if (FirstTryWon(line)) ++won;
    }
    std::string neverLost;
    for (const auto& [level, counts] : byLevel) {
        // Lists a level when its first tries won equal its runs: 8 of 8 is listed, 7 of 8 is not.
        // With a single seed, that means every level won at once.
        if (level >= 21 && counts.first == counts.second)
            neverLost += (neverLost.empty() ? "" : ", ") + std::to_string(level);
    }
    goal(neverLost.empty(), "every level from 21 on lost at the first try by some seed",
         neverLost.empty() ? "none never lost" : "never lost: " + neverLost);

    // If no level of the range was won, the median is 0 and falls outside the limits, so the goal
    // shows as not met.
    const Figures early = Add(lines, {1, 10});
    const Figures late = Add(lines, {91, 100});
    goal(early.medianSeconds >= 60 && early.medianSeconds <= 90,
         "the median level of 1-10 lasts 60 to 90 s", Fixed(early.medianSeconds, 0) + " s");
    if (last >= 91) {
        goal(late.medianSeconds >= 110 && late.medianSeconds <= 150,
             "the median level of 91-100 lasts 110 to 150 s", Fixed(late.medianSeconds, 0) + " s");
    }
    double longest = 0;
    int continues = 0;
    for (const nlohmann::json& line : lines) {
        // Looks at all tries, lost ones included, unlike the medians in Figures, which take won
        // tries alone.
        for (const auto& s : line["gameSeconds"]) longest = std::max(longest, s.get<double>());
        continues += line["continues"].get<int>();
    }
    goal(longest <= 240, "no try over 240 s", "longest " + Fixed(longest, 0) + " s");
    goal(continues == 0, "no continues", std::to_string(continues));

    if (byLevel.contains(100)) {
        const auto [runs, won] = byLevel[100];
        int harder = 0;
        for (const auto& [level, counts] : byLevel) {
            // Compares the shares by cross-multiplying, which stays exact in whole numbers. With 3
            // of 5 won at level 100 and 2 of 4 elsewhere, 2 * 5 = 10 is less than 3 * 4 = 12, so
            // that level is harder. A tie does not count against level 100.
            if (level != 100 && counts.second * runs < won * counts.first) ++harder;
        }
        goal(harder == 0, "level 100 the hardest: no level with fewer first tries won",
             std::to_string(won) + " of " + std::to_string(runs) + " at level 100; " +
                 std::to_string(harder) + " levels below it");
    }
    if (last >= 20) {
        // Only runs that met a boss enter the share, so the ordinary levels in this range do not
        // thin it out.
        const Figures bosses = Add(lines, {20, 100});
        goal(bosses.BossLostShare() >= 0.15,
             "from level 20 on, at least 15 % of boss levels' first tries lost",
             Percent(bosses.BossLostShare()));
        const Figures firstBosses = Add(lines, {5, 20});
        const Figures all = Add(lines, {1, 100});
        // The late range has figures only once the records get there; before that its median would
        // be 0 and the comparison would say nothing.
        if (last >= 91) {
            const Figures lastBosses = Add(lines, {90, 100});
            goal(lastBosses.medianBoss > firstBosses.medianBoss,
                 "boss fights at 90-100 longer than at 5-20",
                 Fixed(lastBosses.medianBoss, 0) + " s against " +
                     Fixed(firstBosses.medianBoss, 0) + " s");
        }
        goal(all.longestBoss <= 120, "no boss fight over 120 s",
             "longest " + Fixed(all.longestBoss, 0) + " s");
    }
    return text;
}
