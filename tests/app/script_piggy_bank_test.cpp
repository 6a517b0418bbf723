// The piggy bank end to end in the built game, with the shipped bank and a player at level 9
// who has not met it: its tutorial starts the bank, won levels fill it (each showing the
// game-win piggy screen), the map opens the popup once the first checkpoint is crossed, the
// buy button pays the step's coins once through the store stand-in, and the next week's
// first start begins a new bank.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "pevrona_run.h"
#include "script_steps.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using namespace test;

constexpr const char* kPopup = "Popup_PiggyBank";
constexpr const char* kScreen = "Screen_PiggyBank_GameWin";
constexpr const char* kSequenceDone = "Sequence: Sequence completed!";

std::string WaitPopup(const std::string& name, int timeout = 60) {
    return Line("{\"do\": \"waitPopup\", \"name\": \"" + name +
                "\", \"timeout\": " + std::to_string(timeout) + "}");
}
std::string WaitLog(const std::string& text, int timeout = 60) {
    return Line("{\"do\": \"waitLog\", \"text\": \"" + text +
                "\", \"timeout\": " + std::to_string(timeout) + "}");
}

// The level from the map to its win; the piggy screen comes and goes on its own before the
// win screen.
std::string WinLevel(int level) {
    return Line("{\"do\": \"load\", \"level\": " + std::to_string(level) +
                ", \"scene\": \"Game\"}") +
           Line("{\"do\": \"solve\", \"timeout\": 300}") + WaitPopup(kScreen) +
           WaitPopup("Screen_GameWin") +
           Line(
               "{\"do\": \"tapUI\", \"popup\": \"Screen_GameWin\", "
               "\"path\": \"Popup_Container/TapToContinue\"}") +
           kWaitMap;
}

GameRun Play(const TempFolder& data, const std::string& script) {
    return RunScript(data, script, 60 * 600, "", true, false);
}

int Opened(const TempFolder& data, int session, const std::string& popup) {
    return CountEntries(ReadSessionLog(data.File("Logs/" + std::to_string(session) + ".log")),
                        "PopupManager | " + popup + " added to popup stack.");
}

int Logged(const TempFolder& data, int session, const std::string& text) {
    return CountEntries(ReadSessionLog(data.File("Logs/" + std::to_string(session) + ".log")),
                        text);
}

std::string LedgerStates(const TempFolder& data) {
    const auto ledger = nlohmann::json::parse(ReadFile(data.File("sdk/store_ledger.json")));
    std::string states;
    for (const auto& t : ledger["transactions"]) {
        if (t["product"] != "kestro_701_piggy") continue;
        states += t["state"].get<std::string>() + ";";
    }
    return states;
}

TEST(ScriptPiggyBankTest, TheBankFillsOpensSellsItsStepOnceAndStartsAgainNextWeek) {
    TempFolder data;
    MarkDecorationTutorialSeen(data);
    WriteBlankDailyEvent(data);
    ASSERT_EQ(Play(data, SetClock("2025-03-11 09:00:00") + kWaitMap + kQuit).exitCode, 0);
    OrderedJson core = ReadSave(data, "crd");
    core["_currentLevel"] = 9;
    WriteSave(data, "crd", core);
    // A player at level 9 has had the daily reward's tutorial of level 6.
    OrderedJson shown = ReadSave(data, "tol");
    shown["_shownTutorials"].push_back("DailyReward");
    WriteSave(data, "tol", shown);

    // 1. The session's tutorial starts the bank; two wins fill it past its first mark.
    GameRun run =
        Play(data, SetClock("2025-03-11 10:00:00") + kWaitMap +
                       WaitLog("Tutorial Controller | Current Tutorial Started: PiggyBank") +
                       WaitLog(kSequenceDone) + WinLevel(9) + WaitLog(kSequenceDone) +
                       WinLevel(10) + WaitPopup(kPopup) + Wait(2) + TapUI(kPopup, "CloseButton") +
                       WaitLog(kSequenceDone) + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    OrderedJson bank = ReadSave(data, "pgbk");
    // Started on the map of 2025-03-11 10:00 UTC, a few game seconds in.
    EXPECT_GE(bank["_playerStartingDate"].get<long long>(), 1741687200);
    EXPECT_LT(bank["_playerStartingDate"].get<long long>(), 1741687200 + 60);
    EXPECT_EQ(bank["_currentStep"], 1);
    EXPECT_EQ(bank["_currentStepTempProgress"], 80);
    EXPECT_EQ(bank["_currentStepProgress"], 80);
    EXPECT_EQ(Opened(data, 2, kScreen), 2);
    EXPECT_EQ(Opened(data, 2, kPopup), 1);
    EXPECT_EQ(Logged(data, 2,
                     "PiggyBankAnalyticEventProvider | Push to stack a new event. Source : "
                     "piggy_sequence_mid"),
              1);

    // 2. The map button opens the popup; the buy button sells the step for its 80 coins.
    const long long before = Amount(ReadSave(data, "pyr"), "VirtualCurrency");
    run = Play(data, SetClock("2025-03-11 12:00:00") + kWaitMap + WaitLog(kSequenceDone) +
                         Line("{\"do\": \"tapUI\", \"path\": \"MapCanvas/PiggyBankMapButton\"}") +
                         WaitPopup(kPopup) + Wait(2) + TapUI(kPopup, "BuyButton") +
                         WaitLog("PiggyBankController (GiveReward) | Transaction successful.") +
                         WaitPopup(kPopup) + Wait(6) + TapUI(kPopup, "CloseButton") + Wait(2) +
                         kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Amount(ReadSave(data, "pyr"), "VirtualCurrency"), before + 80);
    bank = ReadSave(data, "pgbk");
    EXPECT_EQ(bank["_currentStep"], 2);
    EXPECT_EQ(bank["_currentStepTempProgress"], 0);
    EXPECT_EQ(LedgerStates(data), "complete;");

    // 3. The same day pays nothing again; next Monday after 08:00 a new bank starts and a won
    // level 11 fills it.
    run = Play(data, SetClock("2025-03-11 13:00:00") + kWaitMap + WaitLog(kSequenceDone) + Wait(2) +
                         kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Amount(ReadSave(data, "pyr"), "VirtualCurrency"), before + 80);
    EXPECT_EQ(ReadSave(data, "pgbk")["_currentStep"], 2);
    run = Play(data, SetClock("2025-03-17 09:00:00") + kWaitMap + WaitLog(kSequenceDone) +
                         WinLevel(11) + WaitLog(kSequenceDone) + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    bank = ReadSave(data, "pgbk");
    EXPECT_GE(bank["_playerStartingDate"].get<long long>(), 1742202000);  // 2025-03-17 09:00
    EXPECT_LT(bank["_playerStartingDate"].get<long long>(), 1742202000 + 60);
    EXPECT_EQ(bank["_currentStep"], 1);
    EXPECT_EQ(bank["_currentStepTempProgress"], 20);
    EXPECT_EQ(Amount(ReadSave(data, "pyr"), "VirtualCurrency"), before + 80);
}

}  // namespace
}  // namespace pev
