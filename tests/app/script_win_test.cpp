// A level won end to end in the built game, driven by a script: from the map into the level,
// solved, through the win screen and back to the map; the saves prove the win.
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "pevrona_run.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using namespace test;

struct WinRun {
    int level;
    const char* scene;
};

void PrintTo(const WinRun& run, std::ostream* out) {
    *out << "level " << run.level << " as " << run.scene;
}

class ScriptWinTest : public ::testing::TestWithParam<WinRun> {};

// The last shipped level.
constexpr int kLastLevel = 50;

TEST_P(ScriptWinTest, TheWonLevelIsRecordedRewardedAndLeftForTheMap) {
    const WinRun param = GetParam();
    TempFolder data;
    MarkDecorationTutorialSeen(data);
    const GameRun run =
        RunScript(data,
                  "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
                  "{\"do\": \"load\", \"level\": " +
                      std::to_string(param.level) + ", \"scene\": \"" + param.scene +
                      "\"}\n"
                      // Game seconds, as every time-out: a bound on a solver that stops
                      // playing, well inside the last level's own timer.
                      "{\"do\": \"solve\", \"timeout\": 300}\n"
                      "{\"do\": \"waitPopup\", \"name\": \"Screen_GameWin\", \"timeout\": 20}\n"
                      "{\"do\": \"tapUI\", \"popup\": \"Screen_GameWin\", "
                      "\"path\": \"Popup_Container/TapToContinue\"}\n"
                      "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
                      "{\"do\": \"quit\"}\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(EndedIn(run, "Map")) << run.output;

    EXPECT_EQ(ReadSave(data, "crd")["_currentLevel"], param.level + 1);
    EXPECT_EQ(ResultsOf(ReadSave(data, "lrdm"), param.level), std::vector<int>{1}) << "one Win";
    const OrderedJson balances = ReadSave(data, "pyr");
    EXPECT_EQ(Amount(balances, "MetaCurrency"), StartAmount("MetaCurrency") + 1);
    const long long stars =
        Amount(balances, "CollectablePoint1") - StartAmount("CollectablePoint1");
    EXPECT_GE(stars, 1);
    EXPECT_LE(stars, 3);
    const auto prefs = nlohmann::json::parse(ReadFile(data.File("prefs.json")));
    EXPECT_EQ(prefs["int"]["Zoduru_Int"], 1);

    const auto entries = ReadSessionLog(data.File("Logs/1.log"));
    ExpectEntriesInOrder(entries, {"Starting Win Actions...", "Game Win!", "Load Scene Map"});

    // Past the last level there is no asset to ask for: a warning, once, and no crash report.
    // (The game server's sign-in tries, which no server answers here, report their own.)
    std::string reports;
    if (std::filesystem::exists(data.File("crash_reports.jsonl"))) {
        std::istringstream lines(ReadFile(data.File("crash_reports.jsonl")));
        for (std::string line; std::getline(lines, line);) {
            if (line.find("pev::server::") == std::string::npos) reports += line + "\n";
        }
    }
    EXPECT_EQ(reports, "");
    const std::string pastLast = "OnCurrentLevelChangedLoadScriptableLevelBase: level " +
                                 std::to_string(kLastLevel + 1) + " lies past";
    const auto warnings = std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) {
        return e.level == 'W' && e.message.rfind(pastLast, 0) == 0;
    });
    EXPECT_EQ(warnings, param.level == kLastLevel ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Wins, ScriptWinTest,
                         ::testing::Values(WinRun{1, "Game"}, WinRun{1, "LevelCommon"},
                                           WinRun{kLastLevel, "Game"}),
                         [](const auto& info) {
                             return "Level_" + std::to_string(info.param.level) + "_as_" +
                                    info.param.scene;
                         });

// The seed of a run reaches the game's generators.
TEST(ScriptSeedTest, TheRunsSeedReachesTheGame) {
    TempFolder data;
    const GameRun run = RunScript(data,
                                  "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
                                  "{\"do\": \"quit\"}\n",
                                  60 * 600, "", true, true, 5);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto entries = ReadSessionLog(data.File("Logs/1.log"));
    const LogEntry* seeded = FindEntry(entries, "Random | seeded with ");
    ASSERT_NE(seeded, nullptr) << run.output;
    EXPECT_EQ(seeded->message, "Random | seeded with 5");
}

// What a seeded level run leaves to compare: the frames of its steps and what the save keeps.
struct SeededWin {
    int exitCode = -1;
    long solveFrame = -1;
    long winFrame = -1;
    long long frames = -1;
    long long stars = -1;
    std::string results;

    bool operator==(const SeededWin&) const = default;
};

void PrintTo(const SeededWin& w, std::ostream* out) {
    *out << "exit " << w.exitCode << ", solve from frame " << w.solveFrame << ", won on frame "
         << w.winFrame << ", " << w.frames << " frames, " << w.stars << " stars, results "
         << w.results;
}

SeededWin SolveLevelTenSeeded(int seed) {
    TempFolder data;
    MarkDecorationTutorialSeen(data);
    const GameRun run =
        RunScript(data,
                  "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
                  "{\"do\": \"load\", \"level\": 10, \"scene\": \"Game\"}\n"
                  "{\"do\": \"solve\", \"timeout\": 300}\n"
                  "{\"do\": \"waitPopup\", \"name\": \"Screen_GameWin\", \"timeout\": 20}\n"
                  "{\"do\": \"quit\"}\n",
                  60 * 600, "", true, true, seed);
    SeededWin win;
    win.exitCode = run.exitCode;
    if (run.exitCode != 0) {
        ADD_FAILURE() << run.output;
        return win;
    }
    win.frames = FramesOf(run);
    const auto entries = ReadSessionLog(data.File("Logs/1.log"));
    if (const LogEntry* solve = FindEntry(entries, "Script line 3: "))
        win.solveFrame = solve->frame;
    if (const LogEntry* won = FindEntry(entries, "Game Win!")) win.winFrame = won->frame;
    win.stars =
        Amount(ReadSave(data, "pyr"), "CollectablePoint1") - StartAmount("CollectablePoint1");
    win.results = ReadSave(data, "lrdm").dump();
    return win;
}

// One seed plays one game to the frame, however busy the machine: the level's loads complete
// on frames set by the script's own, so the pile and every tap of the solver follow.
TEST(ScriptSeedTest, OneSeedPlaysALevelAlikeToTheFrame) {
    constexpr int kSeed = 5;
    const SeededWin first = SolveLevelTenSeeded(kSeed);
    ASSERT_EQ(first.exitCode, 0);
    EXPECT_GT(first.solveFrame, 0);
    EXPECT_GT(first.winFrame, first.solveFrame);
    EXPECT_GE(first.stars, 1);
    EXPECT_EQ(SolveLevelTenSeeded(kSeed), first);
}

}  // namespace
}  // namespace pev
