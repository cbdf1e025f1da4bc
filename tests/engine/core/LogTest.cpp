#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/PrintableLines.h"

namespace engine {
namespace {

// Reproducer: a game in a window printed every information line to the terminal.
TEST(LogTest, TheTerminalShowsErrorsAndInformationOnlyWhenAskedWhileASinkSeesEverything) {
    const bool before = Log::TerminalShowsInfo();
    Log::SetTerminalShowsInfo(false);
    ::testing::internal::CaptureStderr();
    Log::Info("Item Claimed!");
    Log::Error("Save Error , Invalid Key ");
    Log::SetTerminalShowsInfo(true);
    Log::Info("Return After Win");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Save Error , Invalid Key \nReturn After Win\n");

    Log::SetTerminalShowsInfo(false);
    {
        // Scoped so that the capture ends before the switch is restored.
        LogCapture capture;
        Log::Info("Item Claimed!");
        EXPECT_TRUE(capture.Contains("Item Claimed!"));
    }
    Log::SetTerminalShowsInfo(before);
}

// Reproducer: a record's key name or a level's field could retitle or clear the terminal.
TEST(LogTest, TheTerminalGetsControlCharactersWrittenOut) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"plain text, \"quoted\"", "plain text, \"quoted\""},
        {"title\x1b]0;owned\x07", "title\\x1b]0;owned\\x07"},
        {"clear\x1b[2J\r\x7f", "clear\\x1b[2J\\x0d\\x7f"},
        {"lines\nand\ttabs", "lines\nand\ttabs"},
        {"caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x8e\xae", "caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x8e\xae"},
        {"c1 \xc2\x9b"
         "2J",
         "c1 \\u009b2J"},
        {"bytes \xff\xc3", "bytes \\xff\\xc3"},
        {"overlong \xe0\x80\x9b", "overlong \\xe0\\x80\\x9b"},
    };
    for (const auto& c : cases) EXPECT_EQ(Log::Printable(c.text), c.shown) << c.shown;

    ::testing::internal::CaptureStderr();
    Log::Error("Save file \x1b]0;x\x07 is damaged");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Save file \\x1b]0;x\\x07 is damaged\n");
}

// Whole lines go on escaped, however they were written: a character split over two writes stays
// whole, a flush mid-line holds the rest, the last line without a break goes on at the end.
TEST(LogTest, PrintableLinesEscapeWholeLinesHoweverWritten) {
    std::ostringstream terminal;
    {
        PrintableStream out(terminal);
        out << "caf\xc3";
        out << "\xa9 \x1b[2J";
        out << std::flush;
        EXPECT_EQ(terminal.str(), "");
        out << "\n" << 42 << '\x07' << "\nlast";
        EXPECT_EQ(terminal.str(), "caf\xc3\xa9 \\x1b[2J\n42\\x07\n");
    }
    EXPECT_EQ(terminal.str(), "caf\xc3\xa9 \\x1b[2J\n42\\x07\nlast");
}

}  // namespace
}  // namespace engine
