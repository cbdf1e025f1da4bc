// The level author's board cuts long problems into lines that fit its width.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/LevelProblemsBoard.h"

TEST(LevelProblemsBoardTest, LongProblemsWrapAtSpaces) {
    EXPECT_EQ(LevelProblemsBoard::Wrap("one two three four", 9),
              (std::vector<std::string>{"one two", "three", "four"}));
    EXPECT_EQ(LevelProblemsBoard::Wrap("abcdefghijkl x", 5),
              (std::vector<std::string>{"abcde", "fghij", "kl x"}));
    EXPECT_TRUE(LevelProblemsBoard::Wrap("", 5).empty());
}
