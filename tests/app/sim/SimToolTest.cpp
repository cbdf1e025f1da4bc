/*
 * Runs the simulator's command line through the Sim helper and checks the exit code and both
 * output streams. Code 0 stands for success, 1 for a level check that found faults and 2 for a
 * command line that was refused. Tests that need a faulty catalogue edit a temporary copy of the
 * shipped levels. The last two tests call the worker and option classes directly, since they check
 * how a campaign is handed to worker processes.
 */
#include "app/sim/SimTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/sim/CampaignOptions.h"
#include "app/sim/WorkerProcesses.h"
#include "engine/storage/Config.h"
#include "levels/LevelCatalogue.h"
#include "support/SimRun.h"
#include "support/TempFolder.h"

namespace {

using simtest::Output;
using simtest::Sim;

// Takes the folder from the default settings file, so the tests follow the configured catalogue
// instead of a path of their own.
std::filesystem::path ShippedLevels() {
    engine::Config config;
    config.Load(engine::Config::DefaultSettingsFile());
    return LevelCatalogue::FolderFor(config);
}

TEST(SimTool, BalancePrintsTheExpectedPlayerPerIndex) {
    const Output result = Sim({"balance", "--index", "0,1,20"});
    // The whole output is compared, so column widths and the heading count too. Indices start at 0
    // and levels at 1: index 20 is level 21.
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out,
              " index  level   budget    k   expected   normalHP     fastHP\n"
              "     0      1        0    0        1.0       12.0        8.0\n"
              "     1      2       50    9        1.9       41.8       28.5\n"
              "    20     21     1000   24        3.4      136.0       91.8\n");

    // --exact shows the digits that one decimal rounds away, 41.800003 for 41.8, so a small change
    // in the float arithmetic appears here first.
    const Output exact = Sim({"balance", "--index", "1", "--exact"});
    EXPECT_NE(exact.out.find("     1      2       50    9  1.9000001  41.800003  28.500002\n"),
              std::string::npos)
        << exact.out;
}

TEST(SimTool, BalanceWithoutIndicesCoversTheShippedCatalogue) {
    const LevelCatalogue catalogue = LevelCatalogue::Load(ShippedLevels());
    ASSERT_TRUE(catalogue.Ok()) << catalogue.Report();
    const Output result = Sim({"balance"});
    ASSERT_EQ(result.code, 0) << result.err;
    std::istringstream lines(result.out);
    std::string line;
    // Starting at -1 cancels the heading line: three levels would print four lines and leave 3.
    // Any further line in the output, such as a total, would break the count.
    int rows = -1;  // the heading
    while (std::getline(lines, line)) ++rows;
    EXPECT_EQ(rows, catalogue.LevelCount());
}

TEST(SimTool, LevelsCheckPassesTheShippedCatalogueAndNamesFaultsInACopy) {
    const Output shipped = Sim({"levels", "check"});
    EXPECT_EQ(shipped.code, 0) << shipped.out;
    EXPECT_NE(shipped.out.find("all valid"), std::string::npos);

    engine::testing::TempFolder copy;
    std::filesystem::copy(ShippedLevels(), copy.Path(), std::filesystem::copy_options::recursive);
    const nlohmann::json catalogue =
        nlohmann::json::parse(std::ifstream(copy / LevelCatalogue::kFileName));
    // The catalogue lists levels by name without the extension, so it is added to get the file.
    const std::string first = catalogue["groups"][0]["levels"][0].get<std::string>() + ".json";
    nlohmann::json level = nlohmann::json::parse(std::ifstream(copy / first));
    // The new spawn point goes to the end of the list, so its index depends on the shipped level.
    // That is why the expected text below stops at the opening bracket.
    level["Waves"][0]["SpawnPoints"].push_back(9);
    // The temporary stream closes at the end of this statement, so the file is fully written
    // before the check reads it.
    std::ofstream(copy / first) << level.dump(2);

    const Output broken = Sim({"levels", "check", copy.Path().string()});
    EXPECT_EQ(broken.code, 1);
    EXPECT_NE(broken.out.find(first + ": Waves[0].SpawnPoints["), std::string::npos) << broken.out;
    EXPECT_NE(broken.out.find("column 9 lies outside"), std::string::npos) << broken.out;
}

