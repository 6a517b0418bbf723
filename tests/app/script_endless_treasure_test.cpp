// The endless treasure played in the built game on the shipped schedule by a player at level
// 16: the session list's introduction, a free, a rewarded and a bought step, a restart the
// same day, and the week's end into the six-window treasure.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "pevrona_run.h"
#include "script_steps.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using namespace test;

constexpr const char* kTreasureScreen3 = "Screen_EndlessTreasure3x";
constexpr const char* kTreasureScreen6 = "Screen_EndlessTreasure6x";
constexpr const char* kTreasureComplete = "Popup_EndlessTreasurePurchaseCompleteMultiple_Simple";
constexpr const char* kTreasureMapButton = "MapCanvas/EndlessTreasureMapButton";

// Without the treasure's keep-off; `environment` as RunScript takes it.
GameRun RunTreasureScript(const TempFolder& data, const std::string& script,
                          const std::string& environment = "") {
    MarkLevelTutorialsSeen(data);
    KeepDailyRewardOff(data);
    WriteFile(data.File("script.jsonl"), script);
    return RunPevronaWith("--headless --frames 60000 --script " +
                              Quoted(data.File("script.jsonl")) + " --data-dir " +
                              Quoted(data.Path()),
                          environment);
}

// The shipped "Three" treasure's first three rewards, summed by consumable.
std::map<std::string, long long> TreasureFirstThreeRewards() {
    const auto schedule = ShippedJson("ETScheduledLiveEventDataListWithDefault.json");
    const auto treasure =
        nlohmann::json::parse(schedule["_defaultLiveEvent"]["_dataJson"].get<std::string>());
    std::map<std::string, long long> sum;
    const auto& steps = treasure["EndlessTreasureDatas"][0]["TreasureDataModelList"];
    for (int i = 0; i < 3; ++i)
        for (const auto& item : steps[i]["ConsumableDataRewards"]["ConsumableItems"])
            sum[item["_name"].get<std::string>()] += item["_amount"].get<long long>();
    return sum;
}

int TreasureOpenings(const TempFolder& data, int session, const char* popup) {
    int count = 0;
    for (const auto& entry : ReadSessionLog(data.File("Logs/" + std::to_string(session) + ".log")))
        if (entry.message == std::string("PopupManager | ") + popup + " added to popup stack.")
            ++count;
    return count;
}

std::string TreasureClaimLine(int timeout = 30) {
    return Line("{\"do\": \"tapTreasureClaim\", \"timeout\": " + std::to_string(timeout) + "}");
}
std::string WaitTreasurePopup(const char* popup) {
    return Line(std::string("{\"do\": \"waitPopup\", \"name\": \"") + popup +
                "\", \"timeout\": 60}");
}
std::string TapTreasureMapButton() {
    return Line(std::string("{\"do\": \"tapUI\", \"path\": \"") + kTreasureMapButton + "\"}");
}

// A player at level 16 past the map's tutorials, with the daily event blank and the win
// streak without windows; a first start at level 1 made the saves.
void WriteTreasurePlayer(const TempFolder& data) {
    MarkDecorationTutorialSeen(data);
    WriteBlankDailyEvent(data);
    WriteNoWinStreakWindows(data);
    ASSERT_EQ(RunTreasureScript(data, SetClock("2025-03-11 09:00:00") + kWaitMap + Wait(2) + kQuit)
                  .exitCode,
              0);
    OrderedJson core = ReadSave(data, "crd");
    core["_currentLevel"] = 16;
    WriteSave(data, "crd", core);
    OrderedJson shown = ReadSave(data, "tol");
    for (const char* name : {"DailyReward", "WinStreak", "Offers"})
        shown["_shownTutorials"].push_back(name);
    WriteSave(data, "tol", shown);
}

