#pragma once
// The play field's controller: the camera, its framing, the player's piece, the field's events
// turned into score and results, the corner points of the view, and loading the UI scene.

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "game/Controller.h"
#include "game/Singleton.h"
#include "levels/GridPainter.h"
#include "levels/TiltCamera.h"
#include "play/Player.h"
#include "spawning/Wave.h"

class Block;
class PowerUpObject;

class PlayController : public Singleton<PlayController, Controller> {
public:
    ENGINE_CLONEABLE(PlayController)

    engine::Ref<engine::Camera> MainCamera;
    engine::Ref<TiltCamera> tiltCamera;
    engine::Ref<Player> m_Player;
    bool isLoadScene = false;
    float cameraYPos_Idle = 2;
    float cameraYPos_Play = 10;
    float cameraMoveDuration = 0.5f;
    int destroyedBlocks = 0;
    // The points this level has scored since it was started or retried (a continue keeps
    // them): the result card names them apart from the run's total.
    int levelPoints = 0;
    // The height of the view (0 at the bottom edge, 1 at the top) where the field begins:
    // blocks, the boss, the bonus grid and the boxes enter there. The HUD owns the screen
    // above it.
    float entryHeight = 0.98f;

    engine::Vector3 TopRightPoint() const { return ViewPoint(1, entryHeight); }
    engine::Vector3 TopLeftPoint() const { return ViewPoint(0, entryHeight); }
    engine::Vector3 BottomRightPoint() const { return ViewPoint(1, 0); }
    engine::Vector3 BottomLeftPoint() const { return ViewPoint(0, 0); }

    // Looked up in the scene on first use.
    GridPainter* Grid_Painter();

    // A block spawner's block was destroyed: its points score (the view shakes with the kill's
    // effects).
    void OnSpawnedObjectDestroyed(int points);
    // A block reached the finish line: the level is lost.
    void OnBlockReachEndPoint(Block* block);
    // A box shot open: its power-up, but only during play.
    void OnCollectPowerUp(PowerUpObject* powerUpObject);
    // Destroys, as if shot, every block whose area overlaps a band y high across the view,
    // centred on the finish line: the continue's clearing.
    void DestroyBlocksNearFinishLine(float y);

    void OnEnable() override;
    void OnDisable() override;

    void InitializeController() override;
    void OnIdle() override;
    void OnPlay() override;
    void OnRetryGame() override;
    void OnContinue() override;
    void OnResult() override;
    void OnSkip() override;
    // Loads the scene additively; isLoadScene stays true until its objects are all in play.
    void LoadScene(const std::string& sceneName);

private:
    // Whatever a loss or a boss left running on the field ends.
    void ResetEffects();
    // The first cell of the level's first wave.
    void PlacePlayerOnStartCell();
    // Play begins once the camera frames the level.
    void OnCentered();
    // The level's block spawner finished: the bonus stage begins, unless the level was lost.
    void OnBlockSpawnEvent(const Data::SpawnEvent<BlockWave>& e);
    // The bonus stage finished: the level is won.
    void OnRewardSpawnEvent(const Data::SpawnEvent<RewardWave>& e);
    void OnLevelSpawnComplete();

    engine::Ref<GridPainter> m_gridPainter;
    engine::Vector3 ViewPoint(float x, float y) const;
    engine::Routine LoadSceneCo(std::string sceneName);
};
