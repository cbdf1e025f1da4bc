/*
 * Supplies the fixture for tests that drive the interface without a running game. SetUp first
 * creates the game manager with its level and data controllers, then builds the panels, and
 * activates each of the two object trees once it is complete. A test changes the controllers'
 * data, publishes a state with Enter and reads the outcome from the panels or from the journal.
 * The pointers kept by the fixture refer to objects of the scene and are filled in during SetUp.
 */
#pragma once
// The interface scene as the UI tests need it: every panel, the common overlay with its visuals
// and the resources bar, wired the way the scene object wires them. The panels are recording
// subclasses of the real ones, so a test sees the order of the lifecycle calls while the real
// handlers still run.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "game/Culture.h"
#include "game/Data.h"
#include "game/Game_Manager.h"
#include "levels/LevelController.h"
#include "progress/DataController.h"
#include "support/EngineFixture.h"
#include "ui/CommonUI.h"
#include "ui/LosePanel.h"
#include "ui/PlayPanel.h"
#include "ui/Toolbar.h"
#include "ui/UIManager.h"
#include "ui/UIRef.h"
#include "ui/UI_ResourcesBar.h"
#include "ui/WinPanel.h"

namespace uitest {

// Writes "tag:Call" for each lifecycle call, then lets the real panel answer it.
template <class Panel>
class Recording : public Panel {
public:
    ENGINE_CLONEABLE(Recording)

    enginetest::Journal* journal = nullptr;
    // Stands before the colon in each entry. MakePanel sets it to the name of the panel's node.
    std::string tag;

    // The note is written before the real handler runs, so anything that handler causes in other
    // recording panels appears after this entry. The three handlers below keep the same order.
    void InitializePanel() override {
        Note("InitializePanel");
        Panel::InitializePanel();
    }
    void OnGameStarted() override {
        Note("OnGameStarted");
        Panel::OnGameStarted();
    }
    void OnIdle() override {
        Note("OnIdle");
        Panel::OnIdle();
    }
    void OnResult() override {
        Note("OnResult");
        Panel::OnResult();
    }

private:
    void Note(const char* call) {
        // A panel has no journal between its creation and its wiring in MakePanel, and one created
        // by other means may never get one; it then works without recording.
        if (journal != nullptr) journal->Add(tag + ":" + call);
    }
};

class UITest : public enginetest::EngineTest {
protected:
    engine::GameObject* root = nullptr;
    Game_Manager* gameManager = nullptr;
    LevelController* level = nullptr;
    DataController* data = nullptr;

    UIManager* manager = nullptr;
    UIRef* ref = nullptr;
    Recording<CommonUI>* common = nullptr;
    Recording<Toolbar>* toolbar = nullptr;
    Recording<WinPanel>* win = nullptr;
    Recording<LosePanel>* lose = nullptr;
    Recording<PlayPanel>* play = nullptr;
    // A plain panel and not a recording one, so its calls do not appear in the journal.
    UI_Panel* tutorial = nullptr;

    engine::Image* fade = nullptr;
    engine::RectTransform* toast = nullptr;
    engine::Text* textToast = nullptr;
    engine::CanvasGroup* loadingGroup = nullptr;
    engine::RectTransform* spinner = nullptr;
    // The resources bar with coins, gems and hearts, not the toolbar.
    UI_ResourcesBar* bar = nullptr;
    engine::Text* textCoin = nullptr;
    engine::Text* textGem = nullptr;
    engine::Text* textHeart = nullptr;
    engine::GameObject* skipButton = nullptr;

    void SetUp() override {
        // Fixes the number format, so that expected texts such as "1.5k" do not depend on the
        // machine running the tests.
        Culture::SetCurrent(Culture::English());
        // The scale is static, so it is set here as well as in TearDown; a test that pauses time
        // must not slow the next one.
        engine::Time::SetTimeScale(1);

        // The tutorial flag keeps the game manager from driving the controllers on its own.
        engine::GameObject* managerObject = Inactive("Game_Manager");
        gameManager = managerObject->AddComponent<Game_Manager>();
        gameManager->Tutorial = true;
        level = managerObject->AddComponent<LevelController>();
        data = managerObject->AddComponent<DataController>();
        // Activated after the tutorial flag is set and both controllers are attached, so the
        // manager finds all of them when it starts.
        managerObject->SetActive(true);

        BuildInterface();
    }

    // Undoes the settings that are shared by all tests and not tied to the scene.
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        Culture::ResetCurrent();
    }

    // What the game manager publishes after a change of state from `previous`.
    void Enter(Data::GameState state, Data::GameState previous) {
        // Both states are written directly and before the event goes out, so a handler that asks
        // the manager sees the new pair. No transition is checked or refused, which lets a test
        // name any pair of states.
        gameManager->m_previous_state = previous;
        gameManager->m_current_state = state;
        // The handlers have run when this returns, so tests can check the panels without stepping
        // the engine.
        Data::GameEvent::Trigger(state);
    }