// Reproducer: a level's name in a catalogue reached the terminal with its C1 control character
// (CSI, which JSON leaves as it is) raw through the report.
TEST(SimTool, AReportQuotingALevelFileReachesTheTerminalPrintable) {
    engine::testing::TempFolder copy;
    std::filesystem::copy(ShippedLevels(), copy.Path(), std::filesystem::copy_options::recursive);
    nlohmann::json catalogue =
        nlohmann::json::parse(std::ifstream(copy / LevelCatalogue::kFileName));
    // The name is split into two literals because a hex escape takes every hex digit that follows:
    // written as one, the 2 would be read as part of the escape. The bytes c2 9b are U+009B in
    // UTF-8, and a terminal that obeys it would take the following 2J as an order to clear the
    // screen.
    catalogue["groups"][0]["levels"][0] =
        "meadow\xc2\x9b"
        "2J";
    std::ofstream(copy / LevelCatalogue::kFileName) << catalogue.dump(2);

    const Output result = Sim({"levels", "check", copy.Path().string()});
    EXPECT_EQ(result.code, 1);
    // Both streams are joined, so the check holds whichever of them carries the report.
    const std::string shown = result.out + result.err;
    EXPECT_NE(shown.find("meadow\\u009b2J"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("\xc2\x9b"), std::string::npos) << shown;
}

// Covers no command at all, an unknown one, an index that is not a number or is negative, an
// option the command does not take and one folder too many.
TEST(SimTool, BadCommandLinesAreRefusedWithTheUsage) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{},
                                               {"fly"},
                                               {"balance", "--index", "1,x"},
                                               {"balance", "--index", "-1"},
                                               {"balance", "--frames"},
                                               {"levels", "check", "a", "b"}}) {
        const Output result = Sim(args);
        EXPECT_EQ(result.code, 2) << (args.empty() ? "(none)" : args[0]);
        EXPECT_FALSE(result.err.empty());
    }
    EXPECT_EQ(Sim({"--help"}).code, 0);
}

// Each command's --help, even among its other options, prints that command's usage and runs
// nothing.
TEST(SimTool, EveryCommandsHelpPrintsItsUsageAndSucceeds) {
    const std::vector<std::vector<std::string>> cases{
        {"balance", "--help"},
        {"play", "--help"},
        {"campaign", "--help"},
        {"campaign", "--to", "3", "--help"},
        {"tutorial", "-h"},
        {"sounds", "--help"},
        {"levels", "check", "--help"},
        {"levels", "similar", "-h"},
        {"icon", "--help"},
    };
    for (const std::vector<std::string>& args : cases) {
        // The levels commands are two words, and their usage line names both.
        const std::string command = args[0] == "levels" ? "levels " + args[1] : args[0];
        SCOPED_TRACE(command);
        const Output result = Sim(args);
        EXPECT_EQ(result.code, 0) << result.err;
        EXPECT_EQ(result.err, "");
        // Searching backwards from position 0 can match only at the very start, so this is a
        // starts-with test. The space after the command keeps a longer command name from matching.
        EXPECT_EQ(result.out.rfind("usage: gridfire-sim " + command + " ", 0), 0u) << result.out;
        // Only that command's.
        EXPECT_EQ(result.out.find("gridfire-sim COMMAND"), std::string::npos) << result.out;
    }
    EXPECT_NE(Sim({"--help"}).out.find("  campaign [--from N]"), std::string::npos);
}

TEST(SimTool, TutorialRefusesBadOptionsWithUsage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // An option with nothing after it and one followed by an empty string get different messages,
    // so both forms of --data-dir are listed.
    const Case cases[] = {
        {{"tutorial", "--level", "1"}, "tutorial does not take \"--level\""},
        {{"tutorial", "--data-dir"}, "--data-dir needs a value"},
        {{"tutorial", "--data-dir", ""}, "--data-dir needs a folder"},
        {{"tutorial", "--seed", "-3"}, "--seed takes a whole number, found \"-3\""},
        {{"tutorial", "--max-seconds", "0"}, "--max-seconds takes seconds above 0"},
        {{"tutorial", "--screenshot-every", "1"}, "--screenshot-every takes seconds above 0"},
    };
    for (const Case& c : cases) {
        const Output result = Sim(c.args);
        EXPECT_EQ(result.code, 2) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("usage: gridfire-sim"), std::string::npos) << c.message;
    }
}

TEST(SimTool, CampaignRefusesBadOptionsWithAUsageError) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // The pair --from 5 --to 3 has two values that are each valid alone; only comparing them
    // reveals the error. In "1,,2" the fault is the empty item between the commas.
    const Case cases[] = {
        {{"campaign", "--spend", "all"}, "--spend is balanced, damage, none or taught"},
        {{"campaign", "--seeds", "1,,2"}, "--seeds takes whole numbers"},
        {{"campaign", "--from", "0"}, "--from takes a whole number from 1"},
        {{"campaign", "--from", "5", "--to", "3"}, "--to 3 comes before --from 5"},
        {{"campaign", "--max-tries", "x"}, "--max-tries takes a whole number from 1"},
        {{"campaign", "--jobs"}, "--jobs needs a value"},
        {{"campaign", "--fast"}, "campaign does not take \"--fast\""},
        {{"campaign", "--player", "pro"}, "--player is expert or human, found \"pro\""},
        {{"campaign", "--player"}, "--player needs a value"},
    };
    for (const Case& c : cases) {
        const Output result = Sim(c.args);
        EXPECT_EQ(result.code, 2) << c.says;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    }
}

