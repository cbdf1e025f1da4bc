/*
 * Writes small level folders to disk, loads them through LevelCatalogue and checks either the
 * records read or the problems reported. The fixture starts from a folder without faults; a test
 * changes a file and then calls Load, so the change has to be on disk first. Faults come back as
 * LevelProblem entries with a file, a field and a message, and Report joins them into one text
 * that many tests search. Other tests call the reader and the straight-run rule directly, and the
 * last one loads the levels the game ships.
 */
#include "levels/LevelCatalogue.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/storage/Config.h"
#include "levels/LevelReader.h"
#include "levels/LevelRules.h"
#include "support/TempFolder.h"

namespace {

using nlohmann::json;

// A five-column level whose ground widens in its second wave.
json ValidLevel() {
    // Has to pass every check, because the broken cases change a copy of it and expect their own
    // fault to show. Offset x = -2 centres the columns 0 to 4, each wave keeps all the cells of
    // the one before, and BaseCells holds the corners of a rectangle around the ground. No wave
    // has neighbouring spawn columns, which the Split case relies on.
    return json::parse(R"({
      "DrawDimension": [5, 0],
      "Grid_Dimension": [5, 0],
      "offset": [-2, 0, 0],
      "spawnerSpeed": "Slow",
      "blocks": ["Normal", "Fast"],
      "BaseCells": [[0, -1, 0], [4, -1, 0], [0, 1, 0], [4, 1, 0]],
      "Waves": [
        {
          "SpawnPoints": [1, 3],
          "HardnessLevel": "Easy",
          "cells": [[1, 1, 0], [3, 1, 0], [1, 0, 0], [2, 0, 0], [3, 0, 0]]
        },
        {
          "SpawnPoints": [0, 2, 4],
          "HardnessLevel": 1,
          "overrideCounts": true,
          "Count": 4,
          "cells": [[1, 1, 0], [3, 1, 0], [0, 0, 0], [1, 0, 0], [2, 0, 0], [3, 0, 0], [4, 0, 0],
                    [0, -1, 0], [4, -1, 0]]
        },
        {
          "isBossFight": true,
          "cells": [[1, 1, 0], [3, 1, 0], [0, 0, 0], [1, 0, 0], [2, 0, 0], [3, 0, 0], [4, 0, 0],
                    [0, -1, 0], [4, -1, 0]]
        }
      ]
    })");
}

// A catalogue of two groups in a temporary folder: "a" and "b" in the first, "c" in the second.
class CatalogueFolder : public ::testing::Test {
public:
    // Also called in the middle of a test to put the four files back, so it must be able to run
    // more than once on the same folder.
    void SetUp() override {
        // In nlohmann's brace lists, a list made up only of pairs that begin with a string becomes
        // an object, and any other list becomes an array. So {"a", "b"} stays an array of two
        // names. The second group has no name or ground, which covers the optional fields.
        Write("catalogue.json",
              json{{"groups", {{{"name", "First"}, {"levels", {"a", "b"}}}, {{"levels", {"c"}}}}}});
        for (const char* name : {"a", "b", "c"}) Write(std::string(name) + ".json", ValidLevel());
    }

    // Replaces whatever the file held. The stream is a temporary, so the text is flushed and the
    // file closed by the end of the statement, before a following Load reads it.
    void Write(const std::string& file, const json& value) {
        std::ofstream(folder / file) << value.dump(2);
    }
    // For content a json value can't hold, such as malformed text or numbers out of range.
    void WriteText(const std::string& file, const std::string& text) {
        std::ofstream(folder / file) << text;
    }

    LevelCatalogue Load() const { return LevelCatalogue::Load(folder.Path()); }

    engine::testing::TempFolder folder;
};

