/*
 * Drives the tutorial through one shared dialogue: Start plays the opening list, and the drill
 * routine plays the closing list once its four steps are over. Each step points at a place, sends
 * a block down and waits until that block is inactive or destroyed. The remaining methods switch
 * the cover, bubble and sorting layers, and leave for the game scene.
 */
#include "tutorial/Tutorial_Guider.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/SortingGroup.h"
#include "game/GameSounds.h"

void Tutorial_Guider::Start() {
    GameSounds::TutorialStarted();
    Tutorial_Dialogue* dialogue = tutorial_Dialogue.Get();
    if (dialogue == nullptr) {
        engine::Log::Error("The tutorial has no dialogue to play");
        return;
    }
    // The list is copied, so StartSentences stays intact. List and index must both be set before
    // nextSentence, which starts whatever current_index selects.
    dialogue->currentDialogue = dialogue->StartSentences;
    dialogue->current_index = 0;
    dialogue->nextSentence();
}

void Tutorial_Guider::ShowCover() {
    if (engine::ShapeRenderer* cover = CoverSp.Get()) cover->SetSortingLayer(TopLayerId);
}

void Tutorial_Guider::HideCover() {
    if (engine::ShapeRenderer* cover = CoverSp.Get()) cover->SetSortingLayer(bottomLayerId);
}

void Tutorial_Guider::OverCover(engine::GameObject* object) {
    SetSortingLayer(object, TopLayerId);
}

void Tutorial_Guider::UnderCover(engine::GameObject* object) {
    SetSortingLayer(object, defaultLayerId);
}

// Moves the whole sorting group, so the object needs one on itself; without it the layer stays as
// it was and an error is logged. A null object is ignored silently.
void Tutorial_Guider::SetSortingLayer(engine::GameObject* object, const std::string& layer) {
    if (object == nullptr) return;
    if (auto* group = object->GetComponent<engine::SortingGroup>()) {
        group->SetSortingLayer(layer);
    } else {
        engine::Log::Error("No sorting group on " + engine::Quoted(object->name));
    }
}

void Tutorial_Guider::SetBubbleActiveState(bool state) {
    if (engine::GameObject* bubble = Bubble.Get()) bubble->SetActive(state);
}

// With no location the pointer keeps its old place and active state.
void Tutorial_Guider::PointAtLocation(engine::Transform* location) {
    engine::GameObject* pointer = Pointer.Get();
    if (pointer == nullptr || location == nullptr) return;
    pointer->transform()->SetPosition(location->Position());
    pointer->SetActive(true);
}

void Tutorial_Guider::StartTutorialShoot() {
    StartRoutine(StartTutorialShootCO());
}

engine::Routine Tutorial_Guider::StartTutorialShootCO() {
    // Holds pointers to the reference fields, so each one is resolved when its step begins rather
    // than when the drill starts.
    struct Step {
        engine::Ref<engine::Transform>* point;
        engine::Ref<BlockTutorial>* block;
    };
    const Step steps[] = {
        {&rightP, &rightBlock},
        {&leftP, &leftBlock},
        {&midTopP, &midTopBlock},
        {&midBottomP, &midBottomBlock},
    };
    for (int i = 0; i < 4; ++i) {
        m_drillStep = i;
        PointAtLocation(steps[i].point->Get());
        BlockTutorial* block = steps[i].block->Get();
        if (block == nullptr) {
            engine::Log::Error("The tutorial's drill has no block for step " +
                               std::to_string(i + 1));
            // A step without a block is skipped with no wait, so the pointer moves straight on to
            // the next place.
            continue;
        }
        engine::GameObject* object = block->gameObject();
        object->SetActive(true);
        const engine::Vector3 at = block->transform()->Position();
        // The target keeps the block's own x: one standing at x = 2, y = 8 travels to (2, 0, 0).
        block->SetMovement({at.x, 0, 0}, kBlockTravelSeconds);
        block->Move();
        // Checked once a frame: a block shot down in this frame's physics lets the next one
        // come in the frame after. A plain loop, not a wait on a condition: g++ 12 mishandles
        // the captures of a temporary inside a co_await when the routine is stopped there.
        const engine::Ref<engine::GameObject> watched(object);
        for (;;) {
            co_await engine::NextFrame();
            const engine::GameObject* shot = watched.Get();
            // Leaving play by deactivation and being destroyed both end the step; nothing here
            // limits how long it may take.
            if (shot == nullptr || !shot->ActiveSelf()) break;
        }
    }
    m_drillStep = -1;
    if (engine::GameObject* pointer = Pointer.Get()) pointer->SetActive(false);
    if (Tutorial_Dialogue* dialogue = tutorial_Dialogue.Get()) {
        dialogue->currentDialogue = dialogue->EndSentences;
        dialogue->current_index = 0;
        dialogue->nextSentence();
    }
}

void Tutorial_Guider::LoadGameScene() {
    engine::ObjectPool::Current().ClearAll();
    engine::Engine::Current().Scenes().LoadScene(kGameSceneBuildIndex);
}

// Each reference field of the class is listed here; a newly added one needs its own line to go
// through the map when the guider is cloned.
void Tutorial_Guider::RemapReferences(const engine::CloneMap& map) {
    map.Remap(tutorial_Dialogue);
    map.Remap(Bubble);
    map.Remap(CoverSp);
    map.Remap(Pointer);
    map.Remap(rightBlock);
    map.Remap(midTopBlock);
    map.Remap(midBottomBlock);
    map.Remap(leftBlock);
    map.Remap(rightP);
    map.Remap(midTopP);
    map.Remap(midBottomP);
    map.Remap(leftP);
}