TEST(SimTool, CampaignPlaysTheFirstLevelAndSumsItUp) {
    const Output result = Sim({"campaign", "--to", "1", "--json"});
    ASSERT_EQ(result.code, 0) << result.err;
    std::istringstream lines(result.out);
    std::string first, last;
    // With --json each level is one line and the summary comes last, so a run of one level gives
    // its record first and the summary second.
    std::getline(lines, first);
    std::getline(lines, last);
    const nlohmann::json level = nlohmann::json::parse(first);
    EXPECT_EQ(level["level"], 1);
    EXPECT_EQ(level["won"], true);
    EXPECT_EQ(level["tries"], 1);
    const nlohmann::json summary = nlohmann::json::parse(last);
    EXPECT_EQ(summary["runs"], 1);
    EXPECT_EQ(summary["cleared"], 1);
}

TEST(SimTool, CampaignReportsEachTryOfTheHumanPlayer) {
    const Output result =
        Sim({"campaign", "--to", "2", "--player", "human", "--no-continue", "--json"});
    ASSERT_EQ(result.code, 0) << result.err;
    std::istringstream lines(result.out);
    std::string text;
    int levels = 0;
    while (std::getline(lines, text)) {
        const nlohmann::json line = nlohmann::json::parse(text);
        // The summary shares the stream with the level records and is told apart by this key; it
        // must not be counted as a level.
        if (line.contains("summary")) {
            EXPECT_EQ(line["continues"], 0);
            continue;
        }
        ++levels;
        SCOPED_TRACE(text);
        EXPECT_EQ(line["player"], "human");
        EXPECT_EQ(line["continues"], 0);
        const std::size_t tries = line["gameSeconds"].size();
        // These sizes are asserted, not just expected, because the loop below indexes all the
        // arrays by the try number.
        ASSERT_EQ(line["closestSeconds"].size(), tries);
        ASSERT_EQ(line["blocksThrough"].size(), tries);
        ASSERT_EQ(line["powerUps"].size(), tries);
        for (std::size_t t = 0; t < tries; ++t) {
            // Blocks fell in every try: each came within a block's crossing of the line.
            const double closest = line["closestSeconds"][t].get<double>();
            EXPECT_GE(closest, 0);
            EXPECT_LE(closest, 12);
            // Without continues a try ends at the first block through.
            EXPECT_LE(line["blocksThrough"][t].get<int>(), 1);
            EXPECT_GE(line["powerUps"][t].get<int>(), 0);
        }
        // A lost try is one block through; the won one none.
        EXPECT_EQ(line["blocksThrough"].back(), 0);
    }
    // A level gives one record however many tries it took, so the count does not depend on how
    // well the player did.
    EXPECT_EQ(levels, 2);
}

TEST(SimTool, AWorkerNeverStartsWorkersOfItsOwn) {
    // As every worker's environment has it: were it to start more, a program that does not
    // know the worker arguments (this test binary) would start itself without end.
    ASSERT_EQ(setenv("GRIDFIRE_WORKER", "1", 1), 0);
    std::string error;
    int lines = 0;
    const std::vector<int> statuses = WorkerProcesses::Run(
        {{"campaign", "--to", "1", "--json"}}, 1, [&](std::size_t, const std::string&) { ++lines; },
        error);
    // Cleared right after the call, as the environment belongs to the whole test process and would
    // otherwise make later tests count as workers.
    unsetenv("GRIDFIRE_WORKER");
    // One status for the one command passed in; -1 marks it as not run, and the line callback was
    // never called.
    EXPECT_EQ(statuses, std::vector<int>{-1});
    EXPECT_EQ(error, "a worker does not start workers of its own");
    EXPECT_EQ(lines, 0);
    EXPECT_FALSE(WorkerProcesses::InsideWorker());
}

TEST(SimTool, CampaignWorkersPlayAsTheirParentWasTold) {
    // Each seed of several runs in a worker process started with these arguments.
    CampaignOptions parent;
    std::string error;
    ASSERT_TRUE(CampaignOptions::Parse(
        {"--seeds", "3,4", "--player", "human", "--no-continue", "--spend", "none", "--to", "7"},
        parent, error))
        << error;
    // The parent's options are turned back into arguments for a single seed and parsed again, so
    // an option lost on the way shows up as a difference below.
    std::vector<std::string> args = parent.WorkerArguments(4);
    ASSERT_EQ(args.front(), "campaign");
    // The arguments start with the command name, while Parse expects only the options after it.
    args.erase(args.begin());
    CampaignOptions worker;
    ASSERT_TRUE(CampaignOptions::Parse(args, worker, error)) << error;
    EXPECT_EQ(worker.player, "human");
    EXPECT_EQ(worker.pace.reactionSeconds, PlayerPace::kHumanReactionSeconds);
    EXPECT_TRUE(worker.noContinue);
    EXPECT_EQ(worker.spend, MenuChores::Spending::None);
    // Of the parent's seeds 3 and 4 the worker gets only the one it was started for.
    EXPECT_EQ(worker.seeds, std::vector<uint64_t>{4});
    EXPECT_EQ(worker.to, 7);
    // The parent was not given --json; the worker's arguments ask for it all the same.
    EXPECT_TRUE(worker.json);
}

}  // namespace
