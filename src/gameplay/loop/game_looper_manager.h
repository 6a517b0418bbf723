#pragma once

#include <cstdint>
#include <memory>

#include "gameplay/loop/game_loop_builder.h"
#include "gameplay/loop/game_loop_type.h"
#include "gameplay/loop/game_looper_initializers_dictionary.h"
#include "gameplay/loop/game_state.h"
#include "gameplay/loop/game_state_manager.h"
#include "gameplay/loop/i_looper_builder.h"
#include "gameplay/loop/looper_data.h"
#include "platform/base/event.h"
#include "platform/di/container.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace pev::di {
class Container;
using IInstantiator = Container;
}  // namespace pev::di

namespace pev {

// Runs one level's flow: the loop template's seven tick lists, each as a chain of ticks
// started one after another on this behaviour. Each tick runs as a routine of its own, so
// stopping a chain never stops the tick it is running (only the lose chain's stop does).
class GameLooperManager : public engine::Behaviour {
  public:
    static constexpr const char* kNoPrefabForMode =
        "Given level mode's : {0} Game Looper Prefab is not added to GameLooperManager -> "
        "GameLooperPrefabs! Please add required Prefab!";
    static constexpr const char* kBuilderFailed =
        "Error while gettin BaseGameLooper from CurrentGameLoopBuilderObj! "
        "CurrentGameLoopBuilderObj name is : {0}, GameLoopType : {1}, Error : {2}";
    static constexpr const char* kNoBuilderOnTemplate =
        "the template's root carries no GameLoopBuilder";
    static constexpr const char* kBuilderNull =
        "CurrentGameLoopBuilder is null! Cannot build GameLoop!";
    static constexpr const char* kInitTickFailed =
        "Error while Initializing Tick : {0}! Error : {1}";
    static constexpr const char* kWinAlreadyStarted =
        "Warning! Game win actions already started, returning...";
    static constexpr const char* kAlreadyWin =
        "Warning! Current game state is already Win, returning...";
    static constexpr const char* kStartingWin = "Starting Win Actions...";
    static constexpr const char* kTickStartFailed =
        "GameLooperManager | Tick {0} failed to start : {1}. Going on with the next tick.";
    static constexpr const char* kTickFailed =
        "GameLooperManager | Tick {0} failed while running : {1}. Going on with the next tick.";
    static constexpr const char* kNoInstantiator =
        "GameLooperManager | No instantiator was injected; the loop template's ticks get no "
        "injections.";

    // Editor field: the loop template of each mode.
    GameLooperInitializersDictionary gameLoopPrefabs;

    engine::Ref<engine::GameObject> currentGameLoopBuilderObj;
    engine::Ref<GameLoopBuilder> currentGameLoopBuilder;
    LooperData looperData;
    LooperData lastUsedLooperData;
    bool isManagerActive = true;

    void Construct(std::shared_ptr<di::IInstantiator> instantiator,
                   engine::Ref<GameStateManager> gameStateManager);

    void SetGameLoop(GameLoopType mode);
    void BuildGameLoop();
    void ForceNewGivenLoopInitialization(GameLoopType mode);
    void InitAllTicks();

    void StartFirstTimeActions();
    void StartFieldCreationActions();
    void StartMainGameLoop();
    void StartWinActions();
    void StartLoseActions();
    void StopLoseActions();
    void StartPlayOnToGameActions();
    void StartNoPossibleMovesActions();

    const LooperData& GetCurrentLoopData() const { return looperData; }
    void SetCurrentLoopData(const LooperData& data) { looperData = data; }
    void ResetLooperData() { looperData.ResetData(); }
    bool GetIsManagerActive() const { return isManagerActive; }
    void SetIsManagerActive(bool value) { isManagerActive = value; }

    static void IncreaseInteractionLock() { ++_interactionLockCheck; }
    static void DecreaseInteractionLock() { --_interactionLockCheck; }
    static std::int32_t GetInteractionLockValue() { return _interactionLockCheck; }
    static bool CheckIfInteractionsEnded() { return _interactionLockCheck < 1; }

    // Logs the debug text of every loop-list tick at error level.
    void DebugAllTickInfo();

    // Clears the lose guard when play goes on.
    void HandleGameStateChange(GameState state);

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

  private:
    enum class Chain { Loop, FirstTime, FieldCreation, Win, Lose, PlayOnToGame, NoPossibleMoves };

    bool CanStart() const;
    engine::Routine RunChain(Chain chain, std::uint64_t pass);
    // Starts one tick's routine on this behaviour; an empty handle when Tick() failed.
    engine::Coroutine StartTick(ITick& tick, engine::Routine& body);
    // Reports a tick routine that ended with a failure.
    void ReportFailure(const engine::Ref<ITick>& tick, const engine::Routine& body);
    engine::Routine WatchTick(engine::Ref<ITick> tick, engine::Routine body,
                              engine::Coroutine handle);
    bool StillRunning(Chain chain, std::uint64_t pass) const;
    TickList& ListOf(Chain chain);
    engine::Coroutine& CurrentTickOf(Chain chain);
    void OnChainEnd(Chain chain);

    TickList _loopList;
    TickList _firstOneTimeActionsList;
    TickList _fieldCreationActionsList;
    TickList _winActionsList;
    TickList _loseActionsList;
    TickList _playOnToGameActionsList;
    TickList _noPossibleMovesActionsList;

    engine::Coroutine _currentLoopTick;
    engine::Coroutine _currentPreActionTick;
    engine::Coroutine _currentFieldCreationActionTick;
    engine::Coroutine _currentWinTick;
    engine::Coroutine _currentPlayOnToGameTick;
    engine::Coroutine _currentTick;
    engine::Coroutine _mainGameLoop;
    engine::Coroutine _loseActionsCor;
    engine::Coroutine _currentLoseActionCor;
    engine::Coroutine _noPossibleMovesActionsCor;

    bool _isGameWinActionsStarted = false;
    bool _duplicateCheck = false;
    bool _isNoPossibleMovesActionsStarted = false;
    // A chain started later, or stopped, makes the older run of that chain start nothing
    // more, even when it is replaced from inside its own step.
    std::uint64_t _loopPass = 0;
    std::uint64_t _losePass = 0;

    std::shared_ptr<di::IInstantiator> _instantiator;
    engine::Ref<GameStateManager> _gameStateManager;
    Subscription gameStateSubscription_;

    static std::int32_t _interactionLockCheck;
};

}  // namespace pev
