// The theme campaign end to end in the built game with the shipped winter entry: inside its
// window, from level 14, the "Session" list offers "Popup_CampaignTheme" once per renewal
// period, and its map button opens it at any time.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "pevrona_run.h"
#include "script_steps.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using namespace test;

constexpr const char* kThemePopup = "Popup_CampaignTheme";

int ThemeOpenings(const TempFolder& data, int session) {
    return CountEntries(ReadSessionLog(data.File("Logs/" + std::to_string(session) + ".log")),
                        std::string("PopupManager | ") + kThemePopup + " added to popup stack.");
}

std::string WaitTheme() {
    return Line(std::string("{\"do\": \"waitPopup\", \"name\": \"") + kThemePopup +
                "\", \"timeout\": 60}");
}

// A player at level 16 inside the winter window who has had the map's tutorials, with the
// daily event blank and the win streak without windows. With `ownState` the theme starts
// from a fresh saved state, so the shared runner does not keep its offer off.
void WriteThemePlayer(const TempFolder& data, bool ownState) {
    MarkDecorationTutorialSeen(data);
    WriteBlankDailyEvent(data);
    WriteNoWinStreakWindows(data);
    if (ownState) WriteCampaignThemeState(data, false);
    // Monday 2027-12-06, inside the winter window: a first start at level 1 offers nothing.
    GameRun run = RunScript(data, SetClock("2027-12-06 09:00:00") + kWaitMap + Wait(3) + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ThemeOpenings(data, 1), 0);
    OrderedJson core = ReadSave(data, "crd");
    core["_currentLevel"] = 16;
    WriteSave(data, "crd", core);
    OrderedJson shown = ReadSave(data, "tol");
    for (const char* name : {"WinStreak", "Offers", "Endless"})
        shown["_shownTutorials"].push_back(name);
    WriteSave(data, "tol", shown);
}

TEST(ScriptCampaignThemeTest, OfferedOncePerPeriodFromLevelFourteenAndByItsMapButton) {
    TempFolder data;
    WriteThemePlayer(data, true);
    if (HasFatalFailure()) return;
    GameRun run;

    // At level 16 the list offers it; closed, the map button opens it again.
    run = RunScript(data, SetClock("2027-12-06 10:00:00") + kWaitMap + WaitTheme() + Wait(1) +
                              TapUI(kThemePopup, "CloseButton") + Wait(3) +
                              Line("{\"do\": \"tapUI\", \"path\": "
                                   "\"MapCanvas/CampaignThemeMapButton\"}") +
                              WaitTheme() + Wait(1) + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ThemeOpenings(data, 2), 2);
    ExpectEntriesInOrder(ReadSessionLog(data.File("Logs/2.log")),
                         {"Sequence: Current Sequence Element : CampaignTheme",
                          "PopupManager | Popup_CampaignTheme added to popup stack.",
                          "PopupManager | popup close request : Popup_CampaignTheme",
                          "PopupManager | Popup_CampaignTheme added to popup stack."});
    OrderedJson theme = ReadSave(data, "cte");
    EXPECT_EQ(theme["_isActive"], true);
    EXPECT_EQ(theme["_canPopupShow"], true);

    // Later in the same period the list does not offer it again.
    run = RunScript(data, SetClock("2027-12-08 10:00:00") + kWaitMap + Wait(5) + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ThemeOpenings(data, 3), 0);
}

// Other flows' runs keep it off: the shared runner saves its period as shown.
TEST(ScriptCampaignThemeTest, TheSharedRunnerKeepsTheOfferOff) {
    TempFolder data;
    WriteThemePlayer(data, false);
    if (HasFatalFailure()) return;
    const GameRun run =
        RunScript(data, SetClock("2027-12-06 10:00:00") + kWaitMap + Wait(8) + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ThemeOpenings(data, 2), 0);
}

}  // namespace
}  // namespace pev
