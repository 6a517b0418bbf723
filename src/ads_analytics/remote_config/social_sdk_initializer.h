#pragma once

#include <memory>

#include "startup/initialisation/initialize_system_async.h"

namespace pev {

// Starts the social SDK and reports the app's activation. An SDK that is initialised already
// is not started again; the starter then completes at once and counts as initialised.
class SocialSdkInitializer : public InitializeSystemAsync {
  public:
    static constexpr const char* kId = "SocialSdkInitializer";
    static constexpr const char* kInitialized = "Social SDK initialized.";
    static constexpr const char* kEventSystemHolder = "EventSystemHolder";

    bool IsInitialized() const override { return initialized_; }

  protected:
    void SetIsInitialized(bool value) override { initialized_ = value; }
    tasks::Task<> InitializeInternalAsync() override;

  private:
    // Gives every UI event system of the loaded scenes a new empty parent, kept across scene
    // loads when the event system is, so the one event system of the run survives.
    static void ParentEventSystems();

    bool initialized_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace pev
