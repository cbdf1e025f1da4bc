/*
 * Directs the play field through the stages of a level: idle, play, retry, continue, result and
 * skip. Each stage resets or places the player, camera, ground and spawners, mostly by passing the
 * call on to them. OnPlay leaves the real start to OnCentered, which the camera calls back, while
 * OnRetryGame starts at once. From there the spawner events subscribed in OnEnable carry the level
 * from its blocks to its rewards and then to completion, unless OnBlockReachEndPoint marks it as
 * lost.
 */
#include "play/PlayController.h"

#include "engine/core/AsyncOperation.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tweens.h"
#include "game/Game_Manager.h"
#include "levels/LevelBalance.h"
#include "levels/LevelController.h"
#include "play/Block.h"
#include "play/Collector.h"
#include "play/PowerUpController.h"
#include "play/effects/FieldEffects.h"
#include "progress/DataController.h"
#include "progress/ProgressLimits.h"
#include "spawning/Spawn_Controller.h"
#include "ui/PlayPanel.h"
#include "ui/UIManager.h"
#include "ui/UIRef.h"

// Fills the player and camera references the stage methods rely on, so it has to run before them;
// they skip the steps whose reference is empty. The camera keeps its own z.
void PlayController::InitializeController() {
    m_Player = engine::Engine::Current().Scenes().FindFirstObjectOfType<Player>();
    if (Player* player = m_Player.Get()) player->InitializeObject();
    MainCamera = engine::Camera::Main();
    if (engine::Camera* camera = MainCamera.Get()) {
        tiltCamera = camera->gameObject()->GetComponent<TiltCamera>();
        engine::Transform* t = camera->transform();
        t->SetPosition({0, cameraYPos_Play, t->Position().z});
    }
}

// Looked up on first use and then cached; the search runs again whenever the reference is empty,
// so callers must still expect null.
GridPainter* PlayController::Grid_Painter() {
    if (GridPainter* painter = m_gridPainter.Get()) return painter;
    m_gridPainter = engine::Engine::Current().Scenes().FindFirstObjectOfType<GridPainter>();
    return m_gridPainter.Get();
}

// Adds the points to the overall score and to the level's own count. OnPlay and OnRetryGame set
// the level's count back to 0, but OnContinue does not, so a continued level keeps what it had
// earned.
void PlayController::OnSpawnedObjectDestroyed(int points) {
    DataController* data = DataController::Instance();
    data->Score = ProgressLimits::Add(data->Score, points);
    levelPoints = ProgressLimits::Add(levelPoints, points);
    if (UIRef* ref = UIManager::Instance()->uIRef.Get()) {
        if (PlayPanel* panel = ref->playPanel.Get()) panel->UpdateScore();
    }
    // The view's shake, scaled to the kill, comes with the kill's other effects.
    ++destroyedBlocks;
}

// A single block at the line loses the level. While the Lose result stands, OnBlockSpawnEvent
// ignores a Finish from the block spawner, so a lost level gets no reward stage.
void PlayController::OnBlockReachEndPoint(Block* block) {
    if (block == nullptr) return;
    if (FieldEffects* effects = FieldEffects::Current()) effects->OnBlockReachedLine(*block);
    Spawn_Controller::OnLose();
    LevelController::Instance()->SetResultState(Data::ResultType::Lose);
}

// Both subscriptions use this object as their key, which is how OnDisable finds them. The lambdas
// hold a bare pointer to it, so the two methods must stay paired.
void PlayController::OnEnable() {
    engine::EventBus& events = engine::Engine::Current().Events();
    events.Subscribe<Data::SpawnEvent<BlockWave>>(
        this, [this](Data::SpawnEvent<BlockWave>& e) { OnBlockSpawnEvent(e); });
    events.Subscribe<Data::SpawnEvent<RewardWave>>(
        this, [this](Data::SpawnEvent<RewardWave>& e) { OnRewardSpawnEvent(e); });
}

void PlayController::OnDisable() {
    engine::EventBus& events = engine::Engine::Current().Events();
    events.Unsubscribe<Data::SpawnEvent<BlockWave>>(this);
    events.Unsubscribe<Data::SpawnEvent<RewardWave>>(this);
}

