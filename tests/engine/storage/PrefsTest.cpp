/*
 * Checks a store of typed user preferences that changes in memory and reaches its JSON file only
 * on Flush. Most tests set values, flush, then open a second Prefs on the same path, which proves
 * that the values came from disk. The others cover reads of the wrong type, values that JSON can't
 * hold, a damaged file and a flush that fails. Captured log lines show whether a problem was
 * reported, and how many times.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using testing::TempFolder;

std::string FloatKey(size_t i) {
    return std::string("f").append(std::to_string(i));
}

class PrefsTest : public ::testing::Test {
protected:
    // The data folder doesn't exist at first, so a successful Flush also proves that it gets
    // created.
    std::filesystem::path File() const { return folder / "data" / Prefs::kFileName; }

    // Matches names with eight digits, T, six digits, Z and an optional -number after the damaged-
    // part. A data folder that doesn't exist gives an empty list, because the error code stops the
    // iterator from throwing.
    std::vector<std::string> DamagedNames() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder / "data", ec)) {
            const std::string name = entry.path().filename().string();
            if (std::regex_match(name, std::regex(R"(prefs\.json\.damaged-\d{8}T\d{6}Z(-\d+)?)"))) {
                names.push_back(name);
            }
        }
        return names;
    }

    TempFolder folder;
    LogCapture log;
};

TEST_F(PrefsTest, ValuesSurviveAFlushAndANewProcess) {
    const std::vector<float> floats = {0.1f, -2.5f, 1e-7f, 3.4e38f, 0.0f};
    {
        Prefs prefs(File());
        prefs.SetString("language", "fr");
        prefs.SetString("name", "ünïcødé \"quoted\"");
        prefs.SetInt("volume", 7);
        prefs.SetInt("lowest", INT32_MIN);
        for (size_t i = 0; i < floats.size(); ++i) prefs.SetFloat(FloatKey(i), floats[i]);
        prefs.SetInt("gone", 1);
        // Set and deleted before the first flush, so the key must never show up in the file.
        prefs.DeleteKey("gone");
        EXPECT_TRUE(prefs.HasPendingChanges());
        ASSERT_TRUE(prefs.Flush());
        EXPECT_FALSE(prefs.HasPendingChanges());
    }
    // A finished flush leaves no .tmp file beside the real one.
    EXPECT_FALSE(std::filesystem::exists(File().string() + ".tmp"));

    Prefs prefs(File());
    EXPECT_EQ(prefs.GetString("language", ""), "fr");
    EXPECT_EQ(prefs.GetString("name", ""), "ünïcødé \"quoted\"");
    EXPECT_EQ(prefs.GetInt("volume", 0), 7);
    EXPECT_EQ(prefs.GetInt("lowest", 0), INT32_MIN);
    for (size_t i = 0; i < floats.size(); ++i) {
        // 99 is not among the stored values, so a lost key can't pass by returning the default.
        // The comparison is exact: the text form must give back the same float.
        EXPECT_EQ(prefs.GetFloat(FloatKey(i), 99.0f), floats[i]) << i;
    }
    EXPECT_FALSE(prefs.HasKey("gone"));
    // Floats are written as people write them.
    EXPECT_NE(TempFolder::ReadBytes(File()).find("0.1,"), std::string::npos);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PrefsTest, NothingIsWrittenBeforeFlush) {
    Prefs prefs(File());
    EXPECT_FALSE(prefs.HasKey("volume"));
    EXPECT_EQ(prefs.GetInt("volume", 5), 5);
    prefs.SetInt("volume", 3);
    EXPECT_EQ(prefs.GetInt("volume", 5), 3);
    // Neither opening the store nor setting a value may create even the folder.
    EXPECT_FALSE(std::filesystem::exists(folder / "data"));
    ASSERT_TRUE(prefs.Flush());
    EXPECT_TRUE(std::filesystem::exists(File()));

    // Deleting is a change like any other.
    prefs.DeleteKey("volume");
    prefs.DeleteKey("never-there");
    ASSERT_TRUE(prefs.Flush());
    EXPECT_FALSE(Prefs(File()).HasKey("volume"));
    prefs.SetInt("a", 1);
    // Drops the value set just before, although it was never flushed.
    prefs.DeleteAll();
    ASSERT_TRUE(prefs.Flush());
    EXPECT_FALSE(Prefs(File()).HasKey("a"));
}

// Whole numbers read as floats, so 12 gives 12.0, but 1.5 doesn't read as an int and the text "12"
// isn't parsed as a number.
TEST_F(PrefsTest, AValueOfAnotherTypeReadsAsTheDefault) {
    Prefs prefs(File());
    prefs.SetString("text", "12");
    prefs.SetInt("whole", 12);
    prefs.SetFloat("fraction", 1.5f);
    EXPECT_EQ(prefs.GetInt("text", -1), -1);
    EXPECT_EQ(prefs.GetFloat("text", -1), -1);
    EXPECT_EQ(prefs.GetString("whole", "d"), "d");
    EXPECT_EQ(prefs.GetFloat("whole", -1), 12.0f);
    EXPECT_EQ(prefs.GetInt("fraction", -1), -1);
    // A later set replaces the type.
    prefs.SetString("whole", "now text");
    EXPECT_EQ(prefs.GetString("whole", ""), "now text");
}

TEST_F(PrefsTest, ValuesJsonCannotHoldAreRefusedWithAnError) {
    Prefs prefs(File());
    prefs.SetFloat("infinite", std::numeric_limits<float>::infinity());
    prefs.SetFloat("nan", std::nanf(""));
    // The byte 0xff can't occur in UTF-8, which JSON text requires.
    prefs.SetString("bad", "\xff");
    EXPECT_FALSE(prefs.HasKey("infinite"));
    EXPECT_FALSE(prefs.HasKey("nan"));
    EXPECT_FALSE(prefs.HasKey("bad"));
    EXPECT_EQ(log.Lines().size(), 3u);
    prefs.SetInt("fine", 1);
    // Refusal happens at the set, so a bad value can't block the flush of good ones later.
    EXPECT_TRUE(prefs.Flush());
}

TEST_F(PrefsTest, DamagedFileIsLoggedKeptAsideAndReplacedOnFlush) {
    // The first and third aren't valid JSON. The other two are valid but not objects, so they hold
    // no keys and count as damaged too.
    for (const std::string& bytes : {std::string("{\"volume\": "), std::string("[1, 2]"),
                                     std::string(""), std::string("\"text\"")}) {
        SCOPED_TRACE(bytes);
        // Removes the copy kept by the previous round, which would otherwise raise the count of
        // damaged files to two.
        std::filesystem::remove_all(folder / "data");
        std::filesystem::create_directories(folder / "data");
        TempFolder::WriteBytes(File(), bytes);
        log.Clear();

        Prefs prefs(File());
        EXPECT_FALSE(prefs.HasKey("volume"));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(File().string()), std::string::npos);
        const auto damaged = DamagedNames();
        ASSERT_EQ(damaged.size(), 1u);
        EXPECT_EQ(TempFolder::ReadBytes(folder / "data" / damaged[0]), bytes);

        prefs.SetInt("volume", 2);
        ASSERT_TRUE(prefs.Flush());
        EXPECT_EQ(Prefs(File()).GetInt("volume", 0), 2);
        // Neither the flush nor the reopening set another copy aside, so the new file was accepted
        // as sound.
        EXPECT_EQ(DamagedNames().size(), 1u);
    }
}

TEST_F(PrefsTest, FailedFlushIsLoggedAndKeepsTheChangesPending) {
    // A plain file takes the folder's name, so the folder can't be created and the flush has to
    // fail.
    TempFolder::WriteBytes(folder / "data", "a file where the folder should be");
    Prefs prefs(File());
    prefs.SetInt("volume", 4);
    EXPECT_FALSE(prefs.Flush());
    EXPECT_TRUE(prefs.HasPendingChanges());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find(File().string()), std::string::npos);

    std::filesystem::remove(folder / "data");
    // The value isn't set again: the retry succeeds from the changes kept after the failure.
    EXPECT_TRUE(prefs.Flush());
    EXPECT_EQ(Prefs(File()).GetInt("volume", 0), 4);
}

}  // namespace
}  // namespace engine
