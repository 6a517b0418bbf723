/*
 * Instantiates the loop template of a level mode under this object and runs its ticks as chains of
 * coroutines. SetGameLoop must come before BuildGameLoop, which takes the builder's ticks into
 * this manager's own lists; the Start methods then walk those lists through RunChain. The opening
 * chains lead into one another: first-time actions, then field creation, then the main loop. The
 * other chains each have their own start method, and both the win and the play-on start stop the
 * lose chain first. A failing tick is logged and its chain goes on.
 */
#include "gameplay/loop/game_looper_manager.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "gameplay/loop/exception_text.h"
#include "gameplay/loop/game_state_manager.h"
#include "gameplay/loop/i_tick.h"
#include "platform/base/composite_format.h"
#include "platform/di/container.h"
#include "platform/engine/debug.h"
#include "platform/engine/math/quaternion.h"
#include "platform/engine/transform.h"

namespace pev {

// One count for all managers, which outlives each of them. CheckIfInteractionsEnded reads 0 and
// below as ended, 1 and above as still locked.
std::int32_t GameLooperManager::_interactionLockCheck = 0;

std::string ToString(GameLoopType type) {
    switch (type) {
        case GameLoopType::None:
            return "None";
        case GameLoopType::Default:
            return "Default";
        case GameLoopType::GameLite:
            return "GameLite";
    }
    return std::to_string(static_cast<int>(type));
}

void GameLooperManager::Construct(std::shared_ptr<di::IInstantiator> instantiator,
                                  engine::Ref<GameStateManager> gameStateManager) {
    _instantiator = std::move(instantiator);
    _gameStateManager = std::move(gameStateManager);
}

void GameLooperManager::Start() {
    if (_gameStateManager) {
        gameStateSubscription_ = _gameStateManager->OnGameStateChange().Subscribe(
            [this](GameState state) { HandleGameStateChange(state); });
    }
}

void GameLooperManager::OnEnable() {
    isManagerActive = true;
}

void GameLooperManager::OnDisable() {
    isManagerActive = false;
}

void GameLooperManager::OnDestroy() {
    // The handler captures this, so the subscription must end before the component goes away.
    gameStateSubscription_.Reset();
}

void GameLooperManager::OnApplicationQuit() {
    isManagerActive = false;
}

void GameLooperManager::HandleGameStateChange(GameState state) {
    if (state == GameState::Play || state == GameState::Resume) _duplicateCheck = false;
}

// --- Building.

void GameLooperManager::SetGameLoop(GameLoopType mode) {
    const auto* prefab = gameLoopPrefabs.Find(mode);
    // Covers a mode missing from the dictionary as well as an entry with an empty template.
    // Returning here leaves the previous instance and builder in place.
    if (!prefab || !*prefab) {
        engine::Debug::LogError(Format(kNoPrefabForMode, ToString(mode)), this);
        return;
    }
    // The tick lists filled from the old instance are not touched here, so BuildGameLoop has to
    // follow to replace them.
    if (currentGameLoopBuilderObj) engine::Object::Destroy(currentGameLoopBuilderObj.Get());
    const engine::Vector3 position = transform()->position();
    engine::GameObject* instance = nullptr;
    if (_instantiator) {
        instance = _instantiator->InstantiatePrefab(**prefab, position,
                                                    engine::Quaternion::identity(), transform());
    } else {
        engine::Debug::LogError(kNoInstantiator, this);
        instance = (*prefab)->Instantiate(position, engine::Quaternion::identity(), transform());
    }
    currentGameLoopBuilderObj = instance;
    try {
        currentGameLoopBuilder = instance ? instance->GetComponent<GameLoopBuilder>() : nullptr;
        // Thrown to share the one report below, which names the instance, the mode and the reason.
        // The builder is then null, and BuildGameLoop refuses to run.
        if (!currentGameLoopBuilder) throw std::runtime_error(kNoBuilderOnTemplate);
        currentGameLoopBuilder->CheckValidateAndInitializeBuilder();
    } catch (const std::exception& e) {
        engine::Debug::LogError(
            Format(kBuilderFailed, instance ? instance->name() : "null", ToString(mode), e.what()),
            this);
    }
}

void GameLooperManager::BuildGameLoop() {
    if (!currentGameLoopBuilder) {
        engine::Debug::LogError(kBuilderNull, this);
        return;
    }
    // The Build calls append, so without this a second build would double each chain: three ticks
    // would become six.
    for (Chain chain : {Chain::Loop, Chain::FirstTime, Chain::FieldCreation, Chain::Win,
                        Chain::Lose, Chain::PlayOnToGame, Chain::NoPossibleMoves}) {
        ListOf(chain).clear();
    }
    GameLoopBuilder& builder = *currentGameLoopBuilder;
    builder.BuildLooper(_loopList);
    builder.BuildFirstTimeActions(_firstOneTimeActionsList);
    builder.BuildFieldCreationActions(_fieldCreationActionsList);
    builder.BuildWinActions(_winActionsList);
    builder.BuildLoseActions(_loseActionsList);
    builder.BuildPlayOnToGameActions(_playOnToGameActionsList);
    builder.BuildNoPossibleMovesActions(_noPossibleMovesActionsList);
}

void GameLooperManager::ForceNewGivenLoopInitialization(GameLoopType mode) {
    SetGameLoop(mode);
    BuildGameLoop();
}

// Needs BuildGameLoop first, as it walks the built lists. A destroyed tick is skipped and a
// throwing InitTick is logged, so the remaining ticks still get prepared.
void GameLooperManager::InitAllTicks() {
    for (const TickList* list : {&_loopList, &_firstOneTimeActionsList}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            ITick* tick = (*list)[i].Get();
            if (!tick) continue;
            try {
                tick->InitTick();
            } catch (...) {
                engine::Debug::LogError(Format(kInitTickFailed, TickText(tick),
                                               ExceptionText(std::current_exception())),
                                        this);
            }
        }
    }
}

