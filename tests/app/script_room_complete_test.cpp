// A room finished on the map in the built game: its quests placed as a player does, the
// room's celebration played through, the room's reward paid once and kept paid.
#include <string>

#include <gtest/gtest.h>

#include "pevrona_run.h"
#include "script_steps.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using namespace test;

// The script waits for this text and the checks count it, so both depend on the game's exact
// wording.
constexpr const char* kPaid = "Concept Reward | Transaction successful.";
constexpr const char* kTapToContinue = "Popup_Container/TapToContinue";

// Enough stars for every quest of the first room.
void GiveStars(const TempFolder& data, long long stars) {
    // The save must already exist, so a run has to come first. The amount is replaced, not added
    // to.
    OrderedJson balances = ReadSave(data, "pyr");
    auto& items = balances["_consumableData"]["ConsumableItems"];
    bool found = false;
    for (auto& item : items) {
        if (item["_name"] == "MetaCurrency") {
            item["_amount"] = stars;
            found = true;
        }
    }
    // The save may have no star entry yet, in which case the loop changes nothing and one is
    // appended. items is a reference into balances, so either change reaches the file.
    if (!found) items.push_back({{"_name", "MetaCurrency"}, {"_amount", stars}, {"_maxCount", -1}});
    WriteSave(data, "pyr", balances);
}

std::string WaitFor(const std::string& screen) {
    return Line("{\"do\": \"waitPopup\", \"name\": \"" + screen + "\", \"timeout\": 60}");
}

std::string Tap(const std::string& screen, const std::string& path) {
    return Line("{\"do\": \"tapUI\", \"popup\": \"" + screen + "\", \"path\": \"" + path + "\"}");
}

std::string TapThrough(const std::string& screen) {
    return WaitFor(screen) + Tap(screen, kTapToContinue);
}

// The photo screen offers its tap to continue only once the photo is taken; the motto
// screen shows its button once the motto is in. Game time is frame time in script mode.
std::string TakeThePhoto() {
    return WaitFor("Screen_AreaCompletedPhoto") +
           Tap("Screen_AreaCompletedPhoto", "Popup_Container/TakePhotoButton") +
           Line("{\"do\": \"wait\", \"seconds\": 1.5}") +
           Tap("Screen_AreaCompletedPhoto", kTapToContinue);
}

std::string ReadTheMotto() {
    return WaitFor("Screen_DecorationMotto") + Line("{\"do\": \"wait\", \"seconds\": 1.5}") +
           Tap("Screen_DecorationMotto", kTapToContinue);
}

TEST(ScriptRoomComplete, TheFirstRoomFinishedOnTheMapIsPaidOnce) {
    TempFolder data;
    ASSERT_EQ(RunScript(data, Line("{\"do\": \"waitScene\", \"scene\": \"Map\"}") +
                                  Line("{\"do\": \"quit\"}"))
                  .exitCode,
              0);
    GiveStars(data, 100000);
    const long long coinsBefore = Amount(ReadSave(data, "pyr"), "VirtualCurrency");

    const GameRun run = RunScript(
        data, Line("{\"do\": \"waitScene\", \"scene\": \"Map\"}") +
                  Line("{\"do\": \"placeQuests\", \"timeout\": 30}") +
                  TapThrough("Screen_AreaCompleted") + TakeThePhoto() +
                  Line(std::string("{\"do\": \"waitLog\", \"text\": \"") + kPaid + "\"}") +
                  Line("{\"do\": \"wait\", \"seconds\": 2}") +
                  Line("{\"do\": \"tapUI\", \"path\": "
                       "\"ChestClaimScreen(Clone)/Background\"}") +
                  ReadTheMotto() + Line("{\"do\": \"quit\"}"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto log = ReadSessionLog(data.File("Logs/2.log"));
    EXPECT_EQ(CountEntries(log, "Script line 2: placed quest "), 11);
    EXPECT_EQ(CountEntries(log, kPaid), 1);
    ExpectEntriesInOrder(
        log, {"Sequence Start ConceptCompleteSequence", "Script line 2: placed quest 11", kPaid});
    const OrderedJson rooms = ReadSave(data, "cpt");
    EXPECT_EQ(rooms["_rewardClaimed"], true);
    EXPECT_EQ(Amount(ReadSave(data, "pyr"), "VirtualCurrency"), coinsBefore + 100);

    // The next start finds the room paid.
    const GameRun again = RunScript(data, Line("{\"do\": \"waitScene\", \"scene\": \"Map\"}") +
                                              Line("{\"do\": \"wait\", \"seconds\": 2}") +
                                              Line("{\"do\": \"quit\"}"));
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(CountEntries(ReadSessionLog(data.File("Logs/3.log")), kPaid), 0);
    EXPECT_EQ(Amount(ReadSave(data, "pyr"), "VirtualCurrency"), coinsBefore + 100);
}

}  // namespace
}  // namespace pev
