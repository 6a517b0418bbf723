// The star track's map button, end to end: hidden while the track is kept off; with the
// shipped star table it shows on the map and a tap opens "Popup_StarReach".
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "pevrona_run.h"
#include "script_steps.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using namespace test;

constexpr const char* kStarPopup = "Popup_StarReach";
const std::string kTapStarButton =
    Line("{\"do\": \"tapUI\", \"path\": \"MapCanvas/StarReachMapButton\"}");
const std::string kStarSequenceDone =
    Line("{\"do\": \"waitLog\", \"text\": \"Sequence: Sequence completed!\", \"timeout\": 60}");

// The shared "sr" as the shop rewards write it, holding the shipped star lists too: the star
// track runs with its shipped table.
void ShipStarTable(const TempFolder& data) {
    OrderedJson shared = OrderedJson::parse(ReadFile(ShippedAssetsFolder() + "/ShopRewards.json"));
    const OrderedJson stars =
        OrderedJson::parse(ReadFile(ShippedAssetsFolder() + "/StarReach.json"));
    shared["Stars"] = stars["Stars"];
    shared["StarReachSteps"] = stars["StarReachSteps"];
    WriteFile(data.File("sr"), shared.dump());
}

void SetSavedStars(const TempFolder& data, long long stars) {
    OrderedJson balances = ReadSave(data, "pyr");
    bool found = false;
    for (auto& item : balances["_consumableData"]["ConsumableItems"]) {
        if (item["_name"] != "CollectablePoint1") continue;
        item["_amount"] = stars;
        found = true;
    }
    if (!found)
        balances["_consumableData"]["ConsumableItems"].push_back(
            {{"_name", "CollectablePoint1"}, {"_amount", stars}, {"_maxCount", -1}});
    WriteSave(data, "pyr", balances);
}

TEST(ScriptStarReach, TheMapButtonOpensTheStarPopupAndStaysHiddenWhileTheTrackIsKeptOff) {
    TempFolder data;
    MarkDecorationTutorialSeen(data);
    WriteBlankDailyEvent(data);
    GameRun run = RunScript(data, kWaitMap + kStarSequenceDone + kTapStarButton + kQuit);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("'MapCanvas/StarReachMapButton' is inactive"), std::string::npos)
        << run.output;

    std::filesystem::remove(data.File("sr"));
    ShipStarTable(data);
    SetSavedStars(data, 9);
    run = RunScript(data, kWaitMap + kStarSequenceDone + kTapStarButton +
                              Line(std::string("{\"do\": \"waitPopup\", \"name\": \"") +
                                   kStarPopup + "\", \"timeout\": 30}") +
                              Wait(1) + TapUI(kStarPopup, "CloseButton") + Wait(2) + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto log = ReadSessionLog(data.File("Logs/2.log"));
    EXPECT_EQ(
        CountEntries(log, std::string("PopupManager | ") + kStarPopup + " added to popup stack."),
        1);
    EXPECT_EQ(CountEntries(log, "StarReachMapButtonController |"), 0);
    // Opening it granted nothing.
    EXPECT_EQ(Amount(ReadSave(data, "pyr"), "CollectablePoint1"), 9);
}

}  // namespace
}  // namespace pev
