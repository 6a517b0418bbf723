#pragma once

// The steps and set-ups the offers' scripted runs share.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pevrona_run.h"
#include "script_steps.h"
#include "support/temp_folder.h"

namespace pev::test {

inline constexpr const char* kTraditionalPopup = "Popup_LiveOpsOffers_Traditional";
inline constexpr const char* kOfferCompletePopup = "Popup_Offer_PurchaseComplete_Multiple";
inline constexpr const char* kOffersMapButtonPath =
    "MapCanvas/Windows/Page_Map/OffersMapButtonParent/OffersMapButton";

inline std::string WaitOfferPopup(const std::string& name, int timeout = 60) {
    return Line("{\"do\": \"waitPopup\", \"name\": \"" + name +
                "\", \"timeout\": " + std::to_string(timeout) + "}");
}

// Level 16 won and the map back.
inline std::string WinCurrentLevelForOffer() {
    return Line("{\"do\": \"load\", \"level\": 16, \"scene\": \"Game\"}") +
           Line("{\"do\": \"solve\", \"timeout\": 300}") + WaitOfferPopup("Screen_GameWin") +
           Line(
               "{\"do\": \"tapUI\", \"popup\": \"Screen_GameWin\", "
               "\"path\": \"Popup_Container/TapToContinue\"}") +
           kWaitMap;
}

inline int OfferPopupOpenings(const TempFolder& data, int session, const std::string& popup) {
    return CountEntries(ReadSessionLog(data.File("Logs/" + std::to_string(session) + ".log")),
                        "PopupManager | " + popup + " added to popup stack.");
}

// The offers' shipped schedule (gate at 15), the daily event blank and the win streak without
// windows; the offer caches are the run's own.
inline void WriteOfferSchedule(const TempFolder& data) {
    MarkDecorationTutorialSeen(data);
    WriteBlankDailyEvent(data);
    WriteNoWinStreakWindows(data);
    OrderedJson schedule =
        OrderedJson::parse(ReadFile(ShippedAssetsFolder() + "/TutorialsContainerRemote.json"));
    schedule["version"] = schedule.value("version", 0) + 1000;
    WriteFile(data.File("tutorialsContainerRemote"), schedule.dump());
}

// A first start at `clock` (the offers' caches and schedule written), then the player moved
// to level 16; the kind the first selection chose, as "odm" names it.
inline std::string FirstStartThenLevelSixteen(const TempFolder& data, const std::string& clock) {
    const GameRun first = RunScript(data, clock + kWaitMap + Wait(2) + kQuit);
    EXPECT_EQ(first.exitCode, 0) << first.output;
    const std::string chosen = ReadSave(data, "odm").value("_activeOfferType", "");
    MoveToLevelSixteenWithMapTutorialsSeen(data);
    return chosen;
}

}  // namespace pev::test
