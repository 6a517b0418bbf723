// A room decorated quest by quest in the built game, then the next room unlocked: the room's
// reward is paid once and the room after it loads.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "pevrona_run.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using namespace test;

// Sets both how many quests the script taps and how long the saved list for room 1 must be.
constexpr int kRoom1Quests = 11;

// Builds three opening steps, four for each quest and two closing ones: 3 + 11 * 4 + 2 = 49 lines.
// The brush button is tapped once, before the first quest.
std::string Room1DecoratedScript() {
    std::string script =
        "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
        "{\"do\": \"waitRoom\", \"room\": 1}\n"
        "{\"do\": \"tapUI\", \"path\": \"MapCanvas/Windows/Page_Map/Decoration/BrushButton\"}\n";
    for (int quest = 1; quest <= kRoom1Quests; ++quest) {
        script +=
            "{\"do\": \"tapQuest\", \"quest\": " + std::to_string(quest) + ", \"timeout\": 10}\n";
        // Picking Variation_2 for every quest is why the saved list is later expected to hold only
        // the value 2.
        script +=
            "{\"do\": \"tapUI\", \"path\": "
            "\"MapCanvas/Windows/Page_Map/Decoration/QuestBar/Variation_2\"}\n"
            // The variation counts once its fade has played, as the player sees it.
            "{\"do\": \"wait\", \"seconds\": 1}\n"
            "{\"do\": \"tapUI\", \"path\": "
            "\"MapCanvas/Windows/Page_Map/Decoration/QuestBar/ConfirmButton\"}\n";
    }
    // The wait leaves three seconds between the last confirm and the quit.
    return script + "{\"do\": \"wait\", \"seconds\": 3}\n{\"do\": \"quit\"}\n";
}

TEST(ScriptRoomUnlock, ARoomDecoratedQuestByQuestIsPaidOnceAndTheNextRoomLoads) {
    TempFolder data;
    // Writes the new player's save, which the star change below needs, and takes session log 1.
    const GameRun first = RunScript(data,
                                    "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
                                    "{\"do\": \"quit\"}\n");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    OrderedJson balances = ReadSave(data, "pyr");
    // Sets the stars to a known 15, so the 5 expected after decorating mean that the eleven quests
    // took 10 in total.
    for (auto& item : balances["_consumableData"]["ConsumableItems"])
        if (item["_name"] == "MetaCurrency") item["_amount"] = 15;
    WriteSave(data, "pyr", balances);
    // Taken before both later runs, so the coin check after the unlock covers the two together:
    // 100 more in all, whichever of them pays.
    const long long coins = Amount(balances, "VirtualCurrency");

    const GameRun decorate = RunScript(data, Room1DecoratedScript());
    ASSERT_EQ(decorate.exitCode, 0) << decorate.output;
    EXPECT_EQ(Amount(ReadSave(data, "pyr"), "MetaCurrency"), 5);
    const OrderedJson progress = ReadSave(data, "cpt");
    ASSERT_FALSE(progress["_concepts"].empty());
    // The parentheses make this a count and a value: eleven entries of 2, one for each quest.
    EXPECT_EQ(progress["_concepts"][0]["List"], OrderedJson(std::vector<int>(kRoom1Quests, 2)));

    // A separate start, so room 1's finished state has to come back from the save before the new
    // room button is tapped. Waiting for room 2 proves that it loaded, beyond the unlock screen
    // having opened.
    const GameRun unlock =
        RunScript(data,
                  "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
                  "{\"do\": \"waitRoom\", \"room\": 1}\n"
                  "{\"do\": \"tapUI\", \"path\": \"MapCanvas/Windows/Page_Map/Decoration/"
                  "NewRoomButton\"}\n"
                  "{\"do\": \"waitPopup\", \"name\": \"Screen_DecorationNewRoomUnlocked\"}\n"
                  "{\"do\": \"waitRoom\", \"room\": 2}\n"
                  "{\"do\": \"wait\", \"seconds\": 1}\n"
                  "{\"do\": \"quit\"}\n");
    ASSERT_EQ(unlock.exitCode, 0) << unlock.output;
    EXPECT_EQ(Amount(ReadSave(data, "pyr"), "VirtualCurrency"), coins + 100) << "paid once";
    const OrderedJson next = ReadSave(data, "cpt");
    EXPECT_EQ(next["_currentConcept"], 2);
    // The flag now belongs to room 2, so it must be false again although room 1 has been paid.
    EXPECT_EQ(next["_rewardClaimed"], false);
    // Stops the test before the second entry is indexed if room 2 wasn't added.
    ASSERT_EQ(next["_concepts"].size(), 2u);
    EXPECT_EQ(next["_concepts"][0]["List"], OrderedJson(std::vector<int>(kRoom1Quests, 2)));
    // Room 2 starts with ten entries, all 0, while room 1 keeps its eleven 2s.
    EXPECT_EQ(next["_concepts"][1]["List"], OrderedJson(std::vector<int>(10, 0)));
    EXPECT_NE(ReadFile(data.File("Logs/3.log")).find("PlayerConceptProgress - Current Concept: 2"),
              std::string::npos);
    // One report of the finished room, under room 1's token.
    const std::string token = nlohmann::json::parse(
        ReadFile(std::string(PEV_ASSETS_PATH) +
                 "/settings/EventTokens.json"))["fields"]["RoomComplete"]["1"];
    int calls = 0;
    std::istringstream lines(ReadFile(data.File("sdk/attribution.jsonl")));
    for (std::string line; std::getline(lines, line);) {
        // With exceptions off, a line that isn't valid JSON gives a discarded value. It fails
        // is_object and is skipped, and that test must come first because value() throws on
        // anything but an object.
        const auto record = nlohmann::json::parse(line, nullptr, false);
        if (record.is_object() && record.value("name", "") == "TrackEvent" &&
            record["args"].value("token", "") == token)
            ++calls;
    }
    // A count of 0 would mean the finished room went unreported, and 2 that it was reported again.
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace pev
