/*
 * Draws campaign records as a PNG of three panels, one above the other, that share the same level
 * axis: tries, game seconds and closest approach. Draw first goes through all the lines for the
 * level range, the seeds, the longest time and the boss levels, because the scales depend on them;
 * then it draws the frames, and the data on top. Panel turns levels and values into pixels, and
 * Canvas turns shapes into backend calls, which all fall between BeginFrame and EndFrame.
 */
#include "app/sim/CampaignPlot.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/core/Color.h"
#include "engine/storage/Config.h"
#include "platform/sdl/OffscreenRenderBackend.h"

namespace {

using engine::Color;
using engine::Vector2;

// The picture's size in pixels. Widths follow from it, but Draw sets the panels' tops and bottoms
// as plain numbers, so a new height means setting those again.
constexpr int kWidth = 1800;
constexpr int kHeight = 1000;
constexpr float kLeft = 110, kRight = 40;
// Game seconds at the top of the closest-approach panel: a block that never came nearer than
// this was never a danger.
constexpr double kClosestScale = 8;

const Color kBackground = Color::FromBytes(24, 26, 38);
const Color kAxis = Color::FromBytes(150, 156, 180);
const Color kGuide = Color::FromBytes(60, 64, 86);
const Color kBossBand = Color::FromBytes(70, 40, 60);
const Color kLimit = Color::FromBytes(230, 90, 90);
const Color kText = Color::FromBytes(220, 224, 240);
// One colour per seed, in the order the seeds come.
const Color kSeedColors[] = {Color::FromBytes(112, 201, 92), Color::FromBytes(94, 170, 232),
                             Color::FromBytes(246, 206, 82), Color::FromBytes(242, 138, 178),
                             Color::FromBytes(180, 140, 240)};

// A try count as a colour: what a glance over a hundred levels should find is anything above 1.
Color TriesColor(int tries, bool skipped) {
    // A skip is red however few tries came before it, so it has to be tested first.
    if (skipped || tries > 3) return kLimit;
    if (tries == 3) return Color::FromBytes(240, 150, 70);
    if (tries == 2) return Color::FromBytes(246, 206, 82);
    return Color::FromBytes(64, 92, 72);
}

// Holds a reference to the backend, which must outlive it. Later shapes cover earlier ones, so the
// order of calls decides what stays visible.
class Canvas {
public:
    explicit Canvas(engine::RenderBackend& backend) : backend_(backend) {}

    void Rect(float x0, float y0, float x1, float y1, Color color) {
        const engine::Rgba8 c = engine::Rgba8::From(color);
        const engine::Vertex v[] = {{{x0, y0}, c}, {{x1, y0}, c}, {{x1, y1}, c}, {{x0, y1}, c}};
        // Two triangles that share the diagonal from corner 0 to corner 2.
        const uint32_t i[] = {0, 1, 2, 0, 2, 3};
        backend_.DrawGeometry(v, i);
    }
    void HLine(float x0, float x1, float y, float width, Color color) {
        Rect(x0, y - width / 2, x1, y + width / 2, color);
    }
    void VLine(float x, float y0, float y1, float width, Color color) {
        Rect(x - width / 2, y0, x + width / 2, y1, color);
    }
    // Draws a square; the radius is half its side.
    void Dot(Vector2 at, float radius, Color color) {
        Rect(at.x - radius, at.y - radius, at.x + radius, at.y + radius, color);
    }
    void Text(const std::string& text, Vector2 at, float height, engine::TextAlign align,
              Color color = kText) {
        engine::TextDraw draw;
        draw.text = text;
        draw.pixelHeight = height;
        draw.color = color;
        draw.position = at;
        draw.align = align;
        backend_.DrawText(draw);
    }

private:
    engine::RenderBackend& backend_;
};

// One panel: levels across, a value up.
struct Panel {
    // Pixels are counted downwards, so top is the smaller number.
    float top, bottom;
    double maxValue;
    int firstLevel, lastLevel;

