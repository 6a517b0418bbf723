#pragma once

#include <memory>

#include "foundation/async/i_initialize_async.h"
#include "platform/base/time_span.h"
#include "platform/tasks/cancellation_token.h"
#include "platform/tasks/task.h"

namespace pev {

// The base of plain services with an asynchronous start. The first InitializeAsync call starts
// InitializeInternalAsync and keeps its task; later calls get that same task (also a failed
// one: a failed start is not retried), or a completed task once the service is initialised.
// Main thread only: single start relies on it, no lock guards the stored task.
class InitializeSystemAsync : public IInitializeAsync {
  public:
    static constexpr const char* kOperationCanceled = "Operation canceled: {0}";
    static constexpr const char* kOperationStatusAfterCancel = "Operation status after cancel: {0}";
    static constexpr const char* kInitializationError =
        "An error occurred during services initialization. {0}";

    InitializeSystemAsync();
    ~InitializeSystemAsync() override;
    InitializeSystemAsync(const InitializeSystemAsync&) = delete;
    InitializeSystemAsync& operator=(const InitializeSystemAsync&) = delete;

    tasks::Task<> InitializeAsync() override;
    bool IsInitialized() const override = 0;

  protected:
    // How long the cancellation variant waits; 3 s unless a subclass says otherwise.
    virtual TimeSpan Timeout() const { return timeout_; }
    // Where the flag lives is the subclass's choice.
    virtual void SetIsInitialized(bool value) = 0;
    // The subclass's start work.
    virtual tasks::Task<> InitializeInternalAsync() = 0;

    // For a start that waits on an outside service: waits for `initializeTask` at most
    // Timeout() of unscaled frame time and never fails. In time: initialised. Time-out: logged, and
    // a service that finishes later still becomes initialised on the main thread. Other failure:
    // logged, not initialised.
    tasks::Task<> InitializeInternalWithCancellationAsync(tasks::Task<> initializeTask);

  private:
    TimeSpan timeout_;
    tasks::Task<> _initializeTask;
    // Lets late continuations tell whether the service is still there.
    std::shared_ptr<int> alive_;
    // Cancelled as the service ends, so a bounded wait never outlives it.
    tasks::CancellationTokenSource ending_;
};

}  // namespace pev
