// The main of the game's test programs: the game's types are registered as main registers
// them, so a test sees every type a template or the container can name in the game.
#include <gtest/gtest.h>

#include <cstdlib>

#include "startup/installers/register_game_types.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    pev::RegisterGameTypes();
    // Sound plays into SDL's silent device, as in a headless run of the game.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return RUN_ALL_TESTS();
}
