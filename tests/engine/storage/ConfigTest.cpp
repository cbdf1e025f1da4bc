/*
 * Exercises Config through real settings files, environment variables and command-line overrides,
 * and checks which source wins, what the getters return and how bad input is reported. Each test
 * starts with the game's variables cleared, a private temporary folder and a captured log. The
 * usual path is to build JSON from Minimal(), write it to settings.json, load it into a new Config
 * and read the values back. When a test ends, the fixture searches the captured log for the test
 * password, then the environment is put back as it was found.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Config.h"
#include "support/TempFolder.h"

// The C library's array of "NAME=value" strings, ended by a null pointer. It is declared outside
// the namespaces because inside them it would name a different variable.
extern char** environ;

namespace engine {
namespace {

using testing::TempFolder;

// Exactly 14 characters, the length Config accepts. The error cases below drop or add one
// character to get 13 and 15.
constexpr const char* kPassword = "Test-Pass-0042";

// Clears every GRIDFIRE_ variable (and the data folder variables) for one test, then puts back
// what the machine had.
class EnvironmentGuard {
public:
    // Works in two passes because unsetenv changes the very array the loop walks. The first pass
    // only copies names and values, and the second removes them.
    EnvironmentGuard() {
        for (char** item = environ; item && *item; ++item) {
            std::string text = *item;
            const size_t equals = text.find('=');
            if (equals == std::string::npos) continue;
            std::string name = text.substr(0, equals);
            if (name.starts_with("GRIDFIRE_") || name == "XDG_DATA_HOME" || name == "HOME") {
                saved_[name] = text.substr(equals + 1);
            }
        }
        for (const auto& [name, value] : saved_) unsetenv(name.c_str());
    }
    // A test may leave behind variables that were not there at the start, so everything with the
    // prefix is collected afresh and removed before the saved values return. GRIDFIRE_MUSIC_ON,
    // for example, is set by one test and unset nowhere else.
    ~EnvironmentGuard() {
        std::vector<std::string> ours;
        for (char** item = environ; item && *item; ++item) {
            std::string text = *item;
            if (text.starts_with("GRIDFIRE_")) ours.push_back(text.substr(0, text.find('=')));
        }
        for (const auto& name : ours) unsetenv(name.c_str());
        // These two are removed even if nothing was saved for them, so a variable the machine did
        // not have does not outlive the test.
        unsetenv("XDG_DATA_HOME");
        unsetenv("HOME");
        for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
    }

private:
    // Name to value as found at the start. A name missing here was not set, while a variable set
    // to nothing is kept with an empty value.
    std::map<std::string, std::string> saved_;
};

class ConfigTest : public ::testing::Test {
protected:
    // Runs after the members are built, so the guard has already cleared the machine's value.
    // Default data folders then land inside the temporary folder and not in the user's own.
    void SetUp() override { setenv("XDG_DATA_HOME", (folder / "xdg").c_str(), 1); }

    // Applies to every test of the fixture: whatever a test made Config log, the password must not
    // be in it.
    void TearDown() override {
        for (const auto& line : log.Lines()) {
            EXPECT_EQ(line.text.find(kPassword), std::string::npos) << line.text;
        }
    }

    // Each call writes the same settings.json, so a later call replaces the earlier settings. The
    // path is returned to be handed straight to Load.
    std::filesystem::path Write(const nlohmann::json& settings) const {
        return WriteText(settings.dump());
    }
    // Takes raw text so that tests can also write content that is not valid JSON.
    std::filesystem::path WriteText(const std::string& text) const {
        const auto file = folder / "settings.json";
        TempFolder::WriteBytes(file, text);
        return file;
    }
    // The least that loads: savePassword has no default, and a file holding only "{}" is refused.
    static nlohmann::json Minimal() { return {{"savePassword", kPassword}}; }

    // The order of these members matters. The guard is built first and destroyed last, so the
    // machine's variables come back only after the log capture and the folder are gone.
    EnvironmentGuard environment;
    TempFolder folder;
    LogCapture log;
};

TEST_F(ConfigTest, ShippedSettingsLoadWithTheirValues) {
    Config config;
    const auto file = Config::DefaultSettingsFile();
    EXPECT_EQ(file, config.AssetsDir() / "config" / "settings.json");
    ASSERT_TRUE(config.Load(file)) << config.Error();
    // Compares the length and not the text, so a failure prints a number and not the shipped
    // password.
    EXPECT_EQ(config.SavePassword().size(), 14u);
    EXPECT_GE(config.SaveIterations(), 100000);
    EXPECT_EQ(config.Culture(), "en");
    EXPECT_EQ(config.FontPath(), "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    EXPECT_LT(config.WindowWidth(), config.WindowHeight());
    // The shipped file leaves the data folder to the user's own.
    EXPECT_EQ(config.DataDir(), folder / "xdg" / "gridfire");
    EXPECT_TRUE(std::filesystem::is_directory(config.AssetsDir()));
}

TEST_F(ConfigTest, ShippedPasswordAppearsInNoSourceFile) {
    Config config;
    ASSERT_TRUE(config.Load(Config::DefaultSettingsFile())) << config.Error();
    const std::string password = config.SavePassword();
    const auto root = config.AssetsDir().parent_path();
    int scanned = 0;
    for (const char* part : {"src", "tests", "bench", "docs", "scripts"}) {
        // With an error code, a folder that does not exist gives an empty loop instead of an
        // exception.
        std::error_code ec;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / part, ec)) {
            if (!entry.is_regular_file()) continue;
            ++scanned;
            // A failure shows the position found and the file's path, not the password itself.
            EXPECT_EQ(TempFolder::ReadBytes(entry.path()).find(password), std::string::npos)
                << entry.path();
        }
    }
    // Without this the test would pass after reading nothing, for instance if the root were wrong
    // and every folder missing.
    EXPECT_GT(scanned, 0);
}

// Each capital letter in a key starts a new word: saveIterations becomes SAVE_ITERATIONS behind
// the GRIDFIRE_ prefix.
TEST_F(ConfigTest, EnvironmentNamesAreUpperSnakeCase) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"dataDir", "GRIDFIRE_DATA_DIR"},
        {"savePassword", "GRIDFIRE_SAVE_PASSWORD"},
        {"saveIterations", "GRIDFIRE_SAVE_ITERATIONS"},
        {"windowWidth", "GRIDFIRE_WINDOW_WIDTH"},
        {"culture", "GRIDFIRE_CULTURE"},
        {"assetsDir", "GRIDFIRE_ASSETS_DIR"},
    };
    for (const auto& [key, name] : cases) EXPECT_EQ(Config::EnvironmentName(key), name);
}

TEST_F(ConfigTest, EnvironmentOverridesTheFileAndTheCommandLineOverridesBoth) {
    struct Case {
        const char* name;
        // No value means the key is left out of the file, which is different from writing a zero.
        std::optional<int> file;
        const char* environment;
        const char* commandLine;
        int expected;
    };
    const std::vector<Case> cases = {
        {"defaults", std::nullopt, nullptr, nullptr, 540},
        {"file", 500, nullptr, nullptr, 500},
        {"environment over file", 500, "600", nullptr, 600},
        {"command line over file", 500, nullptr, "700", 700},
        {"command line over all", 500, "600", "700", 700},
        {"environment alone", std::nullopt, "600", nullptr, 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json settings = Minimal();
        if (c.file) settings["windowWidth"] = *c.file;
        if (c.environment) {
            setenv("GRIDFIRE_WINDOW_WIDTH", c.environment, 1);
        } else {
            // Clears what an earlier row set. Otherwise the 600 of "environment over file" would
            // still be there in "command line over file", and that row would no longer test the
            // file alone.
            unsetenv("GRIDFIRE_WINDOW_WIDTH");
        }
        Config::Overrides overrides;
        if (c.commandLine) overrides["windowWidth"] = c.commandLine;
        Config config;
        ASSERT_TRUE(config.Load(Write(settings), overrides)) << config.Error();
        EXPECT_EQ(config.WindowWidth(), c.expected);
        // GetInt knows only values that were given, not the built-in default. In the "defaults"
        // row WindowWidth() is 540 while GetInt returns the caller's -1.
        EXPECT_EQ(config.GetInt("windowWidth", -1),
                  c.file || c.environment || c.commandLine ? c.expected : -1);
    }
}

TEST_F(ConfigTest, EveryKindOfSettingFollowsTheSameOrder) {
    nlohmann::json settings = Minimal();
    settings["dataDir"] = (folder / "from-file").string();
    settings["culture"] = "fr";
    settings["musicOn"] = true;
    settings["speed"] = 1.5;
    settings["fontPath"] = "/fonts/file.ttf";
    // Variables carry only text, so "false" and "2.25" must be turned into the boolean and the
    // number that the getters below expect.
    setenv("GRIDFIRE_DATA_DIR", (folder / "from-env").c_str(), 1);
    setenv("GRIDFIRE_MUSIC_ON", "false", 1);
    setenv("GRIDFIRE_SPEED", "2.25", 1);
    setenv("GRIDFIRE_SAVE_PASSWORD", "Env-Password-1", 1);
    setenv("GRIDFIRE_NOT_IN_FILE", "7", 1);
    Config config;
    // The overrides are text too, and saveIterations shows that one can set a known setting the
    // file does not mention.
    ASSERT_TRUE(config.Load(Write(settings), {{"culture", "de"}, {"saveIterations", "1000"}}))
        << config.Error();
    EXPECT_EQ(config.DataDir(), folder / "from-env");
    EXPECT_EQ(config.Culture(), "de");
    EXPECT_EQ(config.SavePassword(), "Env-Password-1");
    EXPECT_EQ(config.SaveIterations(), 1000);
    EXPECT_EQ(config.FontPath(), "/fonts/file.ttf");
    EXPECT_FALSE(config.GetBool("musicOn", true));
    EXPECT_EQ(config.GetFloat("speed", 0), 2.25f);
    // A variable that names no setting of the file is not one.
    EXPECT_FALSE(config.Has("notInFile"));

    // The save settings are made from the values that won: the folder and password from the
    // environment, the iterations from the command line.
    const SaveSettings save = config.MakeSaveSettings();
    EXPECT_EQ(save.file, folder / "from-env" / "save.gfs");
    EXPECT_EQ(save.password, "Env-Password-1");
    EXPECT_EQ(save.iterations, 1000);
}

TEST_F(ConfigTest, DataFolderDefaultsToTheUsersDataFolder) {
    struct Case {
        const char* name;
        const char* xdg;
        const char* home;
        const char* inFile;
        std::string expected;
    };
    // XDG_DATA_HOME is used if it is absolute, otherwise .local/share under HOME. A non-empty
    // dataDir in the file beats both, and an empty one counts as not set.
    const std::vector<Case> cases = {
        {"XDG_DATA_HOME", "/xdg/data", "/home/player", nullptr, "/xdg/data/gridfire"},
        {"HOME", nullptr, "/home/player", nullptr, "/home/player/.local/share/gridfire"},
        {"relative XDG_DATA_HOME is ignored", "relative", "/home/player", nullptr,
         "/home/player/.local/share/gridfire"},
        {"empty in the file", "/xdg/data", nullptr, "", "/xdg/data/gridfire"},
        {"set in the file", "/xdg/data", nullptr, "/srv/gridfire", "/srv/gridfire"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row sets or unsets both variables, so nothing carries over from the row before or
        // from SetUp.
        c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        nlohmann::json settings = Minimal();
        // Tests the pointer and not the text, so the empty string is still written to the file.
        if (c.inFile) settings["dataDir"] = c.inFile;
        Config config;
        ASSERT_TRUE(config.Load(Write(settings))) << config.Error();
        EXPECT_EQ(config.DataDir(), c.expected);
    }
}

TEST_F(ConfigTest, GettersReadAnyKeyWithDefaults) {
    nlohmann::json settings = Minimal();
    settings["ratio"] = 0.75;
    settings["count"] = 3;
    settings["flag"] = true;
    settings["name"] = "gridfire";
    settings["list"] = {1, 2};
    settings["envFlag"] = false;
    setenv("GRIDFIRE_ENV_FLAG", "1", 1);
    Config config;
    ASSERT_TRUE(config.Load(Write(settings))) << config.Error();

    EXPECT_EQ(config.GetFloat("ratio", 0), 0.75f);
    // A whole number may be read as a float, but the reverse fails: the fraction 0.75 read as an
    // int gives the default below, not 0.
    EXPECT_EQ(config.GetFloat("count", 0), 3.0f);
    EXPECT_EQ(config.GetInt("count", 0), 3);
    EXPECT_TRUE(config.GetBool("flag", false));
    EXPECT_TRUE(config.GetBool("envFlag", false));
    EXPECT_EQ(config.GetString("name", ""), "gridfire");
    EXPECT_TRUE(config.Has("list"));
    EXPECT_FALSE(config.Has("missing"));
    EXPECT_EQ(config.GetInt("missing", 42), 42);
    EXPECT_EQ(config.GetString("missing", "fallback"), "fallback");
    // Good reads and missing keys log nothing, so the four lines counted below come only from the
    // four mismatched reads.
    EXPECT_TRUE(log.Lines().empty());

    // A value of another type gives the default and says so.
    EXPECT_EQ(config.GetInt("ratio", 9), 9);
    EXPECT_EQ(config.GetInt("name", 9), 9);
    EXPECT_EQ(config.GetString("count", "x"), "x");
    EXPECT_FALSE(config.GetBool("list", false));
    // One line for each wrong read, in call order, which is why the first line is about "ratio"
    // and must name the key and the file.
    EXPECT_EQ(log.Lines().size(), 4u);
    EXPECT_NE(log.Lines()[0].text.find("\"ratio\""), std::string::npos);
    EXPECT_NE(log.Lines()[0].text.find((folder / "settings.json").string()), std::string::npos);
}

TEST_F(ConfigTest, BadSettingsAreOneClearErrorNamingTheFileAndKey) {
    struct Case {
        const char* name;
        std::optional<std::string> text;  // the settings file; none: no file at all
        std::map<std::string, std::string> environment;
        Config::Overrides commandLine;
        // Every one of these texts must appear in the single error message.
        std::vector<std::string> mentions;
    };
    const std::string file = (folder / "settings.json").string();
    // A valid file with `fields` added.
    auto valid = [](const std::string& fields) {
        // The added fields start with their own comma, so an empty string still gives valid JSON
        // holding only the password.
        return std::string("{\"savePassword\": \"") + kPassword + "\"" + fields + "}";
    };
    // Puts the value in unquoted, so a case can pass a number. The 14 digits and the 12 letters
    // plus a two-byte character both have the right length in bytes, so those cases test type and
    // ASCII, not length.
    auto password = [](const std::string& value) {
        return "{\"savePassword\": " + value + "}";
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"missing file", std::nullopt, {}, {}, {file}},
        {"not JSON", "{\"windowWidth\": ", {}, {}, {file, "JSON"}},
        {"not an object", "[1, 2]", {}, {}, {file, "object"}},
        {"width as text", valid(", \"windowWidth\": \"540\""), {}, {}, {file, "\"windowWidth\""}},
        {"width as fraction", valid(", \"windowWidth\": 540.5"), {}, {}, {file, "\"windowWidth\""}},
        {"width zero", valid(", \"windowWidth\": 0"), {}, {}, {file, "\"windowWidth\""}},
        {"culture as number", valid(", \"culture\": 5"), {}, {}, {file, "\"culture\""}},
        {"data folder null", valid(", \"dataDir\": null"), {}, {}, {file, "\"dataDir\""}},
        {"no iterations", valid(", \"saveIterations\": 0"), {}, {}, {file, "\"saveIterations\""}},
        {"password missing", "{}", {}, {}, {file, "\"savePassword\"", "GRIDFIRE_SAVE_PASSWORD"}},
        {"password too short", password("\"Test-Pass-004\""), {}, {},
         {file, "\"savePassword\"", "14"}},
        {"password as number", password("12345678901234"), {}, {}, {file, "\"savePassword\""}},
        {"password not ASCII", password("\"Test-Pass-00\xc3\xa9\""), {}, {},
         {file, "\"savePassword\""}},
        {"password too long in environment", valid(""),
         {{"GRIDFIRE_SAVE_PASSWORD", "Test-Pass-00421"}}, {},
         {"GRIDFIRE_SAVE_PASSWORD", "\"savePassword\""}},
        {"height not a number in environment", valid(""), {{"GRIDFIRE_WINDOW_HEIGHT", "tall"}}, {},
         {"GRIDFIRE_WINDOW_HEIGHT", "\"windowHeight\""}},
        {"width not a number on the command line", valid(""), {}, {{"windowWidth", "wide"}},
         {"command-line", "\"windowWidth\""}},
        // Other users can read a process's command line.
        {"password on the command line", valid(""), {}, {{"savePassword", "Test-Pass-0043"}},
         {"command line", "GRIDFIRE_SAVE_PASSWORD"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the previous row's file, so a row without text really finds none.
        std::filesystem::remove(folder / "settings.json");
        if (c.text) WriteText(*c.text);
        for (const auto& [name, value] : c.environment) setenv(name.c_str(), value.c_str(), 1);

        Config config;
        const int widthBefore = config.WindowWidth();
        // Starts as true so that a Load that throws, and so never assigns, fails the next check as
        // well.
        bool loaded = true;
        EXPECT_NO_THROW(loaded = config.Load(folder / "settings.json", c.commandLine));
        EXPECT_FALSE(loaded);
        for (const auto& mention : c.mentions) {
            EXPECT_NE(config.Error().find(mention), std::string::npos) << config.Error();
        }
        EXPECT_EQ(config.Error().find('\n'), std::string::npos);
        // A refused password must not be quoted in the error either, so the wrong ones are
        // searched for along with the good one.
        for (const char* secret :
             {kPassword, "Test-Pass-004", "Test-Pass-00421", "Test-Pass-0043"}) {
            EXPECT_EQ(config.Error().find(secret), std::string::npos) << config.Error();
        }
        // A refused load leaves the object's values as they were before the call.
        EXPECT_EQ(config.WindowWidth(), widthBefore);
        // Left set, a bad variable would spoil the rows after it, which would then fail for the
        // wrong reason.
        for (const auto& [name, value] : c.environment) unsetenv(name.c_str());
    }
}

TEST_F(ConfigTest, AFailedLoadKeepsThePreviousSettings) {
    Config config;
    nlohmann::json settings = Minimal();
    settings["windowWidth"] = 600;
    ASSERT_TRUE(config.Load(Write(settings))) << config.Error();
    // The same Config loads again from the same path, now with text where a number belongs.
    // Neither the width nor the password may change, so a load takes effect as a whole or not at
    // all.
    settings["windowWidth"] = "wide";
    EXPECT_FALSE(config.Load(Write(settings)));
    EXPECT_EQ(config.WindowWidth(), 600);
    EXPECT_EQ(config.SavePassword(), kPassword);
}

TEST_F(ConfigTest, SettingsFileFollowsTheAssetsFolderOverride) {
    // Only builds a path, so the folder need not exist. The guard has cleared GRIDFIRE_ASSETS_DIR,
    // so this result comes from the override alone.
    EXPECT_EQ(Config::DefaultSettingsFile({{"assetsDir", "/opt/gridfire/assets"}}),
              std::filesystem::path("/opt/gridfire/assets/config/settings.json"));
    setenv("GRIDFIRE_ASSETS_DIR", "/usr/share/gridfire", 1);
    EXPECT_EQ(Config::DefaultSettingsFile(),
              std::filesystem::path("/usr/share/gridfire/config/settings.json"));
    // The variable set above is still in place, which shows that the command line wins over it.
    EXPECT_EQ(Config::DefaultSettingsFile({{"assetsDir", "/opt/a"}}),
              std::filesystem::path("/opt/a/config/settings.json"));
}

// Only the game's settings come from GRIDFIRE_ variables: any other is left out of the settings
// (and so out of every run record made of them), with a warning unless it is one of the
// project's own tools' variables.
TEST_F(ConfigTest, VariablesThatNameNoSettingAreLeftOut) {
    struct Case {
        const char* variable;
        const char* key;
        bool warned;
    };
    const std::vector<Case> cases = {
        {"GRIDFIRE_NOT_A_SETTING", "notASetting", true},
        {"GRIDFIRE_JOBS", "jobs", false},
        {"GRIDFIRE_BENCH_DIR", "benchDir", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable);
        // Each row judges only what its own Load logs.
        log.Clear();
        setenv(c.variable, "7", 1);
        Config config;
        ASSERT_TRUE(config.Load(Write(Minimal()))) << config.Error();
        unsetenv(c.variable);
        EXPECT_FALSE(config.Has(c.key));
        EXPECT_EQ(config.Texts().count(c.key), 0u);
        // One and the same line must hold both the variable's name and the phrase, so a warning
        // about something else does not count.
        const bool warned = std::any_of(log.Lines().begin(), log.Lines().end(), [&](auto& line) {
            return line.text.find(c.variable) != std::string::npos &&
                   line.text.find("names no setting") != std::string::npos;
        });
        EXPECT_EQ(warned, c.warned);
    }
}

}  // namespace
}  // namespace engine
