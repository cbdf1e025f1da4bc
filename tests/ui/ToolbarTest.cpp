/*
 * Drives the menu's toolbar through game states and taps and compares what it shows with what its
 * options ask for. ToolbarTest puts the real bar over panels that write their calls to a journal:
 * BuildBar fills the option list, and entering the first Idle then makes the buttons, so a test
 * must build before it enters. Its helpers read the row, the highlight and the journal back, and
 * ExpectFocusedOn checks them against one option. MenuSceneTest loads the real scenes instead and
 * finds buttons by their position on the canvas.
 */
#include "content/Icons.h"
#include "ui/Toolbar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/widgets/WidgetRaycaster.h"
#include "scenes/BuildList.h"
#include "scenes/MenuLayout.h"
#include "ui/IToolbarItem.h"
#include "ui/MainPanel.h"
#include "ui/ToolbarFocus.h"
#include "ui/ToolbarObject.h"
#include "ui/UITestScene.h"
#include "ui/UI_Icon.h"

namespace {

using GameState = Data::GameState;
using Lines = std::vector<std::string>;
using engine::IconKind;
using engine::Sprite;

// An option panel that also notes each time its option gains the focus.
class SelectablePanel : public uitest::Recording<UI_Panel>, public IToolbarItem {
public:
    ENGINE_CLONEABLE(SelectablePanel)
    void OnSelected() override {
        // The entry has the form "Shop:OnSelected". PanelCalls picks entries by the part up to the
        // colon, so the tag has to equal the option's name. Without a journal the call goes
        // unnoted.
        if (journal != nullptr) journal->Add(tag + ":OnSelected");
    }
};

// A short form of a toolbar option for braced tables. With the defaults an option is unlocked and
// not the starting one; a name alone is enough.
struct MenuItem {
    const char* name;
    bool focusOnStart = false;
    int levelRequired = 0;
    bool onlyInDebug = false;
};

constexpr IconKind kIcons[] = {Icons::Coin, Icons::Gem, Icons::Heart, Icons::Star, Icons::Fireball};
const Sprite kLock = Sprite::Icon(Icons::Lock, 110, 110);

// Gives neighbouring options different icons, so a test can tell whose icon a button or the
// highlight carries. The index wraps after five: option 5 would share the icon of option 0.
Sprite IconOf(int i) {
    return Sprite::Icon(kIcons[i % 5], 110, 110);
}

// The menu as the game sets it: Main in the middle is the default, Powers waits for level 3
// and Events is "Coming Soon".
const std::vector<MenuItem> kMenu = {
    {"Shop"}, {"Upgrades"}, {"Main", true}, {"Powers", false, 3}, {"Events", false, 0, true}};
// Positions in kMenu, which have to follow its order. Upgrades has no constant and is written as 1
// in the tests.
constexpr int kShop = 0, kMain = 2, kPowers = 3, kEvents = 4;

class ToolbarTest : public uitest::UITest {
protected:
    Toolbar* bar = nullptr;
    // In option order, so an option's id is also the index of its panel.
    std::vector<SelectablePanel*> panels;

    void SetUp() override {
        UITest::SetUp();
        // The fixture's own toolbar has no options; the menu under test takes its place.
        toolbar->gameObject()->SetActive(false);
    }

    // The real bar, with recording panels for the options.
    Toolbar* BuildBar(const std::vector<MenuItem>& items) {
        bar = scenes::ui::MakeToolbarBar(root->transform());
        // Table tests build a bar for each case, and the list must hold just the newest bar's
        // panels for its indexes to match the option ids. The earlier bar is not removed here.
        panels.clear();
        for (size_t i = 0; i < items.size(); ++i) {
            auto* panel = MakePanel<SelectablePanel>(items[i].name, false);
            Toolbar::ToolbarOption option;
            option.name = items[i].name;
            option.sprite = IconOf(static_cast<int>(i));
            option.Panel = panel;
            option.focusOnStart = items[i].focusOnStart;
            option.levelRequired = items[i].levelRequired;
            option.onlyInDebug = items[i].onlyInDebug;
            bar->options.push_back(option);
            panels.push_back(panel);
        }
        // Puts the new bar in the shared references before a test enters a state, so the interface
        // works with it and not with the fixture's own.
        ref->MainToolbar = bar;
        return bar;
    }

