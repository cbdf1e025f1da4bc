#pragma once
// What a player does in the menu between two levels, through the menu's own parts: claims the
// free gifts whose countdown reads FREE, sells gems and spare hearts for coins in the Shop, and
// spends the coins on the upgrade rows by a habit. A new player who knows nothing of upgrades
// (taught) waits for the menu's hand and taps where it points, through the real input, then spends
// like the balanced player.

#include <optional>
#include <string>
#include <vector>

#include "game/Data.h"

class DailyShopItem;
namespace engine {
class Engine;
}
class UpgradeObject;

class MenuChores {
public:
    enum class Spending {
        // Damage and rate kept level; income when its row is the cheaper buy and its next step
        // pays for itself over the levels ahead.
        Balanced,
        // Every coin into damage while its price can be paid, what is left into rate; never
        // income.
        DamageFirst,
        None,
        // Nothing until the upgrade lesson has been followed to its BUY, then Balanced.
        Taught,
    };
    static std::optional<Spending> ParseSpending(const std::string& name);
    static std::string Name(Spending spending);

    // Finds the rows and gifts in the loaded interface scene, shown or not.
    MenuChores();
    bool Complete() const { return rows_.size() == 3 && gifts_.size() == 3; }

    // Taps where the upgrade lesson's hand points, frame by frame, until the lesson is over or
    // nothing is shown; returns the taps.
    static int FollowPointer(engine::Engine& engine);

    // Opens every gift that is ready; returns how many opened.
    int ClaimGifts();
    // Sells `pay` for coins at the Shop's offer while its counter shows the offer's price on
    // top of `keep`: taps the toolbar's Shop, the offer's buy button, then the toolbar's Main,
    // through the real input. Reads only the drawn counter and price; returns the trades made.
    static int TradeForCoins(engine::Engine& engine, Data::ResourcesType pay, int keep);
    // What the player has seen of the campaign when it spends: the coins the last result card
    // paid for blocks (its drawn amount; unknown before the first card) and how many levels are
    // left to play, this one included.
    struct Outlook {
        std::optional<int> cardCoins;
        int levelsAhead = 0;
    };
    void See(const Outlook& outlook) { outlook_ = outlook; }

    // Buys upgrades by the habit, one press of a row's button at a time, while a row's price
    // can be paid; returns how many were bought.
    int Spend(Spending spending);
    // Whether the income row's next step earns its price back before the campaign ends, judged
    // from the row's drawn figures and the last card: a step adds 10 points to the row's
    // percentage, so the card's coins grow by 10 / that percentage on every level ahead.
    bool IncomePaysBack() const;

private:
    UpgradeObject* Row(Data::UpgradeType type) const;
    UpgradeObject* NextBuy(Spending spending) const;

    Outlook outlook_;
    std::vector<UpgradeObject*> rows_;
    std::vector<DailyShopItem*> gifts_;
};
