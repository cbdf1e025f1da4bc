#pragma once
// Runs the tutorial: the opening sentences, the four-block shooting drill with the pointing hand,
// the closing sentences and the way into the game, and offers the cover, bubble and layer
// switches that the sentences' events call.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ShapeRenderer.h"
#include "play/BlockTutorial.h"
#include "tutorial/Tutorial_Dialogue.h"

class Tutorial_Guider : public engine::Component {
public:
    ENGINE_CLONEABLE(Tutorial_Guider)

    // Each drill block comes down from where it stands to its own x at y = 0 in this long.
    static constexpr float kBlockTravelSeconds = 5;
    // The game scene's place in the build.
    static constexpr int kGameSceneBuildIndex = 1;

    engine::Ref<Tutorial_Dialogue> tutorial_Dialogue;
    engine::Ref<engine::GameObject> Bubble;
    engine::Ref<engine::ShapeRenderer> CoverSp;
    engine::Ref<engine::GameObject> Pointer;
    engine::Ref<BlockTutorial> rightBlock;
    engine::Ref<BlockTutorial> midTopBlock;
    engine::Ref<BlockTutorial> midBottomBlock;
    engine::Ref<BlockTutorial> leftBlock;
    engine::Ref<engine::Transform> rightP;
    engine::Ref<engine::Transform> midTopP;
    engine::Ref<engine::Transform> midBottomP;
    engine::Ref<engine::Transform> leftP;
    std::string TopLayerId = "UI";
    std::string defaultLayerId = "default";
    std::string bottomLayerId = "Background";

    void ShowCover();
    void HideCover();
    // The object's sorting group goes above the cover, or back to the normal layer.
    void OverCover(engine::GameObject* object);
    void UnderCover(engine::GameObject* object);
    void SetBubbleActiveState(bool state);
    void PointAtLocation(engine::Transform* location);
    void StartTutorialShoot();
    // Clears every pool, then replaces the tutorial with the game scene.
    void LoadGameScene();

    // The drill's step, 0 to 3 while it runs, -1 before and after it.
    int DrillStep() const { return m_drillStep; }

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Start() override;

private:
    engine::Routine StartTutorialShootCO();
    void SetSortingLayer(engine::GameObject* object, const std::string& layer);

    int m_drillStep = -1;
};
