/*
 * Ties the lose-chain ticks, the play-on steps and the retry popup's goal row to the string names
 * under which the component registry knows them. Two of the entries also expose a member by name,
 * so its value can come from data rather than code. The strings are written out separately from
 * the C++ types, so renaming a class does not rename its key.
 */
#include "ticks/lose/register_lose_ticks.h"

#include "platform/di/injectable_registry.h"
#include "ticks/lose/lose_ticks.h"
#include "ticks/lose/play_on_ticks.h"
#include "ticks/lose/retry_level_goal_slots_ui.h"

namespace pev {

void RegisterLoseTickTypes() {
    di::RegisterComponent<TickLogGameLose>("TickLogGameLose");
    di::RegisterComponent<TickCheckIfLoseToWin>("TickCheckIfLoseToWin");
    di::RegisterComponent<TickOnGameLoseTrigger>("TickOnGameLoseTrigger");
    di::RegisterComponent<TickOnGameLoseLevelResultSet>("TickOnGameLoseLevelResultSet");
    di::RegisterComponent<TickTriggerLevelLoseEvent>("TickTriggerLevelLoseEvent");
    di::RegisterComponent<TickIncreaseFailCount>("TickIncreaseFailCount");
    // The key has the same spelling as the class; correcting one alone would leave data that uses
    // the present key without a match.
    di::RegisterComponent<TickInreaseLevelFailCount>("TickInreaseLevelFailCount");
    di::RegisterComponent<TickResetCrownStage>("TickResetCrownStage");
    di::RegisterComponent<TickDailyEventResetTempProgress>("TickDailyEventResetTempProgress");
    di::RegisterComponent<TickShowFailInterstitial>("TickShowFailInterstitial");
    di::RegisterComponent<TickShowRetryLevelPopup>("TickShowRetryLevelPopup");
    di::RegisterComponent<GameLiteTickReturnToMap>("GameLiteTickReturnToMap")
        .Field("_popupName", &GameLiteTickReturnToMap::_popupName);
    di::RegisterComponent<TickShowNoPossibleMovesPopup>("TickShowNoPossibleMovesPopup");

    di::RegisterComponent<TickOutOfMovesPlayOn>("TickOutOfMovesPlayOn");
    di::RegisterComponent<TickTimeoutMovesPlayOn>("TickTimeoutMovesPlayOn");
    di::RegisterComponent<TickShowPlayOnBar>("TickShowPlayOnBar");
    // The member starts as Bar_GameLitePlayOn, and this key lets data name another bar.
    di::RegisterComponent<TickShowGameLitePlayOn>("TickShowGameLitePlayOn")
        .Field("_barName", &TickShowGameLitePlayOn::_barName);

    di::RegisterComponent<RetryLevelGoalSlotsUI>("RetryLevelGoalSlotsUI");
}

}  // namespace pev
