// The rooms list in the built game: with room 1 finished, its row on the rooms page opens the
// room's preview, and closing the preview photographs the room.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pevrona_run.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using namespace test;

// Plays the built game twice on one data folder. The first run only reaches the map and quits,
// leaving a progress save for the test to edit. The second starts from the edited save, and is
// judged by its exit code, the photo on disk and the progress it leaves.
constexpr int kRoom1Quests = 11;
constexpr int kRoom2Quests = 10;

TEST(ScriptRoomsList, AFinishedRoomOpensFromTheRoomsListAndItsPreviewCloseTakesItsPhoto) {
    TempFolder data;
    const GameRun first = RunScript(data,
                                    "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
                                    "{\"do\": \"quit\"}\n");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // Room 1 decorated and paid, room 2 the current room.
    OrderedJson progress = ReadSave(data, "cpt");
    // Rooms count from 1 here but from 0 in `_concepts`: current room 2 is the entry at index 1.
    progress["_currentConcept"] = 2;
    progress["_rewardClaimed"] = false;
    progress["_concepts"] = OrderedJson::array();
    // The parentheses matter: `(11, 2)` makes eleven entries of 2, where braces would make two
    // entries, 11 and 2.
    progress["_concepts"].push_back({{"List", std::vector<int>(kRoom1Quests, 2)}});
    progress["_concepts"].push_back({{"List", std::vector<int>(kRoom2Quests, 0)}});
    WriteSave(data, "cpt", progress);
    const std::string photo = data.File("Decoration_1_ScreenShot.jpg");
    // Checked before the second run, so that a photo found afterwards can only come from it.
    ASSERT_FALSE(std::filesystem::exists(photo));

    const GameRun run = RunScript(
        data,
        "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
        "{\"do\": \"waitRoom\", \"room\": 2}\n"
        "{\"do\": \"tapUI\", \"path\": \"MapCanvas/BottomBar/Tab_Rooms\"}\n"
        "{\"do\": \"wait\", \"seconds\": 1}\n"
        "{\"do\": \"tapUI\", \"path\": \"MapCanvas/Windows/Page_Rooms/RoomPanel/Content/Room_1/"
        "SpawnButtonGroup/PreviewButton\"}\n"
        "{\"do\": \"wait\", \"seconds\": 3}\n"
        "{\"do\": \"tapUI\", \"path\": \"PreviewCanvas/Decoration/CloseButton\"}\n"
        "{\"do\": \"wait\", \"seconds\": 2}\n"
        "{\"do\": \"quit\"}\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(photo)) << run.output;
    // Read from disk again, since `progress` still holds what the test itself wrote.
    const OrderedJson after = ReadSave(data, "cpt");
    EXPECT_EQ(after["_currentConcept"], 2) << "a preview changes no progress";
    EXPECT_EQ(after["_concepts"][0]["List"], OrderedJson(std::vector<int>(kRoom1Quests, 2)));
}

}  // namespace
}  // namespace pev
