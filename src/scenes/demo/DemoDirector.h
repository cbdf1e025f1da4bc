/*
 * Holds the demo's scene references and tuning numbers as public fields, and keeps the score, the
 * spawn count and the toast's handle private. Code elsewhere reaches it through Instance() and the
 * three public calls below it, while spawning and the toast are written as engine::Routine
 * functions.
 */
#pragma once
// Runs the engine demo: makes the pools, spawns blocks, keeps the score, the HUD's texts and
// the pause button, and shows a toast.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"

namespace demo {

class DemoDirector : public engine::Component {
public:
    ENGINE_CLONEABLE(DemoDirector)

    engine::Ref<engine::GameObject> blockTemplate;
    engine::Ref<engine::GameObject> bulletTemplate;
    engine::Ref<engine::GameObject> burstTemplate;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Text> pauseLabel;
    engine::Ref<engine::Button> pauseButton;
    engine::Ref<engine::RectTransform> toast;
    engine::Ref<engine::Text> toastText;
    // With the defaults, the spawn height and the finish height lie 5 units apart (13.6 - 8.6).
    float spawnTopY = 13.6f;
    float finishY = 8.6f;
    int minColumn = -3;
    int maxColumn = 3;

    void OnCreate() override;
    void Start() override;
    // The class can be cloned, so a Ref field added above needs its own entry in this override, as
    // each Ref in DemoPiece has.
    void RemapReferences(const engine::CloneMap& map) override;

    void BlockDestroyed(int points, engine::Vector3 where);
    void BlockReachedEnd();
    void ShowToast(const std::string& message);

    static DemoDirector* Instance();

private:
    engine::Routine SpawnLoop();
    engine::Routine ToastRoutine();
    void TogglePause();

    int score_ = 0;
    int spawned_ = 0;
    engine::RoutineHandle toastRoutine_;
};

}  // namespace demo
