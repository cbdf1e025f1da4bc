#pragma once
// One resource's collect flight: a burst of pooled icons springs from the place of a gain,
// hovers, flies to the resource's counter and vanishes, and the counter counts up as they land.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"
#include "game/Data.h"

class GetItemObject : public engine::Component {
public:
    ENGINE_CLONEABLE(GetItemObject)

    // Shared by every flight of this effect: an icon reads them as it reaches each step, so
    // icons of an earlier gain that have not sprung yet start from the latest gain's place.
    engine::Vector2 first;
    engine::Vector2 last;
    int count = 0;
    Data::ResourcesType itemGetType = Data::ResourcesType::Coins;

    // The counter starts counting up this long after the gain, as the icons land.
    static constexpr float countUpDelay = 0.8f;

    // How many icons a gain of `value` flies.
    static int IconCount(int value);

    void GetItem(int value, engine::Vector2 f);
    // The pooled icon of the resource; none for a value outside the three.
    static engine::GameObject* GetResourcesObj(Data::ResourcesType resourcesType);
    engine::Routine SpawnCoinCo();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void OnDisable() override;

private:
    void StartCountUp(int value);
    // The landing node of this effect's resource on the GetItem of the same object.
    bool LandingPoint(engine::Vector2& point) const;
    // Icons lent to this effect and not yet handed back: an effect switched off mid-flight
    // returns them, since its routines will not.
    std::vector<engine::Ref<engine::GameObject>> lent_;
};
