#pragma once
// The level author's notice (gridfire --watch): the problems of a level edit the game did not
// take, listed over the top of the screen until an edit fixes them. It takes no touches, so the
// menu under it still works.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "levels/LevelProblem.h"

class LevelWatcher;

class LevelProblemsBoard : public engine::Component {
public:
    ENGINE_CLONEABLE(LevelProblemsBoard)

    static constexpr int kMaxLines = 14;
    // Characters a line holds at the board's text size.
    static constexpr std::size_t kLineLength = 46;

    // A new board on a canvas of its own above everything else, hidden, kept across scene loads.
    static LevelProblemsBoard* Create();
    // A new board that shows the watcher's problems as they come.
    static LevelProblemsBoard* Attach(LevelWatcher& watcher);

    // The problems of a level edit not taken, under a title that counts them; none hides it.
    void ShowProblems(const std::vector<LevelProblem>& problems);

    // Shows the title and each problem, wrapped to the board's width; what does not fit is
    // counted at the bottom.
    void Show(const std::string& title, const std::vector<std::string>& problems);
    void Hide();
    bool Shown() const;
    // The lines on the board as they are drawn, the title first.
    const std::vector<std::string>& Lines() const { return lines_; }

    // A problem cut at spaces into lines of at most `length` characters (a longer word is cut).
    static std::vector<std::string> Wrap(const std::string& text, std::size_t length);

private:
    engine::Ref<engine::RectTransform> panel_;
    std::vector<engine::Ref<engine::Text>> rows_;
    std::vector<std::string> lines_;
};