void PlayController::OnBlockSpawnEvent(const Data::SpawnEvent<BlockWave>& e) {
    // A boss's own spawner never ends the level's waves.
    if (e.spawner != Spawn_Controller::BlockSpawner()) return;
    if (e.CurrentState != Data::SpawnerState::Finish) return;
    if (LevelController::Instance()->Result() == Data::ResultType::Lose) return;
    if (Player* player = m_Player.Get()) player->OnReward();
    if (FieldEffects* effects = FieldEffects::Current()) effects->OnWavesCleared();
    Spawn_Controller::OnReward();
    PowerUpController::Instance()->KillPowerUp();
}

void PlayController::OnRewardSpawnEvent(const Data::SpawnEvent<RewardWave>& e) {
    if (e.CurrentState == Data::SpawnerState::Finish) OnLevelSpawnComplete();
}

void PlayController::OnLevelSpawnComplete() {
    LevelController::Instance()->OnLevelComplete();
}

void PlayController::OnCollectPowerUp(PowerUpObject* powerUpObject) {
    if (!Game_Manager::IsPlaying) {
        engine::Log::Error("Cannot Take the power up");
        return;
    }
    PowerUpController::Instance()->OnCollectPowerUp(powerUpObject);
}

// Destroys the blocks overlapping a box centred on the finish line. y is the box's full height, so
// the 6 passed by OnContinue reaches 3 units above the line and 3 below.
void PlayController::DestroyBlocksNearFinishLine(float y) {
    TiltCamera* tilt = tiltCamera.Get();
    engine::Camera* camera = MainCamera.Get();
    engine::GameObject* line = tilt != nullptr ? tilt->finishLine.Get() : nullptr;
    if (line == nullptr || camera == nullptr) {
        engine::Log::Error("No finish line to clear blocks near");
        return;
    }
    const float lineY = line->transform()->Position().y;
    // orthographicSize is half the view's height, hence the doubling: a size of 5 with an aspect
    // of 0.5 makes the box 5 wide, the whole view.
    const engine::Vector2 size{2 * camera->orthographicSize * camera->Aspect(), y};
    for (engine::Collider* area :
         engine::Physics2D::OverlapBoxAll({0, lineY}, size, 0, Data::BlockLayerMask())) {
        // Destroying a bomb may already have taken a neighbour of this list off the field.
        if (area == nullptr || !area->gameObject()->ActiveInHierarchy()) continue;
        if (auto* block = area->gameObject()->GetComponent<Block>()) block->DestroyObj();
    }
}

void PlayController::ResetEffects() {
    if (FieldEffects* effects = FieldEffects::Current()) effects->ResetField();
}

void PlayController::OnIdle() {
    ResetEffects();
    if (TiltCamera* camera = tiltCamera.Get()) camera->OnIdle();
    PowerUpController::Instance()->KillPowerUp();
    Spawn_Controller::KillPowerUpSpawner();
    Spawn_Controller::OnIdle();
    if (GridPainter* painter = Grid_Painter()) {
        painter->OnIdle();
        // Each group's ground has its own colour; the piece takes the look that stands out on it.
        const engine::Tile* ground = Data::GetTile(painter->TileMapColor);
        if (Player* player = m_Player.Get(); player != nullptr && ground != nullptr)
            player->StandOn(ground->fill);
    }
    PlacePlayerOnStartCell();
    // A level left while the camera still framed it (HOME, a skip) never begins behind the
    // menu: that move ends here, without its completion, and the menu's framing takes over.
    if (engine::Camera* camera = MainCamera.Get()) engine::Tweens::Kill(camera->transform());
    // The menu shows the first wave's whole ground, centred clear of its widgets.
    const LevelData* level = LevelController::CurrentLevel();
    TiltCamera* tilt = tiltCamera.Get();
    // The level and its waves are checked first because FrameIdle is handed Waves[0]. If it is not
    // called or returns false, the camera moves to the fixed idle height below instead.
    const bool framed = tilt != nullptr && level != nullptr && !level->Waves.empty() &&
                        tilt->FrameIdle(level->Waves[0].cells, level->offset, cameraMoveDuration);
    if (engine::Camera* camera = MainCamera.Get(); camera != nullptr && !framed) {
        engine::Tweens::MoveY(camera->transform(), cameraYPos_Idle, cameraMoveDuration)
            .SetEase(engine::Ease::InOutCubic);
    }
}

