// The main of every test program that runs the game: its content is handed to the engine first,
// as the game's own programs do.

#include <gtest/gtest.h>

#include "content/GameContent.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    GameContent::Install();
    return RUN_ALL_TESTS();
}
