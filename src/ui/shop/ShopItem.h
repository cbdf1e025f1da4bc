#pragma once
// One offer of the shop: so much of one resource for so much of another, bought with its button.

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "game/Data.h"

class ShopItem : public engine::Component {
public:
    ENGINE_CLONEABLE(ShopItem)

    int ValueToBuy = 0;
    Data::ResourcesType ToBuy = Data::ResourcesType::Coins;
    int ValueToPay = 0;
    Data::ResourcesType ToPay = Data::ResourcesType::Coins;

    // Where the bought icons start: the offer's own place in the world.
    engine::Vector2 WorldPoint() const;
};
