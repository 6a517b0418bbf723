// The battle pass end to end in the built game, on scripted clocks: the first map visit of a
// player who has seen the pass's tutorial starts a pass, won levels add their keys, the map
// button opens the pass and saves the shown keys, the premium pass is bought from its popup,
// the season ends at 08:00 UTC on the 1st, the unclaimed rewards are paid once and the next
// start begins a new pass.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "pevrona_run.h"
#include "script_steps.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using namespace test;

constexpr const char* kStart = "Popup_BattlePass_Start";
constexpr const char* kScreen = "Screen_BattlePass";
constexpr const char* kPurchase = "Popup_BattlePass_Purchase";
constexpr const char* kPurchased = "Screen_BattlePass_Purchase";
constexpr const char* kUnclaimed = "Screen_BattlePass_UnclaimedRewards";
constexpr const char* kFinished = "Popup_BattlePass_Finished";

// A daily event blank every day and a win streak without windows, so that neither opens
// anything on the map.
void WriteEventDocuments(const TempFolder& data) {
    WriteBlankDailyEvent(data);
    WriteNoWinStreakWindows(data);
}

// ...and the map's tutorials up to the pass's seen.
void WriteDocuments(const TempFolder& data) {
    MarkDecorationTutorialSeen(data);
    OrderedJson shown = ReadSave(data, "tol");
    shown["_shownTutorials"].push_back("BattlePass");
    WriteSave(data, "tol", shown);
    WriteEventDocuments(data);
}

std::string WaitPopup(const std::string& name, int timeout = 60) {
    return Line("{\"do\": \"waitPopup\", \"name\": \"" + name +
                "\", \"timeout\": " + std::to_string(timeout) + "}");
}

std::string WinLevel(int level) {
    return WinLevelBackToMap(level);
}

const std::string kTapMapButton =
    Line("{\"do\": \"tapUI\", \"path\": \"MapCanvas/BattlePassMapButton\"}");

int Opened(const TempFolder& data, int session, const std::string& popup) {
    return CountEntries(ReadSessionLog(data.File("Logs/" + std::to_string(session) + ".log")),
                        "PopupManager | " + popup + " added to popup stack.");
}

long long EnergyCap(const TempFolder& data) {
    const OrderedJson balances = ReadSave(data, "pyr");
    for (const auto& item : balances["_consumableData"]["ConsumableItems"])
        if (item["_name"] == "Energy") return item["_maxCount"].get<long long>();
    ADD_FAILURE() << "no Energy in the balances";
    return 0;
}

int ClaimedCount(const OrderedJson& pass, bool paid) {
    int count = 0;
    for (const auto& step : pass["_claimedList"])
        count += step[paid ? "Item2" : "Item1"].get<bool>();
    return count;
}

