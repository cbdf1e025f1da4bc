// The source tree keeps the include order docs/game.md states: the real tree passes, and each
// kind of break is caught on a small tree made to show it.

#include "layout/IncludeOrder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Returns the bytes as they are on disk. A file that cannot be opened gives an empty text and no
// error; for the guide, ReadRules then reports that the order is missing.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keys are paths below src with forward slashes on each platform, such as "play/Block.cpp",
// because Check cuts the top folder at '/' and compares the paths with the guide's entries.
layout::Sources SourceTree(const std::filesystem::path& src) {
    layout::Sources sources;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        sources[entry.path().lexically_relative(src).generic_string()] = Read(entry.path());
    }
    return sources;
}

// Ranks game 0, levels 1 and ui 2, and allows a single upward include. The table's heading and
// dash rows are skipped because they do not start with a backticked name, and "## Next" ends the
// table.
const char* const kGuide = R"(# Guide

Order (bottom to top): `game` < `levels` < `ui`

### Upward includes

| file | includes | why |
|---|---|---|
| `game/Manager.cpp` | `ui/Panel.h` | the manager opens a panel |

## Next
)";

}  // namespace

TEST(IncludeOrderTest, TheSourceTreeKeepsTheOrderOfTheGuide) {
    // The macro comes from the build and has to name the folder that holds both docs and src.
    const std::filesystem::path root = GRIDFIRE_SOURCE_DIR;
    std::string error;
    const layout::Rules rules = layout::ReadRules(Read(root / "docs" / "game.md"), error);
    ASSERT_EQ(error, "");
    // This minimum and the one on the number of sources keep the test from passing on a guide or a
    // tree that was barely read.
    ASSERT_GE(rules.order.size(), 8u);
    const layout::Sources sources = SourceTree(root / "src");
    ASSERT_GT(sources.size(), 100u);
    // Each problem becomes a failure of its own, so one run shows them all.
    for (const std::string& problem : layout::Check(sources, rules)) ADD_FAILURE() << problem;
}

TEST(IncludeOrderTest, EachBreakIsFound) {
    struct Case {
        const char* what;
        layout::Sources sources;
        std::vector<std::string> problems;
    };
    // Breaks no rule in any folder: engine/ is open to all of them, and includes in angle brackets
    // are not looked at.
    const std::string ok = "#include \"engine/core/Log.h\"\n#include <vector>\n";
    // Nearly all cases carry game/Manager.cpp with its listed include. Without it Check would also
    // report the unused row and add a second problem, which is just what the case of the include
    // that has gone expects.
    const std::vector<Case> cases = {
        {"down the order, the engine, own folder and libraries",
         {{"game/Manager.cpp", "#include \"ui/Panel.h\"\n"},
          {"ui/Panel.cpp", ok + "#include \"levels/Level.h\"\n#include \"ui/Panel.h\"\n"},
          {"levels/Level.cpp", "#include \"game/Data.h\"\n#include <SDL.h>\n"},
          {"engine/core/Log.cpp", "#include \"engine/core/Log.h\"\n#include \"Local.h\"\n"},
          {"platform/sdl/Window.cpp", "#include \"engine/core/Log.h\"\n"}},
         {}},
        {"a listed upward include", {{"game/Manager.cpp", "#include \"ui/Panel.h\"\n"}}, {}},
        {"an upward include not listed",
         {{"game/Manager.cpp", "#include \"ui/Panel.h\"\n"},
          {"levels/Level.cpp", "  #  include \"ui/Board.h\"\n"}},
         {"levels/Level.cpp includes ui/Board.h, up the order, and docs/game.md does not list "
          "it"}},
        {"a listed include that has gone",
         {{"game/Manager.cpp", ok}},
         {"docs/game.md lists game/Manager.cpp including ui/Panel.h, which no longer runs up the "
          "order: drop the row"}},
        {"the engine including game code",
         {{"game/Manager.cpp", "#include \"ui/Panel.h\"\n"},
          {"engine/core/Frame.cpp", "#include \"game/Data.h\"\n"}},
         {"engine/core/Frame.cpp includes game/Data.h: the engine includes only the engine"}},
        {"the engine including the platform",
         {{"game/Manager.cpp", "#include \"ui/Panel.h\"\n"},
          {"engine/audio/Mix.cpp", "#include \"platform/sdl/Audio.h\"\n"}},
         {"engine/audio/Mix.cpp includes platform/sdl/Audio.h: the engine includes only the "
          "engine"}},
        {"the platform including game code",
         {{"game/Manager.cpp", "#include \"ui/Panel.h\"\n"},
          {"platform/sdl/Window.cpp", "#include \"levels/Level.h\"\n"}},
         {"platform/sdl/Window.cpp includes levels/Level.h: the platform includes only the "
          "engine"}},
        {"the game including the platform",
         {{"game/Manager.cpp", "#include \"ui/Panel.h\"\n"},
          {"ui/Panel.cpp", "#include \"platform/sdl/Window.h\"\n"}},
         {"ui/Panel.cpp includes platform/sdl/Window.h: only app/ includes platform/"}},
        {"a folder the order does not place",
         {{"game/Manager.cpp", "#include \"ui/Panel.h\"\n"}, {"shop/Till.cpp", ok}},
         {"src/shop/ has no place in the order of docs/game.md"}},
    };
    std::string error;
    const layout::Rules rules = layout::ReadRules(kGuide, error);
    ASSERT_EQ(error, "");
    for (const Case& c : cases) {
        // Compares the full list, so an extra problem fails the case just as a missing one does.
        EXPECT_EQ(layout::Check(c.sources, rules), c.problems) << c.what;
    }
}

// ReadRules writes to the error only when it finds one and does not clear it first. Sharing one
// string works here because both guides fail and the second message replaces the first. In the
// second guide the reason cell holds only blanks, which counts as no reason.
TEST(IncludeOrderTest, TheGuideNeedsAnOrderAndAReasonForEachRow) {
    std::string error;
    layout::ReadRules("# Guide\n", error);
    EXPECT_EQ(error, "no line \"Order (bottom to top):\" names the folders");
    layout::ReadRules(
        "Order (bottom to top): `a` < `b`\n### Upward includes\n| `a/X.cpp` | `b/Y.h` |  |\n",
        error);
    EXPECT_EQ(error, "the upward include of a/X.cpp needs its reason");
}