    // The buttons exist only once the bar has been initialised. Before that, at() throws instead
    // of reading past the end.
    ToolbarObject* ButtonOf(int i) const { return bar->toolbarObjs.at(i).Get(); }
    // The icon is held through a more general type, so the cast is needed to reach the sprite. It
    // relies on the toolbar's icons being Images.
    static Sprite IconSprite(const ToolbarObject* button) {
        return dynamic_cast<engine::Image*>(button->_icon->icon.Get())->sprite;
    }
    ToolbarFocus* Focus() const { return bar->focus.Get(); }

    // The row as it is laid out: the active children of the bar, in sibling order.
    Lines Row() const {
        Lines names;
        // Inactive children are skipped, so the focused option's hidden button drops out and the
        // highlight is listed where it stands among its siblings.
        for (engine::Transform* child : bar->Holder->transform()->Children()) {
            if (child->gameObject()->ActiveSelf()) names.push_back(child->gameObject()->name);
        }
        return names;
    }
    // The row expected with option `focused` replaced by the highlight.
    static Lines RowWithFocusAt(const std::vector<MenuItem>& items, int focused) {
        // With kMenu and option 2 focused this gives Option Shop, Option Upgrades, Focus, Option
        // Powers, Option Events. The object names come from the option's own name, so a locked
        // button is still Option Events and not Option Coming Soon.
        Lines names;
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            names.push_back(i == focused ? "Focus" : std::string("Option ") + items[i].name);
        }
        return names;
    }

    // The journal's entries about the option panels only.
    Lines PanelCalls(const std::vector<MenuItem>& items) const {
        Lines calls;
        for (const std::string& entry : journal.Entries()) {
            for (const MenuItem& item : items) {
                // Searching backwards from position 0 can match only at the start, which makes
                // this a prefix test. The colon keeps a name such as "A" from matching a longer
                // one, and the journal's order is preserved.
                if (entry.rfind(std::string(item.name) + ":", 0) == 0) calls.push_back(entry);
            }
        }
        return calls;
    }

    // Only the focused option's panel shows and only its button is hidden.
    void ExpectFocusedOn(int id, const std::vector<MenuItem>& items) const {
        EXPECT_EQ(bar->currentOption, id);
        for (int i = 0; i < static_cast<int>(panels.size()); ++i) {
            SCOPED_TRACE(items[i].name);
            EXPECT_EQ(Shown(panels[i]), i == id);
            EXPECT_EQ(ButtonOf(i)->gameObject()->ActiveSelf(), i != id);
        }
        EXPECT_EQ(Row(), RowWithFocusAt(items, id));
        // The highlight must repeat the label and sprite of the button it replaces, not those of
        // the option. For a locked option that means the reason and the lock.
        EXPECT_EQ(Focus()->nameTxt->text, ButtonOf(id)->tool_name);
        EXPECT_EQ(Focus()->icon->sprite, IconSprite(ButtonOf(id)));
    }
};

