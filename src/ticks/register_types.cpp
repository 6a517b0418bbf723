/*
 * Gathers the registration of the level-flow ticks behind one call. The start and rule ticks are
 * registered here by two file-local helpers, while the power-up, common, win and lose groups come
 * from their own registration functions. Each entry pairs a string key with a type, and some also
 * publish members that data may set. A tick added to the start or rule group needs its header
 * included here and a line in the matching helper.
 */
#include "ticks/register_types.h"

#include "platform/di/injectable_registry.h"
#include "ticks/common/register_common_ticks.h"
#include "ticks/lose/register_lose_ticks.h"
#include "ticks/rules/tick_check_if_out_of_space.h"
#include "ticks/rules/tick_check_level_win.h"
#include "ticks/rules/tick_check_time_end.h"
#include "ticks/rules/tick_try_disable_input.h"
#include "ticks/rules/tick_wait_for_interaction.h"
#include "ticks/start/register_start_ticks_power_ups.h"
#include "ticks/start/tick_fix_gameplay_area.h"
#include "ticks/start/tick_initialize_level_end_data.h"
#include "ticks/start/tick_open_game_lite_open_game_popup.h"
#include "ticks/start/tick_open_leaves.h"
#include "ticks/start/tick_qa_logs.h"
#include "ticks/start/tick_send_level_start_event.h"
#include "ticks/start/tick_set_game_state.h"
#include "ticks/start/tick_set_game_top_bar_ui_data.h"
#include "ticks/start/tick_set_level_end_data.h"
#include "ticks/start/tick_spawn_items.h"
#include "ticks/start/tick_spawn_level_goals.h"
#include "ticks/start/tick_spend_life.h"
#include "ticks/start/tick_start_game_scene_sounds.h"
#include "ticks/start/tick_start_main_loop.h"
#include "ticks/start/tick_start_time_counting.h"
#include "ticks/win/register_win_ticks.h"

namespace pev {

namespace {

// The sequence of these lines is not the order in which the ticks run; that is set by the loop
// lists that name them.
void RegisterStartTicks() {
    di::RegisterComponent<TickInitializeLevelEndData>("TickInitializeLevelEndData");
    di::RegisterComponent<TickSetLevelEndData>("TickSetLevelEndData");
    di::RegisterComponent<TickSpawnItems>("TickSpawnItems");
    di::RegisterComponent<TickSpawnLevelGoals>("TickSpawnLevelGoals");
    di::RegisterComponent<TickFixGameplayArea>("TickFixGameplayArea");
    di::RegisterComponent<TickSetGameTopBarUIData>("TickSetGameTopBarUIData");
    di::RegisterComponent<TickStartTimeCounting>("TickStartTimeCounting");
    di::RegisterComponent<TickStartGameSceneSounds>("TickStartGameSceneSounds");
    di::RegisterComponent<TickOpenLeaves>("TickOpenLeaves");
    di::RegisterComponent<TickOpenGameLiteOpenGamePopup>("TickOpenGameLiteOpenGamePopup");
    di::RegisterComponent<TickSpendLife>("TickSpendLife");
    di::RegisterComponent<TickSendLevelStartEvent>("TickSendLevelStartEvent");
    // StateToSet is published because the same tick type can serve several places in a flow, each
    // instance with its own state.
    di::RegisterComponent<TickSetGameState>("TickSetGameState")
        .Field("StateToSet", &TickSetGameState::StateToSet);
    di::RegisterComponent<TickStartMainLoop>("TickStartMainLoop");
    // The key tag is what data refers to, so it must stay as it is even if the member gets another
    // name.
    di::RegisterComponent<TickQALogs>("TickQALogs").Field("tag", &TickQALogs::tag);
}

// These ticks test the state of a running level: goals, space, time, input and running
// interactions.
void RegisterRuleTicks() {
    di::RegisterComponent<TickCheckLevelWin>("TickCheckLevelWin");
    di::RegisterComponent<TickCheckIfOutOfSpace>("TickCheckIfOutOfSpace");
    di::RegisterComponent<TickTryDisableInput>("TickTryDisableInput");
    // Both fields belong to the instance, so two waits in one list can watch different groups and
    // log independently. A key left out of this chain would leave its member at the value given in
    // the class.
    di::RegisterComponent<TickWaitForInteraction>("TickWaitForInteraction")
        .Field("interactionString", &TickWaitForInteraction::interactionString)
        .Field("log", &TickWaitForInteraction::log);
    di::RegisterComponent<TickCheckTimeEnd>("TickCheckTimeEnd");
}

}  // namespace

// Callers need only this function; a new group of ticks has to be added here, or its names stay
// unknown to the registry.
void RegisterTicksTypes() {
    RegisterStartTicks();
    RegisterRuleTicks();
    RegisterStartPowerUpTickTypes();
    RegisterCommonTickTypes();
    RegisterWinTickTypes();
    RegisterLoseTickTypes();
}

}  // namespace pev
