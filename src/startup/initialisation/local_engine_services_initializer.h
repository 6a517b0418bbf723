#pragma once

#include "foundation/async/i_initialize_async.h"
#include "platform/tasks/task.h"

namespace pev {

// The engine-services starter of this build: there are no online engine services to start,
// so it is ready from its creation and every await of it completes at once. Bound under its
// own id, so the boot check does not list it.
class LocalEngineServicesInitializer : public IInitializeAsync {
  public:
    static constexpr const char* kId = "EngineServicesInitializer";

    bool IsInitialized() const override { return true; }
    tasks::Task<> InitializeAsync() override;
};

}  // namespace pev