TEST_F(ToolbarTest, TheDefaultOptionIsTheLastFocusOnStartOrElseTheFirst) {
    struct Case {
        const char* name;
        std::vector<MenuItem> items;
        int expected;
    };
    const std::vector<Case> cases = {
        {"none", {{"A"}, {"B"}, {"C"}}, 0},
        {"one", {{"A"}, {"B", true}, {"C"}}, 1},
        {"two, the later wins", {{"A", true}, {"B"}, {"C", true}}, 2},
        {"the only option", {{"A"}}, 0},
        // Locks only block taps: a locked default is still focused and shown.
        {"a locked default", {{"A"}, {"B", true, 0, true}, {"C"}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildBar(c.items);
        // Called directly, with no state entered, so building the buttons, choosing the default
        // and showing its panel must all happen within this one call.
        bar->InitializePanel();
        // In the third case both A and C ask for the focus, and the later index 2 wins over 0.
        EXPECT_EQ(bar->defaultStartOption, c.expected);
        ExpectFocusedOn(c.expected, c.items);
    }
}

TEST_F(ToolbarTest, ALockedDefaultShowsItsLockInTheHighlight) {
    // B asks for the focus and is also marked onlyInDebug, which locks it at any level. Its panel
    // still opens, while the highlight reads "Coming Soon" with the lock in place of B's icon.
    BuildBar({{"A"}, {"B", true, 0, true}});
    Enter(GameState::Idle, GameState::None);
    EXPECT_EQ(bar->currentOption, 1);
    EXPECT_TRUE(Shown(panels[1]));
    EXPECT_EQ(Focus()->nameTxt->text, "Coming Soon");
    EXPECT_EQ(Focus()->icon->sprite, kLock);
}

TEST_F(ToolbarTest, TheFirstIdleBuildsOneButtonPerOptionAndIdlesOnlyTheUnlockedPanels) {
    BuildBar(kMenu);
    // The new state comes first and the one being left second. None as the previous state stands
    // for the start of the game.
    Enter(GameState::Idle, GameState::None);

    // The order matters: the panels are initialised first, locked ones included, then the default
    // gains the focus, and after that the unlocked panels get their idle call. A panel can thus
    // count on being initialised before it is selected.
    EXPECT_EQ(PanelCalls(kMenu),
              (Lines{"Shop:InitializePanel", "Upgrades:InitializePanel", "Main:InitializePanel",
                     "Powers:InitializePanel", "Events:InitializePanel", "Main:OnSelected",
                     "Shop:OnIdle", "Upgrades:OnIdle", "Main:OnIdle"}));
    // The labels on the buttons, which differ from the option names where a lock applies. Powers
    // is locked here because the game starts below level 3.
    const Lines names = {"Shop", "Upgrades", "Main", "Unlock At level 3", "Coming Soon"};
    ASSERT_EQ(bar->toolbarObjs.size(), kMenu.size());
    for (int i = 0; i < static_cast<int>(kMenu.size()); ++i) {
        SCOPED_TRACE(kMenu[i].name);
        ToolbarObject* button = ButtonOf(i);
        const bool locked = i == kPowers || i == kEvents;
        EXPECT_EQ(button->id, i);
        EXPECT_EQ(button->toolbar.Get(), bar);
        EXPECT_EQ(button->option.name, kMenu[i].name);
        EXPECT_EQ(button->tool_name, names[i]);
        EXPECT_EQ(button->isLocked, locked);
        EXPECT_EQ(IconSprite(button), locked ? kLock : IconOf(i));
        // Original size: a square as wide as the option's sprite, kept under the lock.
        EXPECT_EQ(button->_icon->icon->rectTransform()->Size(), engine::Vector2(110, 110));
        // Row reads the Holder's direct children, so the buttons have to sit right under it.
        EXPECT_EQ(button->transform()->Parent(), bar->Holder->transform());
        EXPECT_EQ(button->_button->ListenerCount(), 1);
        EXPECT_FALSE(button->_icon->alert->alertObj->gameObject()->ActiveSelf());
    }
    ExpectFocusedOn(kMain, kMenu);
    // The template is switched off and kept outside the Holder, where it can neither take a place
    // in the row nor be counted among the children below.
    EXPECT_FALSE(bar->templateObj->gameObject()->ActiveSelf());
    EXPECT_NE(bar->templateObj->transform()->Parent(), bar->Holder->transform());

    // Later idles re-apply the locks and refresh the unlocked panels; nothing is built again.
    journal.Clear();
    Enter(GameState::Game, GameState::Idle);
    Enter(GameState::Idle, GameState::Game);
    // The order is reversed from the first idle. There the focus came with the building of the
    // bar; here the unlocked panels get their idle call first, and then the default option is
    // focused again.
    EXPECT_EQ(PanelCalls(kMenu),
              (Lines{"Shop:OnIdle", "Upgrades:OnIdle", "Main:OnIdle", "Main:OnSelected"}));
    EXPECT_EQ(bar->toolbarObjs.size(), kMenu.size());
    // Five buttons and the highlight make six children. A second build would add more.
    EXPECT_EQ(bar->Holder->transform()->Children().size(), kMenu.size() + 1);
    for (int i = 0; i < static_cast<int>(kMenu.size()); ++i) {
        EXPECT_EQ(ButtonOf(i)->_button->ListenerCount(), 1) << kMenu[i].name;
    }
}

TEST_F(ToolbarTest, TappingMovesTheFocusAndTheHighlightIntoTheTappedButtonsPlace) {
    BuildBar(kMenu);
    Enter(GameState::Idle, GameState::None);
    // Moves one step right, one step left, and two steps left from the starting Main, so the
    // highlight must work in both directions. Powers and Events are left out because a tap on a
    // locked button doesn't move the focus.
    for (int id : {kShop, 1, kMain, 1, kShop}) {
        SCOPED_TRACE(kMenu[id].name);
        journal.Clear();
        ButtonOf(id)->_button->InvokeClick();
        ExpectFocusedOn(id, kMenu);
        // A tap adds a single call: the panel is selected but not initialised or idled again.
        EXPECT_EQ(PanelCalls(kMenu), Lines{std::string(kMenu[id].name) + ":OnSelected"});
    }
    // Every place in the row, the ends and the locked ones included.
    for (int id : {kEvents, kShop, kPowers, kMain}) {
        // FocusAt moves the focus without asking about locks, which is what lets this loop try the
        // places of Events and Powers too.
        bar->FocusAt(id);
        ExpectFocusedOn(id, kMenu);
    }
    // Focusing the focused option again hides and shows its panel again.
    bar->FocusAt(kMain);
    journal.Clear();
    // The panel stays the only one shown and gets OnSelected once more, so code in OnSelected has
    // to cope with being called while its option is already focused.
    bar->SelectTool(kMain);
    ExpectFocusedOn(kMain, kMenu);
    EXPECT_EQ(PanelCalls(kMenu), Lines{"Main:OnSelected"});
}

TEST_F(ToolbarTest, TappingALockedOptionToastsItsReasonAndChangesNothingElse) {
    // The index counts from 0, so index 1 is level 2, the last one at which Powers is still
    // locked. Events stays locked even at index 9, since its lock doesn't look at the level.
    struct Case {
        int option;
        int levelIndex;
        const char* toast;
    } const cases[] = {
        {kEvents, 0, "Coming Soon"},
        {kEvents, 9, "Coming Soon"},
        {kPowers, 0, "Unlock At level 3"},
        {kPowers, 1, "Unlock At level 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(kMenu[c.option].name) + " at index " +
                     std::to_string(c.levelIndex));
        // Set before the bar is built and Idle is entered, because that is when the locks are
        // worked out.
        data->CurrentLevel_Index = c.levelIndex;
        BuildBar(kMenu);
        Enter(GameState::Idle, GameState::None);
        // Shop and not the default is focused, so a tap that wrongly sent the menu back to Main
        // would be noticed.
        bar->SelectTool(kShop);
        // Emptied after the setup, so the text compared below can only come from the tap.
        textToast->text.clear();
        journal.Clear();

        ButtonOf(c.option)->_button->InvokeClick();
        EXPECT_EQ(textToast->text, c.toast);
        ExpectFocusedOn(kShop, kMenu);
        EXPECT_TRUE(PanelCalls(kMenu).empty());
        // By now the toast has reached its resting height. The two further seconds below keep it
        // apart from the toast of the next case.
        engine.StepSeconds(0.2);
        EXPECT_FLOAT_EQ(toast->AnchoredPosition().y, CommonUI::toastShownY);
        engine.StepSeconds(2);
    }
}

TEST_F(ToolbarTest, ALevelLockHoldsBelowItsLevelAndLiftsFromIt) {
    // The rule under test is that index + 1 must be at least the required level: index 1 is level
    // 2 and locked, index 2 is level 3 and open.
    struct Case {
        int levelIndex;
        bool locked;
    } const cases[] = {{0, true}, {1, true}, {2, false}, {7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.levelIndex + 1));
        data->CurrentLevel_Index = c.levelIndex;
        BuildBar(kMenu);
        journal.Clear();
        Enter(GameState::Idle, GameState::None);
        ToolbarObject* powers = ButtonOf(kPowers);
        EXPECT_EQ(powers->isLocked, c.locked);
        EXPECT_EQ(powers->tool_name, c.locked ? "Unlock At level 3" : "Powers");
        EXPECT_EQ(IconSprite(powers), c.locked ? kLock : IconOf(kPowers));
        // A locked panel is initialised but gets no idle call, so it must not count on one having
        // come before its lock lifts.
        EXPECT_EQ(journal.Count("Powers:OnIdle"), c.locked ? 0 : 1);

        textToast->text.clear();
        powers->_button->InvokeClick();
        // Locked, the tap leaves the reason in the toast and the focus on Main; open, it moves the
        // focus and leaves the text empty. The two outcomes exclude each other.
        EXPECT_EQ(textToast->text, c.locked ? "Unlock At level 3" : "");
        EXPECT_EQ(bar->currentOption, c.locked ? kMain : kPowers);
        EXPECT_EQ(Shown(panels[kPowers]), !c.locked);
        // "Coming Soon" never lifts.
        EXPECT_TRUE(ButtonOf(kEvents)->isLocked);
    }
}

TEST_F(ToolbarTest, ALevelLockLiftsAtTheIdleAfterThePlayerReachesItsLevel) {
    data->CurrentLevel_Index = 1;
    BuildBar(kMenu);
    Enter(GameState::Idle, GameState::None);
    ASSERT_TRUE(ButtonOf(kPowers)->isLocked);

    Enter(GameState::Game, GameState::Idle);
    // The level rises during the game, but the lock is worked out again only on entering Idle.
    // That is why the button is still locked in the Result state below.
    data->CurrentLevel_Index = 2;
    level->SetResult(Data::ResultType::Win);
    Enter(GameState::Result, GameState::Game);
    EXPECT_TRUE(ButtonOf(kPowers)->isLocked);
    journal.Clear();
    Enter(GameState::Idle, GameState::Result);

    // The button is the one built at the first idle, given back its name and icon. Its listener is
    // still in place, so the tap below works without new wiring.
    ToolbarObject* powers = ButtonOf(kPowers);
    EXPECT_FALSE(powers->isLocked);
    EXPECT_EQ(powers->tool_name, "Powers");
    EXPECT_EQ(IconSprite(powers), IconOf(kPowers));
    EXPECT_EQ(journal.Count("Powers:OnIdle"), 1);
    powers->_button->InvokeClick();
    ExpectFocusedOn(kPowers, kMenu);
    EXPECT_EQ(Focus()->nameTxt->text, "Powers");
}

TEST_F(ToolbarTest, EveryReturnToTheMenuFocusesTheDefaultOption) {
    BuildBar(kMenu);
    Enter(GameState::Idle, GameState::None);
    // Moves the focus away from the default first; otherwise the return to Main would prove
    // nothing.
    bar->SelectTool(kShop);
    ASSERT_TRUE(Shown(panels[kShop]));

    Enter(GameState::Game, GameState::Idle);
    EXPECT_FALSE(Shown(bar));
    // Checks each panel and not just Shop's, since none may stay visible over the running game.
    for (SelectablePanel* panel : panels) EXPECT_FALSE(Shown(panel)) << panel->tag;

    level->SetResult(Data::ResultType::Lose);
    Enter(GameState::Result, GameState::Game);
    EXPECT_FALSE(Shown(bar));
    EXPECT_FALSE(Shown(panels[kShop]));

    Enter(GameState::Idle, GameState::Result);
    // Nothing focuses Main explicitly here. Entering Idle does it, whichever option was open when
    // the game began.
    EXPECT_TRUE(Shown(bar));
    ExpectFocusedOn(kMain, kMenu);

    // The same after a skip straight from the game.
    bar->SelectTool(1);
    // Idle follows Game directly, with no Result in between, so the reset can't depend on the
    // result having been shown.
    Enter(GameState::Game, GameState::Idle);
    Enter(GameState::Idle, GameState::Game);
    ExpectFocusedOn(kMain, kMenu);
}

TEST_F(ToolbarTest, TheBarSlidesIntoPlaceAtTheFirstIdle) {
    BuildBar(kMenu);
    engine::RectTransform* holder = bar->Holder.Get();
    const float hidden = holder->AnchoredPosition().y;
    // The bar is active from the start but placed below the canvas edge, so it is hidden by its
    // position and not by its active flag.
    ASSERT_LT(hidden, 0);
    ASSERT_TRUE(Shown(bar));

    Enter(GameState::Idle, GameState::None);
    engine.StepSeconds(0.25);
    // InOutCubic is half way at half time.
    EXPECT_NEAR(holder->AnchoredPosition().y, (hidden + Toolbar::shownY) / 2, 0.5f);
    engine.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(holder->AnchoredPosition().y, Toolbar::shownY);
    Enter(GameState::Game, GameState::Idle);
    Enter(GameState::Idle, GameState::Game);
    engine.StepSeconds(0.25);
    // A quarter of a second into a later idle the bar is already at its full height. Had the slide
    // run again, it would be only half way now.
    EXPECT_FLOAT_EQ(holder->AnchoredPosition().y, Toolbar::shownY);
}

TEST_F(ToolbarTest, OptionsOutsideTheListAreRefusedWithAnError) {
    BuildBar(kMenu);
    Enter(GameState::Idle, GameState::None);
    // One below the range, the first index past the five options, and one far outside.
    for (int id : {-1, 5, 99}) {
        SCOPED_TRACE(id);
        engine::LogCapture log;
        // Both ways in check the index themselves and log under their own name. A refused call
        // must leave the focus, the panels and the row as they were.
        bar->SelectTool(id);
        bar->FocusAt(id);
        EXPECT_TRUE(log.ContainsError("Toolbar.SelectTool: no option " + std::to_string(id)));
        EXPECT_TRUE(log.ContainsError("Toolbar.FocusAt: no option " + std::to_string(id)));
        ExpectFocusedOn(kMain, kMenu);
    }
}

TEST_F(ToolbarTest, ABarWithoutOptionsFollowsTheGameQuietly) {
    BuildBar({});
    // Starts before the first state is entered, so messages from initialising the empty bar are
    // captured too.
    engine::LogCapture log;
    Enter(GameState::Idle, GameState::None);
    Enter(GameState::Game, GameState::Idle);
    EXPECT_FALSE(Shown(bar));
    Enter(GameState::Idle, GameState::Game);
    EXPECT_TRUE(Shown(bar));
    // -1 stands for no focused option, and it must not be used as an index. The bar still hides
    // and shows with the game although it has nothing to offer.
    EXPECT_EQ(bar->currentOption, -1);
    // Other parts of the interface may log; only lines that mention the toolbar fail the test.
    for (const engine::LogCapture::Line& line : log.Lines()) {
        EXPECT_EQ(line.text.find("Toolbar"), std::string::npos) << line.text;
    }
}

TEST_F(ToolbarTest, TheMainPanelShowsTheLevelNumberAndTheHighScore) {
    struct Case {
        int levelIndex;
        int highScore;
        const char* levelText;
        const char* highScoreText;
    } const cases[] = {
        {0, 0, "LEVEL 1", "HIGH SCORE: 0 (BEST RUN)"},
        {9, 12345, "LEVEL 10", "HIGH SCORE: 12345 (BEST RUN)"},
        {99, 1000000, "LEVEL 100", "HIGH SCORE: 1000000 (BEST RUN)"},
    };
    BuildBar({});
    // The real panel is used here instead of a recording one, so BuildBar is called with no items
    // and the option is added by hand. This has to happen before the first Enter, which builds the
    // buttons. As the sole option it is also the default, so its panel opens.
    MainPanel* main = scenes::ui::MakeMainPanel(root->transform());
    Toolbar::ToolbarOption option;
    option.name = "Main";
    option.Panel = main;
    bar->options.push_back(option);
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelText);
        data->CurrentLevel_Index = c.levelIndex;
        data->HighScore = c.highScore;
        // Only the first pass comes from None. The later ones return from Result, so they also
        // show that the texts are refreshed on each return and not just set once.
        Enter(GameState::Idle, first ? GameState::None : GameState::Result);
        first = false;
        EXPECT_TRUE(Shown(main));
        EXPECT_EQ(main->LevelTXT->text, c.levelText);
        EXPECT_EQ(main->HighScoreTXT->text, c.highScoreText);
        // Going into the game hides the panel, so the next case has to show it again.
        Enter(GameState::Game, GameState::Idle);
        EXPECT_FALSE(Shown(main));
    }
}

