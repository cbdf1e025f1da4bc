#include "scenes/TutorialScene.h"

#include <functional>
#include <string>

#include "content/Icons.h"
#include "content/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Styles.h"
#include "engine/tiles/Grid.h"
#include "engine/tiles/Tilemap.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/Canvas.h"
#include "game/Data.h"
#include "game/Game_Manager.h"
#include "levels/GridPainter.h"
#include "levels/LevelBalance.h"
#include "play/BlockTutorial.h"
#include "play/Collector.h"
#include "play/CtrPool.h"
#include "play/Player.h"
#include "progress/DataController.h"
#include "scenes/GameScenes.h"
#include "scenes/PlayerPiece.h"
#include "scenes/PointingHand.h"
#include "scenes/PoolTemplates.h"
#include "scenes/UiBuild.h"
#include "tutorial/Tutorial_Dialogue.h"
#include "tutorial/Tutorial_Guider.h"

namespace scenes {

using namespace engine;
using namespace scenes::ui;

namespace {

// The field: five lanes over two rows below y = 0, the lower row only under the left three, so
// that the middle lane can be reached again from the left end (down, then right).
constexpr int kLeftColumn = -2;
constexpr int kRightColumn = 2;
constexpr int kMiddleColumn = 0;
constexpr int kUpperRow = -1;
constexpr int kLowerRow = -2;
constexpr Vector3Int kStartCell{kMiddleColumn, kUpperRow, 0};
constexpr float kCell = Grid::kDefaultCellSize;
// Centred on the five lanes, with the ground low on the screen and room above for the bubble
// and the falling blocks.
constexpr float kCameraX = 0.64f;
constexpr float kCameraY = 4;
// Where the drill's blocks wait, under the bubble; midBottom starts lower and so arrives sooner.
constexpr float kBlockY = 7;
constexpr float kMidTopY = 8;
constexpr float kMidBottomY = 5.5f;
// The hand points at the cell to slide to, for each block a cell under it: the middle lane's
// two blocks are shown from its upper and its lower cell.
constexpr Vector3Int kRightCell{kRightColumn, kUpperRow, 0};
constexpr Vector3Int kLeftCell{kLeftColumn, kUpperRow, 0};
constexpr Vector3Int kMidTopCell{kMiddleColumn, kUpperRow, 0};
constexpr Vector3Int kMidBottomCell{kMiddleColumn, kLowerRow, 0};
constexpr float kHandSize = pointing::kSize;

// Sorting: the cover lies under anything lifted over it, the hand over those, the interface on
// top. The lifted groups keep the orders they have on the normal layer.
constexpr int kCoverOrder = -100;
constexpr int kGroundOrder = -10;
constexpr int kLineOrder = 0;
constexpr int kPieceOrder = 15;
constexpr int kPointerOrder = 50;
constexpr int kCanvasOrder = 100;

// The bubble across the top of the screen, in canvas pixels.
constexpr Vector2 kBubblePosition{0, -60};
constexpr Vector2 kBubbleSize{1000, 330};
constexpr float kSentenceSize = 50;

float LaneX(int column) {
    return column * kCell + kCell / 2;
}

Vector3 CellCentre(Vector3Int cell) {
    return {LaneX(cell.x), cell.y * kCell + kCell / 2, 0};
}

void LiftableGroup(GameObject* object, int order) {
    auto* group = object->AddComponent<SortingGroup>();
    group->sortingLayer = SortingLayers::kDefault;
    group->sortingOrder = order;
}

GameObject* BuildField(Scene& scene) {
    GridPainter* painter = BuildGround(scene);
    const Tile* tile = Data::GetTile(painter->TileMapColor);
    // Painted here rather than through the level tools, which work for the play controller.
    Tilemap* map = painter->PlayTilemap.Get();
    for (int column = kLeftColumn; column <= kRightColumn; ++column) {
        map->SetTile({column, kUpperRow, 0}, tile);
        if (column <= kMiddleColumn) map->SetTile({column, kLowerRow, 0}, tile);
    }
    LiftableGroup(painter->gameObject(), kGroundOrder);
    return painter->gameObject();
}

GameObject* BuildLine(Scene& scene) {
    GameObject* line = BuildFinishLine(scene);
    line->transform()->SetPosition({kCameraX, 0, 0});
    LiftableGroup(line, kLineOrder);
    line->SetActive(true);
    return line;
}

ShapeRenderer* BuildCover(Scene& scene) {
    GameObject* object = scene.CreateObject("Cover");
    object->transform()->SetPosition({kCameraX, kCameraY, 0});
    auto* cover = object->AddComponent<ShapeRenderer>();
    cover->shape = ShapeKind::RoundedRect;
    // Wider than the view, so no edge ever shows.
    cover->size = {4 * kCameraSize, 4 * kCameraSize};
    cover->color = Palette::UiOverlay;
    cover->sortingLayer = SortingLayers::kBackground;
    cover->sortingOrder = kCoverOrder;
    return cover;
}

GameObject* BuildPointer(Scene& scene) {
    GameObject* pointer = scene.CreateObject("Pointer");
    GameObject* hand = scene.CreateObject("Hand", pointer->transform());
    // The fingertip at the pointer's own position.
    hand->transform()->SetLocalPosition({0, -0.5f * kHandSize, 0});
    auto* shape = hand->AddComponent<ShapeRenderer>();
    shape->shape = ShapeKind::Icon;
    shape->icon = Icons::PointingHand;
    shape->size = {kHandSize, kHandSize};
    shape->sortingLayer = SortingLayers::kUI;
    shape->sortingOrder = kPointerOrder;
    Tweens::LocalMoveY(hand->transform(), -0.5f * kHandSize - pointing::kBob, pointing::kBobSeconds)
        .SetEase(Ease::InOutCubic)
        .SetLoops(-1, LoopType::Yoyo);
    pointer->SetActive(false);
    return pointer;
}

BlockTutorial* BuildDrillBlock(Scene& scene, const char* name, Vector3 at) {
    GameObject* object = BuildBlockBody(scene, name);
    object->transform()->SetPosition(at);
    auto* block = object->AddComponent<BlockTutorial>();
    WireBlock(*block);
    return block;
}

Transform* BuildPoint(Scene& scene, const char* name, Vector3Int cell) {
    Transform* point = scene.CreateObject(name)->transform();
    point->SetPosition(CellCentre(cell));
    return point;
}

struct Bubble {
    GameObject* bubble;
    Text* text;
    GameObject* next;
    Button* nextButton;
    GameObject* play;
    Button* playButton;
};

Button* BubbleButton(Transform* parent, const char* name, const char* label, Vector2 anchor,
                     Vector2 position, Vector2 size, Color color) {
    RectTransform* rect = Widget(name, parent, anchor, position, size);
    Image* face = nullptr;
    Button* button = AddButton(rect, label, 50, &face);
    face->color = color;
    rect->gameObject()->SetActive(false);
    return button;
}

Bubble BuildBubble(Transform* root) {
    RectTransform* rect = Widget("Bubble", root, {0.5f, 1}, kBubblePosition, kBubbleSize);
    auto* face = rect->gameObject()->AddComponent<Image>();
    face->color = Palette::UiBubble;
    face->cornerRadius = 48;
    face->style = std::string(Styles::kPanel);
    // Left-aligned, so the words stay put while they are typed.
    Text* text = AddText(Widget("Sentence", rect->transform(), {0, 1}, {50, -40}, {900, 130}), "",
                         kSentenceSize);
    text->color = Palette::UiBubbleText;
    text->alignment = TextAlign::Left;
    Button* next = BubbleButton(rect->transform(), "Next", "NEXT", {1, 0}, {-30, 30}, {260, 110},
                                Palette::UiButton);
    Button* play = BubbleButton(rect->transform(), "Play", "PLAY", {0.5f, 0}, {0, 30}, {340, 110},
                                Palette::UiButtonGreen);
    rect->gameObject()->SetActive(false);
    return {rect->gameObject(), text, next->gameObject(), next, play->gameObject(), play};
}

// A call on the guider, dropped once the scene is gone.
std::function<void()> OnGuider(Ref<Tutorial_Guider> guider,
                               std::function<void(Tutorial_Guider&)> call) {
    return [guider, call = std::move(call)] {
        if (Tutorial_Guider* live = guider.Get()) call(*live);
    };
}

struct Field {
    Ref<GameObject> ground;
    Ref<GameObject> line;
    Ref<GameObject> piece;
    Ref<Player> player;
    Ref<GameObject> play;
};

// What the bubble says, and what each sentence does to the screen as it starts and ends.
void WriteSentences(Tutorial_Dialogue& dialogue, Ref<Tutorial_Guider> guider, const Field& f) {
    auto over = [guider](Ref<GameObject> object) {
        return OnGuider(guider, [object](Tutorial_Guider& g) { g.OverCover(object.Get()); });
    };
    auto under = [guider](Ref<GameObject> object) {
        return OnGuider(guider, [object](Tutorial_Guider& g) { g.UnderCover(object.Get()); });
    };
    auto showCover = OnGuider(guider, [](Tutorial_Guider& g) { g.ShowCover(); });
    auto hideCover = OnGuider(guider, [](Tutorial_Guider& g) { g.HideCover(); });
    auto showBubble = OnGuider(guider, [](Tutorial_Guider& g) { g.SetBubbleActiveState(true); });
    auto startDrill = OnGuider(guider, [](Tutorial_Guider& g) { g.StartTutorialShoot(); });
    const Ref<Player> player = f.player;
    auto startPiece = [player] {
        if (Player* live = player.Get()) live->OnPlayTutorial();
    };
    // The sentence that asks for a swipe lets the piece answer one; the gun waits for the drill.
    auto letSlide = [player] {
        if (Player* live = player.Get()) live->canMove = true;
    };
    const Ref<GameObject> play = f.play;
    auto showPlay = [play] {
        if (GameObject* button = play.Get()) button->SetActive(true);
    };

    dialogue.StartSentences = {
        {"Welcome to Gridfire!", {showCover, showBubble}, {}},
        {"Swipe to slide your piece.", {over(f.ground), over(f.piece), letSlide}, {}},
        {"It slides to the last cell.", {}, {}},
        {"Turn without lifting to take corners.", {}, {}},
        {"Its gun fires by itself.", {under(f.ground)}, {}},
        {"Stop blocks before the line!", {under(f.piece), over(f.line)}, {}},
        {"Shoot them down!", {under(f.line), hideCover, startPiece}, {startDrill}},
    };
    dialogue.EndSentences = {
        {"Well done!", {showCover}, {}},         {"Clear every wave to win.", {}, {}},
        {"Coins you win buy upgrades.", {}, {}}, {"Upgrade to beat harder levels.", {}, {}},
        {"Have fun!", {}, {showPlay}},
    };
}

}  // namespace

void BuildTutorialScene(Scene& scene) {
    // One colour scale for blocks everywhere: the tutorial's gun (damage and rate 1) sets it as
    // a first level without upgrades does, so a block it all but finished reads as green.
    DataController::max_normalBlock_hp = LevelBalance::GetMaxEnemyHPToDestroyInDuration(12, 1, 1);
    DataController::max_fastBlock_hp = LevelBalance::GetMaxEnemyHPToDestroyInDuration(8, 1, 1);
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->transform()->SetPosition({kCameraX, kCameraY, kCameraZ});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = kCameraSize;
    camera->backgroundColor = Palette::Background;

    GameObject* ground = BuildField(scene);
    GameObject* line = BuildLine(scene);
    Player* player = BuildPlayer(scene);
    player->transform()->SetPosition(CellCentre(kStartCell));
    if (const auto* painter = ground->GetComponent<GridPainter>()) {
        if (const Tile* tile = Data::GetTile(painter->TileMapColor)) player->StandOn(tile->fill);
    }
    LiftableGroup(player->gameObject(), kPieceOrder);
    // Just above the view, where the bullets that miss leave it.
    BuildCollector(scene)->transform()->SetPosition({kCameraX, kCameraY + kCameraSize + 2, 0});
    BuildPoolTemplates(scene, *scene.CreateObject("CtrPool")->AddComponent<CtrPool>());

    ShapeRenderer* cover = BuildCover(scene);
    GameObject* pointer = BuildPointer(scene);
    const Vector3 rightAt{LaneX(kRightColumn), kBlockY, 0};
    const Vector3 leftAt{LaneX(kLeftColumn), kBlockY, 0};
    const Vector3 midTopAt{LaneX(kMiddleColumn), kMidTopY, 0};
    const Vector3 midBottomAt{LaneX(kMiddleColumn), kMidBottomY, 0};

    Canvas* canvas = Canvas::Create("Tutorial Canvas");
    canvas->sortingOrder = kCanvasOrder;
    Transform* root = canvas->Rect()->transform();
    const Bubble bubble = BuildBubble(root);
    // Outside the bubble, so that hiding the bubble never ends the typing.
    auto* dialogue = FullScreen("Dialogue", root)->gameObject()->AddComponent<Tutorial_Dialogue>();
    dialogue->text = bubble.text;
    dialogue->NextButton = bubble.next;

    auto* guider = scene.CreateObject("Tutorial_Guider")->AddComponent<Tutorial_Guider>();
    guider->tutorial_Dialogue = dialogue;
    guider->Bubble = bubble.bubble;
    guider->CoverSp = cover;
    guider->Pointer = pointer;
    guider->rightBlock = BuildDrillBlock(scene, "rightBlock", rightAt);
    guider->midTopBlock = BuildDrillBlock(scene, "midTopBlock", midTopAt);
    guider->midBottomBlock = BuildDrillBlock(scene, "midBottomBlock", midBottomAt);
    guider->leftBlock = BuildDrillBlock(scene, "leftBlock", leftAt);
    guider->rightP = BuildPoint(scene, "rightP", kRightCell);
    guider->midTopP = BuildPoint(scene, "midTopP", kMidTopCell);
    guider->midBottomP = BuildPoint(scene, "midBottomP", kMidBottomCell);
    guider->leftP = BuildPoint(scene, "leftP", kLeftCell);

    const Ref<Tutorial_Dialogue> dialogueRef(dialogue);
    bubble.nextButton->AddListener([dialogueRef] {
        if (Tutorial_Dialogue* live = dialogueRef.Get()) live->nextSentence();
    });
    const Ref<Tutorial_Guider> guiderRef(guider);
    const Ref<GameObject> playRef(bubble.play);
    bubble.playButton->AddListener([guiderRef, playRef] {
        // Once: a second press in the same frame must not load the game twice.
        if (GameObject* button = playRef.Get()) button->SetActive(false);
        if (Tutorial_Guider* live = guiderRef.Get()) live->LoadGameScene();
    });
    WriteSentences(*dialogue, guiderRef, {ground, line, player->gameObject(), player, bubble.play});

    scene.CreateObject("Game_Manager")->AddComponent<Game_Manager>()->Tutorial = true;
}

}  // namespace scenes
