// The cross promotion end to end in the built game: with a promotion window and level rules
// cached, coming back to the map from a listed win opens "Popup_CrossPromo"; its store button
// opens the game's https link and leaves it open, "do not show again" closes it for good.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "pevrona_run.h"
#include "script_steps.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using namespace test;

constexpr const char* kPromoPopup = "Popup_CrossPromo";
constexpr const char* kLink = "https://promo.example/game-b";

int PromoOpenings(const TempFolder& data, int session) {
    return CountEntries(ReadSessionLog(data.File("Logs/" + std::to_string(session) + ".log")),
                        std::string("PopupManager | ") + kPromoPopup + " added to popup stack.");
}

// A player who has had the map's tutorials, with the daily event blank, the win streak
// without windows and a fresh cross-promotion state. The promotion (the shipped example
// games) runs through March 2027; level 2, the map's level after winning level 1, is listed
// second, so it promotes the second game.
void WritePromoPlayer(const TempFolder& data) {
    MarkDecorationTutorialSeen(data);
    WriteBlankDailyEvent(data);
    WriteNoWinStreakWindows(data);
    WriteCrossPromoState(data, false);
    nlohmann::json window = {{"UtcDateRange",
                              {{"_start", "2027-03-01 00:00:00"},
                               {"_end", "2027-04-01 00:00:00"},
                               {"_isRepeating", false}}},
                             {"FirstGameName", "PromoGameA"},
                             {"SecondGameName", "PromoGameB"},
                             {"FirstGameCrossPromoLink", "https://promo.example/game-a"},
                             {"SecondGameCrossPromoLink", kLink}};
    WriteFile(data.File("cpddj"), nlohmann::json{{"version", 100}, {"DataList", {window}}}.dump());
    WriteFile(data.File("cpldj"), nlohmann::json{{"version", 100},
                                                 {"WinLevelList", {30, 2}},
                                                 {"LoseLevelRangeList", nlohmann::json::array()},
                                                 {"LevelRangeList", nlohmann::json::array()}}
                                      .dump());
}

TEST(ScriptCrossPromoTest, OfferedAfterAListedWinItsLinkOpensAndItCanBeSwitchedOff) {
    TempFolder data;
    WritePromoPlayer(data);
    GameRun run = RunScript(data, SetClock("2027-03-10 09:00:00") + kWaitMap + Wait(3) + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(PromoOpenings(data, 1), 0) << "the first map entry runs the session list";

    run = RunScript(data, SetClock("2027-03-10 10:00:00") + kWaitMap + WinLevelBackToMap(1) +
                              Line(std::string("{\"do\": \"waitPopup\", \"name\": \"") +
                                   kPromoPopup + "\", \"timeout\": 60}") +
                              Wait(1) + TapUI(kPromoPopup, "GetButton") + Wait(1) +
                              TapUI(kPromoPopup, "DoNotShowAgainButton") + Wait(3) + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(PromoOpenings(data, 2), 1);
    ExpectEntriesInOrder(
        ReadSessionLog(data.File("Logs/2.log")),
        {"Sequence: Current Sequence Element : CrossPromo",
         "PopupManager | Popup_CrossPromo added to popup stack.", std::string("Open URL: ") + kLink,
         "PopupManager | popup close request : Popup_CrossPromo"});
    EXPECT_EQ(ReadSave(data, "cpdm")["_doNotShowAgain"], true);
}

}  // namespace
}  // namespace pev