// The real interface scene over the real game scene, as the player meets it.
class MenuSceneTest : public enginetest::EngineTest {
protected:
    Toolbar* bar = nullptr;
    MainPanel* main = nullptr;

    void SetUp() override {
        // These flags are static and would carry over from an earlier test, so they are reset
        // before the scene loads.
        Game_Manager::IsPlaying = false;
        Game_Manager::isGameSkipped = false;
        scenes::RegisterBuildList(engine.Scenes());
        engine.Scenes().LoadScene(1);
        ASSERT_TRUE(engine.StepUntil(
            [] { return Game_Manager::Instance()->CurrentGameState() == GameState::Idle; }, 600));
        // Past the slide-in, laid out and drawn.
        engine.StepSeconds(0.6);
        bar = UIManager::Instance()->uIRef->MainToolbar.Get();
        ASSERT_NE(bar, nullptr);
        // Main is the third option. The cast also checks that the option really holds a MainPanel,
        // and the ASSERT stops the test if it doesn't.
        main = dynamic_cast<MainPanel*>(bar->options.at(2).Panel.Get());
        ASSERT_NE(main, nullptr);
    }

    static engine::Vector2 CentreOf(const engine::Component* widget) {
        return widget->gameObject()->GetComponent<engine::RectTransform>()->CanvasRect().Center();
    }
    // Asks the raycaster which button lies at the point but doesn't press it. A button covered by
    // something else that takes taps is not returned, and a point without a button gives null.
    static engine::Button* Tap(engine::Vector2 point) {
        return engine::WidgetRaycaster::Raycast(point).button;
    }
    static void Click(engine::Vector2 point) {
        // Presses whatever the raycaster finds there, as a finger would, so a wrong button on top
        // shows up in the checks that follow. With no button the failure is recorded and the
        // function returns before using the null pointer.
        engine::Button* button = Tap(point);
        if (button == nullptr) {
            ADD_FAILURE() << "no button at " << point.x << ", " << point.y;
            return;
        }
        button->InvokeClick();
    }
    CommonUI* Common() const { return UIManager::Instance()->uIRef->commonUI.Get(); }
};

