/*
 * Starts a level load, through the subclass's LoadNewLevelCor, for the current level at creation
 * and after each change the core model reports. The initialised flag lives in a shared State
 * object instead of in the loader itself. The two waits, for the flag and for the remote path,
 * hold that object weakly, so they can outlive the loader and notice that it is gone.
 */
#include "startup/levels/on_current_level_changed_load_scriptable_level_base.h"

#include <utility>

#include "platform/engine/debug.h"
#include "platform/tasks/frame_tasks.h"
#include "platform/tasks/task_utilities.h"
#include "startup/content_address/custom_url_evaluator.h"

namespace pev {
namespace {

// Polls the flag once per drain of the main context. A loader that is gone ends the wait.
template <class S>
tasks::Task<> WaitUntilInitialized(std::weak_ptr<S> state) {
    while (true) {
        auto held = state.lock();
        if (!held || held->isInitialized) co_return;
        // Released before suspending: a strong reference kept across the yield would keep the
        // state alive, and the loop could never see the loader die.
        held.reset();
        co_await tasks::Yield();
    }
}

// The remote-path wait, kept off the loader so that it never touches a dead one.
tasks::FrameTask<bool> WaitForRemotePath(std::weak_ptr<void> alive) {
    if (!CustomUrlEvaluator::IsRemotePathAvailable()) {
        engine::Debug::Log(OnCurrentLevelChangedLoadScriptableLevelBase::kWaitingForRemotePath);
    }
    while (!CustomUrlEvaluator::IsRemotePathAvailable()) {
        co_await tasks::FrameTasks::Yield(tasks::FramePhase::Update);
        // Checked after every resume, because the loader may have been destroyed while this was
        // suspended.
        if (alive.expired()) co_return false;
    }
    co_return !alive.expired();
}

}  // namespace

OnCurrentLevelChangedLoadScriptableLevelBase::OnCurrentLevelChangedLoadScriptableLevelBase(
    std::shared_ptr<CoreDataModel> coreDataModel, engine::Ref<CoroutineRunner> coroutineRunner)
    : _coreDataModel(std::move(coreDataModel)), _coroutineRunner(std::move(coroutineRunner)) {
    if (_coreDataModel) {
        // The callback captures a bare `this`, so it must not fire after the loader is gone; the
        // subscription is kept in a member for Dispose to reset.
        _coreDataSubscription =
            _coreDataModel->OnChanged([this](CoreDataModel& updated, const CoreDataModel& old) {
                OnCoreDataChanged(updated, old);
            });
    }
}

OnCurrentLevelChangedLoadScriptableLevelBase::~OnCurrentLevelChangedLoadScriptableLevelBase() =
    default;

bool OnCurrentLevelChangedLoadScriptableLevelBase::IsInitialized() const {
    return _state->isInitialized;
}

tasks::Task<> OnCurrentLevelChangedLoadScriptableLevelBase::InitializeAsync() {
    if (!_initializeTask.valid()) {
        _initializeTask = WaitUntilInitialized(std::weak_ptr<State>(_state));
    }
    return _initializeTask;
}

void OnCurrentLevelChangedLoadScriptableLevelBase::Dispose() {
    // Loads already started are not cancelled; only new level changes go unnoticed.
    _coreDataSubscription.Reset();
}

void OnCurrentLevelChangedLoadScriptableLevelBase::LoadCurrentLevelUnlessHeld(
    bool carrierHoldsCurrentLevel) {
    if (carrierHoldsCurrentLevel) {
        SetIsInitialized(true);
        return;
    }
    if (_coreDataModel) LoadNewLevelCor(_coreDataModel->CurrentLevel()).Forget();
}

void OnCurrentLevelChangedLoadScriptableLevelBase::SetIsInitialized(bool value) {
    _state->isInitialized = value;
}

tasks::FrameTask<bool> OnCurrentLevelChangedLoadScriptableLevelBase::WaitForRemotePathAsync() {
    // The state doubles as a life token: the loader holds its lasting owning reference, so expiry
    // means the loader has been destroyed.
    return WaitForRemotePath(std::weak_ptr<void>(_state));
}

void OnCurrentLevelChangedLoadScriptableLevelBase::OnCoreDataChanged(
    const CoreDataModel& updatedData, const CoreDataModel& oldData) {
    // Only a change of the level counts, up or down; each starts its own wait and load.
    if (oldData.CurrentLevel() == updatedData.CurrentLevel()) return;
    LoadNewLevelCor(updatedData.CurrentLevel()).Forget();
}

}  // namespace pev
