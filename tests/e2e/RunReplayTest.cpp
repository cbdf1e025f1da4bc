// Whole runs of the gridfire program recorded with --record and replayed with --input, in
// process and headless: the replay ends in the same state with the same last screenshot, from
// the save and the wall clock the recorded run had, whatever the replaying machine has.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/program/AppOptions.h"
#include "app/program/AppRunner.h"
#include "app/program/AppVersion.h"
#include "app/records/RunRecord.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/storage/Config.h"
#include "engine/storage/SaveStore.h"
#include "game/Data.h"
#include "progress/GiftTime.h"
#include "support/TempFolder.h"

namespace {

using engine::testing::TempFolder;

int RunGame(const std::vector<std::string>& args) {
    AppOptions options;
    std::string error;
    EXPECT_TRUE(AppOptions::Parse(args, options, error)) << error;
    return AppRunner::Run(options);
}

// START, then the piece slides between the two spawn lanes of the first level until it is won,
// and OK on the result card back to the menu.
std::string WholeFirstLevel() {
    std::ostringstream script;
    script << "t1.5 click 540 1400\nt3 swipe Down\n";
    const char* directions[] = {"Right", "Left"};
    int turn = 0;
    for (double t = 4; t < 62; t += 2.5)
        script << "t" << t << " swipe " << directions[turn++ % 2] << "\n";
    script << "t64 click 540 1420\n";
    return script.str();
}

nlohmann::json ReadJson(const std::filesystem::path& file) {
    return nlohmann::json::parse(TempFolder::ReadBytes(file), nullptr, false);
}

class RunReplayTest : public ::testing::Test {
protected:
    void SetUp() override { engine::SaveStore::ForgetAll(); }
    void TearDown() override {
        engine::WallClock::UseSystemClock();
        engine::SaveStore::ForgetAll();
    }

    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const std::filesystem::path file = folder / name;
        TempFolder::WriteBytes(file, text);
        return file;
    }
    // A headless replay of `record`, its screenshot and state into files named after `tag`.
    int Replay(const std::filesystem::path& record, const std::string& tag,
               std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"--headless",
                                         "--input",
                                         record.string(),
                                         "--screenshot",
                                         (folder / (tag + ".png")).string(),
                                         "--state-json",
                                         (folder / (tag + ".json")).string()};
        args.insert(args.end(), more.begin(), more.end());
        return RunGame(args);
    }

    TempFolder folder;
};

TEST_F(RunReplayTest, AScriptedWholeLevelReplaysToTheSameStateAndLastScreenshot) {
    const auto script = Write("level.input", WholeFirstLevel());
    const auto record = folder / "level.record";
    ASSERT_EQ(RunGame({"--headless", "--level", "1", "--seconds", "68", "--seed", "3", "--input",
                       script.string(), "--record", record.string(), "--screenshot",
                       (folder / "played.png").string(), "--state-json",
                       (folder / "played.json").string(), "--data-dir", (folder / "data").string(),
                       "--set", "saveIterations=1000"}),
              0);
    // The level was played out: won, its coins credited, back in the menu.
    const nlohmann::json played = ReadJson(folder / "played.json");
    ASSERT_EQ(played["previousResult"], "Win") << played.dump(2);
    EXPECT_EQ(played["gameState"], "Idle");
    EXPECT_GT(played["progress"]["Coins"].get<int>(), Data::startCoins);

    ASSERT_EQ(Replay(record, "replayed"), 0);
    EXPECT_EQ(ReadJson(folder / "replayed.json"), played);
    EXPECT_EQ(TempFolder::ReadBytes(folder / "replayed.png"),
              TempFolder::ReadBytes(folder / "played.png"));

    // Replayed into a data folder of the caller's, empty as it must be, it comes out the same.
    ASSERT_EQ(Replay(record, "again", {"--data-dir", (folder / "empty").string()}), 0);
    EXPECT_EQ(ReadJson(folder / "again.json"), played);
    EXPECT_TRUE(std::filesystem::exists(folder / "empty" / engine::SaveSettings::kFileName));
}

