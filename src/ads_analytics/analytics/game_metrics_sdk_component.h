#pragma once

#include "startup/initialisation/initialize_mono_system_async.h"

namespace pev {

// The game-analytics SDK's component, made once from its template by the project context:
// kept across scene loads, it starts the SDK as it wakes and is initialised once the SDK runs.
class GameMetricsSdkComponent : public InitializeMonoSystemAsync {
  public:
    bool IsInitialized() const override { return initialized_; }

  protected:
    void Awake() override;
    void Start() override;
    void SetIsInitialized(bool value) override { initialized_ = value; }
    tasks::Task<> InitializeInternalAsync() override;

  private:
    bool initialized_ = false;
};

}  // namespace pev
