// Click listeners: order, removal, rewiring from inside a click, a failing listener, and what a
// copy of a button from a template keeps.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/core/Log.h"
#include "engine/widgets/CanvasGroup.h"

using namespace engine;
using widgettest::WidgetTest;

// A click runs the listeners that were on the button when it began. Changes made by a listener
// count from the next click on, so rewiring cannot upset the round in progress.
TEST_F(WidgetTest, ListenersRunInOrderAndCanRewireTheButtonMidClick) {
    Button* button = ButtonAt("option", Root(), {0, 0, 100, 100});
    std::vector<std::string> calls;
    button->AddListener([&] { calls.push_back("first"); });
    // The toolbar's way: every listener removed and one added, here from inside a click.
    button->AddListener([&] {
        calls.push_back("rewire");
        button->RemoveAllListeners();
        button->AddListener([&] { calls.push_back("new"); });
    });
    // Already removed when its turn comes in the first click, and still called, because it
    // belonged to that click's round.
    button->AddListener([&] { calls.push_back("third"); });
    button->InvokeClick();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "rewire", "third"}));
    calls.clear();
    button->InvokeClick();
    EXPECT_EQ(calls, std::vector<std::string>{"new"});
    EXPECT_EQ(button->ListenerCount(), 1);
}

TEST_F(WidgetTest, AFailingListenerIsLoggedAndTheOthersStillRun) {
    Button* button = ButtonAt("shop", Root(), {0, 0, 100, 100});
    int after = 0;
    // The exception is caught for each listener on its own and its text ends up in the log, so the
    // next listener runs and the caller of InvokeClick sees nothing thrown.
    button->AddListener([] { throw std::runtime_error("no offer"); });
    button->AddListener([&after] { ++after; });
    LogCapture log;
    // Refused when it is added, with an error, so the click never tries to call an empty function.
    button->AddListener(nullptr);
    button->InvokeClick();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.ContainsError("Button: a click listener failed: no offer"));
    EXPECT_TRUE(log.ContainsError("Button: an empty click listener is ignored"));
}

TEST_F(WidgetTest, InteractableNeedsTheButtonItsObjectAndItsGroups) {
    Button* button = ButtonAt("retry", Root(), {0, 0, 100, 100});
    EXPECT_TRUE(button->IsInteractable());
    // The group sits on the root, above the button, and still switches it off: groups act on
    // everything below them. The button's own flag stays true throughout.
    auto* group = Root()->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    group->interactable = true;
    button->gameObject()->SetActive(false);
    EXPECT_FALSE(button->IsInteractable());
}

TEST_F(WidgetTest, ACopiedButtonStartsWithoutListenersAndTintsItsOwnGraphic) {
    RectTransform* templateRect = At("template", nullptr, {0, 0, 100, 100});
    auto* look = templateRect->gameObject()->AddComponent<Image>();
    auto* templateButton = templateRect->gameObject()->AddComponent<Button>();
    templateButton->targetGraphic = look;
    templateButton->interactable = false;
    int clicks = 0;
    templateButton->AddListener([&clicks] { ++clicks; });
    // An inactive template gives an inactive copy, which is why the copy is switched on by hand
    // below.
    templateRect->gameObject()->SetActive(false);

    GameObject* copy = GameObject::Instantiate(*templateRect->gameObject(), Root());
    copy->SetActive(true);
    auto* button = copy->GetComponent<Button>();
    // Settings such as interactable are copied, listeners are not: the template's callback
    // captures its own surroundings and must not fire for each copy.
    EXPECT_EQ(button->ListenerCount(), 0);
    EXPECT_FALSE(button->interactable);
    // The reference pointed at an Image inside the copied object, so it is redirected to the
    // matching Image of the copy. Left as it was, pressing the copy would tint the template.
    EXPECT_EQ(button->targetGraphic.Get(), copy->GetComponent<Image>());
    button->SetPressed(true);
    EXPECT_EQ(copy->GetComponent<Image>()->Tint(), button->pressedTint);
    EXPECT_EQ(look->Tint(), Color::White());
}
