// The map sequence in the built game: the session list after the boot scene, the map list
// after a won level, and a popup the player opens during the star flight holding that list.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pevrona_run.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using namespace test;

// Plays one scripted run of the built game and reads the order of events back from its console
// output. Lines splits that output, Find turns a log text into a line index, and TakenBetween
// collects the element names logged between two indexes. The test then compares indexes: a smaller
// one was logged earlier, and -1 means not found. Searches start from a marker found before,
// because the same texts can be logged in the session list and again in the map list.
constexpr const char* kTaken = "Sequence: Current Sequence Element : ";

// The output's lines, without the script's echo of its own commands.
std::vector<std::string> Lines(const std::string& output) {
    // The echo has to go because a waitLog command quotes the very text it waits for, so the
    // echoed command could be mistaken for the event.
    std::vector<std::string> lines;
    std::istringstream in(output);
    // getline removes the line feed but leaves a carriage return in place, which is why
    // TakenBetween trims the names.
    for (std::string line; std::getline(in, line);)
        if (line.find("Script line") == std::string::npos) lines.push_back(line);
    return lines;
}

// The index of the first line at or after `from` starting with `text`, or -1. (The nested
// flyer list logs its own lines after "Sub ".)
int Find(const std::vector<std::string>& lines, const std::string& text, int from = 0) {
    // rfind with position 0 can match nowhere but at the start of the line, so this is a prefix
    // test: a line beginning "Sub Sequence: " is passed over.
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
        if (lines[i].rfind(text, 0) == 0) return i;
    return -1;
}

// The names taken between two line indexes.
std::vector<std::string> TakenBetween(const std::vector<std::string>& lines, int from, int to) {
    std::vector<std::string> names;
    // The line at `to` is not included. With `to` at 0 the loop does not run and the result is
    // empty.
    for (int i = from; i < to; ++i) {
        if (lines[i].rfind(kTaken, 0) == 0) {
            // What follows the prefix is the name: "Sequence: Current Sequence Element :
            // PiggyBank" gives "PiggyBank", once trailing spaces and carriage returns are cut.
            std::string name = lines[i].substr(std::string(kTaken).size());
            while (!name.empty() && (name.back() == '\r' || name.back() == ' ')) name.pop_back();
            names.push_back(name);
        }
    }
    return names;
}

TEST(ScriptMapSequenceTest, TheSessionAndMapListsRunAndAPopupHoldsTheStarFlightsList) {
    TempFolder data;
    MarkDecorationTutorialSeen(data);
    // The first waitLog keeps the level from loading until the session list has completed. The tap
    // on LevelButton follows directly on the log line of the star element, so that the popup opens
    // while that element is running. The 3 seconds with the popup open give a list that was not
    // held the time to move on and be caught.
    const GameRun run =
        RunScript(data,
                  "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
                  "{\"do\": \"waitLog\", \"text\": \"Sequence: Sequence completed!\"}\n"
                  "{\"do\": \"load\", \"level\": 1, \"scene\": \"Game\"}\n"
                  "{\"do\": \"solve\", \"timeout\": 300}\n"
                  "{\"do\": \"waitPopup\", \"name\": \"Screen_GameWin\", \"timeout\": 20}\n"
                  "{\"do\": \"tapUI\", \"popup\": \"Screen_GameWin\", "
                  "\"path\": \"Popup_Container/TapToContinue\"}\n"
                  "{\"do\": \"waitLog\", \"text\": \"Sequence: Current Sequence Element : "
                  "GameWinRewardsMetaCurrency\"}\n"
                  "{\"do\": \"tapUI\", \"path\": \"MapCanvas/Windows/Page_Map/LevelButton\"}\n"
                  "{\"do\": \"waitPopup\", \"name\": \"Popup_LevelPlay\"}\n"
                  "{\"do\": \"wait\", \"seconds\": 3}\n"
                  "{\"do\": \"tapUI\", \"popup\": \"Popup_LevelPlay\", "
                  "\"path\": \"Popup_Container/Panel/LevelPlayCloseButton\"}\n"
                  "{\"do\": \"waitLog\", \"text\": \"Sequence: Current Sequence Element : "
                  "OffersMapSequence\"}\n"
                  "{\"do\": \"wait\", \"seconds\": 2}\n"
                  "{\"do\": \"quit\"}\n");
    // A non-zero exit code means the script did not play through, and the searches below would
    // then report misses that are mere consequences.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto lines = Lines(run.output);

    const int session = Find(lines, "Sequence: Map loaded start session sequence");
    const int sessionEnd = Find(lines, "Sequence: Sequence completed!", session);
    ASSERT_GE(session, 0) << run.output;
    ASSERT_GT(sessionEnd, session);
    // The vectors are compared whole, so a missing, added or swapped element fails, not just a
    // wrong one.
    EXPECT_EQ(TakenBetween(lines, session, sessionEnd),
              (std::vector<std::string>{
                  "LoadScreen", "DecorationTutorial", "UpdateController", "LoginLogoutSequence",
                  "RewardedCampaignSessionSequence", "DailyReward", "DailyEvent", "CampaignTheme",
                  "EndlessTreasureSessionSequence", "MapFlayer", "PiggyBank", "MapTutorial"}));
    // Searched from the first line of the output, so this covers the map list after the win as
    // well as the session list.
    EXPECT_EQ(Find(lines, "Sequence : Map Button interactable : False"), -1)
        << "nothing locked the map";

    const int map = Find(lines, "Sequence: Map loaded start map sequence", sessionEnd);
    ASSERT_GT(map, sessionEnd) << run.output;
    const int stars = Find(lines, std::string(kTaken) + "GameWinRewardsMetaCurrency", map);
    // The freeze lines are both searched from the star element, and no order between the two is
    // required.
    const int opened = Find(lines, "Sequence freeze : OnPopupOpened", stars);
    const int frozen = Find(lines, "Sequence: Sequence freeze!", stars);
    const int closed = Find(lines, "PopupManager | popup close request : Popup_LevelPlay", opened);
    // Searched from the close request, so a continue logged before it cannot count.
    const int resumed = Find(lines, "Sequence: Sequence continue!", closed);
    // Searched from the start of the map list and not from the resume. If the list had gone on
    // under the open popup, the coin element would be found at its early index and the comparison
    // with `resumed` would fail.
    const int coins = Find(lines, std::string(kTaken) + "GameWinRewardsVirtualCurrency", map);
    ASSERT_GT(opened, stars) << run.output;
    EXPECT_GT(frozen, stars);
    ASSERT_GT(closed, opened);
    EXPECT_GT(resumed, closed);
    EXPECT_GT(coins, resumed) << "the list waited for the popup's close";
    const int mapEnd = Find(lines, std::string(kTaken) + "OffersMapSequence", map);
    // TakenBetween leaves out its end line, so 1 is added to bring OffersMapSequence itself into
    // the list.
    EXPECT_EQ(TakenBetween(lines, map, mapEnd + 1),
              (std::vector<std::string>{
                  "LoadScreen", "GameWinRewardsMetaCurrency", "GameWinRewardsVirtualCurrency",
                  "LevelReachRewards", "DailyEvent", "MapFlayer", "PiggyBank",
                  "RewardedCampaignMapSequence", "EndlessTreasureMapSequence", "CrossPromo",
                  "OffersAvailabilityControl", "OffersMapSequence"}));
}

}  // namespace
}  // namespace pev