TEST_F(CatalogueFolder, ReadsGroupsInOrderWithEveryField) {
    const LevelCatalogue catalogue = Load();
    ASSERT_TRUE(catalogue.Ok()) << catalogue.Report();
    ASSERT_EQ(catalogue.Groups().size(), 2u);
    // Sizes are asserted, not just expected, because the lines after them index into these lists.
    ASSERT_EQ(catalogue.Groups()[0].levels.size(), 2u);
    ASSERT_EQ(catalogue.Groups()[1].levels.size(), 1u);
    EXPECT_EQ(catalogue.Groups()[0].levels[1]->name, "b");
    EXPECT_EQ(catalogue.Groups()[1].levels[0]->name, "c");
    EXPECT_EQ(catalogue.LevelCount(), 3);

    const LevelData& level = *catalogue.Groups()[0].levels[0];
    EXPECT_EQ(level.DrawDimension, (Dimension{5, 0}));
    EXPECT_EQ(level.offset, engine::Vector3Int(-2, 0, 0));
    EXPECT_EQ(level.spawnerSpeed, Data::SpawnerSpeed::Slow);
    EXPECT_EQ(level.blocks, Data::BlockType::Normal | Data::BlockType::Fast);
    EXPECT_EQ(level.BaseCells.size(), 4u);
    ASSERT_EQ(level.Waves.size(), 3u);
    EXPECT_EQ(level.Waves[0].cells[0], engine::Vector3Int(1, 1, 0));
    EXPECT_EQ(level.Waves[0].SpawnPoints, (std::vector<int>{1, 3}));
    EXPECT_EQ(level.Waves[0].Count, 10) << "the default when not authored";
    EXPECT_FALSE(level.Waves[0].overrideCounts);
    // Enumerations by number read the same as by name.
    EXPECT_EQ(level.Waves[1].HardnessLevel, Data::WaveHardnessLevel::Medium);
    EXPECT_TRUE(level.Waves[1].overrideCounts);
    EXPECT_EQ(level.Waves[1].Count, 4);
    EXPECT_TRUE(level.Waves[2].isBossFight);
    // Optional authoring values keep their defaults.
    EXPECT_EQ(level.wavesCount, 1);
    EXPECT_EQ(level.old_wavesCount, -1);
}

// A bit set may use the seven lowest bits, so 127 is the largest one accepted; the table of broken
// levels holds 128, the first one refused.
TEST_F(CatalogueFolder, BlockKindsReadAsOneNameAListOrTheBitSet) {
    struct Case {
        json blocks;
        Data::BlockType expected;
    };
    const Case cases[] = {
        {"Bomb", Data::BlockType::Bomb},
        {json::array({"Normal", "Long"}), Data::BlockType::Normal | Data::BlockType::Long},
        {15, static_cast<Data::BlockType>(15)},
        {json::array({"Split", "Drift", "Shield"}),
         Data::BlockType::Split | Data::BlockType::Drift | Data::BlockType::Shield},
        {127, static_cast<Data::BlockType>(127)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocks.dump());
        json level = ValidLevel();
        level["blocks"] = c.blocks;
        std::vector<LevelProblem> problems;
        // Parse only reads the fields. The cases with Split produce no problem here although no
        // wave has two spawn columns side by side, a combination that loading through the
        // catalogue reports.
        auto read = LevelReader::Parse(level.dump(), "x", "x.json", problems);
        ASSERT_TRUE(read);
        EXPECT_TRUE(problems.empty());
        EXPECT_EQ(read->blocks, c.expected);
    }
}

// One broken copy per rule: the level file and the field's path must both be named.
struct BrokenCase {
    const char* what;
    std::function<void(json&)> breakIt;
    // Compared as a whole, indices included, whereas the message only has to contain the text
    // given.
    const char* field;
    const char* message;
};

