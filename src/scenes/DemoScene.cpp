/*
 * Builds a small playable scene entirely in code: painted ground, a finish line, a shooting piece,
 * a display on top and a director that ties them together. The bullet, block and burst are made
 * first as inactive templates, because the piece and the director are given pointers to them. The
 * builders share the cell, block and finish measures below, so what is drawn and what the logic
 * uses stay in step. BuildDemoScene runs the steps in order, and RegisterDemoScene hands it to the
 * scene manager.
 */
#include "scenes/DemoScene.h"

#include "content/Icons.h"
#include "content/Layers.h"
#include "content/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/Styles.h"
#include "engine/render/TextLabel.h"
#include "engine/tiles/Grid.h"
#include "engine/tiles/GroundObstacles.h"
#include "engine/tiles/TileLibrary.h"
#include "engine/tiles/Tilemap.h"
#include "engine/tiles/TilemapRenderer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/RowLayout.h"
#include "engine/widgets/Text.h"
#include "scenes/UiBuild.h"
#include "scenes/demo/DemoBlock.h"
#include "scenes/demo/DemoBullet.h"
#include "scenes/demo/DemoDirector.h"
#include "scenes/demo/DemoPiece.h"

namespace scenes {

using namespace engine;
using scenes::ui::Widget;

namespace {

// World units per ground cell. A block of 1.12 centred in a cell of 1.28 leaves 0.08 free on each
// side.
constexpr float kCell = 1.28f;
constexpr float kFinishY = 8.6f;
constexpr float kBlockSize = 1.12f;

// Bands give inclusive row and column ranges, so {2, 3, -2, 2} stands for two rows of five cells.
// Columns run evenly to both sides of column 0, which keeps the shape symmetric about the middle
// of that column.
void PaintGround(Tilemap& map) {
    struct Band {
        int fromRow, toRow, fromColumn, toColumn;
        std::string_view tile;
    };
    // A wide base, narrowing upwards, with a gap to slide into.
    const Band bands[] = {
        {0, 0, -3, 3, TileLibrary::kGreenGround},
        {1, 1, -3, 3, TileLibrary::kPinkGround},
        {2, 3, -2, 2, TileLibrary::kBlueGround},
        {4, 5, -1, 1, TileLibrary::kYellowGround},
    };
    for (const Band& band : bands) {
        // Loaded once for each band; its cells share the one tile.
        const Tile* tile = TileLibrary::Load(band.tile);
        for (int y = band.fromRow; y <= band.toRow; ++y) {
            for (int x = band.fromColumn; x <= band.toColumn; ++x) {
                // Leaves out one cell of the blue band, so that band paints 9 tiles and not 10.
                if (y == 3 && x == 0) continue;
                map.SetTile({x, y, 0}, tile);
            }
        }
    }
}

GameObject* MakeBulletTemplate(Scene& scene) {
    GameObject* bullet = scene.CreateObject("Bullet");
    // Switched off, as the template is a pattern to copy and not a bullet in play itself.
    bullet->SetActive(false);
    bullet->layer = Layers::kBullet;
    auto* shape = bullet->AddComponent<ShapeRenderer>();
    shape->shape = ShapeKind::Circle;
    shape->size = {0.3f, 0.3f};
    shape->color = Palette::Bullet;
    shape->SetStyle(Styles::kBullet);
    shape->sortingOrder = 5;
    auto* body = bullet->AddComponent<Rigidbody2D>();
    // Without gravity a shot keeps its course instead of dropping back.
    body->gravityScale = 0;
    body->mass = 1;
    // Half of the 0.3 drawn above, so the collider and the visible circle have the same edge.
    bullet->AddComponent<CircleCollider2D>()->radius = 0.15f;
    bullet->GetComponent<CircleCollider2D>()->isTrigger = true;
    bullet->AddComponent<demo::DemoBullet>()->topY = 15;
    return bullet;
}

GameObject* MakeBlockTemplate(Scene& scene) {
    GameObject* block = scene.CreateObject("Block");
    block->SetActive(false);
    block->layer = Layers::kBlock;
    auto* shape = block->AddComponent<ShapeRenderer>();
    shape->size = {kBlockSize, kBlockSize};
    shape->cornerRadius = 0.22f;
    shape->color = Palette::BlockMaxHp;
    shape->SetStyle(Styles::kBlock);
    shape->sortingOrder = 10;
    // A child of the block, so the number travels with it. Its order of 11 puts it just above the
    // block's 10.
    GameObject* labelObject = scene.CreateObject("Label", block->transform());
    auto* label = labelObject->AddComponent<TextLabel>();
    label->height = 0.42f;
    label->color = Palette::BlockText;
    label->outline = 0.12f;
    label->sortingOrder = 11;
    auto* trigger = block->AddComponent<BoxCollider2D>();
    // The same constant as the drawn size; changing one alone would let bullets hit beside the
    // block or pass through its rim.
    trigger->size = {kBlockSize, kBlockSize};
    trigger->isTrigger = true;
    // Kinematic, so forces and gravity do not move the block; its motion has to come from code.
    block->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    auto* logic = block->AddComponent<demo::DemoBlock>();
    // These point at the template's own shape and label, so both must exist before the logic is
    // wired.
    logic->body = shape;
    logic->label = label;
    return block;
}

GameObject* MakeBurstTemplate(Scene& scene) {
    GameObject* burst = scene.CreateObject("Burst");
    burst->SetActive(false);
    auto* particles = burst->AddComponent<ParticleBurst>();
    // Each burst has 18 particles, with speed and lifetime drawn from the ranges below.
    particles->burstCount = 18;
    particles->speedMin = 2;
    particles->speedMax = 7;
    particles->lifetimeMin = 0.3f;
    particles->lifetimeMax = 0.7f;
    particles->gravity = 8;
    particles->colorA = Palette::Fire;
    particles->colorB = Palette::FireCore;
    particles->sortingOrder = 20;
    return burst;
}

GameObject* MakePiece(Scene& scene, Tilemap& ground, GameObject* bulletTemplate) {
    GameObject* piece = scene.CreateObject("Piece");
    piece->layer = Layers::kPlayer;
    // Half a cell each way, 0.64, is the middle of the cell at column 0, row 0: the centre of the
    // bottom row.
    piece->transform()->SetPosition({0.5f * kCell, 0.5f * kCell, 0});
    auto* shape = piece->AddComponent<ShapeRenderer>();
    shape->shape = ShapeKind::Circle;
    shape->size = {0.95f, 0.95f};
    shape->color = Palette::Player;
    shape->SetStyle(Styles::kGlossy);
    shape->sortingOrder = 15;
    auto* body = piece->AddComponent<Rigidbody2D>();
    body->gravityScale = 0;
    // Keeps the body in the simulation even while the piece stands still.
    body->neverSleep = true;
    auto* trigger = piece->AddComponent<CircleCollider2D>();
    // A little less than half the drawn 0.95, so something that just grazes the visible rim does
    // not count as a touch.
    trigger->radius = 0.4f;
    trigger->isTrigger = true;
    auto* animator = piece->AddComponent<Animator>();
    AnimationClip shoot;
    shoot.trigger = "shoot";
    shoot.motion = AnimationMotion::Punch;
    // A short punch of 0.12 in both time and strength, set off under the name "shoot".
    shoot.duration = 0.12f;
    shoot.amount = 0.12f;
    animator->clips.push_back(shoot);

    // Hangs under the piece, so the aim line belongs to it and goes wherever it goes.
    GameObject* aim = scene.CreateObject("Aim", piece->transform());
    auto* line = aim->AddComponent<LineRenderer>();
    line->width = 0.05f;
    line->SetColor(Palette::AimLine);
    line->dashLength = 0.25f;
    line->gapLength = 0.18f;
    line->sortingOrder = 4;

    auto* logic = piece->AddComponent<demo::DemoPiece>();
    // The logic gets the tilemap, the bullet template and the piece's own line and animator
    // directly and has no need to search the scene for them by name.
    logic->ground = &ground;
    logic->bulletTemplate = bulletTemplate;
    logic->aimLine = line;
    logic->animator = animator;
    return piece;
}

Text* AddText(RectTransform* rect, const std::string& text, float size, Color color) {
    // The text goes on the rect's own object. Where that object already carries an Image, as with
    // the pause button and the toast, the callers make a child rect for it.
    auto* label = rect->gameObject()->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    return label;
}

void BuildHud(Scene& scene, demo::DemoDirector& director) {
    (void)scene;
    Canvas* canvas = Canvas::Create("HUD");
    Transform* root = canvas->Rect()->transform();

    // Anchor, offset and size: (0, 1) is the top left corner, and a negative y leads down into the
    // screen.
    RectTransform* score = Widget("Score", root, {0, 1}, {40, -40}, {600, 90});
    Text* scoreText = AddText(score, "SCORE 0", 64, Palette::UiText);
    scoreText->alignment = TextAlign::Left;
    director.scoreText = scoreText;

    // Every icon the game draws, in two rows along the top.
    const IconKind top[] = {
        Icons::Coin,     Icons::Gem,         Icons::Heart,      Icons::Star,         Icons::Lock,
        Icons::Fireball, Icons::DoubleShoot, Icons::DoubleRate, Icons::DoubleDamage, Icons::Freeze};
    // Holds two groups: the first four are faces, the fifth is the hand. The iconRow calls below
    // rely on this order.
    const IconKind bottom[] = {Icons::BossFaceCalm, Icons::BossFaceAngry, Icons::BossFaceHurt,
                               Icons::BossFaceDefeated, Icons::PointingHand};
    // Boss faces are drawn on the boss's body, so they get one behind them here.
    auto iconRow = [&](const char* name, float y, const IconKind* icons, int count, bool backed) {
        // Ten icons take 10 * 92 + 9 * 10 = 1010 units, which fits the row's 1040. An eleventh
        // would not.
        RectTransform* row = Widget(name, root, {0.5f, 1}, {0, y}, {1040, 96});
        row->gameObject()->AddComponent<RowLayout>()->spacing = 10;
        for (int i = 0; i < count; ++i) {
            RectTransform* cell = RectTransform::Create("Icon", row->transform());
            cell->SetSize({92, 92});
            // The icon normally sits on the cell itself. With a backing, the cell's Image is taken
            // by the boss colour, so the icon moves to a smaller child drawn over it.
            RectTransform* art = cell;
            if (backed) {
                auto* backing = cell->gameObject()->AddComponent<Image>();
                backing->color = Palette::Boss;
                backing->cornerRadius = 20;
                backing->style = std::string(Styles::kBlock);
                art = Widget("Face", cell->transform(), {0.5f, 0.5f}, {0, 0}, {80, 80});
            }
            auto* image = art->gameObject()->AddComponent<Image>();
            image->sprite = Sprite::Icon(icons[i], 92, 92);
            image->preserveAspect = true;
        }
    };
    // The counts are given by hand and must match the arrays. Rows lie 106 apart: 96 of height and
    // 10 of gap.
    iconRow("Icons", -150, top, 10, false);
    iconRow("Faces", -256, bottom, 4, true);
    // Skips the four faces, so this row shows the hand alone.
    iconRow("Hand", -362, bottom + 4, 1, false);

    RectTransform* pause = Widget("Pause", root, {1, 0}, {-40, 40}, {300, 120});
    auto* pauseImage = pause->gameObject()->AddComponent<Image>();
    pauseImage->color = Palette::UiPanelLight;
    pauseImage->cornerRadius = 36;
    pauseImage->style = std::string(Styles::kButton);
    // Makes the image take pointer hits, which the button needs to be pressed.
    pauseImage->raycastTarget = true;
    auto* button = pause->gameObject()->AddComponent<Button>();
    button->targetGraphic = pauseImage;
    RectTransform* pauseLabelRect =
        Widget("Label", pause->transform(), {0.5f, 0.5f}, {0, 0}, {300, 120});
    director.pauseLabel = AddText(pauseLabelRect, "PAUSE", 52, Palette::UiText);
    director.pauseButton = button;

    // Starts 200 above the top edge, out of view and with no text. The director holds both the
    // rect and its text, so it can fill the toast and bring it in.
    RectTransform* toast = Widget("Toast", root, {0.5f, 1}, {0, 200}, {960, 130});
    auto* toastImage = toast->gameObject()->AddComponent<Image>();
    toastImage->color = Palette::UiPanel;
    toastImage->cornerRadius = 40;
    toastImage->style = std::string(Styles::kPanel);
    RectTransform* toastTextRect =
        Widget("Text", toast->transform(), {0.5f, 0.5f}, {0, 0}, {920, 130});
    director.toast = toast;
    director.toastText = AddText(toastTextRect, "", 46, Palette::UiText);
}

}  // namespace

void BuildDemoScene(Scene& scene) {
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    // The same x as the piece's start, 0.64, which centres the view on the ground's middle column.
    cameraObject->transform()->SetPosition({0.5f * kCell, 6.0f, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 8;
    camera->backgroundColor = Palette::Background;

    GameObject* gridObject = scene.CreateObject("Grid");
    gridObject->AddComponent<Grid>();
    GameObject* groundObject = scene.CreateObject("Ground", gridObject->transform());
    auto* ground = groundObject->AddComponent<Tilemap>();
    groundObject->AddComponent<TilemapRenderer>()->sortingOrder = -10;
    // Painted before the obstacles and the piece are handed the map, so they are given a finished
    // ground.
    PaintGround(*ground);
    GameObject* obstacles = scene.CreateObject("Ground Obstacles");
    // The obstacles have an object of their own because they need the grid layer; the Ground
    // object keeps its default one.
    obstacles->layer = Layers::kGrid;
    obstacles->AddComponent<GroundObstacles>()->tilemap = ground;

    GameObject* finish = scene.CreateObject("Finish Line");
    auto* line = finish->AddComponent<LineRenderer>();
    line->width = 0.08f;
    line->SetColor(Palette::FinishLine);
    line->dashLength = 0.4f;
    line->gapLength = 0.2f;
    // Runs from -3.84 to 5.12, the left edge of column -3 to the right edge of column 3, so it
    // spans the full width of the base.
    line->SetPosition(0, {-3 * kCell, kFinishY, 0});
    line->SetPosition(1, {4 * kCell, kFinishY, 0});

    // One bullet template serves both the piece and the director, so a change to it shows in
    // either place.
    GameObject* bullet = MakeBulletTemplate(scene);
    GameObject* block = MakeBlockTemplate(scene);
    GameObject* burst = MakeBurstTemplate(scene);
    MakePiece(scene, *ground, bullet);

    GameObject* directorObject = scene.CreateObject("Demo Director");
    auto* director = directorObject->AddComponent<demo::DemoDirector>();
    director->blockTemplate = block;
    director->bulletTemplate = bullet;
    director->burstTemplate = burst;
    // The director gets the very height at which the line is drawn, so the visible finish and the
    // one it works with cannot drift apart.
    director->finishY = kFinishY;
    // Comes last because it fills in the director's text, button and toast fields.
    BuildHud(scene, *director);
}

void RegisterDemoScene(SceneManager& scenes) {
    // Passes the builder, not a built scene. Build order counts: called before RegisterBuildList
    // on the same manager, this would push the game scene off index 1.
    scenes.AddToBuild(kDemoSceneName, BuildDemoScene);
}

}  // namespace scenes