TEST(ScriptBattlePassTest, ASeasonStartsEarnsIsBoughtEndsAndTheNextOneStarts) {
    TempFolder data;
    WriteDocuments(data);

    // 1. The first map visit starts a pass; its start button opens the pass screen.
    GameRun run =
        RunScript(data, SetClock("2025-03-10 12:00:00") + kWaitMap + WaitPopup(kStart) + Wait(1) +
                            TapUI(kStart, "StartButton") + WaitPopup(kScreen) + Wait(2) + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    OrderedJson pass = ReadSave(data, "bps");
    // 2025-03-10 12:00:00 UTC, and the seconds of the boot.
    EXPECT_GE(pass["_playerStartingDate"].get<long long>(), 1741608000);
    EXPECT_LT(pass["_playerStartingDate"].get<long long>(), 1741608000 + 60);
    EXPECT_EQ(pass["_keyCount"], 1);
    EXPECT_EQ(pass["_tempKeyCount"], 1);
    EXPECT_EQ(pass["_claimedList"].size(), 31u);
    EXPECT_FALSE(pass["_isOwned"]);

    // 2. A normal, a hard and a super-hard level: 1, 3 and 5 keys; the map button opens the
    // pass, which shows the earned keys and keeps them as shown.
    const int keysAfter[] = {2, 5, 10};
    const int levels[] = {9, 10, 25};
    for (int i = 0; i < 3; ++i) {
        run = RunScript(data, SetClock("2025-03-11 1" + std::to_string(i) + ":00:00") + kWaitMap +
                                  WinLevel(levels[i]) + Wait(5) + kQuit);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        pass = ReadSave(data, "bps");
        EXPECT_EQ(pass["_tempKeyCount"], keysAfter[i]) << "level " << levels[i];
        EXPECT_EQ(pass["_keyCount"], 1) << "shown only when the pass is opened";
    }
    run = RunScript(data, SetClock("2025-03-12 12:00:00") + kWaitMap + Wait(3) + kTapMapButton +
                              WaitPopup(kScreen) + Wait(8) + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ReadSave(data, "bps")["_keyCount"], 10);

    // 3. The premium pass bought from the purchase popup over the pass screen.
    const long long cap = EnergyCap(data);
    run = RunScript(data, SetClock("2025-03-12 13:00:00") +
                              Line("{\"do\": \"purchaseAnswer\", \"answer\": \"success\"}") +
                              kWaitMap + Wait(3) + kTapMapButton + WaitPopup(kScreen) + Wait(3) +
                              TapUI(kScreen, "ActivateButton") + WaitPopup(kPurchase) + Wait(1) +
                              TapUI(kPurchase, "BuyButton") + WaitPopup(kPurchased) + Wait(2) +
                              kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    pass = ReadSave(data, "bps");
    EXPECT_TRUE(pass["_isOwned"]);
    EXPECT_TRUE(pass["_isBpBuyer"]);
    EXPECT_TRUE(pass["_claimedList"][0]["Item2"]) << "step 0's premium reward comes with it";
    EXPECT_EQ(cap, 5);
    EXPECT_EQ(EnergyCap(data), 8);

    // 4. Ten minutes before the end a won level still adds its key; at 08:00 one adds none,
    // and the map visit after it pays what was left unclaimed, once, then shows the end.
    run =
        RunScript(data, SetClock("2025-04-01 07:50:00") + kWaitMap + WinLevel(11) + Wait(8) +
                            SetClock("2025-04-01 08:00:00") + WinLevel(12) + WaitPopup(kUnclaimed) +
                            Wait(1) + TapUI(kUnclaimed, "ClaimButton") + WaitPopup(kFinished) +
                            Wait(1) + TapUI(kFinished, "CloseButton") + Wait(3) + kQuit);
    const int session = 7;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    pass = ReadSave(data, "bps");
    EXPECT_EQ(pass["_tempKeyCount"], 11) << "the key of 07:50, none after the end";
    EXPECT_TRUE(pass["_seeFinishedPopup"]);
    const int freeClaimed = ClaimedCount(pass, false);
    const int paidClaimed = ClaimedCount(pass, true);
    EXPECT_GT(freeClaimed, 0);
    EXPECT_EQ(freeClaimed, paidClaimed) << "an owned pass pays both tracks of every reached step";
    EXPECT_EQ(EnergyCap(data), 5);
    EXPECT_EQ(Opened(data, session, kUnclaimed), 1);
    EXPECT_EQ(Opened(data, session, kFinished), 1);
    const OrderedJson balancesAfterEnd = ReadSave(data, "pyr");

    // 5. A restart an hour later: a new pass, not owned; the buyer flag stays, nothing is paid.
    run = RunScript(data, SetClock("2025-04-01 09:00:00") + kWaitMap + WaitPopup(kStart) + Wait(1) +
                              TapUI(kStart, "CloseButton") + Wait(2) + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    pass = ReadSave(data, "bps");
    EXPECT_GE(pass["_playerStartingDate"].get<long long>(), 1743498000) << "2025-04-01 09:00";
    EXPECT_LT(pass["_playerStartingDate"].get<long long>(), 1743498000 + 60);
    EXPECT_FALSE(pass["_isOwned"]);
    EXPECT_TRUE(pass["_isBpBuyer"]);
    EXPECT_EQ(pass["_tempKeyCount"], 1);
    EXPECT_EQ(ClaimedCount(pass, false) + ClaimedCount(pass, true), 0);
    EXPECT_EQ(Amount(ReadSave(data, "pyr"), "VirtualCurrency"),
              Amount(balancesAfterEnd, "VirtualCurrency"));
}

// A player reaching level 20 who has not had the pass's tutorial: the map's run starts a pass
// for them, opens the pass screen with its tutorial scroll and ends once the screen closes.
TEST(ScriptBattlePassTest, TheTutorialAtLevel20StartsThePassAndShowsItsScreen) {
    TempFolder data;
    MarkDecorationTutorialSeen(data);
    WriteEventDocuments(data);
    ASSERT_EQ(RunScript(data, kWaitMap + kQuit).exitCode, 0);
    OrderedJson core = ReadSave(data, "crd");
    core["_currentLevel"] = 20;
    WriteSave(data, "crd", core);

    const GameRun run = RunScript(
        data, SetClock("2025-03-10 12:00:00") + kWaitMap +
                  Line("{\"do\": \"waitLog\", \"text\": \"Tutorial Controller | Current Tutorial "
                       "Started: BattlePass\"}") +
                  WaitPopup(kScreen) + Wait(7) + TapUI(kScreen, "CloseButton") +
                  Line("{\"do\": \"waitLog\", \"text\": \"Tutorial Controller | Current Tutorial "
                       "Finished\"}") +
                  Wait(2) + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    bool shown = false;
    const OrderedJson tol = ReadSave(data, "tol");
    for (const auto& name : tol["_shownTutorials"]) shown |= name == "BattlePass";
    EXPECT_TRUE(shown);
    const OrderedJson pass = ReadSave(data, "bps");
    EXPECT_GE(pass["_playerStartingDate"].get<long long>(), 1741608000);
    EXPECT_LT(pass["_playerStartingDate"].get<long long>(), 1741608000 + 60);
    EXPECT_EQ(pass["_claimedList"].size(), 31u);
    EXPECT_EQ(Opened(data, 2, kScreen), 1);
    EXPECT_EQ(Opened(data, 2, kStart), 0) << "the tutorial starts the pass itself";
}

}  // namespace
}  // namespace pev
