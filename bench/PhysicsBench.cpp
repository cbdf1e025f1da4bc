// One fixed physics step of a busy field through the engine's physics layer (60 kinematic block
// triggers moved by their transforms, as tweens move them, and 30 dynamic bullets flying up
// through them) against a bare Box2D world holding the same bodies, moved the same way. Both run
// in one program so their ratio can be quoted; each also reports heap allocations per step and
// the step's share of a 60 Hz frame.

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>
#include "AllocationCounter.h"
#include "GameBenchMain.h"

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

#include "content/Layers.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {}  // namespace

namespace {

using namespace engine;

constexpr int kColumns = 6;
constexpr int kRows = 10;
constexpr int kBullets = 30;
// Cells are wider than blocks: 1.28 - 1.1 leaves a gap of 0.18 between neighbouring columns.
// Change this and kBlockSize together, or blocks side by side start to overlap.
constexpr float kCell = 1.28f;
constexpr float kBlockSize = 1.1f;
constexpr float kBulletRadius = 0.15f;
// In units per second, like kBlockSpeed: a bullet crosses the 16 units from kBottom to kTop in
// about 0.53 s, a block in 16 s.
constexpr float kBulletSpeed = 30;
constexpr float kBlockSpeed = 1;
constexpr float kBottom = 0;
constexpr float kTop = 16;
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

// Centres the grid on x = 0. With 6 columns the middle index is 2.5, so column 0 sits at -2.5 *
// 1.28 = -3.2 and column 5 at 3.2.
float ColumnX(int column) {
    return (static_cast<float>(column) - (kColumns - 1) * 0.5f) * kCell;
}
// Row 0 starts at 2.0 and row 9 at 14.6, inside kBottom..kTop. The pitch of 1.4 leaves 0.3 between
// blocks 1.1 high.
float BlockY(int row) {
    return 2.0f + static_cast<float>(row) * 1.4f;
}
// The integer division puts kColumns bullets on each level: bullets 0 to 5 start at 0, bullets 24
// to 29 at 4 * 3.1 = 12.4. Callers pair it with index % kColumns for the column.
float BulletY(int index) {
    return kBottom + static_cast<float>(index / kColumns) * 3.1f;
}

// Blocks come down and reappear at the top; bullets that leave the top start again at the
// bottom, as the pool would hand them out again.
float NextBlockY(float y) {
    // One step's travel, tied to the step length both worlds use. A block exactly at kBottom stays
    // there for this step and wraps on the next.
    y -= kBlockSpeed * PhysicsWorld::kFixedStep;
    return y < kBottom ? kTop : y;
}
bool BulletOut(float y) {
    return y > kTop;
}

// Turns totals over the timed loop into figures per step, so call it once the loop is over and the
// iteration count is final. A step of 1 ms, for example, gives 100 * 0.001 / (1/60) = 6 percent of
// a frame.
void ReportShare(benchmark::State& state, std::chrono::steady_clock::duration spent,
                 std::size_t allocations, long notifications) {
    const double steps = static_cast<double>(state.iterations());
    const double seconds = std::chrono::duration<double>(spent).count() / steps;
    state.counters["framePercent"] = 100.0 * seconds / kFrameBudgetSeconds;
    state.counters["allocsPerStep"] = static_cast<double>(allocations) / steps;
    state.counters["entersPerStep"] = static_cast<double>(notifications) / steps;
}

// What a bullet does with a notification, minus the game: count it.
class EnterCounter : public Component {
public:
    // The counter belongs to the benchmark function and is shared by its bullets. It has to
    // outlive every step that can notify them.
    explicit EnterCounter(long* count) : count_(count) {}
    void OnTriggerEnter(Collider&) override { ++*count_; }

private:
    long* count_;
};

// Builds the field from game objects, warms it up, then times moving the blocks, resetting bullets
// and stepping the world together. BM_BareBox2DStep repeats the same layout and moves, so a change
// to one needs the same change in the other or the ratio loses its meaning.
void BM_EngineStep(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.Scenes().CreateScene("Bench");
    PhysicsWorld& world = PhysicsWorld::Of(engine);
    long notifications = 0;
    std::vector<Transform*> blocks;
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            GameObject* block = scene.CreateObject("block");
            block->layer = Layers::kBlock;
            block->transform()->SetPosition({ColumnX(column), BlockY(row), 0});
            block->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
            auto* area = block->AddComponent<BoxCollider2D>();
            area->size = {kBlockSize, kBlockSize};
            area->isTrigger = true;
            blocks.push_back(block->transform());
        }
    }
    std::vector<Rigidbody2D*> bullets;
    for (int i = 0; i < kBullets; ++i) {
        GameObject* bullet = scene.CreateObject("bullet");
        bullet->layer = Layers::kBullet;
        bullet->transform()->SetPosition({ColumnX(i % kColumns), BulletY(i), 0});
        auto* body = bullet->AddComponent<Rigidbody2D>();
        // Without gravity a bullet keeps its upward speed, so resetting it later needs only a new
        // position.
        body->gravityScale = 0;
        auto* area = bullet->AddComponent<CircleCollider2D>();
        area->radius = kBulletRadius;
        area->isTrigger = true;
        bullet->AddComponent<EnterCounter>(&notifications);
        body->SetVelocity({0, kBulletSpeed});
        bullets.push_back(body);
    }
    for (int i = 0; i < 100; ++i) world.Step();  // warm: contacts and buffers settled
    // Drops the enters of the warm-up steps, which would otherwise be divided among the timed
    // iterations.
    notifications = 0;

    const std::size_t allocationsBefore = bench::Allocations();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (Transform* block : blocks) {
            Vector3 p = block->Position();
            p.y = NextBlockY(p.y);
            block->SetPosition(p);
        }
        for (Rigidbody2D* bullet : bullets) {
            Transform& t = *bullet->transform();
            // Only the height changes; x is kept so the bullet stays in its column.
            if (BulletOut(t.Position().y)) t.SetPosition({t.Position().x, kBottom, 0});
        }
        world.Step();
    }
    ReportShare(state, std::chrono::steady_clock::now() - start,
                bench::Allocations() - allocationsBefore, notifications);
}
BENCHMARK(BM_EngineStep);

