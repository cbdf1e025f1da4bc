/*
 * Builds a notice panel once, with a fixed set of text rows, and refills those rows for each new
 * list of problems. Attach hooks a board to the watcher's callback; the problems then go through
 * ShowProblems, which words the title, to Show, which wraps them and lays the lines on the rows.
 * An empty list goes to Hide instead. The stored lines decide both which rows are on and how tall
 * the panel is.
 */
#include "ui/LevelProblemsBoard.h"

#include "content/Palette.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "levels/LevelWatcher.h"

namespace {

// Below the resources bar, across the screen.
constexpr float kTop = 160;
constexpr float kWidth = 1020;
constexpr float kPadding = 24;
constexpr float kTitleSize = 40;
constexpr float kRowSize = 34;
constexpr float kRowHeight = 46;
// Over the whole interface: the game's canvases sort far below.
constexpr int kSortingOrder = 1000;
constexpr engine::Color kBackground = engine::Color::FromBytes(90, 20, 30, 235);

}  // namespace

LevelProblemsBoard* LevelProblemsBoard::Create() {
    engine::Canvas* canvas = engine::Canvas::Create("Level Problems");
    canvas->sortingOrder = kSortingOrder;
    engine::GameObject* root = canvas->gameObject();
    engine::Engine::Current().Scenes().DontDestroyOnLoad(root);
    auto* board = root->AddComponent<LevelProblemsBoard>();

    engine::RectTransform* panel =
        engine::RectTransform::Create("Panel", canvas->Rect()->transform());
    // Anchor and pivot both sit at the top centre, so a new height set in Show extends the panel
    // downwards and its top edge stays put.
    panel->SetAnchors({0.5f, 1}, {0.5f, 1});
    panel->SetPivot({0.5f, 1});
    panel->SetAnchoredPosition({0, -kTop});
    auto* background = panel->gameObject()->AddComponent<engine::Image>();
    background->color = kBackground;
    background->cornerRadius = 24;
    board->panel_ = panel;
    // One row more than kMaxLines: Show stops at 14 lines with the title, and the closing count
    // may be the 15th.
    for (int i = 0; i < kMaxLines + 1; ++i) {
        engine::RectTransform* row = engine::RectTransform::Create("Row", panel->transform());
        row->SetAnchors({0, 1}, {0, 1});
        row->SetPivot({0, 1});
        row->SetSize({kWidth - 2 * kPadding, kRowHeight});
        row->SetAnchoredPosition({kPadding, -kPadding - i * kRowHeight});
        auto* text = row->gameObject()->AddComponent<engine::Text>();
        text->alignment = engine::TextAlign::Left;
        text->color = Palette::UiText;
        text->fontSize = i == 0 ? kTitleSize : kRowSize;
        board->rows_.emplace_back(text);
    }
    panel->gameObject()->SetActive(false);
    return board;
}

std::vector<std::string> LevelProblemsBoard::Wrap(const std::string& text, std::size_t length) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t space = text.find(' ', at);
        std::string word =
            text.substr(at, space == std::string::npos ? std::string::npos : space - at);
        at = space == std::string::npos ? text.size() : space + 1;
        // A word longer than a whole line is cut into full pieces: 100 characters at length 44
        // give 44, 44 and a rest of 12, which later words may join.
        while (word.size() > length) {
            if (!line.empty()) lines.push_back(std::move(line));
            lines.push_back(word.substr(0, length));
            word.erase(0, length);
            line.clear();
        }
        // The 1 is the joining space: at length 5, "aa bb" just fits (2 + 1 + 2) and a following
        // "cc" starts a new line.
        if (!line.empty() && line.size() + 1 + word.size() > length) {
            lines.push_back(std::move(line));
            // A moved-from string has no promised content, so it is emptied before reuse.
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

LevelProblemsBoard* LevelProblemsBoard::Attach(LevelWatcher& watcher) {
    LevelProblemsBoard* board = Create();
    // The callback holds a Ref and looks the board up on each call, so it does nothing once the
    // board is gone.
    watcher.onProblems = [shown = engine::Ref<LevelProblemsBoard>(board)](
                             const std::vector<LevelProblem>& problems) {
        if (LevelProblemsBoard* live = shown.Get()) live->ShowProblems(problems);
    };
    return board;
}

void LevelProblemsBoard::ShowProblems(const std::vector<LevelProblem>& problems) {
    if (problems.empty()) {
        Hide();
        return;
    }
    std::vector<std::string> lines;
    for (const LevelProblem& problem : problems) lines.push_back(problem.ToString());
    Show("Level edit not taken (" + std::to_string(problems.size()) +
             (problems.size() == 1 ? " problem)" : " problems)"),
         lines);
}

void LevelProblemsBoard::Show(const std::string& title, const std::vector<std::string>& problems) {
    lines_ = {title};
    std::size_t shown = 0;
    for (const std::string& problem : problems) {
        // Two characters of each line go to the "- " or the matching indent.
        std::vector<std::string> wrapped = Wrap(problem, kLineLength - 2);
        // A problem is listed whole or not at all, and the first that does not fit ends the list.
        // With 20 one-line problems, 13 follow the title and the last line counts 7 more.
        if (lines_.size() + wrapped.size() > static_cast<std::size_t>(kMaxLines)) break;
        for (std::size_t i = 0; i < wrapped.size(); ++i)
            lines_.push_back((i == 0 ? "- " : "  ") + wrapped[i]);
        ++shown;
    }
    if (shown < problems.size())
        lines_.push_back("and " + std::to_string(problems.size() - shown) + " more in the log");
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        engine::Text* row = rows_[i].Get();
        if (row == nullptr) continue;
        row->text = i < lines_.size() ? lines_[i] : std::string();
        // Rows past the last line go off, so nothing of a longer earlier list stays.
        row->gameObject()->SetActive(i < lines_.size());
    }
    if (engine::RectTransform* panel = panel_.Get()) {
        panel->SetSize({kWidth, 2 * kPadding + lines_.size() * kRowHeight});
        panel->gameObject()->SetActive(true);
    }
}

void LevelProblemsBoard::Hide() {
    lines_.clear();
    if (engine::RectTransform* panel = panel_.Get()) panel->gameObject()->SetActive(false);
}

bool LevelProblemsBoard::Shown() const {
    const engine::RectTransform* panel = panel_.Get();
    return panel != nullptr && panel->gameObject()->ActiveSelf();
}
