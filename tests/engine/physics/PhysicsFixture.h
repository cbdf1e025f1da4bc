#pragma once
// A fresh engine with its physics world, builders for the game's kinds of physics objects, and a
// component that writes every trigger notification its object gets to a shared list.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/EngineFixture.h"

namespace enginetest {

// The tests' own layers, at the indices a game might give them, named as it would name them.
inline namespace physicslayers {
constexpr int kGridLayer = 1;
constexpr int kBlockLayer = 2;
constexpr int kPlayerLayer = 3;
constexpr int kBulletLayer = 4;
constexpr int kRewardLayer = 5;

inline void NameTestLayers() {
    engine::LayerMask::NameLayer(kGridLayer, "Grid");
    engine::LayerMask::NameLayer(kBlockLayer, "Block");
    engine::LayerMask::NameLayer(kPlayerLayer, "Player");
    engine::LayerMask::NameLayer(kBulletLayer, "Bullet");
    engine::LayerMask::NameLayer(kRewardLayer, "Reward");
}
}  // namespace physicslayers

// Notes "receiver<other" for each OnTriggerEnter; `onEnter` lets a test react inside delivery.
class TriggerLog : public engine::Component {
public:
    explicit TriggerLog(std::vector<std::string>* entries) : entries_(entries) {}
    ENGINE_CLONEABLE(TriggerLog)

    void OnTriggerEnter(engine::Collider& other) override {
        entries_->push_back(gameObject()->name + "<" + other.gameObject()->name);
        if (onEnter) onEnter(other);
    }

    std::function<void(engine::Collider&)> onEnter;

private:
    std::vector<std::string>* entries_;
};

class PhysicsTest : public EngineTest {
protected:
    PhysicsTest() { NameTestLayers(); }

    std::vector<std::string> hits;
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(engine);

    engine::GameObject* Place(const std::string& name, engine::Vector2 position, int layer,
                              engine::Transform* parent = nullptr) {
        engine::GameObject* object = MakeObject(name, parent);
        object->layer = layer;
        object->transform()->SetPosition(engine::Vector3(position));
        return object;
    }

    // A collider without a body, static to Box2D.
    engine::BoxCollider2D* StaticBox(const std::string& name, engine::Vector2 position,
                                     engine::Vector2 size, int layer = engine::LayerMask::kDefault,
                                     bool trigger = false, engine::Transform* parent = nullptr) {
        engine::GameObject* object = Place(name, position, layer, parent);
        auto* box = object->AddComponent<engine::BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        return box;
    }

    // A block: a kinematic trigger box on the "Block" layer that logs its notifications.
    engine::GameObject* Block(const std::string& name, engine::Vector2 position,
                              engine::Vector2 size = {1.0f, 0.5f}) {
        engine::GameObject* object = Place(name, position, kBlockLayer);
        auto* body = object->AddComponent<engine::Rigidbody2D>();
        body->bodyType = engine::RigidbodyType2D::Kinematic;
        auto* box = object->AddComponent<engine::BoxCollider2D>();
        box->size = size;
        box->isTrigger = true;
        object->AddComponent<TriggerLog>(&hits);
        return object;
    }

    // A bullet: a dynamic trigger circle without gravity that logs its notifications.
    engine::Rigidbody2D* Bullet(const std::string& name, engine::Vector2 position,
                                float radius = 0.15f, float mass = 1.0f) {
        engine::GameObject* object = Place(name, position, kBulletLayer);
        auto* body = object->AddComponent<engine::Rigidbody2D>();
        body->gravityScale = 0;
        body->mass = mass;
        auto* circle = object->AddComponent<engine::CircleCollider2D>();
        circle->radius = radius;
        circle->isTrigger = true;
        object->AddComponent<TriggerLog>(&hits);
        return body;
    }

    int Count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : hits) n += e == entry;
        return n;
    }
};

}  // namespace enginetest