TEST_F(MenuSceneTest, TheMenuOpensOnMainWithEveryButtonTappableInItsPlace) {
    Lines names;
    for (const Toolbar::ToolbarOption& option : bar->options) names.push_back(option.name);
    EXPECT_EQ(names, (Lines{"Shop", "Upgrades", "Main", "Powers", "Events"}));
    EXPECT_EQ(bar->currentOption, 2);
    EXPECT_TRUE(main->Holder->gameObject()->ActiveSelf());
    EXPECT_EQ(main->LevelTXT->text, "LEVEL 1");
    EXPECT_EQ(main->HighScoreTXT->text, "HIGH SCORE: 0 (BEST RUN)");

    // Each visible button takes a tap at its centre, on screen, left to right in option order;
    // the highlight sits between its neighbours, in the focused button's place.
    float lastX = 0;
    for (int i = 0; i < static_cast<int>(bar->toolbarObjs.size()); ++i) {
        SCOPED_TRACE(bar->options[i].name);
        // The focused option's button is hidden, so the highlight is measured in its place and the
        // five places can be compared in one pass.
        const engine::Component* place = i == bar->currentOption
                                             ? static_cast<engine::Component*>(bar->focus.Get())
                                             : bar->toolbarObjs[i].Get();
        const engine::WidgetRect rect =
            place->gameObject()->GetComponent<engine::RectTransform>()->CanvasRect();
        // Strictly greater, so neighbours may not even touch. As lastX starts at 0, the first
        // place must also keep clear of the left edge.
        EXPECT_GT(rect.x, lastX);
        EXPECT_LE(rect.x + rect.width, 1080);
        EXPECT_GE(rect.height, 150) << "thumb-sized";
        EXPECT_LE(rect.y + rect.height, 1920);
        lastX = rect.x + rect.width;
        // The focused place is only measured. Its own button is hidden and can't be hit.
        if (i != bar->currentOption) {
            EXPECT_EQ(Tap(rect.Center()), bar->toolbarObjs[i]->_button.Get());
        }
    }

    // A locked option answers with its toast.
    Click(CentreOf(bar->toolbarObjs[3].Get()));
    EXPECT_EQ(Common()->textToast->text, "Unlock At level 3");
    Click(CentreOf(bar->toolbarObjs[4].Get()));
    EXPECT_EQ(Common()->textToast->text, "Coming Soon");

    // Shop and Upgrades open their own panels, titled.
    for (int i : {0, 1}) {
        // Upgrades is clicked while Shop is focused, so its position is read afresh here, after
        // the row has changed.
        Click(CentreOf(bar->toolbarObjs[i].Get()));
        UI_Panel* panel = bar->options[i].Panel.Get();
        EXPECT_TRUE(panel->Holder->gameObject()->ActiveSelf());
        EXPECT_FALSE(main->Holder->gameObject()->ActiveSelf());
        const engine::Transform* title = panel->Holder->transform()->Find("Card/Title");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->gameObject()->GetComponent<engine::Text>()->text,
                  i == 0 ? "SHOP" : "UPGRADES");
    }
}

