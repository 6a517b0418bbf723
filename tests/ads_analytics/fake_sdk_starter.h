#pragma once

#include "foundation/async/i_initialize_async.h"
#include "platform/tasks/task_completion_source.h"

namespace pev::test {

// An outside SDK's starter as the services that wait on it see it: the test decides when and
// how it ends.
struct FakeSdkStarter : IInitializeAsync {
    bool initialized = false;
    tasks::TaskCompletionSource<> done;
    bool IsInitialized() const override { return initialized; }
    tasks::Task<> InitializeAsync() override { return done.Task(); }
    void Finish(bool started) {
        initialized = started;
        done.TrySetResult();
    }
};

}  // namespace pev::test
