#pragma once
// One sentence of the tutorial's speech bubble, with the calls the scene binds to its start and
// to the moment it has been typed out.

#include <functional>
#include <string>
#include <vector>

struct tut_Dialogue_Sentence {
    // Calls set on the scene, run in order; an empty list is no event.
    using Event = std::vector<std::function<void()>>;

    std::string text;
    Event OnStartEvent;
    Event OnEndSentence;

    static void Invoke(const Event& event) {
        for (const std::function<void()>& call : event) {
            if (call) call();
        }
    }
};
