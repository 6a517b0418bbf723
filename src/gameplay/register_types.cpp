/*
 * Ties the gameplay classes to the names under which the engine and the container know them.
 * RegisterGameplayTypes is the entry point: it registers the level assets and level components
 * itself, calls RegisterLoopTypes for the loop folder, and hands the board, goal and top bar types
 * to their own functions. Each entry pairs a text name with a C++ type, and each field a text name
 * with a member pointer, so the two sides can change independently.
 */
#include "gameplay/register_types.h"

#include "gameplay/board/register_board_types.h"
#include "gameplay/goals/register_goal_types.h"
#include "gameplay/installers/game_input_manager_installer.h"
#include "gameplay/installers/game_looper_manager_installer.h"
#include "gameplay/installers/game_state_manager_installer.h"
#include "gameplay/installers/interaction_manager_installer.h"
#include "gameplay/level/pre_game_play_objects.h"
#include "gameplay/level/scriptable_level_vared3a.h"
#include "gameplay/level/vared3a_gameplay_data_controller.h"
#include "gameplay/level/vared3a_level_initializer.h"
#include "gameplay/loop/game_input_manager.h"
#include "gameplay/loop/game_loop_builder.h"
#include "gameplay/loop/game_loop_type.h"
#include "gameplay/loop/game_looper_manager.h"
#include "gameplay/loop/game_state.h"
#include "gameplay/loop/game_state_manager.h"
#include "gameplay/loop/interaction_manager.h"
#include "gameplay/loop/tick_delay.h"
#include "gameplay/loop/tick_log.h"
#include "gameplay/topbar/register_top_bar_types.h"
#include "platform/di/injectable_registry.h"
#include "platform/engine/serialization.h"

namespace pev {

namespace {

// Covers the loop's enums, its tick components, the managers and the installers that refer to
// those managers. A new loop component has to be added here, with each member that data should be
// able to fill.
void RegisterLoopTypes() {
    // Each pair gives the text name of one enum value. A value added to the enum but not to this
    // list has no registered name.
    engine::RegisterEnum<GameLoopType>({
        {"None", GameLoopType::None},
        {"Default", GameLoopType::Default},
        {"GameLite", GameLoopType::GameLite},
    });
    // The same holds for the game states; GameTopBar::ControlTime treats a state other than Play
    // and Resume as one in which the timer stands still.
    engine::RegisterEnum<GameState>({
        {"Blank", GameState::Blank},
        {"Start", GameState::Start},
        {"Play", GameState::Play},
        {"Resume", GameState::Resume},
        {"Pause", GameState::Pause},
        {"Win", GameState::Win},
        {"Lose", GameState::Lose},
        {"Tutorial", GameState::Tutorial},
        {"Booster", GameState::Booster},
    });
    // The quoted names are plain strings and do not follow a rename of the member. Changing one
    // changes the name that data must use, while renaming the member alone needs only the pointer
    // updated.
    di::RegisterComponent<GameLoopBuilder>("GameLoopBuilder")
        .Field("internalLoopsParent", &GameLoopBuilder::internalLoopsParent)
        .Field("internalFTAsParent", &GameLoopBuilder::internalFTAsParent)
        .Field("internalFieldCreationActionsParent",
               &GameLoopBuilder::internalFieldCreationActionsParent)
        .Field("internalWinActionsParent", &GameLoopBuilder::internalWinActionsParent)
        .Field("internalLoseActionsParent", &GameLoopBuilder::internalLoseActionsParent)
        .Field("internalPlayOnToGameActionsParent",
               &GameLoopBuilder::internalPlayOnToGameActionsParent)
        .Field("internalNoPossibleMovesActionsParent",
               &GameLoopBuilder::internalNoPossibleMovesActionsParent);
    // Without a value from data the delay stays at its default of 0.
    di::RegisterComponent<TickDelay>("TickDelay")
        .Field("delayInSeconds", &TickDelay::delayInSeconds);
    di::RegisterComponent<TickLog>("TickLog").Field("log", &TickLog::log);
    di::RegisterComponent<GameLooperManager>("GameLooperManager")
        .Field("gameLoopPrefabs", &GameLooperManager::gameLoopPrefabs);
    // Registered by name alone, with no fields for data to fill.
    di::RegisterComponent<GameStateManager>("GameStateManager");
    // Only the wait time is exposed; the dictionaries, the total and the coroutine handle are
    // run-time state.
    di::RegisterComponent<InteractionManager>("InteractionManager")
        .Field("MaxWaitTimePerInteraction", &InteractionManager::MaxWaitTimePerInteraction);
    di::RegisterComponent<GameInputManager>("GameInputManager");
    // Each of the four installers exposes one field, the manager it refers to.
    di::RegisterComponent<GameLooperManagerInstaller>("GameLooperManagerInstaller")
        .Field("gameLooperManager", &GameLooperManagerInstaller::gameLooperManager);
    di::RegisterComponent<GameStateManagerInstaller>("GameStateManagerInstaller")
        .Field("gameStateManager", &GameStateManagerInstaller::gameStateManager);
    di::RegisterComponent<InteractionManagerInstaller>("InteractionManagerInstaller")
        .Field("interactionManager", &InteractionManagerInstaller::interactionManager);
    di::RegisterComponent<GameInputManagerInstaller>("GameInputManagerInstaller")
        .Field("gameInputManager", &GameInputManagerInstaller::gameInputManager);
}

}  // namespace

void RegisterGameplayTypes() {
    // The level asset supplies its own registration, so its fields are listed with that class and
    // not here.
    ScriptableLevelVared3A::RegisterAssetType();
    // The name comes from the type's own constant, which keeps this entry and other users of
    // kTypeName in step.
    di::RegisterDataAsset<PreGamePlayObjects>(PreGamePlayObjects::kTypeName)
        .Field("ObjectList", &PreGamePlayObjects::ObjectList);
    di::RegisterComponent<Vared3AGameplayDataController>(Vared3AGameplayDataController::kTypeName);
    RegisterLoopTypes();
    RegisterBoardTypes();
    di::RegisterComponent<Vared3ALevelInitializer>(Vared3ALevelInitializer::kTypeName);
    RegisterGoalTypes();
    RegisterTopBarTypes();
}

}  // namespace pev
