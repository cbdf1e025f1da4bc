/*
 * Checks how command-line arguments become AppOptions: values land in their fields, absent options
 * stay unset, and bad arguments are refused with a message. Good command lines go through ParseOk,
 * which expects success, while refusals call AppOptions::Parse directly and look at its error
 * text.
 */
#include <gtest/gtest.h>

#include "app/program/AppOptions.h"

namespace {

// A failed parse is reported with its message but does not stop the test: the options come back as
// they are and the caller's checks still run.
AppOptions ParseOk(const std::vector<std::string>& args) {
    AppOptions options;
    std::string error;
    EXPECT_TRUE(AppOptions::Parse(args, options, error)) << error;
    return options;
}

}  // namespace

TEST(AppOptionsTest, ReadsEveryOption) {
    // The option --screenshot-every takes two values, an interval and a folder, so 0.5 and shots
    // both belong to it.
    AppOptions options = ParseOk({"--headless", "--frames",     "120",     "--seconds",
                                  "2.5",        "--seed",       "42",      "--scene",
                                  "01_Game",    "--data-dir",   "/tmp/d",  "--set",
                                  "culture=fr", "--screenshot", "out.png", "--screenshot-every",
                                  "0.5",        "shots",        "--input", "in.txt",
                                  "--settings", "s.json",       "--demo",  "--verbose"});
    EXPECT_TRUE(options.headless);
    EXPECT_TRUE(options.demo);
    EXPECT_TRUE(options.verbose);
    EXPECT_EQ(options.frames, 120);
    EXPECT_EQ(options.seconds, 2.5);
    EXPECT_EQ(options.seed, 42u);
    EXPECT_EQ(options.scene, "01_Game");
    EXPECT_EQ(options.screenshot, "out.png");
    EXPECT_EQ(options.screenshotEvery, 0.5);
    EXPECT_EQ(options.screenshotDir, "shots");
    EXPECT_EQ(options.inputFile, "in.txt");
    EXPECT_EQ(options.settingsFile, "s.json");
    // The data folder has no field of its own here: --data-dir lands in the same map as --set,
    // under the key dataDir.
    EXPECT_EQ(options.settings.at("dataDir"), "/tmp/d");
    EXPECT_EQ(options.settings.at("culture"), "fr");
}

TEST(AppOptionsTest, DefaultsWithoutArguments) {
    AppOptions options = ParseOk({});
    EXPECT_FALSE(options.headless);
    // Unset differs from zero: an absent frame count, time or seed holds no value at all.
    EXPECT_FALSE(options.frames.has_value());
    EXPECT_FALSE(options.seconds.has_value());
    EXPECT_FALSE(options.seed.has_value());
    EXPECT_TRUE(options.settings.empty());
}

TEST(AppOptionsTest, RefusesBadArgumentsWithAMessage) {
    const std::vector<std::vector<std::string>> bad = {
        {"--seconds"},
        {"--seconds", "soon"},
        {"--seconds", "-1"},
        {"--frames", "1.5"},
        {"--frames", "-2"},
        {"--seed", "1.5"},
        {"--seed", "-3"},
        {"--set", "novalue"},
        {"--set", "=x"},
        {"--screenshot-every", "0", "dir"},
        {"--screenshot-every", "1"},
        {"--screenshot", ""},
        {"--frobnicate"},
        {"--data-dir"},
        // Reproducers: an empty folder quietly meant the player's own save, and a folder given
        // as the input script was taken as an empty one.
        {"--data-dir", ""},
        {"--set", "dataDir="},
        {"--input", "."},
    };
    for (const auto& args : bad) {
        // Fresh options and error for each case, so a message left by one cannot satisfy the next.
        AppOptions options;
        std::string error;
        EXPECT_FALSE(AppOptions::Parse(args, options, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(AppOptionsTest, ReadsTheRecordWatchAndVersionOptions) {
    AppOptions options = ParseOk({"--record", "run.record", "--watch", "--version"});
    EXPECT_EQ(options.recordFile, "run.record");
    EXPECT_TRUE(options.watch);
    EXPECT_TRUE(options.version);
    AppOptions none = ParseOk({});
    EXPECT_FALSE(none.recordFile);
    EXPECT_FALSE(none.watch);
    EXPECT_FALSE(none.version);

    AppOptions bad;
    std::string error;
    // The option stands last, so there is no argument left for it to take.
    EXPECT_FALSE(AppOptions::Parse({"--record"}, bad, error));
    EXPECT_EQ(error, "--record needs a value");
}