// One held drag with a corner, down then right, recorded as the raw pointer events a finger
// makes: the replay feeds them through the swipe detector again and the piece takes the same
// corner. A single swipe moves the piece along one axis; the corner moves it along both.
TEST_F(RunReplayTest, ADragWithACornerReplaysToTheSamePiecePosition) {
    auto play = [&](const std::string& tag, const std::string& drag) {
        const auto script = Write(tag + ".input", "t1.5 click 540 1400\n" + drag);
        EXPECT_EQ(RunGame({"--headless", "--level", "1", "--seconds", "6", "--seed", "3", "--input",
                           script.string(), "--record", (folder / (tag + ".record")).string(),
                           "--screenshot", (folder / (tag + ".png")).string(), "--state-json",
                           (folder / (tag + ".json")).string(), "--data-dir",
                           (folder / ("data-" + tag)).string(), "--set", "saveIterations=1000"}),
                  0);
        return ReadJson(folder / (tag + ".json"));
    };
    const nlohmann::json still = play("still", "");
    const nlohmann::json turned = play("turned", "t3 drag 540 1000 540 1400 900 1400\n");
    ASSERT_EQ(turned["gameState"], "Game") << turned.dump(2);
    ASSERT_TRUE(still.contains("piece") && turned.contains("piece"));
    EXPECT_NE(turned["piece"]["x"], still["piece"]["x"]) << "the piece went right";
    EXPECT_NE(turned["piece"]["y"], still["piece"]["y"]) << "and down";

    const std::string record = TempFolder::ReadBytes(folder / "turned.record");
    EXPECT_EQ(record.find("swipe"), std::string::npos) << "a record keeps the raw pointer events";
    ASSERT_EQ(Replay(folder / "turned.record", "replayed"), 0);
    const nlohmann::json replayed = ReadJson(folder / "replayed.json");
    EXPECT_EQ(replayed["piece"], turned["piece"]);
    EXPECT_EQ(replayed, turned);
}

TEST_F(RunReplayTest, AReplayStartsFromTheRecordedSaveAndWallClock) {
    // A player who took the free coins an hour before this run, with a save of their own.
    const engine::DateTime recordedAt = *engine::DateTime::FromFields(2026, 5, 4, 10, 0, 0, 250);
    const std::filesystem::path data = folder / "player";
    engine::Config config = [&] {
        engine::Config settings;
        settings.Load(engine::Config::DefaultSettingsFile(),
                      {{"dataDir", data.string()}, {"saveIterations", "1000"}});
        return settings;
    }();
    {
        engine::SaveStore store(config.MakeSaveSettings());
        ASSERT_TRUE(store.SaveInt(Data::coins_save_key, 777));
        ASSERT_TRUE(store.SaveInt(Data::level_save_key, 2));
        ASSERT_TRUE(store.SaveText(Data::coinsFreeGift_save_key,
                                   GiftTime::Format(recordedAt.AddSeconds(-3600))));
    }
    engine::SaveStore::ForgetAll();

    // The real launch into the menu, then the shop, whose gift counts down by the wall clock.
    engine::WallClock::SetFixed(recordedAt);
    const auto script = Write("shop.input", "t2.5 click 114 1700\n");
    const auto record = folder / "shop.record";
    ASSERT_EQ(
        RunGame({"--headless", "--seconds", "4", "--seed", "11", "--input", script.string(),
                 "--record", record.string(), "--screenshot", (folder / "played.png").string(),
                 "--state-json", (folder / "played.json").string(), "--data-dir", data.string(),
                 "--set", "saveIterations=1000"}),
        0);
    const nlohmann::json played = ReadJson(folder / "played.json");
    ASSERT_EQ(played["progress"]["Coins"], 777) << played.dump(2);
    ASSERT_EQ(played["progress"]["CurrentLevel_Index"], 2);

    // The record holds the decrypted values and the readings, never the password.
    const std::string text = TempFolder::ReadBytes(record);
    EXPECT_NE(text.find("save coins 777\n"), std::string::npos) << text;
    EXPECT_NE(text.find("save free_coins_lastOp \"2026-05-04 09:00:00\"\n"), std::string::npos);
    EXPECT_NE(text.find(" clock 2026-05-04 10:00:00.000250"), std::string::npos);
    EXPECT_EQ(text.find(config.SavePassword()), std::string::npos);
    EXPECT_EQ(text.find("savePassword"), std::string::npos);
    EXPECT_EQ(text.find(data.string()), std::string::npos);

    // A day later, on a machine without that save: the same shop, the same countdown.
    engine::WallClock::SetFixed(recordedAt.AddSeconds(86400 + 1234));
    ASSERT_EQ(Replay(record, "replayed"), 0);
    EXPECT_EQ(ReadJson(folder / "replayed.json"), played);
    EXPECT_EQ(TempFolder::ReadBytes(folder / "replayed.png"),
              TempFolder::ReadBytes(folder / "played.png"));
}

