// Whole runs of the gridfire program in-process, headless, as a developer would start them.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "app/program/AppOptions.h"
#include "app/program/AppRunner.h"
#include "support/TempFolder.h"

namespace {

// A folder of this run's own, so runs side by side (two checkouts, two presets) never meet.
std::filesystem::path FreshFolder(const std::string& name) {
    // Built on the first call and shared by later ones, so each test needs its own name: a
    // repeated name wipes the earlier folder.
    static engine::testing::TempFolder root;
    const auto folder = root / name;
    // Does nothing when the folder is missing. When a test repeats in the same process, it clears
    // old output that would otherwise be counted again.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// A parse failure is recorded without stopping the test, since a fatal assertion can't be used in
// a function that returns a value.
AppOptions Options(const std::vector<std::string>& args) {
    AppOptions options;
    std::string error;
    EXPECT_TRUE(AppOptions::Parse(args, options, error)) << error;
    return options;
}

}  // namespace

TEST(DemoRunTest, HeadlessDemoWritesAScreenshotOfTheField) {
    const auto folder = FreshFolder("demo");
    const auto shot = folder / "out.png";
    const AppOptions options =
        Options({"--demo", "--headless", "--frames", "120", "--seed", "7", "--screenshot",
                 shot.string(), "--data-dir", (folder / "data").string()});
    ASSERT_EQ(AppRunner::Run(options), 0);
    ASSERT_TRUE(std::filesystem::exists(shot));

    SDL_Surface* image = IMG_Load(shot.string().c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    // Fixes the byte order as R, G, B, A whatever format the PNG loaded in, which the four-byte
    // reads in the pixel lambda rely on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(image);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 540);
    EXPECT_EQ(rgba->h, 960);
    auto pixel = [&](int x, int y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond w * 4.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        return SDL_Color{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
    };
    // Many colours on screen: the ground's four tiles, the piece, the HUD.
    int greenish = 0;
    int bluish = 0;
    // Every fourth pixel each way gives 135 x 240 = 32400 samples, so the thresholds of 200 ask
    // for about 0.6% of the picture.
    for (int y = 0; y < rgba->h; y += 4) {
        for (int x = 0; x < rgba->w; x += 4) {
            const SDL_Color c = pixel(x, y);
            greenish += c.g > 150 && c.r < 140 && c.b < 160;
            bluish += c.b > 180 && c.r < 140;
        }
    }
    SDL_FreeSurface(rgba);
    EXPECT_GT(greenish, 200);
    EXPECT_GT(bluish, 200);
}

TEST(DemoRunTest, ScriptedInputAndScreenshotSeriesRun) {
    const auto folder = FreshFolder("series");
    const auto input = folder / "moves.input";
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the run reads it.
    std::ofstream(input) << "t0.2 swipe Right\nf30 click 930 1820\n";
    const AppOptions options = Options(
        {"--demo", "--headless", "--seconds", "1", "--input", input.string(), "--screenshot-every",
         "0.5", (folder / "shots").string(), "--data-dir", (folder / "data").string()});
    ASSERT_EQ(AppRunner::Run(options), 0);
    int shots = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "shots")) {
        shots += entry.path().extension() == ".png";
    }
    // One second at a shot every 0.5 seconds gives two.
    EXPECT_EQ(shots, 2);
}

TEST(DemoRunTest, BadInputFileIsRefusedBeforeTheRun) {
    const auto folder = FreshFolder("badinput");
    const auto input = folder / "bad.input";
    std::ofstream(input) << "t1 swipe Sideways\n";
    const AppOptions options = Options({"--demo", "--headless", "--frames", "5", "--input",
                                        input.string(), "--data-dir", (folder / "data").string()});
    // Options() expects parsing to succeed, so the refusal has to come from Run itself.
    EXPECT_NE(AppRunner::Run(options), 0);
}