void GameLooperManager::DebugAllTickInfo() {
    for (const auto& tick : _loopList) {
        try {
            if (tick) engine::Debug::LogError(tick->DebugInfo(), this);
        } catch (...) {
            // A debugging aid: one faulty tick does not hide the others.
        }
    }
}

// --- Starting and stopping chains.

bool GameLooperManager::CanStart() const {
    // Starting a routine on an inactive behaviour throws; a dropped start is the rule.
    return isManagerActive && isActiveAndEnabled();
}

void GameLooperManager::StartFirstTimeActions() {
    if (CanStart()) StartCoroutine(RunChain(Chain::FirstTime, 0));
}

void GameLooperManager::StartFieldCreationActions() {
    if (CanStart()) StartCoroutine(RunChain(Chain::FieldCreation, 0));
}

void GameLooperManager::StartMainGameLoop() {
    if (!CanStart()) return;
    if (_mainGameLoop) StopCoroutine(_mainGameLoop);
    // Numbers this run so that an older one can tell it was replaced. If this run takes 5 and its
    // first tick starts the loop again, the nested run takes 6; back here 5 differs from 6, and
    // the nested handle stays stored.
    const std::uint64_t pass = ++_loopPass;
    engine::Coroutine handle = StartCoroutine(RunChain(Chain::Loop, pass));
    // A pass started from inside this one's first step is the running one now.
    if (pass == _loopPass) _mainGameLoop = handle;
}

void GameLooperManager::StartWinActions() {
    if (!CanStart()) return;
    if (_isGameWinActionsStarted) {
        engine::Debug::LogWarning(kWinAlreadyStarted, this);
        return;
    }
    if (_gameStateManager && _gameStateManager->GetGameState() == GameState::Win) {
        engine::Debug::LogWarning(kAlreadyWin, this);
        return;
    }
    // Set before SetGameState, whose subscribers are told within that call and may come back into
    // this method.
    _isGameWinActionsStarted = true;
    if (_gameStateManager) _gameStateManager->SetGameState(GameState::Win);
    engine::Debug::Log(kStartingWin, this);
    StopLoseActions();
    // Asked again because a state subscriber may have disabled this manager meanwhile.
    if (CanStart()) StartCoroutine(RunChain(Chain::Win, 0));
}

void GameLooperManager::StartLoseActions() {
    // _duplicateCheck holds off a second lose chain until Play or Resume is reported or
    // StartPlayOnToGameActions clears it.
    if (!CanStart() || _duplicateCheck) return;
    _duplicateCheck = true;
    const std::uint64_t pass = ++_losePass;
    engine::Coroutine handle = StartCoroutine(RunChain(Chain::Lose, pass));
    if (pass == _losePass) _loseActionsCor = handle;
}

void GameLooperManager::StopLoseActions() {
    if (_currentLoseActionCor) StopCoroutine(_currentLoseActionCor);
    _currentLoseActionCor = {};
    _currentTick = {};
    if (_loseActionsCor) StopCoroutine(_loseActionsCor);
    _loseActionsCor = {};
    // A lose chain stopping itself from inside its own step starts nothing more.
    ++_losePass;
}

void GameLooperManager::StartPlayOnToGameActions() {
    if (!CanStart()) return;
    StopLoseActions();
    _duplicateCheck = false;
    StartCoroutine(RunChain(Chain::PlayOnToGame, 0));
}

void GameLooperManager::StartNoPossibleMovesActions() {
    if (!CanStart() || _isNoPossibleMovesActionsStarted) return;
    // Set before the start, so a tick that calls this method from the first step cannot start a
    // second chain.
    _isNoPossibleMovesActionsStarted = true;
    _noPossibleMovesActionsCor = StartCoroutine(RunChain(Chain::NoPossibleMoves, 0));
}

// --- The runners.

