#include "play/PowerUpObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "spawning/PowerUpSpawner.h"
#include "spawning/Spawn_Controller.h"

void PowerUpObject::SetObject(Data::PowerUpType type) {
    PowerUpType = type;
    const std::string* material = Material(type);
    if (material == nullptr) return;
    if (engine::ShapeRenderer* renderer = _renderer.Get()) renderer->SetStyle(*material);
    if (engine::ShapeRenderer* symbol = icon.Get()) symbol->icon = Symbol(type);
}

void PowerUpObject::DestoryObj() {
    StopMove();
    if (::PowerUpSpawner* spawner = Spawn_Controller::PowerUpSpawner()) {
        spawner->OnSpawnableObjectCollectd(gameObject());
    }
    engine::ObjectPool::Current().Return(gameObject(), 0);
}

void PowerUpObject::RemapReferences(const engine::CloneMap& map) {
    MoveableObj::RemapReferences(map);
    map.Remap(_renderer);
    map.Remap(icon);
}

void PowerUpObject::OnEnable() {
    MoveableObj::OnEnable();
    if (_renderer.Get() == nullptr) _renderer = gameObject()->GetComponent<engine::ShapeRenderer>();
    if (icon.Get() == nullptr) {
        if (engine::Transform* child = transform()->Find("Icon")) {
            icon = child->gameObject()->GetComponent<engine::ShapeRenderer>();
        }
    }
}

void PowerUpObject::OnCompleteMove() {
    MoveableObj::OnCompleteMove();
    DestoryObj();
}

const std::string* PowerUpObject::Material(Data::PowerUpType type) const {
    switch (type) {
        case Data::PowerUpType::FireballBullet:
            return &Fireball_mat;
        case Data::PowerUpType::DoubleShoot:
            return &DoubleBullets_mat;
        case Data::PowerUpType::DoubleRate:
            return &DoubleRate_mat;
        case Data::PowerUpType::DoubleDamage:
            return &DoubleDamage_mat;
        case Data::PowerUpType::Freeze:
            return &Freeze_mat;
    }
    return nullptr;
}

engine::IconKind PowerUpObject::Symbol(Data::PowerUpType type) {
    switch (type) {
        case Data::PowerUpType::FireballBullet:
            return engine::IconKind::Fireball;
        case Data::PowerUpType::DoubleShoot:
            return engine::IconKind::DoubleShoot;
        case Data::PowerUpType::DoubleRate:
            return engine::IconKind::DoubleRate;
        case Data::PowerUpType::DoubleDamage:
            return engine::IconKind::DoubleDamage;
        case Data::PowerUpType::Freeze:
            return engine::IconKind::Freeze;
    }
    return engine::IconKind::None;
}
