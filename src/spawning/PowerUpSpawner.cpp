/*
 * Runs an endless cycle around a single power-up box. Each start draws a height, kind and
 * direction, which the spawn position and clone setup then read. Once the box has left the tracked
 * list the run finishes, and the base restarts it because InfiniteSpawn is true.
 */
#include "spawning/PowerUpSpawner.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Random.h"
#include "game/Helper.h"
#include "play/CtrPool.h"
#include "play/PlayController.h"
#include "play/PowerUpObject.h"
#include "spawning/FinishLine.h"

PowerUpSpawner::PowerUpSpawner(engine::Vector3Int gridOffset) : offset(gridOffset) {
    PowerUpWave wave;
    wave.Count = 1;
    Waves.push_back(wave);
}

void PowerUpSpawner::spawnInterval(float value) {
    engine::Log::Error("PowerUpSpawner.spawnInterval cannot be set (asked for " +
                       engine::ShortestText(value) + "): it stays " +
                       engine::ShortestText(Data::powerUp_spawnInterval));
}

void PowerUpSpawner::OnStart() {
    Base_WaveSpawner<PowerUpWave>::OnStart();
    PlayController* play = PlayController::Instance();
    const float finishY = FinishLine::Y();
    // In the lower half of the space between the finish line and the top of the view.
    const float d = std::fabs(play->TopRightPoint().y - finishY);
    engine::Random& random = engine::Random::Global();
    // With the finish line at -3 and the view's top at 5, d is 8 and the height falls between -2.2
    // and 1.
    YPos = finishY + random.Range(0.1f * d, 0.5f * d);
    CurrentWave().powerUpType = Helper::GetRandomFlag<Data::PowerUpType>();
    if (random.Int(2) == 1) {
        startPos = play->BottomRightPoint();
        endPos = play->BottomLeftPoint();
    } else {
        startPos = play->BottomLeftPoint();
        endPos = play->BottomRightPoint();
    }
}

engine::GameObject* PowerUpSpawner::GetTemplate() {
    return CtrPool::Instance()->PowerUpBox.Get();
}

engine::Vector3 PowerUpSpawner::GetSpawnPosition() {
    return {startPos.x, YPos, startPos.z};
}

void PowerUpSpawner::SetClone(engine::GameObject* clone) {
    auto* box = clone->GetComponent<PowerUpObject>();
    if (box == nullptr) {
        engine::Log::Error("The power-up box " + engine::Quoted(clone->name) +
                           " has no PowerUpObject: it stays where it appeared");
        return;
    }
    // The box comes from a pool, so its whole path is written anew before the runs begin.
    box->startPos = {startPos.x, YPos, 0};
    box->endPos = {endPos.x, YPos, 0};
    box->Duration = kRunDuration;
    box->SetObject(CurrentWave().powerUpType);
    box->ResetPos();
    box->MoveLoops(kRuns);
}
