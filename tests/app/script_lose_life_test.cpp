// A lost level in the built game costs one life, taken from the saved balances at the first
// move; its regeneration period starts at the run's time.
#include <chrono>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "pevrona_run.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using namespace test;

const OrderedJson* Item(const OrderedJson& balances, const std::string& name) {
    for (const auto& item : balances["_consumableData"]["ConsumableItems"])
        if (item["_name"] == name) return &item;
    return nullptr;
}

long long UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

TEST(ScriptLoseLife, ALostLevelLeavesOneLifeLessWithItsPeriodStartedAtTheRun) {
    TempFolder data;
    // The free play-on already taken, so the coin bar can be declined (two pages, two taps):
    // a first run writes the new player's files, then the play-on state is replaced.
    ASSERT_EQ(RunScript(data, "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n{\"do\": \"quit\"}\n")
                  .exitCode,
              0);
    WriteSave(data, "ponc", OrderedJson{{"_hasPlayerGetFreePlayOn", true}, {"_gameFailCount", 0}});
    const long long before = UnixNow();
    // A non-goal item is the first move; the time-out, both play-on offers declined, and the
    // retry popup's way back to the map.
    const GameRun run =
        RunScript(data,
                  "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
                  "{\"do\": \"load\", \"level\": 1, \"scene\": \"Game\"}\n"
                  "{\"do\": \"tap\", \"kind\": 1}\n"
                  "{\"do\": \"waitPopup\", \"name\": \"Bar_PlayOn_TimeOut\", \"timeout\": 120}\n"
                  "{\"do\": \"wait\", \"seconds\": 0.5}\n"
                  "{\"do\": \"tapUI\", \"popup\": \"Bar_PlayOn_TimeOut\", "
                  "\"path\": \"Popup_Container/Panel/CloseButton\"}\n"
                  "{\"do\": \"wait\", \"seconds\": 0.5}\n"
                  "{\"do\": \"tapUI\", \"popup\": \"Bar_PlayOn_TimeOut\", "
                  "\"path\": \"Popup_Container/Panel/CloseButton\"}\n"
                  "{\"do\": \"waitPopup\", \"name\": \"Bar_PlayOn_TimeOut_Rewarded\"}\n"
                  "{\"do\": \"tapUI\", \"popup\": \"Bar_PlayOn_TimeOut_Rewarded\", "
                  "\"path\": \"Popup_Container/Panel/CloseButton\"}\n"
                  "{\"do\": \"waitPopup\", \"name\": \"Popup_RetryLevel\"}\n"
                  "{\"do\": \"tapUI\", \"popup\": \"Popup_RetryLevel\", "
                  "\"path\": \"Popup_Container/Panel/MapButton\"}\n"
                  "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
                  "{\"do\": \"quit\"}\n");
    const long long after = UnixNow();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(EndedIn(run, "Map")) << run.output;

    const auto catalogue =
        nlohmann::json::parse(ReadFile(std::string(PEV_ASSETS_PATH) + "/ConsumableNames.json"));
    long long cap = 0;
    for (const auto& entry : catalogue["ConsumableItems"])
        if (entry["Name"] == "Energy") cap = entry["StartAmount"].get<long long>();
    const OrderedJson balances = ReadSave(data, "pyr");
    const OrderedJson* energy = Item(balances, "Energy");
    ASSERT_NE(energy, nullptr);
    EXPECT_EQ((*energy)["_amount"].get<long long>(), cap - 1);
    const long long start = (*energy)["_lastConsumeTime"].get<long long>();
    EXPECT_GE(start, before);
    EXPECT_LE(start, after);
}

}  // namespace
}  // namespace pev