// Each entry breaks a fresh copy of ValidLevel, and the numbers in its message follow from that
// level. For example, the lowest ground cell is at y = -1, so an offset of 2 lifts it to row 1,
// and erasing cell 0 of the second wave drops [1, 1, 0], which the first wave has.
const BrokenCase kBrokenLevels[] = {
    {"no waves", [](json& l) { l["Waves"] = json::array(); }, "Waves", "has no waves"},
    {"first wave without cells", [](json& l) { l["Waves"][0]["cells"] = json::array(); },
     "Waves[0].cells", "the first wave has no cells"},
    {"no block kind", [](json& l) { l["blocks"] = json::array(); }, "blocks",
     "names no block kind"},
    {"splitters with no lane beside",
     [](json& l) {
         // Spawn columns two apart in every wave.
         l["blocks"] = {"Normal", "Split"};
         l["Waves"][1]["SpawnPoints"] = {0, 2, 4};
     },
     "blocks", "has Split or Drift, but no wave has two spawn columns side by side"},
    {"a bit set past the kinds", [](json& l) { l["blocks"] = 128; }, "blocks",
     "expects a bit set from 0 to 127, found 128"},
    {"no spawn points", [](json& l) { l["Waves"][1].erase("SpawnPoints"); }, "Waves[1].SpawnPoints",
     "needs spawn points"},
    {"spawn point outside", [](json& l) { l["Waves"][0]["SpawnPoints"][1] = 5; },
     "Waves[0].SpawnPoints[1]", "column 5 lies outside columns 0 .. 4"},
    {"spawn column without ground", [](json& l) { l["Waves"][0]["SpawnPoints"][0] = 0; },
     "Waves[0].SpawnPoints[0]", "column 0 has no ground in this wave"},
    {"cell outside the width",
     [](json& l) {
         // The wave has nine cells, so this one gets index 9, the index in the expected field.
         // Column 5 is the first one past a width of five.
         l["Waves"][2]["cells"].push_back({5, 0, 0});
     },
     "Waves[2].cells[9]", "lies outside columns 0 .. 4"},
    {"field not centred", [](json& l) { l["offset"][0] = -3; }, "offset", "centred by x = -2"},
    {"too wide", [](json& l) { l["DrawDimension"][0] = 8; }, "DrawDimension", "must be 1 to 7"},
    {"ground shrinks", [](json& l) { l["Waves"][1]["cells"].erase(0); }, "Waves[1].cells",
     "drops cell [1, 1, 0]"},
    {"straight run of 9",
     [](json& l) {
         json& cells = l["Waves"][2]["cells"];
         // Column 0 already has ground in rows -1 and 0; these eight cells extend it to rows -9 to
         // 0, a run of 10.
         for (int y = -9; y <= -2; ++y) cells.push_back({0, y, 0});
         // Stretches the base rectangle down to the new cells, so that the ground doesn't also
         // fall outside BaseCells.
         l["BaseCells"].push_back({0, -9, 0});
     },
     "Waves[2].cells", "straight run of 10"},
    {"lowest ground above row 0", [](json& l) { l["offset"][1] = 2; }, "Waves",
     "the lowest ground row is 1"},
    {"empty base cells", [](json& l) { l["BaseCells"] = json::array(); }, "BaseCells", "is empty"},
    {"base cells short of the ground",
     [](json& l) {
         // These corners span rows 0 and 1 only. The first wave fits, and the second wave's cell
         // in row -1 is the first to lie outside.
         l["BaseCells"] = json::array({{0, 0, 0}, {4, 1, 0}});
     },
     "BaseCells", "cell [0, -1, 0] of Waves[1] lies outside"},
    {"count below 1", [](json& l) { l["Waves"][1]["Count"] = 0; }, "Waves[1].Count", "at least 1"},
    {"misspelt field", [](json& l) { l["Waves"][0]["HardnesLevel"] = "Hard"; },
     "Waves[0].HardnesLevel", "is not a field"},
    {"missing field", [](json& l) { l.erase("offset"); }, "offset", "is missing"},
    {"unknown enum name", [](json& l) { l["spawnerSpeed"] = "Quick"; }, "spawnerSpeed",
     "expects one of \"Fast\", \"Mid\", \"Slow\""},
    {"cell of two numbers",
     [](json& l) {
         l["Waves"][0]["cells"][2] = {1, 0};
     },
     "Waves[0].cells[2]", "expects a cell [x, y, z]"},
    {"fractional column", [](json& l) { l["Waves"][0]["SpawnPoints"][0] = 1.5; },
     "Waves[0].SpawnPoints[0]", "expects a whole number"},
};