TEST(ScriptEndlessTreasureTest, AWeekOfTheTreasurePaysEachStepOnceAndEndsIntoTheNext) {
    TempFolder data;
    WriteTreasurePlayer(data);
    const OrderedJson before = ReadSave(data, "pyr");

    // 1. Tuesday: the introduction, then a free, a rewarded and a bought step.
    ConnectivityProbe online;  // a purchase step is sold only online
    ASSERT_TRUE(online.Started());
    GameRun run = RunTreasureScript(
        data,
        SetClock("2025-03-11 10:00:00") + kWaitMap + WaitTreasurePopup(kTreasureScreen3) + Wait(1) +
            TreasureClaimLine() + Line("{\"do\": \"rewardedAd\", \"answer\": \"reward\"}") +
            TreasureClaimLine(120) +
            Line("{\"do\": \"waitLog\", \"text\": \"MediationAdsController | rewarded ad "
                 "hidden\"}") +
            Line("{\"do\": \"purchaseAnswer\", \"answer\": \"success\"}") + TreasureClaimLine() +
            WaitTreasurePopup(kTreasureComplete) + Wait(1) +
            TapUI(kTreasureComplete, "ClaimButton") + WaitTreasurePopup(kTreasureScreen3) +
            Wait(4) + kQuit,
        online.Environment());
    ASSERT_EQ(run.exitCode, 0) << run.output << ReadFile(data.File("Logs/2.log"));
    EXPECT_EQ(TreasureOpenings(data, 2, kTreasureScreen3), 1);
    OrderedJson treasure = ReadSave(data, "etdm");
    EXPECT_EQ(treasure["_currentDefaultKey"], "Three");
    EXPECT_EQ(treasure["_currentStepProgress"], 3);
    EXPECT_EQ(treasure["_currentDefaultFinishUtcUnixSeconds"], 1742198400);
    EXPECT_EQ(treasure["_isEndlessTreasureTutorialPopupShown"], true);
    const OrderedJson paid = ReadSave(data, "pyr");
    for (const auto& [name, amount] : TreasureFirstThreeRewards())
        EXPECT_EQ(Amount(paid, name), Amount(before, name) + amount) << name;

    // 2. A restart the same day grants nothing again and opens no treasure screen.
    run = RunTreasureScript(data, SetClock("2025-03-11 12:00:00") + kWaitMap + Wait(5) + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(TreasureOpenings(data, 3, kTreasureScreen3), 0);
    EXPECT_EQ(ReadSave(data, "pyr"), paid);
    EXPECT_EQ(ReadSave(data, "etdm")["_currentStepProgress"], 3);

    // 3. Monday before eight: the map button opens the week's screen; past eight, a pause and
    // a resume end it into the six-window treasure, which the button then opens.
    run = RunTreasureScript(
        data, SetClock("2025-03-17 07:59:00") + kWaitMap + Wait(2) + TapTreasureMapButton() +
                  WaitTreasurePopup(kTreasureScreen3) + SetClock("2025-03-17 08:00:05") + Wait(1) +
                  Line("{\"do\": \"pause\"}") + Wait(1) + Line("{\"do\": \"resume\"}") + Wait(4) +
                  TapTreasureMapButton() + WaitTreasurePopup(kTreasureScreen6) + Wait(1) + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    treasure = ReadSave(data, "etdm");
    EXPECT_EQ(treasure["_currentDefaultKey"], "Six");
    EXPECT_EQ(treasure["_currentStepProgress"], 0);
    EXPECT_EQ(treasure["_currentDefaultFinishUtcUnixSeconds"], 1742803200);
    EXPECT_EQ(TreasureOpenings(data, 4, kTreasureScreen3), 1);
    EXPECT_EQ(TreasureOpenings(data, 4, kTreasureScreen6), 1);
}

TEST(ScriptEndlessTreasureTest, TapTreasureClaimWithoutATreasureScreenTimesOut) {
    TempFolder data;
    const GameRun run =
        RunScript(data, kWaitMap + Line("{\"do\": \"tapTreasureClaim\", \"timeout\": 1}") + kQuit);
    EXPECT_EQ(run.exitCode, 3) << run.output;
    const auto entries = ReadSessionLog(data.File("Logs/1.log"));
    const LogEntry* error =
        FindEntry(entries, "Script line 2: timed out after 1 s: no treasure screen is open on top");
    ASSERT_NE(error, nullptr) << run.output;
    EXPECT_EQ(error->level, 'E');
}

}  // namespace
}  // namespace pev
