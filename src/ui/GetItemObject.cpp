#include "ui/GetItemObject.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "engine/tween/Tweens.h"
#include "play/CtrPool.h"
#include "ui/CommonUI.h"
#include "ui/GetItem.h"
#include "ui/UIManager.h"
#include "ui/UI_ResourcesBar.h"

using engine::Ease;
using engine::Tweens;
using engine::Vector3;

namespace {

constexpr float kBurstRadius = 0.9f;
constexpr float kBurstTime = 0.2f;
constexpr float kLatestSpring = 0.15f;
constexpr float kFlightTime = 0.5f;

// The icon templates are world objects sized in world units; under the canvas, whose pixels
// are scaled down to world units, they keep that size rather than shrinking to a few pixels.
void KeepWorldScale(engine::Transform* icon, const engine::Transform* node) {
    const Vector3 parent = node->LossyScale();
    auto inverse = [](float s) {
        return s != 0 ? 1 / s : 1.0f;
    };
    icon->SetLocalScale({inverse(parent.x), inverse(parent.y), 1});
}

UI_ResourcesBar* ResourcesBar() {
    UIRef* ref = UIManager::Instance()->uIRef.Get();
    CommonUI* common = ref != nullptr ? ref->commonUI.Get() : nullptr;
    return common != nullptr ? common->resourcesBar.Get() : nullptr;
}

}  // namespace

int GetItemObject::IconCount(int value) {
    if (value <= 2) return 1;
    if (value <= 10) return 3;
    if (value <= 50) return 5;
    if (value <= 100) return 7;
    if (value <= 300) return 9;
    if (value <= 500) return 11;
    if (value <= 1000) return 13;
    return 20;
}

void GetItemObject::GetItem(int value, engine::Vector2 f) {
    count = IconCount(value);
    first = f;
    engine::Vector2 landing;
    if (LandingPoint(landing)) last = landing;
    for (int i = 0; i < count; ++i) StartRoutine(SpawnCoinCo());
    // A no-op move of the effect's own node times the count-up on game time; a tween, unlike
    // a delayed call, still fires if the effect's object is switched off meanwhile.
    engine::Transform* node = transform();
    Tweens::LocalMove(node, node->LocalPosition(), countUpDelay - 0.65f)
        .SetDelay(0.65f)
        .OnComplete([self = engine::Ref<GetItemObject>(this), value] {
            if (GetItemObject* effect = self.Get()) effect->StartCountUp(value);
        });
}

bool GetItemObject::LandingPoint(engine::Vector2& point) const {
    const ::GetItem* owner = gameObject()->GetComponent<::GetItem>();
    if (owner == nullptr) return false;
    const engine::RectTransform* node = nullptr;
    switch (itemGetType) {
        case Data::ResourcesType::Coins:
            node = owner->posCoin.Get();
            break;
        case Data::ResourcesType::Gems:
            node = owner->posGem.Get();
            break;
        case Data::ResourcesType::Hearts:
            node = owner->posHearts.Get();
            break;
    }
    if (node == nullptr) return false;
    point = node->WorldPosition().XY();
    return true;
}

void GetItemObject::StartCountUp(int value) {
    UI_ResourcesBar* bar = ResourcesBar();
    if (bar == nullptr) {
        engine::Log::Error("GetItemObject has no resources bar to count up");
        return;
    }
    switch (itemGetType) {
        case Data::ResourcesType::Coins:
            bar->SetCoin(value);
            break;
        case Data::ResourcesType::Gems:
            bar->SetGem(value);
            break;
        case Data::ResourcesType::Hearts:
            bar->SetHeart(value);
            break;
    }
}

engine::GameObject* GetItemObject::GetResourcesObj(Data::ResourcesType resourcesType) {
    CtrPool* pool = CtrPool::Instance();
    switch (resourcesType) {
        case Data::ResourcesType::Coins:
            return pool->GetCoin.Get();
        case Data::ResourcesType::Gems:
            return pool->GetGem.Get();
        case Data::ResourcesType::Hearts:
            return pool->GetHeart.Get();
    }
    return nullptr;
}

engine::Routine GetItemObject::SpawnCoinCo() {
    const float t = engine::Random::Global().Range(0.0f, kLatestSpring);
    co_await engine::WaitForSeconds(t);

    engine::GameObject* prefab = GetResourcesObj(itemGetType);
    if (prefab == nullptr) {
        engine::Log::Error("Undefeined Resources");
        co_return;
    }
    engine::ObjectPool& pools = engine::Engine::Current().Pools();
    const Vector3 start{first.x, first.y, 0};
    engine::GameObject* taken = pools.Take(prefab, start);
    // A limited pool that is all out: this icon is simply not drawn.
    if (taken == nullptr) co_return;
    engine::Ref<engine::GameObject> icon(taken);
    std::erase_if(lent_, [&pools](const engine::Ref<engine::GameObject>& held) {
        return held.Get() == nullptr || !pools.IsLent(held.Get());
    });
    lent_.push_back(icon);

    // The flight runs in the node's own frame, so the icons ride with the canvas if the
    // camera moves or shakes under them.
    engine::Transform* node = transform();
    engine::Transform* iconTransform = taken->transform();
    iconTransform->SetParent(node, false);
    iconTransform->SetPosition(start);
    KeepWorldScale(iconTransform, node);
    const engine::Vector2 r = engine::Random::Global().InsideUnitCircle();
    const Vector3 burst{first.x + kBurstRadius * r.x, first.y + kBurstRadius * r.y, 0};
    Tweens::LocalMove(iconTransform, node->InverseTransformPoint(burst), kBurstTime)
        .SetEase(Ease::OutSine);
    co_await engine::WaitForSeconds(t + kLatestSpring);

    // Cleared or taken back by the pool meanwhile (a scene reload clears every pool).
    if (icon.Get() == nullptr || !pools.IsLent(icon.Get())) co_return;
    Tweens::LocalMove(iconTransform, node->InverseTransformPoint({last.x, last.y, 0}), kFlightTime)
        .SetEase(Ease::InCubic);
    pools.Return(icon.Get(), kFlightTime);
    co_await engine::WaitForSeconds(0.25f);
}

void GetItemObject::OnDisable() {
    engine::ObjectPool& pools = engine::Engine::Current().Pools();
    std::vector<engine::Ref<engine::GameObject>> held;
    held.swap(lent_);
    for (const engine::Ref<engine::GameObject>& icon : held) {
        engine::GameObject* object = icon.Get();
        if (object != nullptr && pools.IsLent(object) &&
            object->transform()->Parent() == transform()) {
            pools.Return(object);
        }
    }
}

void GetItemObject::RemapReferences(const engine::CloneMap& /*map*/) {
    // A copy starts with no icons of its own.
    lent_.clear();
}
