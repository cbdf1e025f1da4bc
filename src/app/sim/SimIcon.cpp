/*
 * Draws the player's piece on a single ground tile in a small scene built for it, and saves the
 * picture as a PNG with transparency. Run checks the arguments and passes size and file to Write.
 * Write renders the same scene twice off screen, over black and over white, cuts out the middle
 * square of each picture, and works out every pixel's alpha and colour from the two.
 */
#include "app/sim/SimIcon.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <system_error>

#include "app/sim/SimSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/storage/Config.h"
#include "engine/tiles/Grid.h"
#include "engine/tiles/TileLibrary.h"
#include "engine/tiles/Tilemap.h"
#include "engine/tiles/TilemapRenderer.h"
#include "platform/sdl/OffscreenRenderBackend.h"
#include "platform/sdl/SdlDrawing.h"
#include "play/Player.h"
#include "scenes/GameScenes.h"
#include "scenes/PlayerPiece.h"

namespace {

// The cell fills the icon but for a thin margin, so its rim is not cut.
constexpr float kMargin = 1.06f;
// In world units; half of it is the cell's centre, where the piece and the camera are put.
constexpr float kCellSize = 1.28f;

// Channels from 0 to 255, with no alpha because the drawn surface is opaque.
struct Rgb {
    int r, g, b;
};

// The pixels of the square in the middle of the surface, row by row.
std::vector<Rgb> MiddleSquare(SDL_Surface* surface, int size) {
    std::vector<Rgb> pixels(static_cast<std::size_t>(size) * size);
    // RGBA32 fixes the byte order as red, green, blue, alpha on any machine, which the reads by
    // byte offset below depend on. An empty result tells Write that the conversion failed.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) return {};
    const int left = (rgba->w - size) / 2;
    const int top = (rgba->h - size) / 2;
    for (int y = 0; y < size; ++y) {
        // The pitch is the length of a row in bytes and may include padding, so it cannot be
        // replaced by width times 4.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + (top + y) * rgba->pitch;
        for (int x = 0; x < size; ++x) {
            const uint8_t* p = row + (left + x) * 4;
            pixels[static_cast<std::size_t>(y) * size + x] = {p[0], p[1], p[2]};
        }
    }
    SDL_FreeSurface(rgba);
    return pixels;
}

}  // namespace

