#include "scenes/PoolTemplates.h"

#include <string_view>

#include "content/Icons.h"
#include "content/Layers.h"
#include "content/Palette.h"
#include "content/PowerUpLooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Styles.h"
#include "engine/render/TextLabel.h"
#include "game/Data.h"
#include "play/Block.h"
#include "play/Block_Bomb.h"
#include "play/Block_Boss.h"
#include "play/Block_Drift.h"
#include "play/Block_Shield.h"
#include "play/Block_Split.h"
#include "play/Bullet.h"
#include "play/CtrPool.h"
#include "play/PowerUpObject.h"
#include "play/RewardObj.h"
#include "play/effects/FieldEffects.h"
#include "play/effects/ScorePopup.h"
#include "scenes/ShapeBuild.h"

namespace scenes {

using namespace engine;

namespace {

// One ground cell; blocks fill most of it so that neighbours never touch.
constexpr float kCell = 1.28f;
constexpr float kBlockSize = 1.12f;
// Hittable triggers at least this deep, so that bullets at their speed never pass unseen.
constexpr float kBulletRadius = 0.15f;
constexpr float kBulletTail = 0.75f;
constexpr int kMostShards = 24;
constexpr int kBlockOrder = 10;
constexpr int kEffectOrder = 20;
constexpr int kBulletOrder = 5;

GameObject* Template(Scene& scene, const char* name, int layer = LayerMask::kDefault) {
    GameObject* object = scene.CreateObject(name);
    object->SetActive(false);
    object->layer = layer;
    return object;
}

ShapeRenderer* Icon(GameObject* object, IconKind icon, float size, int order) {
    ShapeRenderer* shape = Shape(object, ShapeKind::Icon, {size, size}, Color::White(), "", order);
    shape->icon = icon;
    return shape;
}

void Trigger(GameObject* object, Vector2 size) {
    auto* box = object->AddComponent<BoxCollider2D>();
    box->size = size;
    box->isTrigger = true;
}

void Kinematic(GameObject* object) {
    object->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
}

ParticleBurst* Burst(GameObject* object, int count, Color a, Color b, float speed, float size) {
    auto* burst = object->AddComponent<ParticleBurst>();
    burst->burstCount = count;
    burst->maxParticles = count;
    burst->colorA = a;
    burst->colorB = b;
    burst->speedMin = speed * 0.4f;
    burst->speedMax = speed;
    burst->sizeMin = size * 0.6f;
    burst->sizeMax = size;
    burst->gravity = 6;
    burst->playOnEnable = true;
    burst->sortingOrder = kEffectOrder;
    return burst;
}

TextLabel* Label(Scene& scene, GameObject* parent, float height) {
    GameObject* object = scene.CreateObject("Label", parent->transform());
    auto* label = object->AddComponent<TextLabel>();
    label->height = height;
    label->color = Palette::BlockText;
    label->outline = 0.12f;
    label->sortingOrder = kBlockOrder + 1;
    return label;
}

// A block's body, number, trigger and hit sparks: what every block kind shares.
GameObject* BlockBody(Scene& scene, const char* name, Vector2 size, Color color) {
    GameObject* block = Template(scene, name, Layers::kBlock);
    ShapeRenderer* body =
        Shape(block, ShapeKind::RoundedRect, size, color, Styles::kBlock, kBlockOrder);
    body->cornerRadius = 0.22f;
    Label(scene, block, 0.42f);
    Trigger(block, size);
    Kinematic(block);
    // Bullets come up the lanes: the sparks fly back down from the block's lower edge.
    GameObject* hit = scene.CreateObject("fxHit", block->transform());
    hit->transform()->SetLocalPosition({0, -size.y / 2, 0});
    ParticleBurst* sparks = Burst(hit, 12, Palette::Bullet, Color::White(), 6.5f, 0.16f);
    sparks->direction = -90;
    sparks->spread = 120;
    sparks->gravity = 10;
    sparks->lifetimeMin = 0.18f;
    sparks->lifetimeMax = 0.35f;
    sparks->playOnEnable = false;
    // A hit flashes the block white for two frames and punches it; a fireball's harder. A block
    // at the finish line flashes until the level is left.
    auto* animator = block->AddComponent<Animator>();
    animator->clips = {
        {FieldEffects::kHit, AnimationMotion::Flash, 0.03f, 0.85f, false},
        {FieldEffects::kHit, AnimationMotion::Punch, 0.12f, 0.1f, false},
        {FieldEffects::kStrongHit, AnimationMotion::Flash, 0.05f, 1.0f, false},
        {FieldEffects::kStrongHit, AnimationMotion::Punch, 0.16f, 0.22f, false},
        {FieldEffects::kAlarm, AnimationMotion::Flash, 0.35f, 0.8f, true},
    };
    return block;
}

void Wire(Block& block) {
    GameObject* object = block.gameObject();
    block.modelSp = object->GetComponent<ShapeRenderer>();
    block.text = object->GetComponentInChildren<TextLabel>(true);
    block.fxHit = object->GetComponentInChildren<ParticleBurst>(true);
}

// The block part on a body made by BlockBody, wired to that body's parts.
template <class T>
T* AddBlock(GameObject* object, Data::BlockType type) {
    T* block = object->AddComponent<T>();
    block->blockType = type;
    Wire(*block);
    return block;
}

GameObject* Pickup(Scene& scene, const char* name, IconKind icon, Data::RewardType kind) {
    GameObject* pickup = Template(scene, name, Layers::kReward);
    Icon(pickup, icon, 0.8f, kBlockOrder);
    auto* trigger = pickup->AddComponent<CircleCollider2D>();
    trigger->radius = 0.4f;
    trigger->isTrigger = true;
    pickup->AddComponent<RewardObj>()->rewardType = kind;
    return pickup;
}

// The icons that fly to the resources bar are drawn over the interface.
GameObject* FlyingIcon(Scene& scene, const char* name, IconKind icon) {
    GameObject* flying = Template(scene, name);
    ShapeRenderer* shape = Icon(flying, icon, 0.6f, 100);
    shape->sortingLayer = SortingLayers::kUI;
    return flying;
}

}  // namespace

GameObject* BuildBlockBody(Scene& scene, const char* name) {
    return BlockBody(scene, name, {kBlockSize, kBlockSize}, Palette::BlockMaxHp);
}

void WireBlock(Block& block) {
    Wire(block);
}

void BuildPoolTemplates(Scene& scene, CtrPool& pool) {
    GameObject* bullet = Template(scene, "Bullet", Layers::kBullet);
    // What shows, under one holder the bullet scales with its damage (its trigger stays put):
    // a glow, a white-hot core and a short tail fading down the lane behind it.
    GameObject* look = scene.CreateObject("Look", bullet->transform());
    Shape(look, ShapeKind::Circle, {2 * kBulletRadius * 1.3f, 2 * kBulletRadius * 1.3f},
          Palette::Bullet, Styles::kBullet, kBulletOrder);
    GameObject* core = scene.CreateObject("Core", look->transform());
    Shape(core, ShapeKind::Circle, {kBulletRadius * 1.1f, kBulletRadius * 1.1f}, Color::White(),
          Styles::kFlat, kBulletOrder + 1);
    GameObject* tail = scene.CreateObject("Tail", look->transform());
    tail->transform()->SetLocalPosition({0, -kBulletTail / 2, 0});
    // Opaque, as the bullet's glow over the night field would blend: a translucent shape costs
    // the software renderer a scratch surface each.
    const Color tailColor = Palette::Bullet * 0.45f + Palette::Background * 0.55f;
    Shape(tail, ShapeKind::RoundedRect, {kBulletRadius * 1.2f, kBulletTail}, tailColor,
          Styles::kFlat, kBulletOrder - 1)
        ->cornerRadius = kBulletRadius * 0.6f;
    auto* bulletBody = bullet->AddComponent<Rigidbody2D>();
    bulletBody->gravityScale = 0;
    bulletBody->mass = 1;
    auto* bulletTrigger = bullet->AddComponent<CircleCollider2D>();
    bulletTrigger->radius = kBulletRadius;
    bulletTrigger->isTrigger = true;
    auto* shot = bullet->AddComponent<Bullet>();
    shot->rb = bulletBody;
    shot->look = look->transform();
    pool.Bullet = bullet;

    pool.impactParticle =
        Burst(Template(scene, "impactParticle"), 8, Palette::Bullet, Color::White(), 4, 0.08f)
            ->gameObject();

    GameObject* trail = Template(scene, "FireTrail");
    ParticleBurst* fire = Burst(trail, 0, Palette::Fire, Palette::FireCore, 1, 0.18f);
    fire->maxParticles = 40;
    fire->emitRate = 60;
    fire->gravity = 0;
    pool.FireTrail = trail;

    GameObject* block = BlockBody(scene, "Block", {kBlockSize, kBlockSize}, Palette::BlockMaxHp);
    // Fast blocks use this template too: they differ only in their travel time.
    AddBlock<Block>(block, Data::BlockType::Normal);
    pool.Block = block;

    GameObject* bomb = BlockBody(scene, "BlockBomb", {kBlockSize, kBlockSize}, Palette::BlockMaxHp);
    GameObject* fuse = scene.CreateObject("Bomb", bomb->transform());
    fuse->transform()->SetLocalPosition({0.34f, 0.34f, 0});
    Shape(fuse, ShapeKind::Circle, {0.3f, 0.3f}, Palette::BossFace, Styles::kGlossy,
          kBlockOrder + 2);
    AddBlock<Block_Bomb>(bomb, Data::BlockType::Bomb);
    pool.BlockBomb = bomb;

    GameObject* longBlock =
        BlockBody(scene, "BlockLong", {kBlockSize, kBlockSize + kCell}, Palette::BlockMaxHp);
    AddBlock<Block>(longBlock, Data::BlockType::Long);
    pool.BlockLong = longBlock;

    // A seam across the top and the bottom edge, where it will break; the number stays clear.
    GameObject* split =
        BlockBody(scene, "BlockSplit", {kBlockSize, kBlockSize}, Palette::BlockMaxHp);
    for (float y : {0.4f, -0.4f}) {
        GameObject* seam = scene.CreateObject("Seam", split->transform());
        seam->transform()->SetLocalPosition({0, y, 0});
        Shape(seam, ShapeKind::RoundedRect, {0.09f, 0.26f}, Palette::SplitSeam, "",
              kBlockOrder + 2);
    }
    AddBlock<Block_Split>(split, Data::BlockType::Split);
    pool.BlockSplit = split;

    // An arrow on each side: it may go either way.
    GameObject* drift =
        BlockBody(scene, "BlockDrift", {kBlockSize, kBlockSize}, Palette::BlockMaxHp);
    for (float side : {-1.0f, 1.0f}) {
        GameObject* arrow = scene.CreateObject("Arrow", drift->transform());
        arrow->transform()->SetLocalPosition({side * 0.42f, 0, 0});
        ShapeRenderer* shape = Shape(arrow, ShapeKind::Polygon, {0.16f, 0.3f}, Palette::DriftArrow,
                                     "", kBlockOrder + 2);
        shape->points = {{side * 0.5f, 0}, {-side * 0.5f, 0.5f}, {-side * 0.5f, -0.5f}};
    }
    AddBlock<Block_Drift>(drift, Data::BlockType::Drift);
    pool.BlockDrift = drift;

    // A frame around the body, and a badge at its top with the shield's own number.
    GameObject* shielded =
        BlockBody(scene, "BlockShield", {kBlockSize, kBlockSize}, Palette::BlockMaxHp);
    GameObject* frame = scene.CreateObject("Frame", shielded->transform());
    ShapeRenderer* ring =
        Shape(frame, ShapeKind::RoundedRect, {kBlockSize + 0.18f, kBlockSize + 0.18f},
              Palette::Shield, Styles::kBlock, kBlockOrder - 1);
    ring->cornerRadius = 0.3f;
    GameObject* badge = scene.CreateObject("Badge", shielded->transform());
    badge->transform()->SetLocalPosition({0, kBlockSize / 2 + 0.02f, 0});
    ShapeRenderer* disc =
        Shape(badge, ShapeKind::Circle, {0.42f, 0.42f}, Palette::ShieldBadge, "", kBlockOrder + 2);
    (void)disc;
    GameObject* badgeText = scene.CreateObject("ShieldLabel", badge->transform());
    auto* shieldLabel = badgeText->AddComponent<TextLabel>();
    shieldLabel->height = 0.26f;
    shieldLabel->color = Palette::BlockText;
    shieldLabel->sortingOrder = kBlockOrder + 3;
    auto* shieldBlock = AddBlock<Block_Shield>(shielded, Data::BlockType::Shield);
    shieldBlock->frame = ring;
    shieldBlock->badge = badge;
    shieldBlock->shieldText = shieldLabel;
    pool.BlockShield = shielded;

    // Each kill sets the burst's colour and size (FieldEffects::OnKill): room for the largest.
    ParticleBurst* death = Burst(Template(scene, "BlockDeathVFX"), 16, Palette::BlockMaxHp,
                                 Palette::BlockMinHp, 6, 0.16f);
    death->maxParticles = 40;
    death->endSize = 0.3f;
    // Shards of the block in its colour: thrown up, they spin, fall and fade.
    GameObject* shardHolder = scene.CreateObject("Shards", death->transform());
    ParticleBurst* shards =
        Burst(shardHolder, 8, Palette::BlockMaxHp, Palette::BlockMaxHp, 7, 0.34f);
    shards->maxParticles = kMostShards;
    shards->shape = ShapeKind::RoundedRect;
    shards->cornerRadius = 0.03f;
    shards->gravity = 18;
    shards->spinMax = 540;
    shards->direction = 90;
    shards->spread = 160;
    shards->lifetimeMin = 0.55f;
    shards->lifetimeMax = 0.95f;
    shards->endSize = 0.6f;
    pool.BlockDeathVFX = death->gameObject();
    pool.ExplosionVFX =
        Burst(Template(scene, "ExplosionVFX"), 28, Palette::Fire, Palette::FireCore, 9, 0.22f)
            ->gameObject();

    // A block at twice the scale: the scale is also how far below the top of the view it
    // hangs (Block_Boss::YPos).
    GameObject* boss = BlockBody(scene, "BlockBoss", {kBlockSize, kBlockSize}, Palette::Boss);
    boss->transform()->SetLocalScale({2, 2, 1});
    // Its number sits under the face.
    boss->GetComponentInChildren<TextLabel>(true)->transform()->SetLocalPosition({0, -0.28f, 0});
    GameObject* face = scene.CreateObject("Face", boss->transform());
    face->transform()->SetLocalPosition({0, 0.15f, 0});
    ShapeRenderer* faceIcon = Icon(face, Icons::BossFaceCalm, 0.7f, kBlockOrder + 2);
    // Thrown blocks appear just under the body, clear of its trigger.
    GameObject* throwPoint = scene.CreateObject("SpawnPos", boss->transform());
    throwPoint->transform()->SetLocalPosition({0, -(kBlockSize + kBlockSize / 2 + 0.08f) / 2, 0});
    auto* bossBlock = AddBlock<Block_Boss>(boss, Data::BlockType::Normal);
    bossBlock->face = faceIcon;
    bossBlock->SpawnPos = throwPoint->transform();
    // The harder the wave, the grimmer the face.
    bossBlock->easyFace = Icons::BossFaceCalm;
    bossBlock->MediumFace = Icons::BossFaceAngry;
    bossBlock->HardFace = Icons::BossFaceHurt;
    bossBlock->UltraHardFace = Icons::BossFaceDefeated;
    pool.BlockBoss = boss;

    // The boss's death is an event: a wide, slow-falling burst that outlives the hit-stop.
    ParticleBurst* bossDeath =
        Burst(Template(scene, "BossDeathVFX"), 90, Palette::Boss, Palette::FireCore, 12, 0.32f);
    bossDeath->lifetimeMin = 0.6f;
    bossDeath->lifetimeMax = 1.3f;
    bossDeath->drag = 1.5f;
    bossDeath->gravity = 3;
    bossDeath->spinMax = 360;
    pool.BossDeathVFX = bossDeath->gameObject();

    pool.GetCoin = FlyingIcon(scene, "GetCoin", Icons::Coin);
    pool.GetGem = FlyingIcon(scene, "GetGem", Icons::Gem);
    pool.GetHeart = FlyingIcon(scene, "GetHeart", Icons::Heart);

    pool.Coin_Reward_Obj = Pickup(scene, "Coin_Reward_Obj", Icons::Coin, Data::RewardType::Coins);
    pool.Gem_Reward_Obj = Pickup(scene, "Gem_Reward_Obj", Icons::Gem, Data::RewardType::Gems);
    pool.Heart_Reward_Obj =
        Pickup(scene, "Heart_Reward_Obj", Icons::Heart, Data::RewardType::Heart);

    GameObject* box = Template(scene, "PowerUpBox", Layers::kBlock);
    Trigger(box, {kBlockSize, kBlockSize});
    Kinematic(box);
    auto* powerUp = box->AddComponent<PowerUpObject>();
    powerUp->col = box->GetComponent<BoxCollider2D>();
    // The model is hidden when the box is shot open; the hit area and the effects stay on the
    // box itself.
    GameObject* model = scene.CreateObject("Model", box->transform());
    // White under the kind's material, which brings the hue (PowerUpObject::SetObject).
    ShapeRenderer* boxBody = Shape(model, ShapeKind::RoundedRect, {kBlockSize, kBlockSize},
                                   Color::White(), PowerUpLooks::kFireball, kBlockOrder);
    boxBody->cornerRadius = 0.3f;
    GameObject* boxIcon = scene.CreateObject("Icon", model->transform());
    powerUp->model = model;
    powerUp->box = model;
    powerUp->_renderer = boxBody;
    powerUp->icon = Icon(boxIcon, Icons::Fireball, 0.7f, kBlockOrder + 1);
    // Each kind's effect sparkles where the box opened for the power-up's twenty seconds.
    const struct {
        const char* name;
        Ref<GameObject> PowerUpObject::*field;
        Color hue;
    } effects[] = {
        {"Fireball_PHVFX", &PowerUpObject::Fireball_PHVFX, Palette::PowerFireball},
        {"Freeze_PHVFX", &PowerUpObject::Freeze_PHVFX, Palette::PowerFreeze},
        {"DoubleRate_PHVFX", &PowerUpObject::DoubleRate_PHVFX, Palette::PowerDoubleRate},
        {"DoubleDamage_PHVFX", &PowerUpObject::DoubleDamage_PHVFX, Palette::PowerDoubleDamage},
        {"DoubleBullets_PHVFX", &PowerUpObject::DoubleBullets_PHVFX, Palette::PowerDoubleShoot},
    };
    for (const auto& effect : effects) {
        GameObject* object = scene.CreateObject(effect.name, box->transform());
        ParticleBurst* sparkle = Burst(object, 24, effect.hue, Color::White(), 3, 0.14f);
        sparkle->maxParticles = 48;
        sparkle->emitRate = 8;
        sparkle->gravity = 0;
        object->SetActive(false);
        powerUp->*effect.field = object;
    }
    pool.PowerUpBox = box;

    // Snow drifting down from the top of the view while the blocks are frozen.
    GameObject* freeze = Template(scene, "FreezeVFX");
    ParticleBurst* ice = Burst(freeze, 20, Palette::Ice, Color::White(), 3, 0.14f);
    ice->maxParticles = 120;
    ice->emitRate = 30;
    ice->direction = -90;
    ice->spread = 40;
    ice->emitRadius = 4.5f;
    ice->lifetimeMin = 2.5f;
    ice->lifetimeMax = 4;
    ice->gravity = 0.5f;
    pool.FreezeVFX = freeze;
}

void BuildEffectTemplates(Scene& scene, FieldEffects& effects, Transform* camera) {
    // "+N" over the field, under the interface.
    GameObject* popup = Template(scene, "ScorePopup");
    TextLabel* points = Label(scene, popup, 0.36f);
    points->sortingOrder = kEffectOrder + 1;
    popup->AddComponent<ScorePopup>()->label = points;
    effects.ScorePopup = popup;

    // Particles at one speed for one lifetime stay on a circle: it grows to the blast's radius.
    ParticleBurst* ring =
        Burst(Template(scene, "BlastRing"), 44, Palette::Fire, Palette::FireCore, 8, 0.16f);
    ring->lifetimeMin = ring->lifetimeMax = 0.25f;
    ring->gravity = 0;
    ring->endSize = 1;
    effects.BlastRing = ring->gameObject();

    ParticleBurst* fire =
        Burst(Template(scene, "FireImpact"), 14, Palette::Fire, Palette::FireCore, 6, 0.16f);
    fire->direction = -90;
    fire->spread = 140;
    effects.FireImpact = fire->gameObject();

    // A pickup's icon swelling and vanishing where it was taken, with a glint.
    GameObject* pop = Template(scene, "PickupPop");
    Icon(pop, Icons::Coin, 0.8f, kEffectOrder);
    pop->AddComponent<Animator>()->clips = {{"pop", AnimationMotion::Pop, 0.3f, 0.45f, false}};
    GameObject* glint = scene.CreateObject("Glint", pop->transform());
    ParticleBurst* sparkle = Burst(glint, 10, Palette::Coin, Color::White(), 3, 0.1f);
    sparkle->gravity = 0;
    effects.PickupPop = pop;

    ParticleBurst* confetti =
        Burst(Template(scene, "Confetti"), 36, Palette::Coin, Palette::PowerDoubleShoot, 7, 0.2f);
    confetti->shape = ShapeKind::RoundedRect;
    confetti->spinMax = 540;
    confetti->lifetimeMin = 0.8f;
    confetti->lifetimeMax = 1.4f;
    confetti->drag = 1.2f;
    confetti->gravity = 4;
    effects.Confetti = confetti->gameObject();

    // The vignette: deep bars just outside the view's edges, their red glow reaching in. They
    // ride the camera, shakes included.
    GameObject* vignette = scene.CreateObject("Vignette", camera);
    vignette->transform()->SetLocalPosition({0, 0, 0});
    constexpr float kHalfWidth = 4.5f, kHalfHeight = 8, kDepth = 2.4f;
    const struct {
        Vector2 at;
        Vector2 size;
    } bars[] = {
        {{0, kHalfHeight + kDepth / 2}, {2 * kHalfWidth + 2 * kDepth, kDepth}},
        {{0, -kHalfHeight - kDepth / 2}, {2 * kHalfWidth + 2 * kDepth, kDepth}},
        {{-kHalfWidth - kDepth / 2, 0}, {kDepth, 2 * kHalfHeight}},
        {{kHalfWidth + kDepth / 2, 0}, {kDepth, 2 * kHalfHeight}},
    };
    for (const auto& bar : bars) {
        GameObject* part = scene.CreateObject("Bar", vignette->transform());
        part->transform()->SetLocalPosition({bar.at.x, bar.at.y, 0});
        ShapeRenderer* shape = Shape(part, ShapeKind::RoundedRect, bar.size, Palette::Vignette,
                                     Styles::kGlow, kEffectOrder + 5);
        shape->color.a = 0;
        effects.vignetteBars.push_back(shape);
    }
    vignette->SetActive(false);
    effects.Vignette = vignette;
}

}  // namespace scenes