    // Gives the middle of the level's column, hence the 0.5. For levels 1 to 100 the 1650 pixels
    // between the margins make columns of 16.5, and level 1 lies at 110 + 8.25 = 118.25.
    float X(double level) const {
        const double span = std::max(1, lastLevel - firstLevel + 1);
        return kLeft +
               static_cast<float>((level - firstLevel + 0.5) / span) * (kWidth - kLeft - kRight);
    }
    // Values above maxValue are held at the top edge. On the closest-approach panel, which runs
    // from 760 to 920 for a scale of 8, a value of 2 lies at 920 - 40 = 880 and one of 20 at 760.
    // maxValue must not be 0.
    float Y(double value) const {
        return bottom - static_cast<float>(std::min(value, maxValue) / maxValue) * (bottom - top);
    }
    float Step() const {
        return (kWidth - kLeft - kRight) / std::max(1, lastLevel - firstLevel + 1);
    }
};

// Paints from back to front: boss shading, guides, limits, then axes and labels. It has to run
// before the panel's data is drawn, or the shading would cover it.
void Frame(Canvas& canvas, const Panel& panel, const std::string& title,
           const std::vector<double>& ticks, const std::vector<double>& limits,
           const std::vector<int>& bossLevels) {
    for (int level : bossLevels) {
        canvas.Rect(panel.X(level) - panel.Step() / 2, panel.top, panel.X(level) + panel.Step() / 2,
                    panel.bottom, kBossBand);
    }
    for (double tick : ticks) {
        canvas.HLine(kLeft, kWidth - kRight, panel.Y(tick), 1, kGuide);
        char text[16];
        std::snprintf(text, sizeof text, "%g", tick);
        canvas.Text(text, {kLeft - 12, panel.Y(tick)}, 16, engine::TextAlign::Right, kAxis);
    }
    for (double limit : limits) canvas.HLine(kLeft, kWidth - kRight, panel.Y(limit), 2, kLimit);
    canvas.HLine(kLeft, kWidth - kRight, panel.bottom, 2, kAxis);
    canvas.VLine(kLeft, panel.top, panel.bottom, 2, kAxis);
    for (int level = panel.firstLevel; level <= panel.lastLevel; ++level) {
        // Labels every tenth level and the first one, so a range such as 13 to 18 still has a
        // number on its axis.
        if (level % 10 != 0 && level != panel.firstLevel) continue;
        canvas.VLine(panel.X(level), panel.bottom, panel.bottom + 8, 2, kAxis);
        canvas.Text(std::to_string(level), {panel.X(level), panel.bottom + 24}, 16,
                    engine::TextAlign::Center, kAxis);
    }
    canvas.Text(title, {kLeft, panel.top - 22}, 20, engine::TextAlign::Left);
}

}  // namespace

