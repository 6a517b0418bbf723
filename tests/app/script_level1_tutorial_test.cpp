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

// A script that loads `level` from the map, plays `commands` and quits.
std::string LevelScript(int level, const std::string& commands) {
    return "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
           "{\"do\": \"load\", \"level\": " +
           std::to_string(level) + ", \"scene\": \"Game\"}\n" + commands + "{\"do\": \"quit\"}\n";
}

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
    const GameRun second = RunScript(data, LevelScript(1, "{\"do\": \"wait\", \"seconds\": 3}\n"));
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const auto secondLog = ReadSessionLog(data.File("Logs/2.log"));
    ASSERT_NE(FindEntry(secondLog, "Load Scene"), nullptr);
    EXPECT_EQ(CountStarting(secondLog, kStarted), 0);
}

// Level 1 of a fresh install played by `commands` between its load and its win screen; the
// run ends on the win, which moves the player on to level 2.
std::vector<LogEntry> WinFreshLevelOne(const TempFolder& data, const std::string& commands) {
    const GameRun run =
        RunScript(data,
                  LevelScript(1, commands + "{\"do\": \"waitPopup\", \"name\": "
                                            "\"Screen_GameWin\", \"timeout\": 30}\n"),
                  60 * 600, "", /*levelTutorialsSeen=*/false);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ReadSave(data, "crd")["_currentLevel"], 2);
    return ReadSessionLog(data.File("Logs/1.log"));
}

// On a fresh install the board takes no input until the tutorial's hint has opened: taps sent
// from the first frame of play wait for it, and each ends once its item has left the board.
TEST(ScriptLevel1TutorialTest, TapsSentBeforeTheTutorialOpensTheBoardWaitForIt) {
    TempFolder data;
    const auto entries = WinFreshLevelOne(data,
                                          "{\"do\": \"tap\", \"kind\": 0}\n"
                                          "{\"do\": \"tap\", \"kind\": 0}\n"
                                          "{\"do\": \"tap\", \"kind\": 0}\n");
    const LogEntry* hint = FindEntry(entries, "PopupManager | Popup_TutorialHint added");
    const LogEntry* secondTap = FindEntry(entries, "Script line 4: {");
    ASSERT_NE(hint, nullptr);
    ASSERT_NE(secondTap, nullptr);
    EXPECT_GE(secondTap->frame, hint->frame) << "the first tap ended before the board took it";
}

// `solve` on level 1 of a fresh install plays the tutorial through: the lit items, past the
// hint, in the tutorial's order.
TEST(ScriptLevel1TutorialTest, SolveOnAFreshInstallPlaysThroughTheTutorial) {
    TempFolder data;
    const auto entries = WinFreshLevelOne(data, "{\"do\": \"solve\", \"timeout\": 60}\n");
    ExpectEntriesInOrder(entries, {std::string(kStarted) + "Level1Tutorial", "Game Win!"});
    const std::string shown = ReadSave(data, "tol").dump();
    EXPECT_NE(shown.find("\"Level1Tutorial\""), std::string::npos) << shown;
}

// A level tutorial that waits for a booster press holds the board: `solve` fails at once and
// names it, rather than waiting out its time-out.
TEST(ScriptLevel1TutorialTest, SolveFailsAtOnceNamingATutorialThatWaitsForABooster) {
    TempFolder data;
    MarkDecorationTutorialSeen(data);
    OrderedJson shown = ReadSave(data, "tol");
    auto& names = shown["_shownTutorials"];
    names.erase(std::remove(names.begin(), names.end(), OrderedJson("UndoTutorial")), names.end());
    WriteSave(data, "tol", shown);
    const GameRun run = RunScript(data, LevelScript(3, "{\"do\": \"solve\", \"timeout\": 60}\n"));
    EXPECT_EQ(run.exitCode, 3) << run.output;
    const auto entries = ReadSessionLog(data.File("Logs/1.log"));
    const LogEntry* solve = FindEntry(entries, "Script line 3: {");
    const LogEntry* failed =
        FindEntry(entries,
                  "Script line 3: the level tutorial UndoTutorial holds input until a booster "
                  "button press");
    ASSERT_NE(solve, nullptr);
    ASSERT_NE(failed, nullptr) << run.output;
    EXPECT_LE(failed->frame - solve->frame, 1) << "at once, not at the time-out";
}

}  // namespace
}  // namespace pev