TEST_F(MenuSceneTest, TheStartButtonStartsANewGameAndHidesTheMenu) {
    engine::Transform* start = main->Holder->transform()->Find("StartButton");
    ASSERT_NE(start, nullptr);
    // Going through the raycaster proves that the button can be reached on the real layout, and
    // the check after it that the hit is this very button and not one lying over it.
    engine::Button* button =
        Tap(CentreOf(start->gameObject()->GetComponent<engine::RectTransform>()));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->gameObject(), start->gameObject());

    button->InvokeClick();
    Game_Manager* manager = Game_Manager::Instance();
    EXPECT_EQ(manager->CurrentGameState(), GameState::Game);
    EXPECT_EQ(manager->CurrentStartGameType(), Data::GameStartType::NewGame);
    // No frame is stepped after the click, so the menu must be gone and the play panel visible as
    // soon as the handler returns. That leaves no moment in which a second tap could start another
    // game.
    EXPECT_FALSE(bar->Holder->gameObject()->ActiveSelf());
    EXPECT_FALSE(main->Holder->gameObject()->ActiveSelf());
    EXPECT_TRUE(UIManager::Instance()->uIRef->playPanel->Holder->gameObject()->ActiveSelf());
    // Nothing of the menu is left to tap.
    EXPECT_EQ(Tap(CentreOf(start->gameObject()->GetComponent<engine::RectTransform>())), nullptr);
}

}  // namespace