TEST_F(CatalogueFolder, EachRuleNamesTheFileAndTheField) {
    for (const BrokenCase& c : kBrokenLevels) {
        SCOPED_TRACE(c.what);
        json level = ValidLevel();
        c.breakIt(level);
        Write("b.json", level);
        const LevelCatalogue catalogue = Load();
        ASSERT_FALSE(catalogue.Ok());
        bool named = false;
        for (const LevelProblem& problem : catalogue.Problems()) {
            // The other two levels stay valid, so a problem that names another file means a fault
            // was put down to the wrong place.
            EXPECT_EQ(problem.file, "b.json") << problem.ToString();
            // One break may cause several problems; it is enough that one of them has both the
            // field and the message.
            named |=
                problem.field == c.field && problem.message.find(c.message) != std::string::npos;
        }
        EXPECT_TRUE(named) << catalogue.Report();
        // One message holds every problem with its place.
        EXPECT_NE(catalogue.Report().find(std::string("b.json: ") + c.field + ": "),
                  std::string::npos);
    }
}

// Reproducers: numbers beyond a double aborted the start ("number overflow parsing '1e400'",
// exit 134), unsigned numbers above the signed range wrapped to -1, and extreme cells and sizes
// overflowed inside the rules. Each is a problem naming the file and the field.
TEST_F(CatalogueFolder, NumbersOutOfEveryRangeAreProblemsNeverAnAbortOrAWrap) {
    struct Case {
        const char* what;
        std::function<void(json&)> place;  // puts "@@" where the raw number goes
        // Raw text, because a json value could not carry all of these: 1e400 is beyond a double,
        // and dump would write a value and not the digits wanted here.
        const char* number;
        std::string expected;
    };
    // 18446744073709551615 is 2^64 - 1, which turns into -1 when cast to a signed 64-bit number;
    // 9223372036854775808 is 2^63, one past the largest signed value. The first case expects the
    // JSON library's own wording, so a change in that wording fails here too.
    const Case cases[] = {
        {"a count beyond a double", [](json& l) { l["wavesCount"] = "@@"; }, "1e400",
         "b.json: is not valid JSON: [json.exception.out_of_range.406] number overflow parsing "
         "'1e400'"},
        {"an offset above the signed range", [](json& l) { l["offset"][0] = "@@"; },
         "18446744073709551615", "b.json: offset[0]: expects a whole number"},
        {"a spawn column above the signed range",
         [](json& l) { l["Waves"][0]["SpawnPoints"][0] = "@@"; }, "9223372036854775808",
         "b.json: Waves[0].SpawnPoints[0]: expects a whole number"},
        {"an enum number above the signed range", [](json& l) { l["spawnerSpeed"] = "@@"; },
         "18446744073709551615", "b.json: spawnerSpeed: expects one of"},
        {"the largest cell",
         [](json& l) {
             l["Waves"][0]["cells"][0] = {"@@", 0, 0};
         },
         "2147483647", "b.json: Waves[0].cells[0]: cell [2147483647, 0, 0] lies outside"},
        {"the smallest width",
         [](json& l) {
             l["DrawDimension"] = {"@@", 0};
         },
         "-2147483648", "b.json: DrawDimension: [-2147483648, 0] lies outside -1000 .. 1000"},
        {"a base cell far below",
         [](json& l) {
             l["BaseCells"][0] = {0, "@@", 0};
         },
         "-2147483648", "b.json: BaseCells[0]: cell [0, -2147483648, 0] lies outside"},
        {"a colour beyond a float",
         [](json& l) {
             l["Waves"][0]["waveColor"] = {"@@", 0, 0, 1};
         },
         "1e300", "b.json: Waves[0].waveColor[0]: expects a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json level = ValidLevel();
        c.place(level);
        std::string text = level.dump();
        // Replaces four characters, the two signs and the quotes around them, so that "@@" becomes
        // a bare number and not a string. If a case placed no marker, find would return npos and
        // replace would throw.
        text.replace(text.find("\"@@\""), 4, c.number);
        WriteText("b.json", text);
        const LevelCatalogue catalogue = Load();
        EXPECT_FALSE(catalogue.Ok());
        EXPECT_NE(catalogue.Report().find(c.expected), std::string::npos) << catalogue.Report();
    }

    // The catalogue file has to turn the same overflow into a problem of its own, not only the
    // level files.
    WriteText("catalogue.json", R"({"groups": [{"levels": ["a", 1e400]}]})");
    EXPECT_NE(Load().Report().find("catalogue.json: is not valid JSON: "
                                   "[json.exception.out_of_range.406] number overflow"),
              std::string::npos);
}

// A file far larger than any level is refused before it is read.
TEST_F(CatalogueFolder, FilesLargerThanTheirKindAreRefusedUnread) {
    // 3 GiB, which is also more than a signed 32-bit size can hold.
    const uintmax_t huge = 3ull << 30;
    std::filesystem::resize_file(folder / "b.json", huge);  // sparse
    EXPECT_NE(Load().Report().find("b.json: is larger than a level file can be"),
              std::string::npos);
    std::filesystem::resize_file(folder / "catalogue.json", huge);
    EXPECT_NE(Load().Report().find("catalogue.json: is larger than a catalogue can be"),
              std::string::npos);
}

TEST_F(CatalogueFolder, EveryProblemOfEveryFileIsReportedInOneRun) {
    json first = ValidLevel();
    // A bit set of 0 has to be reported in the same words as an empty list of kinds.
    first["blocks"] = 0;
    Write("a.json", first);
    json third = ValidLevel();
    third["BaseCells"] = json::array();
    // A second fault in the same file, so the check has to go on after the first one it finds.
    third["Waves"][0]["SpawnPoints"] = json::array();
    Write("c.json", third);

    const LevelCatalogue catalogue = Load();
    // One problem from a.json and two from c.json, in the catalogue's order of files; b.json is
    // valid and adds none. Which of the two in c.json comes first is left open.
    ASSERT_EQ(catalogue.Problems().size(), 3u) << catalogue.Report();
    EXPECT_EQ(catalogue.Problems()[0].ToString(), "a.json: blocks: names no block kind");
    EXPECT_EQ(catalogue.Problems()[1].file, "c.json");
    EXPECT_EQ(catalogue.Problems()[2].file, "c.json");
    EXPECT_NE(catalogue.Report().find("has 3 problems:"), std::string::npos);
}

TEST_F(CatalogueFolder, CatalogueFaultsAreNamedToo) {
    struct Case {
        const char* what;
        // Takes the fixture and not a json value, since many of these faults lie in the file
        // system and not in a level's content.
        std::function<void(CatalogueFolder&)> breakIt;
        std::string expected;
    };
    const Case cases[] = {
        {"missing level file",
         [](CatalogueFolder& f) { std::filesystem::remove(f.folder / "c.json"); },
         "c.json: is missing"},
        // Reproducers: these were all "is missing", and a FIFO would hang a reader that opened it.
        {"a level that is a FIFO",
         [](CatalogueFolder& f) {
             // mkfifo fails if the path exists, so the regular file has to go first; the symlink
             // and folder cases remove it for the same reason.
             std::filesystem::remove(f.folder / "c.json");
             ::mkfifo((f.folder / "c.json").c_str(), 0600);
         },
         "c.json: cannot be read (is a FIFO)"},
        {"a level that links to a device",
         [](CatalogueFolder& f) {
             std::filesystem::remove(f.folder / "c.json");
             // The report must speak of what the link leads to. Reading this device would never
             // reach an end.
             std::filesystem::create_symlink("/dev/zero", f.folder / "c.json");
         },
         "c.json: cannot be read (is a device)"},
        {"a level that is a folder",
         [](CatalogueFolder& f) {
             std::filesystem::remove(f.folder / "c.json");
             std::filesystem::create_directory(f.folder / "c.json");
         },
         "c.json: cannot be read (Is a directory)"},
        {"a level nested past reason",
         [](CatalogueFolder& f) {
             // The brackets are balanced, so the text is well-formed JSON and its depth is the
             // only thing wrong with its syntax.
             f.WriteText("c.json", "{\"Waves\": " + std::string(100000, '[') +
                                       std::string(100000, ']') + "}");
         },
         "c.json: is nested deeper than 16 levels, far more than a level needs"},
        {"a catalogue nested past reason",
         [](CatalogueFolder& f) {
             f.WriteText("catalogue.json", "{\"groups\": " + std::string(100000, '[') +
                                               std::string(100000, ']') + "}");
         },
         "catalogue.json: is nested deeper than 16 levels, far more than a catalogue needs"},
        {"a name that leaves the folder",
         [](CatalogueFolder& f) {
             // The name must be refused as it stands, before it is used as a path that would lead
             // out of the folder.
             f.Write("catalogue.json", json{{"groups", {{{"levels", {"../a"}}}}}});
         },
         "catalogue.json: groups[0].levels[0]: expects a level name"},
        {"no level at all",
         [](CatalogueFolder& f) {
             f.Write("catalogue.json", json{{"groups", json::array()}});
         },
         "catalogue.json: groups: lists no level"},
        {"an empty group",
         [](CatalogueFolder& f) {
             // The group before it has a level, so this shows that an empty group is a fault even
             // when the catalogue as a whole isn't empty.
             f.Write("catalogue.json",
                     json{{"groups", {{{"levels", {"a"}}}, {{"levels", json::array()}}}}});
         },
         "catalogue.json: groups[1].levels: lists no level"},
        {"not JSON", [](CatalogueFolder& f) { f.WriteText("a.json", "{ \"Waves\": [ }"); },
         "a.json: is not valid JSON"},
        {"no catalogue",
         [](CatalogueFolder& f) { std::filesystem::remove(f.folder / "catalogue.json"); },
         "catalogue.json: is missing in "},
        {"a ground with no style",
         [](CatalogueFolder& f) {
             f.Write("catalogue.json",
                     json{{"groups", {{{"ground", "Purple"}, {"levels", {"a"}}}}}});
         },
         "catalogue.json: groups[0].ground: expects one of \"Green\", \"Pink\", \"Blue\", "
         "\"Yellow\", \"Orange\", \"Grey\", \"Teal\", \"Red\", found \"Purple\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // What a case left in a file's place goes first: writing into a FIFO would wait.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            // is_regular_file follows links, so a link to a regular file would pass as one; the
            // second test catches it. remove_all deletes the link itself and not its target.
            // Regular files can stay, since SetUp overwrites them.
            if (!entry.is_regular_file() || entry.is_symlink()) std::filesystem::remove_all(entry);
        }
        // Writes all four files again, so a file that the previous case removed or spoiled doesn't
        // affect the next one.
        SetUp();
        c.breakIt(*this);
        const LevelCatalogue catalogue = Load();
        EXPECT_FALSE(catalogue.Ok());
        EXPECT_NE(catalogue.Report().find(c.expected), std::string::npos) << catalogue.Report();
    }
}

TEST_F(CatalogueFolder, EachGroupNamesItsGroundGreenUnlessSaid) {
    Write("catalogue.json", json{{"groups",
                                  {{{"name", "Lava"}, {"ground", "Red"}, {"levels", {"a", "b"}}},
                                   {{"levels", {"c"}}}}}});
    const LevelCatalogue catalogue = Load();
    ASSERT_TRUE(catalogue.Ok()) << catalogue.Report();
    EXPECT_EQ(catalogue.Groups()[0].name, "Lava");
    EXPECT_EQ(catalogue.Groups()[0].ground, Data::TileMapColor::Red);
    // The second group gives no ground, and this is the default it gets.
    EXPECT_EQ(catalogue.Groups()[1].ground, Data::TileMapColor::Green);
}

TEST_F(CatalogueFolder, ALevelListedTwiceIsOneRecord) {
    Write("catalogue.json", json{{"groups", {{{"levels", {"a", "b", "a"}}}}}});
    const LevelCatalogue catalogue = Load();
    ASSERT_TRUE(catalogue.Ok()) << catalogue.Report();
    // Compares the pointers, not the contents: reading a.json once for each mention would give
    // equal levels at different addresses and fail.
    EXPECT_EQ(catalogue.Groups()[0].levels[0], catalogue.Groups()[0].levels[2]);
}

TEST_F(CatalogueFolder, LoadAllReadsEveryLevelFileByName) {
    // No group lists this level, yet LoadAll has to find it, because it goes by the files in the
    // folder. It must also pass over catalogue.json, which lies beside the levels but adds neither
    // a name nor a problem.
    Write("0-first.json", ValidLevel());
    std::vector<LevelProblem> problems;
    const auto levels = LevelCatalogue::LoadAll(folder.Path(), problems);
    EXPECT_TRUE(problems.empty());
    std::vector<std::string> names;
    for (const auto& level : levels) names.push_back(level->name);
    // The order is by name, and the digit puts "0-first" ahead of the letters.
    EXPECT_EQ(names, (std::vector<std::string>{"0-first", "a", "b", "c"}));
}

// A gap ends a run, so columns 0 and 2 count 1. In the third case the row of three beats the
// column of two at x = 1, and the last case runs through negative rows up to row 1, which makes 4.
TEST(LevelRules, LongestStraightRunFollowsRowsAndColumns) {
    EXPECT_EQ(LevelRules::LongestStraightRun({}), 0);
    EXPECT_EQ(LevelRules::LongestStraightRun({{0, 0, 0}, {2, 0, 0}}), 1);
    EXPECT_EQ(LevelRules::LongestStraightRun({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 1, 0}}), 3);
    EXPECT_EQ(LevelRules::LongestStraightRun({{3, -2, 0}, {3, -1, 0}, {3, 0, 0}, {3, 1, 0}}), 4);
}

// Works on the real settings and level files instead of the fixture's folder, so a change to the
// shipped data can fail it without any change to code. The count of 100 has to be updated when
// levels are added or removed.
TEST(ShippedLevels, PassTheStartUpCheck) {
    engine::Config config;
    ASSERT_TRUE(config.Load(engine::Config::DefaultSettingsFile()));
    const LevelCatalogue catalogue = LevelCatalogue::Load(LevelCatalogue::FolderFor(config));
    EXPECT_TRUE(catalogue.Ok()) << catalogue.Report();
    EXPECT_EQ(catalogue.LevelCount(), 100);
    // Every group a ground of its own.
    std::set<Data::TileMapColor> grounds;
    // A set drops repeats, so its size matches the number of groups only if no two share a ground.
    // A group that names none counts as Green, and with eight styles to choose from a ninth group
    // could not pass.
    for (const LevelGroup& group : catalogue.Groups()) grounds.insert(group.ground);
    EXPECT_EQ(grounds.size(), catalogue.Groups().size());
}

}  // namespace
