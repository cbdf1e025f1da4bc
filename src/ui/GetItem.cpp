/*
 * Passes a gain of coins, gems or hearts to the effect object for that resource, which launches
 * the icons and later starts the counter.
 */
#include "ui/GetItem.h"

#include <string>

#include "engine/core/Log.h"

void GetItem::GetCoin(int value, engine::Vector2 firstPos) {
    Fly(_itemCoin, "_itemCoin", value, firstPos);
}

void GetItem::GetGem(int value, engine::Vector2 firstPos) {
    Fly(_itemGem, "_itemGem", value, firstPos);
}

void GetItem::GetHeart(int value, engine::Vector2 firstPos) {
    Fly(_itemHeart, "_itemHeart", value, firstPos);
}

// The field name serves only the error text. With the effect missing, neither icons nor count-up
// start.
void GetItem::Fly(const engine::Ref<GetItemObject>& effect, const char* field, int value,
                  engine::Vector2 firstPos) {
    GetItemObject* item = effect.Get();
    if (item == nullptr) {
        engine::Log::Error(std::string("GetItem has no ") + field);
        return;
    }
    item->GetItem(value, firstPos);
}

void GetItem::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_itemCoin);
    map.Remap(_itemGem);
    map.Remap(_itemHeart);
    map.Remap(posCoin);
    map.Remap(posGem);
    map.Remap(posHearts);
}
