/*
 * Plays a list of sentences one at a time. nextSentence hands the sentence at current_index to a
 * routine that lengthens the label's text by one unit per delay, and the index moves on when that
 * routine reaches its end. isWriting holds off further presses while the text grows.
 */
#include "tutorial/Tutorial_Dialogue.h"

#include <utility>

void Tutorial_Dialogue::StartDialogue(const std::vector<tut_Dialogue_Sentence>& list) {
    currentDialogue = list;
    current_index = 0;
}

void Tutorial_Dialogue::nextSentence() {
    // A press while typing neither skips nor restarts the sentence.
    if (isWriting) return;
    if (current_index < 0 || current_index >= static_cast<int>(currentDialogue.size())) return;
    startSentence();
}

void Tutorial_Dialogue::startSentence() {
    if (current_index < 0 || current_index >= static_cast<int>(currentDialogue.size())) return;
    const tut_Dialogue_Sentence& sentence = currentDialogue[current_index];
    fullText = sentence.text;
    currentText.clear();
    SetNextButtonActive(false);
    // The routine keeps its own copy: a sentence's calls may hand the dialogue a new list.
    StartRoutine(TypeSentence(sentence));
}

engine::Routine Tutorial_Dialogue::TypeSentence(tut_Dialogue_Sentence sentence) {
    tut_Dialogue_Sentence::Invoke(sentence.OnStartEvent);
    isWriting = true;
    // Copied after the start calls have run; the ends below are byte offsets into this copy, so it
    // must not change between waits.
    const std::string typed = fullText;
    for (std::size_t end : TextUnitEnds(typed)) {
        currentText.assign(typed, 0, end);
        ShowText();
        co_await engine::WaitForSeconds(delay);
    }
    // These calls run with isWriting still set, so a nextSentence made directly from one of them
    // does nothing.
    tut_Dialogue_Sentence::Invoke(sentence.OnEndSentence);
    isWriting = false;
    current_index += 1;
    if (current_index < static_cast<int>(currentDialogue.size())) SetNextButtonActive(true);
}

std::vector<std::size_t> Tutorial_Dialogue::TextUnitEnds(std::string_view text) {
    std::vector<std::size_t> ends;
    ends.reserve(text.size());
    // The bounds test lets a sequence cut off by the end of the text fail instead of reading past
    // it.
    auto continuation = [&](std::size_t at) {
        return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
    };
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = 1;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
        }
        bool whole = true;
        for (std::size_t i = 1; i < length; ++i) whole = whole && continuation(at + i);
        // A broken sequence gives up only its first byte, and the scan resumes at the next one: E2
        // 82 at the end of the text yields ends 1 and 2, while the complete E2 82 AC yields just
        // 3.
        if (!whole) length = 1;
        // Outside the basic plane: a surrogate pair, two units.
        if (length == 4) ends.push_back(at + 2);
        ends.push_back(at + length);
        at += length;
    }
    return ends;
}

void Tutorial_Dialogue::ShowText() {
    if (engine::Text* label = text.Get()) label->text = currentText;
}

void Tutorial_Dialogue::SetNextButtonActive(bool active) {
    if (engine::GameObject* button = NextButton.Get()) button->SetActive(active);
}

void Tutorial_Dialogue::RemapReferences(const engine::CloneMap& map) {
    map.Remap(text);
    map.Remap(NextButton);
}