bool CampaignPlot::Draw(const std::vector<nlohmann::json>& lines, const std::filesystem::path& file,
                        std::string& error) {
    // The level range below starts from the first line, so there has to be one.
    if (lines.empty()) {
        error = "no levels to plot";
        return false;
    }
    engine::Config config;
    // The settings are loaded for the font path alone, which the backend needs for its text.
    if (!config.Load(engine::Config::DefaultSettingsFile())) {
        error = config.Error();
        return false;
    }
    std::unique_ptr<platform::OffscreenRenderBackend> backend =
        platform::OffscreenRenderBackend::Create({kWidth, kHeight}, config.FontPath(), error);
    if (!backend) return false;

    std::map<uint64_t, std::size_t> seedIndex;
    int first = lines.front()["level"].get<int>(), last = first;
    // At least 300, so the limit line at 240 stays inside the panel when all tries are short; a
    // longer try stretches the scale.
    double maxSeconds = 300;
    std::vector<int> bossLevels;
    for (const nlohmann::json& line : lines) {
        // emplace leaves a known seed as it is, so each seed keeps the number of its first
        // appearance: 0, 1, 2 and on. That number picks its row, its colour and its shift to the
        // side.
        seedIndex.emplace(line["seed"].get<uint64_t>(), seedIndex.size());
        const int level = line["level"].get<int>();
        first = std::min(first, level);
        last = std::max(last, level);
        for (const auto& s : line["gameSeconds"])
            maxSeconds = std::max(maxSeconds, s.get<double>());
        bool boss = false;
        for (const auto& s : line["bossSeconds"]) boss = boss || s.get<double>() > 0;
        // Several seeds can meet a boss on the same level, but its shading needs drawing once.
        if (boss && std::find(bossLevels.begin(), bossLevels.end(), level) == bossLevels.end())
            bossLevels.push_back(level);
    }

    Canvas canvas(*backend);
    backend->BeginFrame(kBackground);
    const float seedCount = static_cast<float>(seedIndex.size());
    // Tries: one row of squares per seed, a square per level, its colour the tries it took.
    const Panel tries{90, 280, seedCount, first, last};
    const Panel seconds{360, 680, maxSeconds, first, last};
    const Panel closest{760, 920, kClosestScale, first, last};
    Frame(canvas, tries,
          "Tries per level, a row per seed: 1 dim, 2 yellow, 3 orange, more or a skip red; "
          "the aim: 3 at most",
          {}, {}, bossLevels);
    // The seeds share the panel's 190 pixels: five of them get 38 each, and more seeds mean
    // thinner rows.
    const float rowHeight = (tries.bottom - tries.top) / std::max(1.0f, seedCount);
    for (const auto& [seed, index] : seedIndex) {
        // The map runs in order of seed value, but the row comes from the index, so each label
        // stands beside its own squares even when the seeds were not recorded in rising order.
        const float y = tries.top + rowHeight * (static_cast<float>(index) + 0.5f);
        canvas.Text("seed " + std::to_string(seed), {kLeft - 12, y},
                    std::min(18.0f, rowHeight * 0.5f), engine::TextAlign::Right, kAxis);
    }
    std::vector<double> secondTicks;
    // A tick per minute, as far as the scale reaches: 0 to 300 at the least.
    for (double s = 0; s <= maxSeconds; s += 60) secondTicks.push_back(s);
    Frame(canvas, seconds,
          "Game seconds of the level's last try (squares) and its boss fight (ringed); aims: "
          "median 60-150, none over 240",
          secondTicks, {60, 150, 240}, bossLevels);
    Frame(canvas, closest,
          "Closest approach: least seconds a block had to the line (last try: squares, "
          "earlier: dots)",
          {0, 2, 4, 6, 8}, {}, bossLevels);

    for (const nlohmann::json& line : lines) {
        const int level = line["level"].get<int>();
        const std::size_t s = seedIndex[line["seed"].get<uint64_t>()];
        // Starts over after the last colour, so the sixth seed looks like the first.
        const Color color = kSeedColors[s % std::size(kSeedColors)];
        const int count = line["tries"].get<int>();
        const bool skipped = line["skipped"].get<bool>();
        // A little less than half a column, which leaves a gap between neighbouring squares.
        const float half = tries.Step() * 0.45f;
        const float rowTop = tries.top + rowHeight * static_cast<float>(s);
        canvas.Rect(tries.X(level) - half, rowTop + rowHeight * 0.1f, tries.X(level) + half,
                    rowTop + rowHeight * 0.9f, TriesColor(count, skipped));
        // The number is written only where the square has room for it. A single try gets none, so
        // the numbers point to the levels that took more.
        if (count > 1 && rowHeight >= 14 && tries.Step() >= 9) {
            canvas.Text(std::to_string(count), {tries.X(level), rowTop + rowHeight / 2},
                        std::min(16.0f, rowHeight * 0.6f), engine::TextAlign::Center, kBackground);
        }

        const nlohmann::json& played = line["gameSeconds"];
        const nlohmann::json& boss = line["bossSeconds"];
        // Moves each seed 3 pixels from the next, centred on the column, so equal values do not
        // hide each other: three seeds lie at -3, 0 and 3.
        const float x = seconds.X(level) + (static_cast<float>(s) - (seedCount - 1) / 2) * 3;
        // Takes the last try whether it was won or not; a line without tries leaves no mark.
        if (!played.empty()) canvas.Dot({x, seconds.Y(played.back().get<double>())}, 4, color);
        if (!boss.empty() && boss.back().get<double>() > 0) {
            const float y = seconds.Y(boss.back().get<double>());
            // The larger light square goes first and the smaller coloured one over it, which
            // leaves a ring 2 pixels wide.
            canvas.Dot({x, y}, 5, kText);
            canvas.Dot({x, y}, 3, color);
        }
        // Records from before the closest approach was kept have none.
        if (line.contains("closestSeconds")) {
            const nlohmann::json& near = line["closestSeconds"];
            for (std::size_t t = 0; t < near.size(); ++t) {
                // A try without a number gets no dot, but it still counts towards which try is the
                // last.
                if (!near[t].is_number()) continue;
                const bool lastTry = t + 1 == near.size();
                canvas.Dot({x, closest.Y(near[t].get<double>())}, lastTry ? 4.0f : 2.0f, color);
            }
        }
    }
    // The key.
    float keyX = kWidth - kRight - 160.0f * seedCount;
    for (const auto& [seed, index] : seedIndex) {
        const Color color = kSeedColors[index % std::size(kSeedColors)];
        canvas.Rect(keyX, 30, keyX + 20, 50, color);
        canvas.Text("seed " + std::to_string(seed), {keyX + 30, 40}, 18, engine::TextAlign::Left);
        keyX += 160;
    }
    canvas.Text("level (shaded where a boss was fought)", {kWidth / 2.0f, 975}, 18,
                engine::TextAlign::Center, kAxis);
    // The frame has to be finished before the picture is saved from it.
    backend->EndFrame();
    if (!backend->SavePng(file)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}
