#pragma once
// Types the tutorial's sentences into the speech bubble one text unit at a time on game time,
// and shows the "next" control once a sentence is out and another one follows.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Text.h"
#include "tutorial/tut_Dialogue_Sentence.h"

class Tutorial_Dialogue : public engine::Component {
public:
    ENGINE_CLONEABLE(Tutorial_Dialogue)

    std::vector<tut_Dialogue_Sentence> StartSentences;
    std::vector<tut_Dialogue_Sentence> EndSentences;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::GameObject> NextButton;
    int current_index = 0;
    bool isWriting = false;
    // Seconds of game time per text unit.
    float delay = 0.1f;
    std::string fullText;
    std::string currentText;
    std::vector<tut_Dialogue_Sentence> currentDialogue;

    // Plays `list` from its first sentence on the next nextSentence(); types nothing yet.
    void StartDialogue(const std::vector<tut_Dialogue_Sentence>& list);
    // Starts the sentence at current_index unless one is being typed or the list is done.
    void nextSentence();
    void startSentence();
    engine::Routine TypeSentence(tut_Dialogue_Sentence sentence);

    // The byte lengths of `text` after each of its UTF-16 units, in order: a character outside
    // the basic plane is two units and is shown cut after its first two bytes; a byte that is
    // not valid UTF-8 counts as one unit of its own.
    static std::vector<std::size_t> TextUnitEnds(std::string_view text);

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ShowText();
    void SetNextButtonActive(bool active);
};
