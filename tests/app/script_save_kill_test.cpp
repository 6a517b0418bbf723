// A change killed at each point of its saving lands whole or not at all. Each case prepares a
// player, counts the save writer's disk steps of one action (a shop purchase, a quest bought,
// a win-streak claim, a daily-event step), then for each chosen step kills the built game just
// before it (`killAtSaveWrite`), starts it again and checks the folder: paid exactly once,
// nothing spent without what it bought, no claim paid twice, no damaged file set aside.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "pevrona_run.h"
#include "script_offer_steps.h"
#include "script_steps.h"
#include "support/temp_folder.h"

namespace pev {
namespace {
// Its own names: the folder's sources are compiled together.
namespace save_kill {

using namespace test;
namespace fs = std::filesystem;

std::string ArmAt(int write) {
    return Line("{\"do\": \"killAtSaveWrite\", \"write\": " + std::to_string(write) + "}");
}

const std::string kCountWrites = Line("{\"do\": \"saveWrites\"}");

// A start that reaches the map and stays a moment: what a kill left to finish is finished.
// The writer's thread can lag the frames on a loaded machine, and a store confirmation waits
// for its group: so the start waits for the writer, then gives the confirmation its delay.
const std::string kJustStart = kWaitMap + Wait(3) + kCountWrites + Wait(1) + kQuit;

void CopyFolder(const TempFolder& from, const TempFolder& to) {
    fs::copy(from.Path(), to.Path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

std::vector<std::string> SplitSteps(const std::string& text) {
    std::vector<std::string> steps;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find("; ", start);
        steps.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return steps;
}

// The steps the counting run logged.
std::vector<std::string> StepsOf(const GameRun& run) {
    static const std::regex kLine(R"((\d+) save writes since the kill point was armed: ([^\n]*))");
    std::smatch match;
    if (!std::regex_search(run.output, match, kLine) || std::stoi(match[1]) == 0) return {};
    return SplitSteps(match[2]);
}

// Every step when there are few; else the first and last, the two around the first write of
// the grant's file, and two at random.
std::vector<int> KillPoints(const std::vector<std::string>& steps, const std::string& grantFile,
                            std::mt19937& rng) {
    const int count = static_cast<int>(steps.size());
    std::set<int> points;
    if (count <= 8) {
        for (int i = 1; i <= count; ++i) points.insert(i);
    } else {
        points.insert(1);
        points.insert(count);
        for (int i = 0; i < count; ++i) {
            if (steps[i].find(grantFile) == std::string::npos) continue;
            points.insert(i + 1);
            points.insert(std::min(count, i + 2));
            break;
        }
        std::uniform_int_distribution<int> any(1, count);
        points.insert(any(rng));
        points.insert(any(rng));
    }
    return {points.begin(), points.end()};
}

std::vector<std::string> BadFiles(const TempFolder& data) {
    std::vector<std::string> bad;
    for (const auto& entry : fs::recursive_directory_iterator(data.Path())) {
        if (entry.path().extension() == ".bad") bad.push_back(entry.path().string());
    }
    return bad;
}

struct KillMode {
    // Builds the player the action starts from (in `data`, fresh).
    std::function<void(const TempFolder& data)> prepare;
    // The run: `arm` is put where the action's saving begins.
    std::function<std::string(const std::string& arm)> script;
    // The file whose first write is the grant's.
    std::string grantFile;
    // The start after a kill (on the action's clock where it sets one).
    std::string restart = kJustStart;
    // After the kill and a start: the state must be whole.
    std::function<void(const TempFolder& prepared, const TempFolder& data)> check;
};

void RunKillMode(const KillMode& mode) {
    TempFolder prepared;
    mode.prepare(prepared);

    // The whole action once, counting its steps.
    std::vector<std::string> steps;
    {
        TempFolder counted;
        CopyFolder(prepared, counted);
        const GameRun run = RunScript(counted, mode.script(ArmAt(0)) + kCountWrites + kQuit);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        steps = StepsOf(run);
        ASSERT_FALSE(steps.empty()) << "the action wrote nothing:\n" << run.output;
        SCOPED_TRACE("uninterrupted");
        mode.check(prepared, counted);
    }

    const unsigned seed = std::random_device{}();
    std::mt19937 rng(seed);
    std::string listed;
    for (std::size_t i = 0; i < steps.size(); ++i)
        listed += "\n  " + std::to_string(i + 1) + ": " + steps[i];
    const std::vector<int> points = KillPoints(steps, mode.grantFile, rng);
    std::string tried;
    for (const int point : points) tried += " " + std::to_string(point);
    std::printf("save kill test: %zu steps:%s\nkilled before steps:%s\n", steps.size(),
                listed.c_str(), tried.c_str());
    for (const int point : points) {
        SCOPED_TRACE("killed before step " + std::to_string(point) + " of " +
                     std::to_string(steps.size()) + " (seed " + std::to_string(seed) +
                     "):" + listed);
        // A run that fails before it is armed (a level that left its items out of reach)
        // says nothing of the saving: it is tried again from the prepared folder.
        std::unique_ptr<TempFolder> data;
        GameRun killed;
        for (int attempt = 0; attempt < 3; ++attempt) {
            data = std::make_unique<TempFolder>();
            CopyFolder(prepared, *data);
            killed = RunScript(*data, mode.script(ArmAt(point)) + kCountWrites + kQuit);
            if (killed.exitCode != 3 ||
                killed.output.find("\"killAtSaveWrite\"") != std::string::npos)
                break;
        }
        // 137 from the shell, or the signal itself when the shell ran the game in its place.
        ASSERT_TRUE(killed.exitCode == 137 || killed.exitCode == -1)
            << "exit " << killed.exitCode << "\n"
            << killed.output;
        const GameRun again = RunScript(*data, mode.restart);
        ASSERT_EQ(again.exitCode, 0) << again.output;
        mode.check(prepared, *data);
        EXPECT_EQ(BadFiles(*data), std::vector<std::string>{});
    }
}

long long AmountIn(const TempFolder& data, const std::string& name) {
    return Amount(ReadSave(data, "pyr"), name);
}

// ---- A shop purchase ---------------------------------------------------------------------

constexpr const char* kProduct = "kestro_101_coins";
constexpr long long kProductCoins = 1000;

TEST(ScriptSaveKillTest, AShopPurchaseKilledAtAnyWriteIsPaidOnceAndCompletes) {
    KillMode mode;
    mode.prepare = [](const TempFolder& data) {
        const GameRun run = RunScript(data, kWaitMap + kQuit);
        ASSERT_EQ(run.exitCode, 0) << run.output;
    };
    mode.script = [](const std::string& arm) {
        return kWaitMap + Line("{\"do\": \"tapUI\", \"path\": \"MapCanvas/BottomBar/Tab_Shop\"}") +
               arm +
               Line(std::string("{\"do\": \"tapProduct\", \"product\": \"") + kProduct +
                    "\", \"timeout\": 20}") +
               Line(
                   "{\"do\": \"waitPopup\", \"name\": \"Popup_PurchaseCompleteSingle_InOut\", "
                   "\"timeout\": 10}") +
               Line(
                   "{\"do\": \"tapUI\", \"popup\": \"Popup_PurchaseCompleteSingle_InOut\", "
                   "\"path\": \"ConfirmButton\"}") +
               Wait(3);
    };
    mode.grantFile = "pyr.json";
    mode.check = [](const TempFolder& prepared, const TempFolder& data) {
        EXPECT_EQ(AmountIn(data, "VirtualCurrency"),
                  AmountIn(prepared, "VirtualCurrency") + kProductCoins);
        const auto ledger = nlohmann::json::parse(ReadFile(data.File("sdk/store_ledger.json")));
        int transactions = 0;
        for (const auto& t : ledger["transactions"]) {
            ++transactions;
            EXPECT_EQ(t["state"], "complete") << ledger.dump();
        }
        EXPECT_EQ(transactions, 1) << ledger.dump();
    };
    RunKillMode(mode);
}

// ---- A quest bought with stars -----------------------------------------------------------

TEST(ScriptSaveKillTest, AQuestKilledAtAnyWriteIsEitherBoughtOrStillOpenWithItsStars) {
    KillMode mode;
    mode.prepare = [](const TempFolder& data) {
        const GameRun run = RunScript(data, kWaitMap + kQuit);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        OrderedJson balances = ReadSave(data, "pyr");
        for (auto& item : balances["_consumableData"]["ConsumableItems"])
            if (item["_name"] == "MetaCurrency") item["_amount"] = 15;
        WriteSave(data, "pyr", balances);
        // The room's first two quests are free: the one bought is the third.
        const GameRun placed = RunScript(
            data, kWaitMap + Line("{\"do\": \"placeQuests\", \"count\": 2}") + Wait(2) + kQuit);
        ASSERT_EQ(placed.exitCode, 0) << placed.output;
    };
    mode.script = [](const std::string& arm) {
        return kWaitMap + Line("{\"do\": \"waitRoom\", \"room\": 1}") +
               Line(
                   "{\"do\": \"tapUI\", \"path\": "
                   "\"MapCanvas/Windows/Page_Map/Decoration/BrushButton\"}") +
               Line("{\"do\": \"tapQuest\", \"quest\": 3, \"timeout\": 10}") +
               Line(
                   "{\"do\": \"tapUI\", \"path\": "
                   "\"MapCanvas/Windows/Page_Map/Decoration/QuestBar/Variation_2\"}") +
               Wait(1) + arm +
               Line(
                   "{\"do\": \"tapUI\", \"path\": "
                   "\"MapCanvas/Windows/Page_Map/Decoration/QuestBar/ConfirmButton\"}") +
               Wait(3);
    };
    mode.grantFile = "cpt.json";
    mode.check = [](const TempFolder& prepared, const TempFolder& data) {
        const long long spent = AmountIn(prepared, "MetaCurrency") - AmountIn(data, "MetaCurrency");
        const OrderedJson progress = ReadSave(data, "cpt");
        const bool placed = progress.contains("_concepts") && !progress["_concepts"].empty() &&
                            progress["_concepts"][0]["List"][2] != 0;
        EXPECT_TRUE((spent > 0) == placed)
            << "stars spent " << spent << ", quest placed " << placed << ": " << progress.dump();
        EXPECT_LE(spent, 1) << "one quest's price at most";
    };
    RunKillMode(mode);
}

// ---- A quest with a meta reward -----------------------------------------------------------

// The shipped table pays room 1's third quest 25 coins, in the quest's chain after it is placed.
constexpr long long kThirdQuestCoins = 25;

TEST(ScriptSaveKillTest, AQuestRewardKilledAtAnyWriteIsPaidOnceWithItsRecord) {
    KillMode mode;
    mode.prepare = [](const TempFolder& data) {
        MarkDecorationTutorialSeen(data);
        const GameRun run = RunScript(data, kWaitMap + kQuit);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        OrderedJson balances = ReadSave(data, "pyr");
        for (auto& item : balances["_consumableData"]["ConsumableItems"])
            if (item["_name"] == "MetaCurrency") item["_amount"] = 15;
        WriteSave(data, "pyr", balances);
        const GameRun placed = RunScript(
            data, kWaitMap + Line("{\"do\": \"placeQuests\", \"count\": 2}") + Wait(2) + kQuit);
        ASSERT_EQ(placed.exitCode, 0) << placed.output;
    };
    // The quest bought, its chain run to the end (the chest flown, any dialogue left open).
    mode.script = [](const std::string& arm) {
        return kWaitMap + Line("{\"do\": \"waitRoom\", \"room\": 1}") + arm +
               Line("{\"do\": \"placeQuests\", \"count\": 1, \"timeout\": 30}") +
               Line(
                   "{\"do\": \"waitLog\", \"text\": \"MetaRewardController (GiveReward) | "
                   "Transaction successful.\", \"timeout\": 30}") +
               Wait(4);
    };
    mode.grantFile = "pyr.json";
    mode.check = [](const TempFolder& prepared, const TempFolder& data) {
        const OrderedJson progress = ReadSave(data, "cpt");
        const bool placed = progress.contains("_concepts") && !progress["_concepts"].empty() &&
                            progress["_concepts"][0]["List"][2] != 0;
        const long long paid =
            AmountIn(data, "VirtualCurrency") - AmountIn(prepared, "VirtualCurrency");
        int records = 0;
        for (const auto& key : progress.value("_paidMetaRewards", OrderedJson::array()))
            records += key == "1.3" ? 1 : 0;
        // Placed: paid once, with its record (at the latest by the next start); else neither.
        EXPECT_EQ(paid, placed ? kThirdQuestCoins : 0) << progress.dump();
        EXPECT_EQ(records, placed ? 1 : 0) << progress.dump();
    };
    RunKillMode(mode);
}

// ---- A win-streak claim -------------------------------------------------------------------

nlohmann::json Coins(int amount) {
    return {{"ConsumableItems", {{{"_name", "VirtualCurrency"}, {"_amount", amount}}}}};
}

// A week whose ladder is one final rung: one win completes the run. A daily event blank every
// day keeps its own step out of it.
void WriteWinStreakDocuments(const TempFolder& data) {
    const nlohmann::json step = {{"StepStreakCount", 1},
                                 {"TotalStreakCount", 1},
                                 {"IsItFinalStep", true},
                                 {"ConsumableDataRewards", Coins(10)},
                                 {"ConsumableDataRewardsForFinalStep", Coins(50)}};
    const nlohmann::json run = {
        {"version", 99},
        {"WinStreakData",
         {{"Key", "WinStreak"},
          {"WinStreakActiveDaysList",
           {{{"StartDayIndex", 0}, {"FinishDayIndex", 7}, {"EventName", "week"}}}},
          {"NormalScreenSloganLocalizationKey", "WinStreak_Slogan_Normal"},
          {"WinStreakStepDataList", {step}}}}};
    WriteFile(data.File("ws"), run.dump());
    WriteBlankDailyEvent(data);
}

const std::string kTapToContinue = Line(
    "{\"do\": \"tapUI\", \"popup\": \"Screen_GameWin\", \"path\": "
    "\"Popup_Container/TapToContinue\"}");

std::string WinLevel(int level) {
    return Line("{\"do\": \"load\", \"level\": " + std::to_string(level) +
                ", \"scene\": \"Game\"}") +
           Line("{\"do\": \"solve\", \"timeout\": 300}") +
           Line("{\"do\": \"waitPopup\", \"name\": \"Screen_GameWin\", \"timeout\": 30}") +
           kTapToContinue + kWaitMap;
}

TEST(ScriptSaveKillTest, AWinStreakClaimKilledAtAnyWriteIsPaidWithItsFlagsOrNotAtAll) {
    KillMode mode;
    mode.prepare = [](const TempFolder& data) {
        MarkDecorationTutorialSeen(data);
        WriteWinStreakDocuments(data);
        GameRun run = RunScript(data, SetClock("2025-03-10 08:00:00") + kWaitMap + Wait(3) + kQuit);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        run = RunScript(data, SetClock("2025-03-10 09:00:00") + kWaitMap + WinLevel(12) +
                                  Line("{\"do\": \"waitPopup\", \"name\": "
                                       "\"Screen_WinStreak_Info\", \"timeout\": 60}") +
                                  TapUI("Screen_WinStreak_Info", "CloseButton") + Wait(8) + kQuit);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        ASSERT_TRUE(ReadSave(data, "wsdm")["_isCompleted"]) << ReadSave(data, "wsdm").dump();
    };
    mode.script = [](const std::string& arm) {
        return SetClock("2025-03-10 14:00:00") + kWaitMap +
               Line(
                   "{\"do\": \"waitPopup\", \"name\": \"Screen_WinStreak_UnclaimedRewards\", "
                   "\"timeout\": 60}") +
               Wait(1) + arm + TapUI("Screen_WinStreak_UnclaimedRewards", "ClaimButton") + Wait(5);
    };
    mode.restart = SetClock("2025-03-10 14:10:00") + kJustStart;
    mode.grantFile = "pyr.json";
    mode.check = [](const TempFolder& prepared, const TempFolder& data) {
        const long long paid =
            AmountIn(data, "VirtualCurrency") - AmountIn(prepared, "VirtualCurrency");
        const bool claimed = ReadSave(data, "wsdm").value("_isAllAvailableRewardsClaimed", false);
        EXPECT_EQ(paid, claimed ? 50 : 0)
            << "the run's final-step reward, with its claimed flags or not at all";
    };
    RunKillMode(mode);
}

// ---- A daily-event step -------------------------------------------------------------------

void WriteDailyEventSchedule(const TempFolder& data) {
    const nlohmann::json schedule = {
        {"version", 99},
        {"openingLevel", 11},
        {"events",
         {{{"eventTypeString", "redColor"},
           {"eventSteps",
            {{{"targetAmount", 3}, {"gift", {{"ConsumableItems", {GiftItem("MPPowerUp2", 2)}}}}}}},
           {"startDateString", "2025-03-10 00:00:00"},
           {"eventDurationDays", 1}}}}};
    WriteFile(data.File("de"), schedule.dump());
}

TEST(ScriptSaveKillTest, ADailyEventStepKilledAtAnyWriteIsPaidWithItsStepOrNotAtAll) {
    KillMode mode;
    mode.prepare = [](const TempFolder& data) {
        MarkDecorationTutorialSeen(data);
        WriteDailyEventSchedule(data);
        const GameRun boot = RunScript(data, SetClock("2025-03-10 08:00:00") + kWaitMap + kQuit);
        ASSERT_EQ(boot.exitCode, 0) << boot.output;
        // Past the event's opening level.
        OrderedJson core = ReadSave(data, "crd");
        core["_currentLevel"] = 12;
        WriteSave(data, "crd", core);
        const GameRun run = RunScript(
            data, SetClock("2025-03-10 09:00:00") + kWaitMap +
                      Line("{\"do\": \"waitPopup\", \"name\": \"Popup_DailyEvent_Target\"}") +
                      TapUI("Popup_DailyEvent_Target", "CloseButton") + Wait(2) + kQuit);
        ASSERT_EQ(run.exitCode, 0) << run.output;
    };
    mode.restart = SetClock("2025-03-10 09:45:00") + kJustStart;
    // The event items taken and the level won (whose own saving the win kill test tries), then
    // the step paid.
    mode.script = [](const std::string& arm) {
        std::string script = SetClock("2025-03-10 09:30:00") + kWaitMap +
                             Line("{\"do\": \"load\", \"level\": 14, \"scene\": \"Game\"}");
        for (int i = 0; i < 3; ++i) script += Line("{\"do\": \"tapEventItem\", \"timeout\": 300}");
        return script + Wait(4) + Line("{\"do\": \"solve\", \"timeout\": 300}") +
               Line("{\"do\": \"waitPopup\", \"name\": \"Screen_GameWin\", \"timeout\": 30}") +
               arm + kTapToContinue + kWaitMap + Wait(15);
    };
    mode.grantFile = "pyr.json";
    mode.check = [](const TempFolder& prepared, const TempFolder& data) {
        const long long paid = AmountIn(data, "MPPowerUp2") - AmountIn(prepared, "MPPowerUp2");
        const OrderedJson det = ReadSave(data, "det");
        const int step = det.value("_eventStep", 0);
        EXPECT_EQ(paid, step >= 1 ? 2 : 0)
            << "the step's gift with its step, or neither: " << det.dump();
        EXPECT_LE(step, 1);
    };
    RunKillMode(mode);
}

// ---- The buy-one-get-two free claim ------------------------------------------------------

constexpr const char* kBogtPopup = "Screen_LiveOpsOffers_BuyOneGetTwo";
// The start tier's two free rewards: 200 coins and 30 minutes of unlimited energy.
constexpr long long kBogtFreeCoins = 200;

std::string BogtClock(const std::string& time) {
    return SetClock("2025-03-10 " + time);
}

// The popup from the map button, then one tap on the first free step's claim.
std::string BogtFreeTap(const std::string& arm) {
    return Line("{\"do\": \"tapUI\", \"path\": \"" + std::string(kOffersMapButtonPath) + "\"}") +
           WaitOfferPopup(kBogtPopup) + Wait(1) + arm +
           TapUI(kBogtPopup, "FreeStep_0/ClaimButton") + Wait(4);
}

TEST(ScriptSaveKillTest, ABuyOneGetTwoFreeClaimKilledAtAnyWriteIsPaidWithItsFlagOrNotAtAll) {
    KillMode mode;
    // The kind the only one in range, its package bought and claimed on the map (the popup
    // comes back without its close button).
    mode.prepare = [](const TempFolder& data) {
        WriteOfferSchedule(data);
        WriteNoOfferCaches(data, "bogtdj");
        ASSERT_EQ(FirstStartThenLevelSixteen(data, BogtClock("09:00:00")),
                  "BuyOneGetTwoController");
        const GameRun run = RunScript(
            data, BogtClock("09:10:00") + kWaitMap + WinCurrentLevelForOffer() +
                      WaitOfferPopup(kBogtPopup) + Wait(1) +
                      Line("{\"do\": \"tapProduct\", \"product\": \"offer_buyonegettwo_t1\", "
                           "\"timeout\": 20}") +
                      WaitOfferPopup(kOfferCompletePopup, 20) + Wait(1) +
                      TapUI(kOfferCompletePopup, "ClaimButton") + WaitOfferPopup(kBogtPopup, 20) +
                      Wait(3) + kQuit);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const OrderedJson model = ReadSave(data, "bogtdm");
        ASSERT_TRUE(model.value("_isOfferDone", false)) << model.dump();
        ASSERT_FALSE(model.value("_isFreeConsumableClaimed", true)) << model.dump();
    };
    mode.script = [](const std::string& arm) {
        return BogtClock("10:00:00") + kWaitMap + BogtFreeTap(arm);
    };
    mode.restart = BogtClock("10:10:00") + kJustStart;
    mode.grantFile = "pyr.json";
    mode.check = [](const TempFolder& prepared, const TempFolder& data) {
        const auto paid = [&] {
            return AmountIn(data, "VirtualCurrency") - AmountIn(prepared, "VirtualCurrency");
        };
        const auto claimed = [&] {
            return ReadSave(data, "bogtdm").value("_isFreeConsumableClaimed", false);
        };
        EXPECT_EQ(paid(), claimed() ? kBogtFreeCoins : 0)
            << "both rewards with the claimed flag, or neither: "
            << ReadSave(data, "bogtdm").dump();
        if (claimed()) return;
        // Nothing landed: a new tap pays once.
        const GameRun again = RunScript(
            data, BogtClock("10:20:00") + kWaitMap + BogtFreeTap("") + kCountWrites + kQuit);
        ASSERT_EQ(again.exitCode, 0) << again.output;
        EXPECT_TRUE(claimed());
        EXPECT_EQ(paid(), kBogtFreeCoins);
    };
    RunKillMode(mode);
}

}  // namespace save_kill
}  // namespace
}  // namespace pev