    static bool Active(const engine::Component* component) {
        return component->gameObject()->ActiveSelf();
    }
    // Showing and hiding a panel acts on its Holder, a child object, so the panel's own object can
    // stay active and go on receiving calls.
    static bool Shown(const UI_Panel* panel) { return panel->Holder->gameObject()->ActiveSelf(); }

    // Without a parent the object stands at the top of the scene, as the two trees built by the
    // fixture do.
    engine::GameObject* Inactive(const std::string& name, engine::Transform* parent = nullptr) {
        engine::GameObject* object = MakeObject(name, parent);
        object->SetActive(false);
        return object;
    }

    engine::RectTransform* Widget(const std::string& name, engine::Transform* parent) {
        return engine::RectTransform::Create(name, parent);
    }

    // Makes a node under root that carries the panel, with a child as its Holder, so root must
    // exist first. The tag names both objects: "win" gives "win" and "winHolder".
    template <class Panel>
    Panel* MakePanel(const std::string& tag, bool holderActive) {
        engine::RectTransform* node = Widget(tag, root->transform());
        auto* panel = node->gameObject()->AddComponent<Panel>();
        // True for panel types that have a journal member, such as Recording<WinPanel>, and false
        // for a plain UI_Panel. The branch is dropped at compile time for the latter, which has no
        // such member to assign.
        if constexpr (requires { panel->journal; }) {
            panel->journal = &journal;
            panel->tag = tag;
        }
        engine::RectTransform* holder = Widget(tag + "Holder", node->transform());
        holder->gameObject()->SetActive(holderActive);
        panel->Holder = holder;
        return panel;
    }

    engine::Text* Label(const std::string& name, engine::Transform* parent) {
        return Widget(name, parent)->gameObject()->AddComponent<engine::Text>();
    }

    void BuildInterface() {
        // Built inactive and wired first, so the creation calls see a finished scene.
        root = Inactive("UI");
        root->AddComponent<engine::RectTransform>();

        common = MakePanel<Recording<CommonUI>>("common", true);
        engine::Transform* overlay = common->Holder->transform();
        fade = Widget("Fade", overlay)->gameObject()->AddComponent<engine::Image>();
        // Opaque at the start, so that the fade-out on creation has something to clear.
        fade->color.a = 1;
        toast = Widget("Toast", overlay);
        toast->SetAnchoredPositionY(0);
        textToast = Label("ToastText", toast->transform());
        engine::RectTransform* loadingNode = Widget("Loading", overlay);
        loadingGroup = loadingNode->gameObject()->AddComponent<engine::CanvasGroup>();
        loadingGroup->alpha = 1;
        loadingNode->gameObject()->SetActive(false);
        spinner = Widget("Spinner", loadingNode->transform());
        engine::RectTransform* barNode = Widget("ResourcesBar", overlay);
        bar = barNode->gameObject()->AddComponent<UI_ResourcesBar>();
        textCoin = Label("Coins", barNode->transform());
        textGem = Label("Gems", barNode->transform());
        textHeart = Label("Hearts", barNode->transform());
        bar->textCoin = textCoin;
        bar->textGem = textGem;
        bar->textHeart = textHeart;
        common->fade = fade;
        common->toast = toast;
        common->textToast = textToast;
        common->canvasGroupLoading = loadingGroup;
        common->loading = spinner;
        common->getItem = Widget("GetItem", overlay)->gameObject()->AddComponent<GetItem>();
        common->resourcesBar = bar;

        // This toolbar has no options; a test that needs some builds another bar and puts it into
        // ref.
        toolbar = MakePanel<Recording<Toolbar>>("toolbar", true);
        tutorial = MakePanel<UI_Panel>("tutorial", false);
        // The outcome and play holders start hidden, so a test that finds one shown knows a state
        // change did it.
        win = MakePanel<Recording<WinPanel>>("win", false);
        lose = MakePanel<Recording<LosePanel>>("lose", false);
        play = MakePanel<Recording<PlayPanel>>("play", false);
        play->text_Score = Label("Score", play->Holder->transform());
        skipButton = Widget("Skip", play->Holder->transform())->gameObject();
        skipButton->AddComponent<engine::Image>();
        skipButton->AddComponent<engine::Button>();
        play->skipButton = skipButton;
        play->wave_info = Label("WaveInfo", play->Holder->transform());
        play->bonus_text = Widget("BonusText", play->Holder->transform());

        ref = root->AddComponent<UIRef>();
        ref->commonUI = common;
        ref->MainToolbar = toolbar;
        ref->TutorialPanel = tutorial;
        ref->winPanel = win;
        ref->losePanel = lose;
        ref->playPanel = play;
        manager = root->AddComponent<UIManager>();
        // Set while root is still inactive, because the manager needs its panel references as soon
        // as it is created.
        manager->uIRef = ref;

        // Brings the whole tree to life at once; the manager registers itself, subscribes to game
        // events and starts the fade from here.
        root->SetActive(true);
    }
};

}  // namespace uitest
