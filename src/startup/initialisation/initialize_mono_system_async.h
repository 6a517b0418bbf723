#pragma once

#include "foundation/async/i_initialize_async.h"
#include "platform/base/time_span.h"
#include "platform/engine/behaviour.h"
#include "platform/tasks/task.h"

namespace pev {

// The engine-component twin of InitializeSystemAsync: the same single start and stored task,
// with no cancellation variant.
class InitializeMonoSystemAsync : public engine::Behaviour, public IInitializeAsync {
  public:
    InitializeMonoSystemAsync();

    tasks::Task<> InitializeAsync() override;
    bool IsInitialized() const override = 0;

  protected:
    virtual TimeSpan Timeout() const { return timeout_; }
    virtual void SetIsInitialized(bool value) = 0;
    virtual tasks::Task<> InitializeInternalAsync() = 0;

  private:
    TimeSpan timeout_;
    tasks::Task<> _initializeTask;
};

}  // namespace pev
