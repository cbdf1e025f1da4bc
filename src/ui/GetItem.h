#pragma once
// The collect effect of the common overlay: icons that fly from the place of a gain to the
// matching counter of the resources bar, one effect per resource.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/widgets/RectTransform.h"
#include "ui/GetItemObject.h"

class GetItem : public engine::Component {
public:
    ENGINE_CLONEABLE(GetItem)

    engine::Ref<GetItemObject> _itemCoin;
    engine::Ref<GetItemObject> _itemGem;
    engine::Ref<GetItemObject> _itemHeart;
    // Where each resource's icons land: its counter on the resources bar.
    engine::Ref<engine::RectTransform> posCoin;
    engine::Ref<engine::RectTransform> posGem;
    engine::Ref<engine::RectTransform> posHearts;

    // `firstPos` is the world position of the widget where the gain happened; the balance
    // must already hold `value`, since the counter counts up to it from the old balance.
    void GetCoin(int value, engine::Vector2 firstPos);
    void GetGem(int value, engine::Vector2 firstPos);
    void GetHeart(int value, engine::Vector2 firstPos);

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Fly(const engine::Ref<GetItemObject>& effect, const char* field, int value,
             engine::Vector2 firstPos);
};
