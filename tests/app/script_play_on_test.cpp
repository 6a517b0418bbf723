// A level lost by a full holder bar in the built game, continued from its play-on bar and
// then won: the continue is paid out once, so the saves hold one win, no loss and the win's
// rewards once.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "pevrona_run.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using namespace test;

constexpr int kWin = 1;
constexpr const char* kLoseLine =
    "Game Lose, but still can be win, will wait for existing actions (board not stable, mission "
    "in outs, exploding powerups etc.)";

nlohmann::json Json(const std::string& file) {
    return nlohmann::json::parse(ReadFile(std::string(PEV_ASSETS_PATH) + "/" + file));
}

TEST(ScriptPlayOn, ASpaceContinueGoesOnOnceAndTheLevelIsWon) {
    // The first shipped level with four kinds of six items or more: seven taps, two each of
    // three kinds and one of the fourth, fill the bar with no triple, and a kind tapped twice
    // still has items within reach after its first tap.
    const int kTaps[] = {0, 0, 1, 1, 2, 2, 3};
    auto kindsOf = [](int number) {
        return Json("Level_" + std::to_string(number) + ".json")["fields"]["LevelItems"];
    };
    auto fits = [](const nlohmann::json& kinds) {
        if (kinds.size() < 4) return false;
        for (int kind = 0; kind < 4; ++kind)
            if (kinds[kind]["itemCount"].get<int>() < 6) return false;
        return true;
    };
    int level = 1;
    while (level < 50 && !fits(kindsOf(level))) ++level;
    ASSERT_TRUE(fits(kindsOf(level)));
    std::string script =
        "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
        "{\"do\": \"load\", \"level\": " +
        std::to_string(level) +
        ", \"scene\": \"Game\"}\n"
        "{\"do\": \"wait\", \"seconds\": 2}\n";
    for (int kind : kTaps) {
        script += "{\"do\": \"tap\", \"kind\": " + std::to_string(kind) + "}\n";
    }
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
    int losses = 0, wins = 0;
    for (const auto& entry : log) {
        losses += entry.message.rfind(kLoseLine, 0) == 0;
        wins += entry.message.rfind("Game Win!", 0) == 0;
    }
    EXPECT_EQ(losses, 1) << "the continue goes on once: no second loss";
    EXPECT_EQ(wins, 1);
}

}  // namespace
}  // namespace pev
