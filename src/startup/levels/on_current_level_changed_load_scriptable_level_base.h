#pragma once

#include <memory>

#include "foundation/async/i_initialize_async.h"
#include "foundation/models/core_data_model.h"
#include "foundation/routines/coroutine_runner.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/engine/ref.h"
#include "platform/tasks/frame_task.h"
#include "platform/tasks/task.h"

namespace pev {

// Loads the current level at start-up and again whenever the player's current level changes,
// but never before the remote content path is known. The boot check waits until the first
// load has run, whatever its outcome. Main thread.
class OnCurrentLevelChangedLoadScriptableLevelBase : public IInitializeAsync,
                                                     public di::IDisposable {
  public:
    static constexpr const char* kWaitingForRemotePath =
        "OnCurrentLevelChangedLoadScriptableLevelBase: CurrentLevel changed! Waiting for remote "
        "path...";

    ~OnCurrentLevelChangedLoadScriptableLevelBase() override;
    OnCurrentLevelChangedLoadScriptableLevelBase(
        const OnCurrentLevelChangedLoadScriptableLevelBase&) = delete;
    OnCurrentLevelChangedLoadScriptableLevelBase& operator=(
        const OnCurrentLevelChangedLoadScriptableLevelBase&) = delete;

    bool IsInitialized() const override;
    // Completes once the first load has run; every caller gets the same task.
    tasks::Task<> InitializeAsync() override;
    // Stops following level changes.
    void Dispose() override;

  protected:
    // Subscribes to the core model's change event. The runner is kept for subclasses that
    // start routines.
    OnCurrentLevelChangedLoadScriptableLevelBase(std::shared_ptr<CoreDataModel> coreDataModel,
                                                 engine::Ref<CoroutineRunner> coroutineRunner);

    // Waits for the remote path, loads the level and marks the loader initialised.
    virtual tasks::FrameTask<> LoadNewLevelCor(int level) = 0;

    // The creation step, run by the subclass once its carrier is set: the current level is
    // loaded unless the carrier already holds it, and then the loader counts as initialised
    // at once (nothing else would ever set the flag, and the boot would wait for ever).
    void LoadCurrentLevelUnlessHeld(bool carrierHoldsCurrentLevel);

    void SetIsInitialized(bool value);

    // Logs the waiting line once if the path is not known yet, then yields frame by frame
    // until it is. The result is false when the loader died meanwhile: `this` must then not
    // be touched.
    tasks::FrameTask<bool> WaitForRemotePathAsync();

    std::shared_ptr<CoreDataModel> _coreDataModel;
    engine::Ref<CoroutineRunner> _coroutineRunner;

  private:
    struct State {
        bool isInitialized = false;
    };

    void OnCoreDataChanged(const CoreDataModel& updatedData, const CoreDataModel& oldData);

    std::shared_ptr<State> _state = std::make_shared<State>();
    tasks::Task<> _initializeTask;
    Subscription _coreDataSubscription;
};

}  // namespace pev
