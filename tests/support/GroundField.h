#pragma once
// The ground as the game scene builds it (scenes/GameScenes.cpp): a grid with the play map and
// the hidden temporary map, the painter over them and, when asked, the obstacles that follow the
// play map on the game's "Grid" layer.

#include <string>

#include "content/Layers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tiles/Grid.h"
#include "engine/tiles/GroundObstacles.h"
#include "engine/tiles/Tilemap.h"
#include "levels/GridPainter.h"

namespace enginetest {

// Boxes on the game's "Grid" layer around and between the cells painted on `map`.
inline engine::GroundObstacles* AddGroundObstacles(engine::Scene& scene, engine::Tilemap* map,
                                                   const std::string& name = "Ground Obstacles") {
    engine::GameObject* object = scene.CreateObject(name);
    object->layer = Layers::kGrid;
    auto* obstacles = object->AddComponent<engine::GroundObstacles>();
    obstacles->tilemap = map;
    return obstacles;
}

struct Ground {
    engine::GameObject* gridObject = nullptr;
    engine::Grid* grid = nullptr;
    engine::Tilemap* playMap = nullptr;
    engine::Tilemap* tempMap = nullptr;
    GridPainter* painter = nullptr;
    engine::GroundObstacles* obstacles = nullptr;  // null unless asked for
};

inline Ground BuildGround(engine::Scene& scene, bool withObstacles) {
    Ground ground;
    ground.gridObject = scene.CreateObject("Grid");
    ground.grid = ground.gridObject->AddComponent<engine::Grid>();
    ground.playMap = scene.CreateObject("PlayTilemap", ground.gridObject->transform())
                         ->AddComponent<engine::Tilemap>();
    if (withObstacles) ground.obstacles = AddGroundObstacles(scene, ground.playMap);
    engine::GameObject* tempObject = scene.CreateObject("TempTile", ground.gridObject->transform());
    ground.tempMap = tempObject->AddComponent<engine::Tilemap>();
    tempObject->SetActive(false);
    ground.painter = ground.gridObject->AddComponent<GridPainter>();
    ground.painter->grid = ground.grid;
    ground.painter->PlayTilemap = ground.playMap;
    ground.painter->TempTile = ground.tempMap;
    return ground;
}

}  // namespace enginetest
