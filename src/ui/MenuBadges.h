#pragma once
// The toolbar's badges, which lead the player to what they can do now: on the Upgrades option
// the number of rows whose next step the coins cover, on the Shop option the number of free
// gifts ready to claim. Refreshed every frame the menu shows, written only when a count changes.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class DailyShopItem;
class DataController;
class Toolbar;

class MenuBadges : public engine::Component {
public:
    ENGINE_CLONEABLE(MenuBadges)

    engine::Ref<Toolbar> toolbar;
    // Option indices on the toolbar; -1 for none.
    int upgradesOption = -1;
    int shopOption = -1;
    std::array<engine::Ref<DailyShopItem>, 3> gifts;

    // The upgrade steps the coins pay for now (the rows' price: the next level's, rounded up).
    static int AffordableUpgrades(DataController& data);
    // The gifts whose wait is over.
    int ReadyGifts() const;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Update() override;

private:
    void Apply(int option, int count, int& shown);

    int shownUpgrades_ = -1;
    int shownGifts_ = -1;
};
