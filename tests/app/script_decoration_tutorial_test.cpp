// The decoration tutorial in the built game: after level 1 the map teaches the first
// decoration with two gifted stars, once, also across a restart in the middle of it.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "pevrona_run.h"
#include "script_steps.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using namespace test;

constexpr const char* kStarted = "Tutorial Controller | Current Tutorial Started: Decoration";
constexpr const char* kPopup = "Popup_Tutorial_Decoration";
constexpr const char* kLotusKey = "DecorationTutorialGivenLotus";

// A player who has seen the level tutorials only.
void SeedLevelTutorialsSeen(const TempFolder& data) {
    std::filesystem::create_directories(data.File("PD"));
    OrderedJson shown;
    shown["_shownTutorials"] = OrderedJson::array();
    for (const char* name : kShippedLevelTutorials) shown["_shownTutorials"].push_back(name);
    WriteSave(data, "tol", shown);
}

std::string WinLevel1() {
    return kWaitMap + Line("{\"do\": \"load\", \"level\": 1, \"scene\": \"Game\"}") +
           Line("{\"do\": \"solve\"}") +
           Line("{\"do\": \"waitPopup\", \"name\": \"Screen_GameWin\"}") +
           Line(
               "{\"do\": \"tapUI\", \"popup\": \"Screen_GameWin\", \"path\": "
               "\"Popup_Container/TapToContinue\"}") +
           kWaitMap;
}

std::string WaitTutorialPopup() {
    return Line(std::string("{\"do\": \"waitPopup\", \"name\": \"") + kPopup +
                "\", \"timeout\": 60}");
}

std::string FinishTutorial() {
    return Line(std::string("{\"do\": \"tapUI\", \"popup\": \"") + kPopup +
                "\", \"path\": \"Popup_Container/TapToContinue\"}") +
           Line("{\"do\": \"placeQuests\", \"count\": 1, \"timeout\": 30}") +
           Line(
               "{\"do\": \"waitLog\", \"text\": \"Tutorial Controller | Current Tutorial "
               "Finished\"}") +
           Wait(2);
}

bool Shown(const OrderedJson& tol, const std::string& name) {
    for (const auto& entry : tol["_shownTutorials"])
        if (entry == name) return true;
    return false;
}

TEST(ScriptDecorationTutorial, AfterLevel1TheLotusPaysTheFirstQuestOnceAcrossARestart) {
    TempFolder data;
    SeedLevelTutorialsSeen(data);
    // Stopped while the tutorial's popup is up: the lotus is given, the tutorial not done.
    const GameRun first = RunScript(data, WinLevel1() + WaitTutorialPopup() + kQuit);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const auto log1 = ReadSessionLog(data.File("Logs/1.log"));
    EXPECT_EQ(CountEntries(log1, kStarted), 1);
    OrderedJson tol = ReadSave(data, "tol");
    EXPECT_TRUE(Shown(tol, kLotusKey));
    EXPECT_FALSE(Shown(tol, "Decoration"));
    const long long starsAfterGift = Amount(ReadSave(data, "pyr"), "MetaCurrency");
    EXPECT_GE(starsAfterGift, 2);

    // The restart plays the tutorial again without a second gift, and ends it.
    const GameRun again =
        RunScript(data, kWaitMap + WaitTutorialPopup() + FinishTutorial() + kQuit);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const auto log3 = ReadSessionLog(data.File("Logs/2.log"));
    EXPECT_EQ(CountEntries(log3, kStarted), 1);
    EXPECT_EQ(CountEntries(log3, "Script line 4: placed quest "), 1);
    tol = ReadSave(data, "tol");
    EXPECT_TRUE(Shown(tol, "Decoration"));
    EXPECT_TRUE(Shown(tol, kLotusKey));
    // No second gift: the restart only paid the first quest.
    const long long firstQuestPrice =
        ShippedJson("decoration/rooms/Room_1/Quests/Quest_1.json")["fields"]["RequiredStar"];
    EXPECT_LE(firstQuestPrice, 2) << "the lotus pays the first quest";
    EXPECT_EQ(Amount(ReadSave(data, "pyr"), "MetaCurrency"), starsAfterGift - firstQuestPrice);

    // The map is usable afterwards: the tutorial does not come back and a level loads.
    const GameRun later =
        RunScript(data, kWaitMap + Wait(3) +
                            Line("{\"do\": \"load\", \"level\": 2, \"scene\": \"Game\"}") + kQuit);
    ASSERT_EQ(later.exitCode, 0) << later.output;
    EXPECT_EQ(CountEntries(ReadSessionLog(data.File("Logs/3.log")), kStarted), 0);
}

}  // namespace
}  // namespace pev