bool SimIcon::Write(int size, const std::filesystem::path& file, std::string& error) {
    engine::Engine engine;
    engine::Scene& scene = engine.Scenes().CreateScene("Icon");

    engine::GameObject* gridObject = scene.CreateObject("Grid");
    gridObject->AddComponent<engine::Grid>();
    engine::GameObject* mapObject = scene.CreateObject("Ground", gridObject->transform());
    auto* map = mapObject->AddComponent<engine::Tilemap>();
    mapObject->AddComponent<engine::TilemapRenderer>();
    map->SetTile({0, 0, 0}, engine::TileLibrary::Load(engine::TileLibrary::kGreenGround));
    const engine::Vector3 centre{kCellSize / 2, kCellSize / 2, 0};
    scenes::BuildPlayer(scene)->transform()->SetPosition(centre);

    // The view is 9:16; its width is the icon's, and the square in its middle is the icon.
    engine::GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->transform()->SetPosition({centre.x, centre.y, scenes::kCameraZ});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // The orthographic size is half the view's height. With an aspect of 9/16 the height is 1.28 *
    // 1.06 / 0.5625, about 2.41, which makes the width 1.3568, the cell plus its margin.
    camera->orthographicSize = kCellSize * kMargin / (2 * engine::Camera::kAspect);

    // Rounded up to whole pixels: size 16 gives 28.4, so 29 rows, and the middle square starts at
    // row 6.
    const int height = static_cast<int>(std::ceil(size / engine::Camera::kAspect));
    auto backend = platform::OffscreenRenderBackend::Create({size, height},
                                                            engine::Config().FontPath(), error);
    if (!backend) return false;
    engine::FrameRenderer::Install(engine, *backend, false);
    engine::FrameRenderer& renderer = engine::FrameRenderer::Of(engine);

    // The surface is opaque: drawn over black and over white, the difference gives each pixel's
    // coverage and the colour it was drawn with.
    auto drawOver = [&](engine::Color background) {
        // The letterbox must change along with the background: a pixel that stays the same in both
        // pictures counts as fully opaque.
        camera->backgroundColor = background;
        renderer.letterboxColor = background;
        renderer.DrawFrame();
        return MiddleSquare(backend->Surface(), size);
    };
    const std::vector<Rgb> overBlack = drawOver(engine::Color::FromBytes(0, 0, 0));
    const std::vector<Rgb> overWhite = drawOver(engine::Color::FromBytes(255, 255, 255));
    // Done before any of the returns below, while the engine and the backend both still exist; the
    // backend is declared later and so is destroyed first.
    engine::FrameRenderer::Uninstall(engine);
    if (overBlack.empty() || overWhite.empty()) {
        error = std::string("cannot read the drawn icon: ") + SDL_GetError();
        return false;
    }

    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (icon == nullptr) {
        error = std::string("cannot make the icon's surface: ") + SDL_GetError();
        return false;
    }
    for (int y = 0; y < size; ++y) {
        auto* row = static_cast<uint8_t*>(icon->pixels) + y * icon->pitch;
        for (int x = 0; x < size; ++x) {
            const Rgb& b = overBlack[static_cast<std::size_t>(y) * size + x];
            const Rgb& w = overWhite[static_cast<std::size_t>(y) * size + x];
            // A pixel with coverage a shows a * c over black and a * c + (1 - a) * 255 over white,
            // so the difference is the uncovered part. Values of 100 and 227 give a spread of 127
            // and an alpha of 128. The 0 keeps rounding from making the spread negative.
            const int spread = std::max({w.r - b.r, w.g - b.g, w.b - b.b, 0});
            const int alpha = std::clamp(255 - spread, 0, 255);
            auto unblend = [alpha](int onBlack) {
                // Undoes the blend over black, since PNG stores colour not multiplied by alpha:
                // 100 at alpha 128 gives (25500 + 64) / 128 = 199. Alpha 0 would divide by zero
                // and has no colour to recover; the clamp catches rounding above 255.
                return alpha == 0 ? 0 : std::clamp((onBlack * 255 + alpha / 2) / alpha, 0, 255);
            };
            uint8_t* p = row + x * 4;
            p[0] = static_cast<uint8_t>(unblend(b.r));
            p[1] = static_cast<uint8_t>(unblend(b.g));
            p[2] = static_cast<uint8_t>(unblend(b.b));
            p[3] = static_cast<uint8_t>(alpha);
        }
    }
    std::error_code ec;
    // This overload reports through ec and does not throw for a folder it cannot make; the failure
    // is left to show when the file is written.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::string png;
    // Encoding to memory first lets the surface be freed at one place, ahead of both outcomes.
    const bool encoded = platform::SdlDrawing::EncodePng(icon, png);
    SDL_FreeSurface(icon);
    std::string why = encoded ? "" : IMG_GetError();
    if (!encoded || !platform::SdlDrawing::WriteImageFile(file, png, why)) {
        error = "cannot write " + file.string() + ": " + why;
        return false;
    }
    return true;
}

int SimIcon::Run(const std::vector<std::string>& args, std::ostream& err) {
    int size = 0;
    // The count is tested first, so the indexing after it stays in range, and size is compared
    // only once it has been parsed.
    if (args.size() != 3 || args[0] != "--size" || !sim::ParseNumber(args[1], size) ||
        size < kMinSize || size > kMaxSize) {
        err << "gridfire-sim: icon takes --size N FILE, N from " << kMinSize << " to " << kMaxSize
            << " pixels\n";
        return 2;
    }
    std::string error;
    if (!Write(size, args[2], error)) {
        err << "gridfire-sim: " << error << "\n";
        return 1;
    }
    return 0;
}
