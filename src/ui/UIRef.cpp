/*
 * Turns each change of game state into calls on the panels, one after another, in an order written
 * out separately for every state. The fan-outs reach the panels through Live, so a reference that
 * yields null costs an error line and one skipped call, and the rest of the sequence still runs. A
 * result goes first to the play panel, the common overlay and the toolbar, and only then to the
 * win or the lose panel.
 */
#include "ui/UIRef.h"

#include <string>

#include "engine/core/Log.h"

namespace {

// A panel missing from the scene is skipped, with an error naming it, so the other panels still
// follow the game.
template <class Panel>
Panel* Live(const engine::Ref<Panel>& panel, const char* field) {
    // The reference is resolved anew on each call and nothing is cached, so the error is repeated
    // at every state change for as long as the panel is missing.
    Panel* live = panel.Get();
    if (live == nullptr) engine::Log::Error(std::string("UIRef has no ") + field);
    return live;
}

}  // namespace

void UIRef::InitializeUI() {
    // No OnIdle here: the toolbar's own initialisation idles its unlocked option panels.
    if (auto* panel = Live(commonUI, "commonUI")) panel->InitializePanel();
    if (auto* panel = Live(MainToolbar, "MainToolbar")) panel->InitializePanel();
    if (auto* panel = Live(winPanel, "winPanel")) panel->InitializePanel();
    if (auto* panel = Live(losePanel, "losePanel")) panel->InitializePanel();
    if (auto* panel = Live(playPanel, "playPanel")) panel->InitializePanel();
}

void UIRef::ReloadUI() {
    if (auto* panel = Live(commonUI, "commonUI")) panel->OnIdle();
    if (auto* panel = Live(MainToolbar, "MainToolbar")) panel->OnIdle();
    if (auto* panel = Live(winPanel, "winPanel")) panel->OnIdle();
    if (auto* panel = Live(losePanel, "losePanel")) panel->OnIdle();
    if (auto* panel = Live(playPanel, "playPanel")) panel->OnIdle();
}

void UIRef::OnGamePlay() {
    // The win panel is only ever left through the idle state.
    if (auto* panel = Live(MainToolbar, "MainToolbar")) panel->OnGameStarted();
    if (auto* panel = Live(commonUI, "commonUI")) panel->OnGameStarted();
    if (auto* panel = Live(playPanel, "playPanel")) panel->OnGameStarted();
    if (auto* panel = Live(losePanel, "losePanel")) panel->OnGameStarted();
}

void UIRef::OnResult(Data::ResultType resultType) {
    if (auto* panel = Live(playPanel, "playPanel")) panel->OnResult();
    if (auto* panel = Live(commonUI, "commonUI")) panel->OnResult();
    if (auto* panel = Live(MainToolbar, "MainToolbar")) panel->OnResult();
    // At most one result panel opens. With any other value the three panels above have already had
    // their OnResult, and only the error line follows.
    if (resultType == Data::ResultType::Lose) {
        OnLose();
    } else if (resultType == Data::ResultType::Win) {
        OnWin();
    } else {
        engine::Log::Error("Result Error");
    }
}

void UIRef::OnWin() {
    if (auto* panel = Live(winPanel, "winPanel")) panel->OnResult();
}

void UIRef::OnLose() {
    if (auto* panel = Live(losePanel, "losePanel")) panel->OnResult();
}

// The tutorial panel is listed too, although none of the fan-outs above calls it. A reference
// added to the class needs its own line here.
void UIRef::RemapReferences(const engine::CloneMap& map) {
    map.Remap(commonUI);
    map.Remap(MainToolbar);
    map.Remap(TutorialPanel);
    map.Remap(winPanel);
    map.Remap(losePanel);
    map.Remap(playPanel);
}
