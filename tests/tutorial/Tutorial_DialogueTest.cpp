// The typed dialogue: one text unit per 0.1 s of game time, the events around each sentence, and
// the "next" control that is shown only between sentences.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/widgets/Text.h"
#include "support/EngineFixture.h"
#include "tutorial/Tutorial_Dialogue.h"

namespace {

class Tutorial_DialogueTest : public enginetest::EngineTest {
protected:
    Tutorial_Dialogue* dialogue = nullptr;
    engine::Text* label = nullptr;
    engine::GameObject* next = nullptr;
    // What the sentences' events did, with the frame each happened in.
    std::vector<std::string> events;

    void SetUp() override {
        engine::GameObject* object = MakeObject("Dialogue");
        dialogue = object->AddComponent<Tutorial_Dialogue>();
        label = MakeObject("Sentence")->AddComponent<engine::Text>();
        next = MakeObject("Next");
        next->SetActive(false);
        dialogue->text = label;
        dialogue->NextButton = next;
        engine.StepFrames(1);
    }

    tut_Dialogue_Sentence Sentence(const std::string& text) {
        auto note = [this, text](const char* what) {
            return [this, text, what] {
                events.push_back(text + " " + what + " @" +
                                 std::to_string(engine::Time::FrameCount()));
            };
        };
        return {text, {note("start")}, {note("end")}};
    }

    void Play(std::vector<tut_Dialogue_Sentence> list) {
        dialogue->StartDialogue(list);
        dialogue->nextSentence();
    }
};

TEST_F(Tutorial_DialogueTest, TypesOneCharacterEveryTenthOfASecondOfGameTime) {
    Play({Sentence("Gun"), Sentence("Go")});
    const int64_t start = engine::Time::FrameCount();
    // The first character inside the call; nothing else happened yet besides the start event.
    EXPECT_EQ(label->text, "G");
    EXPECT_TRUE(dialogue->isWriting);
    EXPECT_FALSE(next->ActiveSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"Gun start @" + std::to_string(start)}));

    std::vector<std::string> shown;
    for (int frame = 1; frame <= 18; ++frame) {
        engine.StepFrames(1);
        shown.push_back(label->text);
    }
    // Six frames of 1/60 s to a character, the last wait included before the sentence ends.
    EXPECT_EQ(shown[4], "G");
    EXPECT_EQ(shown[5], "Gu");
    EXPECT_EQ(shown[11], "Gun");
    EXPECT_TRUE(events.size() == 2 && events[1] == "Gun end @" + std::to_string(start + 18))
        << ::testing::PrintToString(events);
    EXPECT_FALSE(dialogue->isWriting);
    EXPECT_EQ(dialogue->current_index, 1);
    EXPECT_TRUE(next->ActiveSelf());

    // Paused game time holds the typing.
    dialogue->nextSentence();
    EXPECT_FALSE(next->ActiveSelf());
    engine::Time::SetTimeScale(0);
    engine.StepFrames(30);
    EXPECT_EQ(label->text, "G");
    engine::Time::SetTimeScale(1);
    engine.StepFrames(6);
    EXPECT_EQ(label->text, "Go");
}

TEST_F(Tutorial_DialogueTest, AnEmptySentenceRunsBothEventsInOneFrameAndTheButtonFollowsAtOnce) {
    Play({Sentence(""), Sentence("x")});
    const std::string frame = std::to_string(engine::Time::FrameCount());
    EXPECT_EQ(events, (std::vector<std::string>{" start @" + frame, " end @" + frame}));
    EXPECT_FALSE(dialogue->isWriting);
    EXPECT_EQ(dialogue->current_index, 1);
    EXPECT_TRUE(next->ActiveSelf());

    // As the last sentence of its list it leaves the button hidden.
    events.clear();
    Play({Sentence("")});
    EXPECT_EQ(events.size(), 2u);
    EXPECT_FALSE(next->ActiveSelf());
}

TEST_F(Tutorial_DialogueTest, NextWhileTypingAndAfterTheLastSentenceDoesNothing) {
    Play({Sentence("Swipe"), Sentence("Shoot")});
    engine.StepFrames(13);
    ASSERT_EQ(label->text, "Swi");
    dialogue->nextSentence();
    dialogue->nextSentence();
    EXPECT_EQ(label->text, "Swi");
    EXPECT_EQ(dialogue->fullText, "Swipe");
    engine.StepFrames(17);
    EXPECT_EQ(label->text, "Swipe");
    EXPECT_EQ(events.size(), 2u) << "neither restarted nor skipped";

    dialogue->nextSentence();
    engine.StepFrames(30);
    EXPECT_EQ(label->text, "Shoot");
    EXPECT_FALSE(next->ActiveSelf());
    events.clear();
    dialogue->nextSentence();
    engine.StepFrames(10);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(label->text, "Shoot");
    EXPECT_EQ(dialogue->current_index, 2);
}

TEST_F(Tutorial_DialogueTest, StartDialogueOnlyChoosesTheList) {
    Play({Sentence("one")});
    engine.StepFrames(20);
    events.clear();
    dialogue->StartDialogue({Sentence("two"), Sentence("three")});
    EXPECT_EQ(dialogue->current_index, 0);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(label->text, "one");
    dialogue->nextSentence();
    EXPECT_EQ(label->text, "t");
}

TEST_F(Tutorial_DialogueTest, ASentenceMayHandTheDialogueANewListWhileItIsTyped) {
    // The guider's drill swaps the list from a call; the sentence being typed must not be read
    // from the list it replaced.
    tut_Dialogue_Sentence first = Sentence("abc");
    first.OnStartEvent.push_back([this] { dialogue->StartDialogue({Sentence("new")}); });
    Play({first, Sentence("old")});
    engine.StepFrames(18);
    EXPECT_EQ(label->text, "abc");
    EXPECT_EQ(events.back().rfind("abc end", 0), 0u);
    // Counted against the new list, which has nothing after its first sentence.
    EXPECT_EQ(dialogue->current_index, 1);
    EXPECT_FALSE(next->ActiveSelf());
}

TEST(Tutorial_DialogueUnits, OneStepPerUtf16Unit) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::size_t> ends;
    };
    const Case cases[] = {
        {"empty", "", {}},
        {"ascii", "Go!", {1, 2, 3}},
        {"two-byte", "\xC3\xA9t\xC3\xA9", {2, 3, 5}},
        {"three-byte", "\xE2\x82\xAC", {3}},
        // A character outside the basic plane is a surrogate pair: two steps, cut after the
        // first two bytes.
        {"four-byte", "a\xF0\x9F\x98\x80", {1, 3, 5}},
        {"stray continuation", "\x80x", {1, 2}},
        {"cut at the end", "x\xE2\x82", {1, 2, 3}},
        {"bad lead", "\xFF\xC0\xAF", {1, 2, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Tutorial_Dialogue::TextUnitEnds(c.text), c.ends) << c.name;
    }
}

}  // namespace
