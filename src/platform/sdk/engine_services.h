#pragma once

#include <stdexcept>
#include <string>

#include "platform/sdk/service_slot.h"
#include "platform/tasks/task.h"

namespace pev::sdk {

class EngineServicesException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class EngineServicesState { Uninitialized, Initializing, Initialized };

// The engine's online services (started by the SDK starter, awaited by the store controller and
// others): one start with an environment name. Main thread only.
class IEngineServices : public ServiceSlot<IEngineServices> {
  public:
    virtual ~IEngineServices() = default;
    // Ends on the main thread when the services run, or faults with EngineServicesException.
    virtual tasks::Task<> InitializeAsync(const std::string& environment) = 0;
    virtual EngineServicesState State() const = 0;
};

}  // namespace pev::sdk