class BareListener final : public b2ContactListener {
public:
    // Box2D calls this from inside world.Step, while the world is locked, so it only notes the
    // contact.
    void BeginContact(b2Contact* contact) override {
        if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) {
            entered.push_back(contact);
        }
    }
    // Holds one step's contacts. Box2D may destroy a contact in a later step, so the pointers are
    // only counted and the list is cleared after each step.
    std::vector<b2Contact*> entered;
};

void BM_BareBox2DStep(benchmark::State& state) {
    // Gravity moves nothing here: the blocks are kinematic and the bullets have a gravity scale of
    // 0.
    b2World world(b2Vec2(0.0f, -9.81f));
    BareListener listener;
    // Room for 64 contacts up front, and clear() keeps it, so the listener allocates during the
    // timed loop only if one step begins more than the list has held before.
    listener.entered.reserve(64);
    world.SetContactListener(&listener);
    std::vector<b2Body*> blocks;
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            b2BodyDef def;
            def.type = b2_kinematicBody;
            def.position.Set(ColumnX(column), BlockY(row));
            def.fixedRotation = true;
            b2Body* body = world.CreateBody(&def);
            b2PolygonShape box;
            // SetAsBox takes half sizes, so 0.55 makes a block 1.1 wide.
            box.SetAsBox(kBlockSize * 0.5f, kBlockSize * 0.5f);
            b2FixtureDef fixture;
            fixture.shape = &box;
            fixture.density = 0;
            fixture.isSensor = true;
            body->CreateFixture(&fixture);
            blocks.push_back(body);
        }
    }
    std::vector<b2Body*> bullets;
    for (int i = 0; i < kBullets; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(ColumnX(i % kColumns), BulletY(i));
        def.fixedRotation = true;
        def.gravityScale = 0;
        def.linearVelocity.Set(0, kBulletSpeed);
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = kBulletRadius;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 0;
        fixture.isSensor = true;
        body->CreateFixture(&fixture);
        // A fixture of density 0 contributes no mass, so the bullet is given a mass of 1 by hand,
        // with its centre at the origin and no rotational inertia.
        b2MassData mass{1.0f, b2Vec2(0, 0), 0};
        body->SetMassData(&mass);
        bullets.push_back(body);
    }
    long notifications = 0;
    for (int i = 0; i < 100; ++i) {
        // 8 velocity and 3 position iterations, the same as in the timed loop. Clearing the
        // listener here keeps warm-up contacts out of the first timed step's count.
        world.Step(PhysicsWorld::kFixedStep, 8, 3);
        listener.entered.clear();
    }

    const std::size_t allocationsBefore = bench::Allocations();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (b2Body* block : blocks) {
            const b2Vec2 p = block->GetPosition();
            block->SetTransform(b2Vec2(p.x, NextBlockY(p.y)), 0);
            // SetTransform does not wake a body, and a block without velocity can fall asleep, so
            // each moved block is woken explicitly.
            block->SetAwake(true);
        }
        for (b2Body* bullet : bullets) {
            const b2Vec2 p = bullet->GetPosition();
            if (BulletOut(p.y)) bullet->SetTransform(b2Vec2(p.x, kBottom), 0);
        }
        world.Step(PhysicsWorld::kFixedStep, 8, 3);
        // Read after the step that filled the list and before the clear, so each contact is
        // counted once.
        notifications += static_cast<long>(listener.entered.size());
        listener.entered.clear();
    }
    ReportShare(state, std::chrono::steady_clock::now() - start,
                bench::Allocations() - allocationsBefore, notifications);
}
BENCHMARK(BM_BareBox2DStep);

}  // namespace

int main(int argc, char** argv) {
    return GameBenchMain(argc, argv);
}
