// The map's star bar in the built game: its popup ships, and its continue leads on to the
// current level's level-play popup.
#include <string>

#include <gtest/gtest.h>

#include "pevrona_run.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using namespace test;

TEST(ScriptNotEnoughStar, TheStarBarsPopupContinuesToTheLevelPlayPopup) {
    TempFolder data;
    const GameRun run = RunScript(data,
                                  "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
                                  "{\"do\": \"wait\", \"seconds\": 1}\n"
                                  "{\"do\": \"tapUI\", \"path\": \"MapCanvas/TopBar/StarBar\"}\n"
                                  "{\"do\": \"waitPopup\", \"name\": \"Popup_NotEnoughStar\"}\n"
                                  "{\"do\": \"tapUI\", \"popup\": \"Popup_NotEnoughStar\", "
                                  "\"path\": \"Popup_Container/ContinueButton\"}\n"
                                  "{\"do\": \"waitPopup\", \"name\": \"Popup_LevelPlay\"}\n"
                                  "{\"do\": \"quit\"}\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
}  // namespace pev
