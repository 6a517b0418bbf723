// A new player's first level in the built game: its tutorial shows once, the three lit items
// win the level, the shown list keeps the tutorial and a second run shows it no more.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "pevrona_run.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using namespace test;

constexpr const char* kStarted = "Tutorial Controller | Current Tutorial Started: ";

long CountStarting(const std::vector<LogEntry>& entries, const std::string& start) {
    return std::count_if(entries.begin(), entries.end(),
                         [&](const LogEntry& e) { return e.message.rfind(start, 0) == 0; });
}

TEST(ScriptLevel1TutorialTest, FirstLevelTeachesOnceAndIsWonByTheLitItems) {
    TempFolder data;
    const GameRun first = RunScript(
        data,
        "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
        "{\"do\": \"load\", \"level\": 1, \"scene\": \"Game\"}\n"
        "{\"do\": \"waitLog\", \"text\": \"Tutorial Controller | Current Tutorial Started: "
        "Level1Tutorial\"}\n"
        "{\"do\": \"waitPopup\", \"name\": \"Popup_TutorialHint\"}\n"
        "{\"do\": \"wait\", \"seconds\": 1}\n"
        // Kind 0 is the level's goal and the only kind the tutorial lights; the board is
        // locked while the hint closes after the first.
        "{\"do\": \"tap\", \"kind\": 0}\n"
        "{\"do\": \"wait\", \"seconds\": 1}\n"
        "{\"do\": \"tap\", \"kind\": 0}\n"
        "{\"do\": \"wait\", \"seconds\": 1}\n"
        "{\"do\": \"tap\", \"kind\": 0}\n"
        "{\"do\": \"waitPopup\", \"name\": \"Screen_GameWin\", \"timeout\": 30}\n"
        "{\"do\": \"tapUI\", \"popup\": \"Screen_GameWin\", "
        "\"path\": \"Popup_Container/TapToContinue\"}\n"
        "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
        "{\"do\": \"quit\"}\n",
        60 * 600, "", /*levelTutorialsSeen=*/false);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_TRUE(EndedIn(first, "Map")) << first.output;
    EXPECT_EQ(ReadSave(data, "crd")["_currentLevel"], 2);
    const auto firstLog = ReadSessionLog(data.File("Logs/1.log"));
    EXPECT_EQ(CountStarting(firstLog, kStarted), 1);
    // The last pill starts the win chain and ends the tutorial in the same moment.
    ExpectEntriesInOrder(firstLog,
                         {std::string(kStarted) + "Level1Tutorial", "Game Win!", "Load Scene Map"});
    ExpectEntriesInOrder(
        firstLog,
        {std::string(kStarted) + "Level1Tutorial",
         "Tutorial Controller | Current Tutorial Finished: Level1Tutorial", "Load Scene Map"});
    const std::string shown = ReadSave(data, "tol").dump();
    EXPECT_NE(shown.find("\"Level1Tutorial\""), std::string::npos) << shown;

    // Back on level 1 in a new run: the tutorial is not offered again.
    const GameRun second = RunScript(data,
                                     "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
                                     "{\"do\": \"load\", \"level\": 1, \"scene\": \"Game\"}\n"
                                     "{\"do\": \"wait\", \"seconds\": 3}\n"
                                     "{\"do\": \"quit\"}\n");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const auto secondLog = ReadSessionLog(data.File("Logs/2.log"));
    ASSERT_NE(FindEntry(secondLog, "Load Scene"), nullptr);
    EXPECT_EQ(CountStarting(secondLog, kStarted), 0);
}

}  // namespace
}  // namespace pev
