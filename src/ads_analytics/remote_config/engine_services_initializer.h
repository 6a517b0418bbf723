#pragma once

#include <string>

#include "startup/initialisation/initialize_system_async.h"

namespace pev {

// Starts the engine's online services in the "production" environment, waiting at most
// Timeout() (3 s) on the frame loop: a later success still initialises it on the main thread,
// a failure leaves it uninitialised. Outside play mode it completes at once, uninitialised.
class EngineServicesInitializer : public InitializeSystemAsync {
  public:
    static constexpr const char* kId = "EngineServicesInitializer";

    bool IsInitialized() const override { return initialized_; }
    const std::string& environment() const { return environment_; }

  protected:
    void SetIsInitialized(bool value) override { initialized_ = value; }
    tasks::Task<> InitializeInternalAsync() override;

  private:
    std::string environment_ = "production";
    bool initialized_ = false;
};

}  // namespace pev
