#include "ticks/lose/register_lose_ticks.h"

#include "platform/di/injectable_registry.h"
#include "ticks/lose/lose_ticks.h"
#include "ticks/lose/play_on_ticks.h"
#include "ticks/lose/stand_in_play_on_bars.h"

namespace pev {

void RegisterLoseTickTypes() {
    di::RegisterComponent<TickLogGameLose>("TickLogGameLose");
    di::RegisterComponent<TickCheckIfLoseToWin>("TickCheckIfLoseToWin");
    di::RegisterComponent<TickOnGameLoseTrigger>("TickOnGameLoseTrigger");
    di::RegisterComponent<TickOnGameLoseLevelResultSet>("TickOnGameLoseLevelResultSet");
    di::RegisterComponent<TickTriggerLevelLoseEvent>("TickTriggerLevelLoseEvent");
    di::RegisterComponent<TickIncreaseFailCount>("TickIncreaseFailCount");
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
    di::RegisterComponent<TickShowGameLitePlayOn>("TickShowGameLitePlayOn")
        .Field("_barName", &TickShowGameLitePlayOn::_barName);

    di::RegisterComponent<StandInPlayOnContinueButtonListener>(
        "StandInPlayOnContinueButtonListener")
        .Field("_button", &StandInPlayOnContinueButtonListener::_button)
        .Field("timeOut", &StandInPlayOnContinueButtonListener::timeOut)
        .Field("rewarded", &StandInPlayOnContinueButtonListener::rewarded)
        .Field("amount", &StandInPlayOnContinueButtonListener::amount);
    di::RegisterComponent<StandInPlayOnCloseButtonListener>("StandInPlayOnCloseButtonListener")
        .Field("_button", &StandInPlayOnCloseButtonListener::_button);
    di::RegisterComponent<RetryLevelGoalSlotsUI>("RetryLevelGoalSlotsUI");
}

}  // namespace pev
