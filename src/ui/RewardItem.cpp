/*
 * Holds one reward amount, writes it to a label, and on collection sends it to the store as a shop
 * event before playing the matching icon effect. The effect is reached through UIManager, so the
 * credit does not depend on the interface being complete.
 */
#include "ui/RewardItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/widgets/RectTransform.h"
#include "ui/CommonUI.h"
#include "ui/GetItem.h"
#include "ui/UIManager.h"
#include "ui/UIRef.h"

namespace {

// The overlay's collect effect; null, with an error, when the interface scene lacks one.
GetItem* LiveGetItem() {
    // Each link of the chain may be empty, so null is carried along to a single error at the end.
    UIRef* ref = UIManager::Instance()->uIRef.Get();
    CommonUI* common = ref != nullptr ? ref->commonUI.Get() : nullptr;
    GetItem* effect = common != nullptr ? common->getItem.Get() : nullptr;
    if (effect == nullptr) engine::Log::Error("RewardItem finds no GetItem");
    return effect;
}

}  // namespace

void RewardItem::SetAmount(int value) {
    m_amount = value;
    if (engine::Text* label = text_amount.Get()) label->text = std::to_string(value);
}

// Nothing marks the item as collected, so each call credits m_amount again. ResultPanel keeps OK
// to one call per card through TakeChoice.
void RewardItem::CollectReward() {
    using Resources = Data::ResourcesType;
    Resources bought;
    switch (rewardType) {
        case Data::RewardType::Coins:
            bought = Resources::Coins;
            break;
        case Data::RewardType::Gems:
            bought = Resources::Gems;
            break;
        case Data::RewardType::Heart:
            bought = Resources::Hearts;
            break;
        // Leaves before the event is sent, so past this switch bought always holds one of the
        // three resources.
        default:
            return;
    }
    // Paid with zero coins: the store's check always passes and only the gain remains.
    Data::ShopEvent::Trigger(bought, m_amount, Resources::Coins, 0);
    GetItem* effect = LiveGetItem();
    // The amount is already credited here; only the flying icons are lost.
    if (effect == nullptr) return;
    const engine::Vector2 from = WorldPoint();
    switch (bought) {
        case Resources::Coins:
            effect->GetCoin(m_amount, from);
            break;
        case Resources::Gems:
            effect->GetGem(m_amount, from);
            break;
        case Resources::Hearts:
            effect->GetHeart(m_amount, from);
            break;
    }
}

engine::Vector2 RewardItem::WorldPoint() const {
    // A widget's place follows the canvas, which follows the camera.
    if (auto* rect = gameObject()->GetComponent<engine::RectTransform>()) {
        const engine::Vector3 p = rect->WorldPosition();
        return {p.x, p.y};
    }
    // An object without a RectTransform falls back to its plain transform; depth is dropped either
    // way.
    const engine::Vector3 p = transform()->Position();
    return {p.x, p.y};
}

void RewardItem::RemapReferences(const engine::CloneMap& map) {
    map.Remap(text_amount);
}
