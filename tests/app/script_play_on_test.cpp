// A level lost by a full holder bar in the built game, continued from its play-on bar and
// then won: the continue is paid out once, so the saves hold one win, no loss and the win's
// rewards once.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "pevrona_run.h"
#include "script_steps.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using namespace test;

constexpr int kWin = 1;

TEST(ScriptPlayOn, ASpaceContinueGoesOnOnceAndTheLevelIsWon) {
    // The first shipped level where seven taps fill the bar with no triple.
    const int level = LevelToFillTheBar();
    ASSERT_GT(level, 0);
    std::string script =
        "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
        "{\"do\": \"load\", \"level\": " +
        std::to_string(level) +
        ", \"scene\": \"Game\"}\n"
        "{\"do\": \"wait\", \"seconds\": 2}\n";
    script += TapsToFillTheBar();
    script +=
        "{\"do\": \"waitPopup\", \"name\": \"Bar_PlayOn_OutOfMove\", \"timeout\": 30}\n"
        "{\"do\": \"tapUI\", \"popup\": \"Bar_PlayOn_OutOfMove\", "
        "\"path\": \"Popup_Container/Panel/ContinueButton\"}\n"
        "{\"do\": \"wait\", \"seconds\": 2}\n"
        "{\"do\": \"solve\", \"timeout\": 90}\n"
        "{\"do\": \"waitPopup\", \"name\": \"Screen_GameWin\", \"timeout\": 60}\n"
        "{\"do\": \"tapUI\", \"popup\": \"Screen_GameWin\", \"path\": "
        "\"Popup_Container/TapToContinue\"}\n"
        "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
        "{\"do\": \"quit\"}\n";
    TempFolder data;
    MarkDecorationTutorialSeen(data);
    const GameRun run = RunScript(data, script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(EndedIn(run, "Map")) << run.output;

    const OrderedJson history = ReadSave(data, "lrdm");
    EXPECT_EQ(history["_levelResults"], OrderedJson::array({kWin})) << "one Win, no Lose";
    EXPECT_EQ(ResultsOf(history, level), std::vector<int>{kWin});
    EXPECT_EQ(ReadSave(data, "crd")["_currentLevel"], level + 1);

    // The win's stars and its star point, each paid once.
    const OrderedJson balances = ReadSave(data, "pyr");
    EXPECT_EQ(Amount(balances, "MetaCurrency"), StartAmount("MetaCurrency") + 1);
    const long long points =
        Amount(balances, "CollectablePoint1") - StartAmount("CollectablePoint1");
    EXPECT_GE(points, 1);
    EXPECT_LE(points, 3);

    const auto log = ReadSessionLog(data.File("Logs/1.log"));
    ExpectEntriesInOrder(log, {kLoseLine, "Starting Win Actions...", "Game Win!"});
    EXPECT_EQ(CountEntries(log, kLoseLine), 1) << "the continue goes on once: no second loss";
    EXPECT_EQ(CountEntries(log, "Game Win!"), 1);
}

}  // namespace
}  // namespace pev
