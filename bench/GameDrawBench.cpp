// The real game's drawing, frame by frame: the greedy bot plays a late level with a fixed seed
// (as `gridfire-sim play` does), and at named moments of it (the busiest play frame, the busiest
// frame of the bonus stage, the result card, the menu after it) that frame is drawn again and
// again offscreen at 540 x 960. Each redraw alternates with a naive immediate drawing of the
// same field (every shape a filled rectangle or a triangle fan at its place, every text a fresh
// texture, as bench/DrawBench's naive drawing does), so the ratio of the two comes from one run.
// Times are the process's CPU time per frame; allocations are every malloc of a drawn frame,
// SDL's own included.

#include <benchmark/benchmark.h>

#include "GameBenchMain.h"
#include "MallocCounter.h"
#include "NaiveDisc.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/sim/SimPlay.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/IconShapes.h"
#include "engine/render/Letterbox.h"
#include "engine/storage/Config.h"
#include "game/Game_Manager.h"
#include "platform/sdl/OffscreenRenderBackend.h"
#include "play/RewardObj.h"
#include "ui/ResultPanel.h"
#include "ui/UIManager.h"
#include "ui/UIRef.h"
#include "ui/WinPanel.h"

namespace {

// The simulated game is played once to find out which frame number stands for each moment, and
// then once more for each benchmark. In that replay a hook on the draw phase waits for the chosen
// frame and runs the whole measuring loop inside it, while the game stands still. This works
// because both runs use the same options and seed, so a frame number found in the first means the
// same picture in the second. The naive side draws from a list taken once from the renderer's own
// sorted items, so both sides show the same field.
constexpr engine::PixelSize kSurface{540, 960};
constexpr int kLevel = 36;  // the last of the third group: a full field of fast waves
constexpr uint64_t kSeed = 7;
// The card and the menu are drawn once they have settled.
constexpr int64_t kSettleFrames = 90;
// Redraws of each moment.
constexpr int kIterations = 120;

// The values are used as indexes: into the four entries of Frames::at, and Play and Bonus also
// into the two of busiest in Scan, so those two have to stay first.
enum class Moment { Play, Bonus, Result, Menu };

// Counts the processor time of all the process's threads, so only the difference of two readings
// is useful.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Takes a copy because it sorts. An even count averages the middle two, so 4, 1, 3, 2 gives 2.5; a
// few disturbed frames hardly move the result.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// Shared by the scan and the replays: options that differed between them would make the recorded
// frame numbers point at other pictures. The result and menu times also have to be long enough to
// contain kSettleFrames.
SimPlayOptions PlayOptions() {
    SimPlayOptions options;
    options.level = kLevel;
    options.seed = kSeed;
    options.upgrades = "expected";
    options.resultSeconds = 3;
    options.menuSeconds = 3;
    return options;
}

// Which moment of the run the frame that just ended belongs to, if any.
class MomentTracker {
public:
    // Has to be called on each frame from the start, because it remembers that play was seen: an
    // idle state before play gives nothing, and the same state afterwards is the menu. A RewardObj
    // in the scene is what tells the bonus stage from ordinary play.
    std::optional<Moment> Classify() {
        auto* manager = Game_Manager::Instance();
        const Data::GameState state = manager->CurrentGameState();
        if (Game_Manager::IsPlaying && state == Data::GameState::Game) {
            played_ = true;
            const bool bonus =
                engine::Engine::Current().Scenes().FindFirstObjectOfType<RewardObj>() != nullptr;
            return bonus ? Moment::Bonus : Moment::Play;
        }
        if (state == Data::GameState::Result && CardShown()) return Moment::Result;
        if (played_ && state == Data::GameState::Idle) return Moment::Menu;
        return std::nullopt;
    }

private:
    // A missing reference or panel counts as not shown, so the result state alone does not start
    // the settling time.
    static bool CardShown() {
        UIRef* ref = UIManager::Instance()->uIRef.Get();
        WinPanel* panel = ref ? ref->winPanel.Get() : nullptr;
        return panel && panel->Holder && panel->Holder->gameObject()->ActiveSelf();
    }
    bool played_ = false;
};

// The frame to draw for each moment: the busiest of play and of the bonus stage (most items
// drawn), the card and the menu once settled.
struct Frames {
    // Indexed by Moment; -1 means the run never reached it.
    int64_t at[4] = {-1, -1, -1, -1};
};

// Plays the run through without drawing a frame. The hook outlives the onReady call, so what it
// captures are locals of this function, which last until Run returns.
Frames Scan(platform::OffscreenRenderBackend& backend) {
    Frames frames;
    int busiest[2] = {0, 0};
    MomentTracker tracker;
    SimPlayOptions options = PlayOptions();
    options.onReady = [&](engine::Engine& engine) {
        engine::FrameRenderer::Install(engine, backend, false);
        engine.AddHook(engine::FramePhase::Draw, [&] {
            const std::optional<Moment> moment = tracker.Classify();
            if (!moment) return;
            const int index = static_cast<int>(*moment);
            const int64_t frame = engine::Time::FrameCount();
            if (*moment == Moment::Play || *moment == Moment::Bonus) {
                engine::FrameRenderer& renderer = engine::FrameRenderer::Of(engine);
                // Collects the frame's items so that they can be counted, without drawing them.
                renderer.Gather();
                // The strict comparison keeps the first of several equally busy frames.
                if (renderer.Stats().items > busiest[index]) {
                    busiest[index] = renderer.Stats().items;
                    frames.at[index] = frame;
                }
            } else if (frames.at[index] < 0) {
                // Set once, at the first sight of the card or menu: seen first at frame 4000, it
                // is drawn at 4090.
                frames.at[index] = frame + kSettleFrames;
            }
        });
    };
    std::string error;
    SimPlay::Run(options, error);
    return frames;
}

// The first caller pays for the scan and later calls ignore their argument. The result is plain
// numbers and keeps nothing of the first caller's backend, which is gone by then.
const Frames& SharedFrames(platform::OffscreenRenderBackend& backend) {
    static const Frames frames = Scan(backend);
    return frames;
}

// One thing of the frame as a first attempt without a renderer would draw it.
struct NaivePiece {
    enum class Kind { Rect, Disc, Text, Line } kind;
    SDL_FRect rect;  // Rect; Disc and Text: centre in x, y and radius / pixel height in w
    SDL_Color color;
    std::string text;
    SDL_FPoint from, to;
};

SDL_Color Bytes(engine::Color c) {
    const engine::Rgba8 b = engine::Rgba8::From(c);
    return {b.r, b.g, b.b, b.a};
}

// Reads the list the renderer last sorted, so a frame has to be drawn first. Pieces keep that
// order, and positions are already in pixels, which leaves this conversion out of the naive time.
std::vector<NaivePiece> NaiveField(engine::FrameRenderer& renderer) {
    std::vector<NaivePiece> pieces;
    const engine::Letterbox box = renderer.View();
    engine::Camera* camera = engine::Camera::Main();
    const engine::Placement world = camera ? box.WorldToDevice(*camera) : engine::Placement{};
    const engine::Placement canvas = box.CanvasToDevice();
    for (const engine::DrawItem* item : renderer.Sorted()) {
        const engine::Placement& space = item->space == engine::DrawSpace::World ? world : canvas;
        const engine::Placement toDevice = engine::Placement::Compose(space, item->placement);
        NaivePiece piece{};
        piece.color = Bytes(item->color);
        const engine::Vector2 c = toDevice.origin;
        switch (item->type) {
            case engine::DrawItem::Type::Line:
                piece.kind = NaivePiece::Kind::Line;
                // Line ends go through the space alone, not through the item's own placement as
                // the other types do.
                piece.from = {space.Apply(item->from).x, space.Apply(item->from).y};
                piece.to = {space.Apply(item->to).x, space.Apply(item->to).y};
                break;
            case engine::DrawItem::Type::Text:
                piece.kind = NaivePiece::Kind::Text;
                // An owned copy, so the piece does not depend on the item while the renderer draws
                // again.
                piece.text = std::string(item->text);
                piece.rect = {c.x, c.y, item->textHeight * toDevice.axisY.Magnitude(), 0};
                break;
            case engine::DrawItem::Type::Shape: {
                // The axis lengths give the scale and drop the rotation, so a turned rectangle is
                // drawn upright. The absolute value keeps a negative size from giving a negative
                // width.
                const float w = toDevice.axisX.Magnitude() * std::fabs(item->size.x);
                const float h = toDevice.axisY.Magnitude() * std::fabs(item->size.y);
                if (item->shape == engine::ShapeKind::RoundedRect) {
                    piece.kind = NaivePiece::Kind::Rect;
                    piece.rect = {c.x - w / 2, c.y - h / 2, w, h};
                } else {
                    piece.kind = NaivePiece::Kind::Disc;
                    piece.rect = {c.x, c.y, std::min(w, h) / 2, 0};
                    if (item->shape == engine::ShapeKind::Icon) {
                        const auto& layers = engine::IconShapes::Get(item->icon).layers;
                        // An icon becomes a disc in its first layer's colour times the item's; one
                        // without layers keeps the item's colour.
                        if (!layers.empty()) piece.color = Bytes(layers[0].color * item->color);
                    }
                }
                break;
            }
        }
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

void DrawNaive(SDL_Renderer* renderer, TTF_Font* font, const std::vector<NaivePiece>& pieces) {
    // SDL's default for filled shapes ignores alpha, so blending is switched on for translucent
    // pieces.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 24, 28, 44, 255);
    SDL_RenderClear(renderer);
    for (const NaivePiece& piece : pieces) {
        const SDL_Color c = piece.color;
        switch (piece.kind) {
            case NaivePiece::Kind::Rect:
                SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
                SDL_RenderFillRectF(renderer, &piece.rect);
                break;
            case NaivePiece::Kind::Disc:
                bench::FillDisc(renderer, piece.rect.x, piece.rect.y, piece.rect.w, c);
                break;
            case NaivePiece::Kind::Line:
                SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
                SDL_RenderDrawLineF(renderer, piece.from.x, piece.from.y, piece.to.x, piece.to.y);
                break;
            case NaivePiece::Kind::Text: {
                if (piece.text.empty()) break;
                // The font is shared, so its size is set anew for each text. A height of 25.2
                // pixels gives 34, and very small texts are held at 4.
                TTF_SetFontSize(font, std::max(4, static_cast<int>(piece.rect.w / 0.73f)));
                SDL_Surface* text =
                    TTF_RenderUTF8_Blended(font, piece.text.c_str(), SDL_Color{255, 255, 255, 255});
                if (text == nullptr) break;
                SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
                // The text was rendered white, so multiplying by the piece's colour gives exactly
                // that colour.
                SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(texture, c.a);
                const SDL_FRect dst{piece.rect.x - text->w * 0.5f, piece.rect.y - text->h * 0.5f,
                                    static_cast<float>(text->w), static_cast<float>(text->h)};
                SDL_RenderCopyF(renderer, texture, nullptr, &dst);
                SDL_DestroyTexture(texture);
                SDL_FreeSurface(text);
                break;
            }
        }
    }
    // Without this, queued naive drawing could be carried out during the renderer's next frame and
    // be charged to it.
    SDL_RenderFlush(renderer);
}

void RunMoment(benchmark::State& state, Moment moment) {
    std::string error;
    auto backend =
        platform::OffscreenRenderBackend::Create(kSurface, engine::Config().FontPath(), error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int64_t target = SharedFrames(*backend).at[static_cast<int>(moment)];
    if (target < 0) {
        state.SkipWithError("the run never reached this moment");
        return;
    }
    TTF_Font* font = TTF_OpenFont(engine::Config().FontPath().c_str(), 17);
    if (font == nullptr) {
        state.SkipWithError(TTF_GetError());
        return;
    }
    bool measured = false;
    SimPlayOptions options = PlayOptions();
    options.onReady = [&](engine::Engine& engine) {
        engine::FrameRenderer::Install(engine, *backend, false);
        engine.AddHook(engine::FramePhase::Draw, [&] {
            // The hook runs on each frame of the replay; the flag makes sure the benchmark loop is
            // entered once.
            if (measured || engine::Time::FrameCount() != target) return;
            measured = true;
            engine::FrameRenderer& renderer = engine::FrameRenderer::Of(engine);
            // Warm: textures made, buffers grown.
            for (int i = 0; i < 3; ++i) renderer.DrawFrame();
            const std::vector<NaivePiece> naive = NaiveField(renderer);
            std::vector<double> ours;
            std::vector<double> floor;
            uint64_t allocations = 0;
            for (auto _ : state) {
                const uint64_t before = bench::Mallocs();
                const double start = CpuSeconds();
                renderer.DrawFrame();
                const double drawn = CpuSeconds();
                // Counted before the naive drawing and the push_backs below, so neither adds to
                // the renderer's allocations.
                allocations += bench::Mallocs() - before;
                DrawNaive(backend->Renderer(), font, naive);
                const double end = CpuSeconds();
                ours.push_back(drawn - start);
                floor.push_back(end - drawn);
                // Hands the library the renderer's share alone, which the registrations'
                // UseManualTime makes it report.
                state.SetIterationTime(drawn - start);
            }
            const double oursMs = Median(ours) * 1000;
            const double floorMs = Median(floor) * 1000;
            state.counters["frame"] = static_cast<double>(target);
            state.counters["items"] = renderer.Stats().items;
            state.counters["ours_ms"] = oursMs;
            state.counters["naive_ms"] = floorMs;
            // Above 1 means slower than the naive drawing: 3 ms against 2 ms gives 1.5.
            state.counters["ours_over_naive"] = floorMs > 0 ? oursMs / floorMs : 0;
            state.counters["mallocs_per_frame"] =
                static_cast<double>(allocations) / static_cast<double>(state.iterations());
        });
    };
    SimPlay::Run(options, error);
    // The hook draws with this font, so it stays open until Run has returned.
    TTF_CloseFont(font);
    // Also reached when the settled frame lies beyond the end of the run.
    if (!measured) state.SkipWithError("the replay did not reach the frame");
}

void BM_PlayBusiest(benchmark::State& state) {
    RunMoment(state, Moment::Play);
}
void BM_BonusStage(benchmark::State& state) {
    RunMoment(state, Moment::Bonus);
}
void BM_ResultCard(benchmark::State& state) {
    RunMoment(state, Moment::Result);
}
void BM_Menu(benchmark::State& state) {
    RunMoment(state, Moment::Menu);
}

}  // namespace

// The fixed count matters: left to find its own, the library could call the function repeatedly,
// and each call replays the game.
BENCHMARK(BM_PlayBusiest)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kIterations);
BENCHMARK(BM_BonusStage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kIterations);
BENCHMARK(BM_ResultCard)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kIterations);
BENCHMARK(BM_Menu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kIterations);

int main(int argc, char** argv) {
    return GameBenchMain(argc, argv);
}