TickList& GameLooperManager::ListOf(Chain chain) {
    switch (chain) {
        case Chain::Loop:
            return _loopList;
        case Chain::FirstTime:
            return _firstOneTimeActionsList;
        case Chain::FieldCreation:
            return _fieldCreationActionsList;
        case Chain::Win:
            return _winActionsList;
        case Chain::Lose:
            return _loseActionsList;
        case Chain::PlayOnToGame:
            return _playOnToGameActionsList;
        case Chain::NoPossibleMoves:
            return _noPossibleMovesActionsList;
    }
    return _loopList;
}

engine::Coroutine& GameLooperManager::CurrentTickOf(Chain chain) {
    switch (chain) {
        case Chain::Loop:
            return _currentLoopTick;
        case Chain::FirstTime:
            return _currentPreActionTick;
        case Chain::FieldCreation:
            return _currentFieldCreationActionTick;
        case Chain::Win:
            return _currentWinTick;
        case Chain::PlayOnToGame:
            return _currentPlayOnToGameTick;
        case Chain::Lose:
        case Chain::NoPossibleMoves:
            return _currentTick;
    }
    return _currentTick;
}

bool GameLooperManager::StillRunning(Chain chain, std::uint64_t pass) const {
    // A disabled behaviour ends each chain at its next check. Passes matter only for the loop and
    // lose chains, which can be replaced or stopped midway; the others run as pass 0.
    if (!isActiveAndEnabled()) return false;
    if (chain == Chain::Loop) return pass == _loopPass;
    if (chain == Chain::Lose) return pass == _losePass;
    return true;
}

engine::Coroutine GameLooperManager::StartTick(ITick& tick, engine::Routine& body) {
    try {
        // The routine goes into the caller's body, which is needed later to read a failure. Tick
        // itself may throw before there is a routine, and the catch turns that into an empty
        // handle.
        body = tick.Tick();
        return StartCoroutine(body);
    } catch (...) {
        engine::Debug::LogError(
            Format(kTickStartFailed, TickText(&tick), ExceptionText(std::current_exception())),
            this);
        return {};
    }
}

void GameLooperManager::ReportFailure(const engine::Ref<ITick>& tick, const engine::Routine& body) {
    const auto& frame = body.GetFrame();
    // A tick that is still suspended has no outcome yet; only the error stored by a finished
    // routine is reported.
    if (!frame || !frame->handle.done()) return;
    const std::exception_ptr& error = frame->handle.promise().error;
    if (!error) return;
    const std::string name = tick ? TickText(tick.Get()) : "(destroyed tick)";
    engine::Debug::LogError(Format(kTickFailed, name, ExceptionText(error)), this);
}

engine::Routine GameLooperManager::WatchTick(engine::Ref<ITick> tick, engine::Routine body,
                                             engine::Coroutine handle) {
    // The parameters are values, so this coroutine's frame keeps them after RunChain has moved on
    // to the next tick or ended.
    co_yield handle;
    ReportFailure(tick, body);
}

engine::Routine GameLooperManager::RunChain(Chain chain, std::uint64_t pass) {
    TickList& list = ListOf(chain);
    // By index, reading the length each step: a chain may rebuild the lists it walks.
    for (std::size_t i = 0; i < list.size(); ++i) {
        engine::Ref<ITick> tick = list[i];
        if (!tick) continue;
        // Read before the start, since the tick's first step may destroy it.
        const bool waits = tick->willWait();
        engine::Routine body;
        engine::Coroutine handle = StartTick(*tick, body);
        // The first step may have started a newer run or stopped this one; leaving before the
        // writes below keeps the newer run's handles intact.
        if (!StillRunning(chain, pass)) co_return;
        CurrentTickOf(chain) = handle;
        if (chain == Chain::Lose) _currentLoseActionCor = handle;
        if (chain == Chain::NoPossibleMoves) _noPossibleMovesActionsCor = handle;
        if (!handle) continue;
        if (handle.IsDone()) {
            ReportFailure(tick, body);
        } else if (waits) {
            co_yield handle;
            ReportFailure(tick, body);
            if (!StillRunning(chain, pass)) co_return;
        } else {
            // The chain moves on at once, so a separate routine waits for this tick and reports
            // its failure.
            StartCoroutine(WatchTick(tick, body, handle));
        }
    }
    CurrentTickOf(chain) = {};
    // Reached only when the whole list was walked; the early co_return paths skip the follow-up
    // chain. An empty list comes straight here.
    OnChainEnd(chain);
}

void GameLooperManager::OnChainEnd(Chain chain) {
    switch (chain) {
        case Chain::FirstTime:
            StartFieldCreationActions();
            break;
        case Chain::FieldCreation:
            StartMainGameLoop();
            break;
        case Chain::Loop:
            // The main loop does not repeat by itself: each pass needs a new StartMainGameLoop
            // call.
            lastUsedLooperData = LooperData();
            break;
        default:
            break;
    }
}

}  // namespace pev