TEST_F(RunReplayTest, ARecordFromAnotherVersionIsRefused) {
    const auto record = folder / "short.record";
    ASSERT_EQ(RunGame({"--headless", "--demo", "--frames", "30", "--seed", "2", "--record",
                       record.string(), "--data-dir", (folder / "data").string(), "--set",
                       "saveIterations=1000"}),
              0);
    std::string text = TempFolder::ReadBytes(record);
    const std::string ours = "record gridfire " + AppVersion::Number() + "\n";
    ASSERT_NE(text.find(ours), std::string::npos) << text;
    text.replace(text.find(ours), ours.size(), "record gridfire 0.0.1\n");
    const auto older = Write("older.record", text);

    testing::internal::CaptureStderr();
    EXPECT_EQ(Replay(older, "older"), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(older.string() + " was recorded by gridfire 0.0.1; this is gridfire " +
                        AppVersion::Number() + ", which replays only its own records"),
              std::string::npos)
        << said;
    EXPECT_FALSE(std::filesystem::exists(folder / "older.png"));
}

TEST_F(RunReplayTest, ARecordCutShortByACrashReplaysAsFarAsAsked) {
    const auto record = folder / "whole.record";
    const auto script = Write("level.input", WholeFirstLevel());
    ASSERT_EQ(RunGame({"--headless", "--level", "1", "--frames", "400", "--seed", "4", "--input",
                       script.string(), "--record", record.string(), "--data-dir",
                       (folder / "data").string(), "--set", "saveIterations=1000"}),
              0);
    // What a run that died in frame 300 leaves: every line up to it, and no end line.
    std::istringstream lines(TempFolder::ReadBytes(record));
    std::string cut;
    for (std::string line; std::getline(lines, line);) {
        long long frame = 0;
        if (line.size() > 1 && line[0] == 'f' &&
            std::sscanf(line.c_str() + 1, "%lld", &frame) == 1 && frame >= 300)
            break;
        cut += line + "\n";
    }
    const auto crashed = Write("crashed.record", cut);
    std::vector<std::string> errors;
    const std::optional<RunRecord> read = RunRecord::Parse(cut, "crashed.record", errors);
    ASSERT_TRUE(read) << errors.front();
    const int64_t last = read->LastFrame();
    ASSERT_GT(last, 200);
    ASSERT_LT(last, 300);

    // It plays to the last frame it names, as the whole record does stopped there.
    engine::LogCapture log;
    ASSERT_EQ(Replay(crashed, "crashed"), 0);
    ASSERT_EQ(Replay(record, "whole", {"--frames", std::to_string(last)}), 0);
    EXPECT_EQ(ReadJson(folder / "crashed.json"), ReadJson(folder / "whole.json"));
    EXPECT_EQ(TempFolder::ReadBytes(folder / "crashed.png"),
              TempFolder::ReadBytes(folder / "whole.png"));
    EXPECT_EQ(log.Count("The record has no end line: the run did not finish; replaying to "
                        "frame " +
                        std::to_string(last)),
              1);
    // Or further, when asked.
    ASSERT_EQ(Replay(crashed, "further", {"--frames", "400"}), 0);
    EXPECT_EQ(log.Count("The record has no end line: the run did not finish; replaying to "
                        "frame 400"),
              1);
    EXPECT_NE(TempFolder::ReadBytes(folder / "further.png"),
              TempFolder::ReadBytes(folder / "crashed.png"));
}

TEST_F(RunReplayTest, AReplayNeverWritesOverASaveNorTakesAnotherStart) {
    const auto record = folder / "level2.record";
    const std::filesystem::path data = folder / "data";
    ASSERT_EQ(
        RunGame({"--headless", "--level", "2", "--frames", "30", "--seed", "2", "--record",
                 record.string(), "--data-dir", data.string(), "--set", "saveIterations=1000"}),
        0);
    // The level counters were saved on quit: this folder holds a save now.
    const auto save = data / engine::SaveSettings::kFileName;
    ASSERT_TRUE(std::filesystem::exists(save));
    const std::string before = TempFolder::ReadBytes(save);

    struct Case {
        std::vector<std::string> more;
        std::string says;
    };
    const Case cases[] = {
        {{"--data-dir", data.string()}, "holds a save already"},
        {{"--seed", "5"}, "a replay starts as its record says: drop --seed"},
        {{"--level", "3"}, "a replay starts as its record says: drop --level"},
        {{"--watch"}, "a replay starts as its record says: drop --watch"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(Replay(record, "refused", c.more), 1) << c.says;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
    }
    EXPECT_EQ(TempFolder::ReadBytes(save), before);

    // A record from elsewhere writes only what the game saves.
    std::string text = TempFolder::ReadBytes(record);
    ASSERT_NE(text.find("save none\n"), std::string::npos);
    text.replace(text.find("save none\n"), 10, "save gold 5\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(Replay(Write("gold.record", text), "gold"), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(
                  "the record's save holds \"gold\", which is no value the game saves as such"),
              std::string::npos);

    // Nor can a run whose levels change under it be recorded.
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunGame({"--headless", "--watch", "--record", (folder / "watched.record").string()}),
              1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(
                  "--watch changes the levels under the run, which no record can replay"),
              std::string::npos);
}

}  // namespace
