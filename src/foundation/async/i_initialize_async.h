#pragma once

#include "platform/tasks/task.h"

namespace pev {

// A service that finishes starting asynchronously. Every caller (the installer that starts it,
// the boot check, a dependent service) receives the same pending task, so the work runs once.
class IInitializeAsync {
  public:
    virtual ~IInitializeAsync() = default;
    virtual bool IsInitialized() const = 0;
    virtual tasks::Task<> InitializeAsync() = 0;
};

}  // namespace pev
