/*
 * Checks which log lines reach standard error under the terminal switch, and that a LogCapture
 * still receives an information line the terminal leaves out. The switch is shared state, so the
 * test saves its value first and restores it last.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine
