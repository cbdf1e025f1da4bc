/*
 * Builds the playable scene's object tree in code and joins its components by direct pointers. The
 * order carries meaning: camera, ground and player come first, then the controllers, pools,
 * effects and spawning, and the manager closes the list because its creation starts the others.
 * Values a controller needs at that moment, such as the level groups or a debug level, are
 * therefore assigned before the manager is added. The ground and finish line have builders of
 * their own so that another scene can use them. One piece of state outlives a scene: the optional
 * start level, read at each build.
 */
#include "scenes/GameScenes.h"

#include "content/Layers.h"
#include "content/Palette.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/tiles/Grid.h"
#include "engine/tiles/GroundObstacles.h"
#include "engine/tiles/Tilemap.h"
#include "engine/tiles/TilemapRenderer.h"
#include "game/AnalyticsController.h"
#include "game/Game_Manager.h"
#include "levels/GridPainter.h"
#include "levels/LevelCatalogue.h"
#include "levels/LevelController.h"
#include "levels/TiltCamera.h"
#include "play/Collector.h"
#include "play/CtrPool.h"
#include "play/PlayController.h"
#include "play/Player.h"
#include "play/PowerUpController.h"
#include "play/effects/FieldEffects.h"
#include "play/effects/TimeEffects.h"
#include "progress/DataController.h"
#include "scenes/PlayerPiece.h"
#include "scenes/PoolTemplates.h"
#include "scenes/ScreenBands.h"
#include "spawning/Spawn_Controller.h"
#include "spawning/Spawner.h"

namespace scenes {

namespace {

// Framed, the view's bottom edge sits this far below the lowest base corner, so the piece's row
// keeps clear of the screen's edge.
constexpr float kFramingOffsetY = -1.2f;
// How far above the top of the base cells the finish line runs.
constexpr float kFinishLineOffset = 0.4f;
// The line runs 10 units in all, against a view 9 units wide, so when centred it passes each side
// edge by half a unit.
constexpr float kFinishLineHalfWidth = 5;
constexpr int kGroundSortingOrder = -10;

// Held in a function-local static, created on first use and kept for the life of the program, so a
// value set once applies to every later build.
std::optional<int>& StartLevelOverride() {
    static std::optional<int> levelIndex;
    return levelIndex;
}

// The levels were checked at start-up; a scene built without that check still refuses a broken
// catalogue rather than play it.
std::vector<LevelGroup> ShippedLevels() {
    const LevelCatalogue& catalogue = LevelCatalogue::Shipped(engine::Engine::Current().Settings());
    if (catalogue.Ok()) return catalogue.Groups();
    engine::Log::Error(catalogue.Report());
    // With no groups the scene is still built in full, and the level controller receives an empty
    // list.
    return {};
}

}  // namespace

GridPainter* BuildGround(engine::Scene& scene) {
    engine::GameObject* gridObject = scene.CreateObject("Grid");
    auto* grid = gridObject->AddComponent<engine::Grid>();

    engine::GameObject* playObject = scene.CreateObject("PlayTilemap", gridObject->transform());
    auto* playMap = playObject->AddComponent<engine::Tilemap>();
    playObject->AddComponent<engine::TilemapRenderer>()->sortingOrder = kGroundSortingOrder;
    // Created at the scene's root, not under the Grid, and tied to the play map only through its
    // tilemap pointer; it carries a layer of its own.
    engine::GameObject* obstacles = scene.CreateObject("Ground Obstacles");
    obstacles->layer = Layers::kGrid;
    obstacles->AddComponent<engine::GroundObstacles>()->tilemap = playMap;

    // Above the play map, so the new ground's blink shows over the cells it shares with it.
    engine::GameObject* tempObject = scene.CreateObject("TempTile", gridObject->transform());
    auto* tempMap = tempObject->AddComponent<engine::Tilemap>();
    tempObject->AddComponent<engine::TilemapRenderer>()->sortingOrder = kGroundSortingOrder + 1;
    tempObject->SetActive(false);

    auto* painter = gridObject->AddComponent<GridPainter>();
    painter->grid = grid;
    painter->PlayTilemap = playMap;
    painter->TempTile = tempMap;
    painter->TileMapColor = Data::TileMapColor::Green;
    return painter;
}

engine::GameObject* BuildFinishLine(engine::Scene& scene) {
    engine::GameObject* finish = scene.CreateObject("Finish Line");
    auto* line = finish->AddComponent<engine::LineRenderer>();
    // The end points are relative to the object, so moving the object carries the whole line with
    // it.
    line->useWorldSpace = false;
    line->width = 0.08f;
    line->SetColor(Palette::FinishLine);
    // A dash and a gap together take 0.6 units, so the 10 unit line has room for 17 dashes and 16
    // gaps: 6.8 + 3.2 = 10.
    line->dashLength = 0.4f;
    line->gapLength = 0.2f;
    line->SetPosition(0, {-kFinishLineHalfWidth, 0, 0});
    line->SetPosition(1, {kFinishLineHalfWidth, 0, 0});
    finish->SetActive(false);
    return finish;
}

// Call this before building the scene, as a scene already built keeps its level. Passing an empty
// optional clears an earlier override.
void SetStartLevelOverride(std::optional<int> levelIndex) {
    StartLevelOverride() = levelIndex;
}

void BuildGameScene(engine::Scene& scene) {
    engine::GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->transform()->SetPosition({0, 0, kCameraZ});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = kCameraSize;
    camera->backgroundColor = Palette::Background;
    auto* tilt = cameraObject->AddComponent<TiltCamera>();
    tilt->offsetY = kFramingOffsetY;
    tilt->finishLineOffset = kFinishLineOffset;
    tilt->finishLine = BuildFinishLine(scene);
    tilt->idleViewBottom = bands::FromBottom(bands::kMenuFieldBottom);
    tilt->idleViewTop = bands::FromTop(bands::kMenuFieldTop);

    BuildGround(scene);

    BuildPlayer(scene);

    engine::GameObject* controllers = scene.CreateObject("Controllers");
    auto* data = controllers->AddComponent<DataController>();
    // Tests whether a value is present, not the value itself, so level index 0 is a valid
    // override. Without one, both debug fields keep their defaults.
    if (StartLevelOverride()) {
        data->DebugMode = true;
        data->overrideLevel = *StartLevelOverride();
    }
    controllers->AddComponent<LevelController>()->LevelGroups = ShippedLevels();
    controllers->AddComponent<PlayController>()->entryHeight = bands::FromTop(bands::kHudBottom);
    controllers->AddComponent<AnalyticsController>();
    BuildPoolTemplates(scene, *scene.CreateObject("CtrPool")->AddComponent<CtrPool>());
    engine::GameObject* effectsObject = scene.CreateObject("FieldEffects");
    auto* effects = effectsObject->AddComponent<FieldEffects>();
    effects->time = effectsObject->AddComponent<TimeEffects>();
    BuildEffectTemplates(scene, *effects, cameraObject->transform());
    scene.CreateObject("PowerUpController")->AddComponent<PowerUpController>();
    BuildCollector(scene);
    engine::GameObject* spawning = scene.CreateObject("Spawn_Controller");
    spawning->AddComponent<Spawn_Controller>();
    spawning->AddComponent<Spawner>();

    // Last, so that every controller exists when the manager initialises them on creation.
    auto* manager = scene.CreateObject("Game_Manager")->AddComponent<Game_Manager>();
    // Assigned once AddComponent has returned, so the manager's constructor has already run with
    // the field's default.
    manager->m_Mode = Data::Mode::Release;
}

}  // namespace scenes
