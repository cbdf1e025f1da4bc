#include "scenes/PlayerPiece.h"

#include <string_view>

#include "content/Layers.h"
#include "content/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/Styles.h"
#include "play/Collector.h"
#include "play/Player.h"
#include "play/ShootProjectiles.h"
#include "play/Shooter.h"
#include "scenes/ShapeBuild.h"

namespace scenes {

using namespace engine;

namespace {

// The piece stays inside its 1.28 cell; its trigger area is about the size of a pickup's, so it
// collects what slides over its own cell and nothing from the next one.
constexpr float kBodySize = 0.9f;
constexpr float kTriggerRadius = 0.42f;
constexpr int kPieceOrder = 15;
constexpr int kAimOrder = 4;
// The main muzzle at the barrel's tip; the side muzzles a little lower, over the body's corners.
constexpr Vector3 kMainMuzzle{0, 0.62f, 0};
constexpr Vector3 kLeftMuzzle{-0.3f, 0.5f, 0};
constexpr Vector3 kRightMuzzle{0.3f, 0.5f, 0};
// Wide enough for any field and deep enough that no bullet crosses it within a physics step.
constexpr Vector2 kCollectorSize{40, 2};
// Out of the way until the play controller puts it above the framed view.
constexpr Vector3 kCollectorRest{0, 100, 0};

Transform* Muzzle(Scene& scene, GameObject* piece, const char* name, Vector3 at) {
    Transform* muzzle = scene.CreateObject(name, piece->transform())->transform();
    muzzle->SetLocalPosition(at);
    return muzzle;
}

// The body and barrel under one animated holder, so the gun's recoil moves the drawing only,
// never the aiming line or the muzzles.
Animator* BuildModel(Scene& scene, GameObject* piece) {
    GameObject* model = scene.CreateObject("Model", piece->transform());
    ShapeRenderer* body = Shape(model, ShapeKind::RoundedRect, {kBodySize, kBodySize},
                                Palette::Player, Styles::kGlossy, kPieceOrder);
    body->cornerRadius = 0.24f;
    GameObject* barrel = scene.CreateObject("Barrel", model->transform());
    barrel->transform()->SetLocalPosition({0, 0.38f, 0});
    Shape(barrel, ShapeKind::RoundedRect, {0.24f, 0.46f}, Palette::PlayerDark, Styles::kFlat,
          kPieceOrder - 1)
        ->cornerRadius = 0.08f;
    for (float side : {-1.0f, 1.0f}) {
        GameObject* stub = scene.CreateObject("SideBarrel", model->transform());
        stub->transform()->SetLocalPosition({side * 0.3f, 0.36f, 0});
        Shape(stub, ShapeKind::RoundedRect, {0.14f, 0.26f}, Palette::PlayerDark, Styles::kFlat,
              kPieceOrder - 1)
            ->cornerRadius = 0.05f;
    }
    return model->AddComponent<Animator>();
}

// The aiming line and cursor start hidden: the gun shows them when its ability comes on.
ShootProjectiles* BuildAim(Scene& scene, GameObject* piece) {
    GameObject* aim = scene.CreateObject("AimLine", piece->transform());
    auto* line = aim->AddComponent<LineRenderer>();
    line->width = 0.05f;
    line->SetColor(Palette::AimLine);
    line->dashLength = 0.25f;
    line->gapLength = 0.18f;
    line->sortingOrder = kAimOrder;
    aim->SetActive(false);

    GameObject* cursor = scene.CreateObject("Cursor", piece->transform());
    Shape(cursor, ShapeKind::Circle, {0.34f, 0.34f}, Palette::Cursor, Styles::kOutline,
          kAimOrder + 1);
    cursor->SetActive(false);

    auto* projectiles = piece->AddComponent<ShootProjectiles>();
    projectiles->line = line;
    projectiles->cursor = cursor;
    return projectiles;
}

// A puff thrown behind the piece: at rotation 0 it goes up, behind a move down.
ParticleBurst* BuildMoveEffect(Scene& scene, GameObject* piece) {
    GameObject* holder = scene.CreateObject("MoveEffect", piece->transform());
    auto* puff = holder->AddComponent<ParticleBurst>();
    puff->burstCount = 10;
    puff->maxParticles = 20;
    puff->direction = 90;
    puff->spread = 50;
    puff->speedMin = 1.5f;
    puff->speedMax = 4;
    puff->lifetimeMin = 0.15f;
    puff->lifetimeMax = 0.35f;
    puff->drag = 3;
    puff->sizeMin = 0.1f;
    puff->sizeMax = 0.22f;
    puff->emitRadius = 0.25f;
    puff->colorA = Palette::Player;
    puff->colorB = Color::White();
    puff->sortingOrder = kPieceOrder - 2;
    return puff;
}

}  // namespace

Player* BuildPlayer(Scene& scene) {
    GameObject* piece = scene.CreateObject("Player");
    piece->layer = Layers::kPlayer;
    // Dynamic so that the pickups, colliders without bodies, touch it; never asleep, since the
    // pickups ride onto a piece at rest.
    auto* body = piece->AddComponent<Rigidbody2D>();
    body->gravityScale = 0;
    body->neverSleep = true;
    auto* trigger = piece->AddComponent<CircleCollider2D>();
    trigger->radius = kTriggerRadius;
    trigger->isTrigger = true;

    Animator* animator = BuildModel(scene, piece);
    BuildAim(scene, piece);
    auto* shooter = piece->AddComponent<Shooter>();
    shooter->gunTransform = Muzzle(scene, piece, "Gun", kMainMuzzle);
    shooter->gun2Transform = Muzzle(scene, piece, "Gun2", kLeftMuzzle);
    shooter->gun3Transform = Muzzle(scene, piece, "Gun3", kRightMuzzle);
    shooter->anim = animator;

    ParticleBurst* puff = BuildMoveEffect(scene, piece);
    auto* player = piece->AddComponent<Player>();
    player->shooter = shooter;
    player->MoveEffectGO = puff->gameObject();
    player->moveParticle = puff;
    return player;
}

Collector* BuildCollector(Scene& scene) {
    GameObject* object = scene.CreateObject("Collector");
    object->transform()->SetPosition(kCollectorRest);
    auto* area = object->AddComponent<BoxCollider2D>();
    area->size = kCollectorSize;
    area->isTrigger = true;
    return object->AddComponent<Collector>();
}

}  // namespace scenes
