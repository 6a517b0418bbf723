/*
 * Enters the win chain's steps and the tap-to-skip button in the component registry under text
 * names, so that loop templates and popup views can refer to them without the C++ types.
 * Registering runs no step, and the order of the calls here is not the order of the chain. The
 * result steps come first, then those that present and report the win, and last the button.
 */
#include "ticks/win/register_win_ticks.h"

#include "platform/di/injectable_registry.h"
#include "ticks/win/tap_to_skip_button_listener.h"
#include "ticks/win/win_result_ticks.h"
#include "ticks/win/win_screen_ticks.h"

namespace pev {

void RegisterWinTickTypes() {
    // Each name repeats its class name. The text is a key of its own: renaming a class leaves the
    // key as it is, and changing the key breaks whatever refers to it.
    di::RegisterComponent<TickPrepareLevelEndData>("TickPrepareLevelEndData");
    di::RegisterComponent<TickSetGameWinRewards>("TickSetGameWinRewards");
    di::RegisterComponent<TickGiveMetaCurrency>("TickGiveMetaCurrency");
    di::RegisterComponent<TickGiveCollectablePoints>("TickGiveCollectablePoints");
    di::RegisterComponent<TickIncreaseReachedLevel>("TickIncreaseReachedLevel");
    di::RegisterComponent<TickIncreaseLife>("TickIncreaseLife");
    di::RegisterComponent<TickOnGameWinLevelResultSet>("TickOnGameWinLevelResultSet");
    di::RegisterComponent<TickResetFailCount>("TickResetFailCount");
    di::RegisterComponent<TickResetLevelFailCount>("TickResetLevelFailCount");
    di::RegisterComponent<TickIncreaseCrownStage>("TickIncreaseCrownStage");
    di::RegisterComponent<TickDailyEventIncreaseStage>("TickDailyEventIncreaseStage");
    di::RegisterComponent<TickDailyEventSaveData>("TickDailyEventSaveData");

    di::RegisterComponent<TickLogGameWin>("TickLogGameWin");
    di::RegisterComponent<TickPlayGameWinSound>("TickPlayGameWinSound");
    di::RegisterComponent<TickTriggerGameWinEvent>("TickTriggerGameWinEvent");
    di::RegisterComponent<TickSendGameWinEvent>("TickSendGameWinEvent");
    di::RegisterComponent<TickShowTapToSkip>("TickShowTapToSkip");
    di::RegisterComponent<TickShowPreWinScreen>("TickShowPreWinScreen")
        .Field("tickShowPreWinScreenUIHaptic", &TickShowPreWinScreen::tickShowPreWinScreenUIHaptic);
    di::RegisterComponent<TickCloseTapToSkip>("TickCloseTapToSkip");
    di::RegisterComponent<TickShowGameWinScreen>("TickShowGameWinScreen");
    di::RegisterComponent<TickShowInterstitial>("TickShowInterstitial");

    // The button reference is bound by field name, like the haptic of the pre-win step, so the
    // text must match the name used in the view's data.
    di::RegisterComponent<TapToSkipButtonListener>("TapToSkipButtonListener")
        .Field("_button", &TapToSkipButtonListener::_button);
}

}  // namespace pev