void PlayController::OnPlay() {
    ResetEffects();
    destroyedBlocks = 0;
    levelPoints = 0;
    if (TiltCamera* camera = tiltCamera.Get()) {
        // The callback runs later, when this controller may already be gone, so it holds a Ref and
        // checks it instead of capturing a bare pointer.
        engine::Ref<PlayController> self(this);
        camera->OnPlay([self] {
            if (PlayController* controller = self.Get()) controller->OnCentered();
        });
    }
}

// The second half of OnPlay. The collector's place is taken from the view's top edge, so it is set
// only once the camera has arrived, 2 units higher so that bullets leave the screen before they
// are taken back. The balance parameters are set before the spawners start.
void PlayController::OnCentered() {
    if (Player* player = m_Player.Get()) player->OnPlay();
    Collector::Instance()->transform()->SetPosition({0, TopRightPoint().y + 2, 0});
    LevelBalance::SetParameters();
    Spawn_Controller::OnPlay();
}

// Starts again without a camera move, so OnCentered is not involved: the collector and the balance
// parameters are not set anew here.
void PlayController::OnRetryGame() {
    ResetEffects();
    destroyedBlocks = 0;
    levelPoints = 0;
    if (GridPainter* painter = Grid_Painter()) painter->OnIdle();
    PlacePlayerOnStartCell();
    if (Player* player = m_Player.Get()) player->OnPlay();
    Spawn_Controller::OnRetry();
}

// Goes on with the same level: the counters stay and the player is not put back on the start cell.
// The blocks near the line are cleared before the spawners resume, since one left there could lose
// the level again at once.
void PlayController::OnContinue() {
    ResetEffects();
    DestroyBlocksNearFinishLine(6);
    if (Player* player = m_Player.Get()) player->OnPlay();
    Spawn_Controller::OnContinue();
}

// Stands the player on the first cell of the first wave. The emptiness checks guard the two [0]
// lookups; with nothing to stand on, the player stays where it is.
void PlayController::PlacePlayerOnStartCell() {
    Player* player = m_Player.Get();
    GridPainter* painter = Grid_Painter();
    const LevelData* level = LevelController::CurrentLevel();
    if (player == nullptr || painter == nullptr || level == nullptr || level->Waves.empty() ||
        level->Waves[0].cells.empty())
        return;
    player->PlaceAt(painter->CellWorldPos(level->Waves[0].cells[0], level->offset), 0.1f);
}

void PlayController::OnResult() {
    if (Player* player = m_Player.Get()) player->OnResult();
}

void PlayController::OnSkip() {
    PowerUpController::Instance()->KillPowerUp();
    if (Player* player = m_Player.Get()) player->OnResult();
    // The qualified call runs this class's own OnIdle, even if a subclass overrides it.
    PlayController::OnIdle();
}

// Falls back to the current main camera while MainCamera is empty, and gives the zero vector when
// there is none.
engine::Vector3 PlayController::ViewPoint(float x, float y) const {
    const engine::Camera* camera = MainCamera.Get();
    if (camera == nullptr) camera = engine::Camera::Main();
    if (camera == nullptr) return {};
    return camera->ViewportToWorldPoint({x, y, 0});
}

// Allows one load at a time: a call made while isLoadScene is set is dropped, and LoadSceneCo
// clears the flag at its end. The time scale goes back to 1 so that a paused or slowed game does
// not carry over into the load.
void PlayController::LoadScene(const std::string& sceneName) {
    if (isLoadScene) return;
    isLoadScene = true;
    engine::Time::SetTimeScale(1);
    StartRoutine(LoadSceneCo(sceneName));
}

// Loads the scene beside those already open and holds its activation back until progress reaches
// 0.9, then lets one more frame pass before allowing it. The name is taken by value because the
// routine goes on after the caller's string may be gone.
engine::Routine PlayController::LoadSceneCo(std::string sceneName) {
    auto operation = engine::Engine::Current().Scenes().LoadSceneAsync(
        sceneName, engine::LoadSceneMode::Additive);
    if (operation) {
        operation->SetAllowSceneActivation(false);
        while (!operation->IsDone()) {
            if (operation->Progress() < 0.9f) {
                co_await engine::NextFrame();
                continue;
            }
            co_await engine::NextFrame();
            operation->SetAllowSceneActivation(true);
            co_await engine::NextFrame();
        }
    }
    // Also reached when no operation came back, so a load that could not start does not block the
    // next one.
    isLoadScene = false;
    engine::Time::SetTimeScale(1);
}
