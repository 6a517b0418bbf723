#pragma once

#include "startup/initialisation/initialize_system_async.h"

namespace pev {

// Starts the main analytics SDK once its dependency check answers "available"; any other
// answer leaves it uninitialised, so the remote configuration and the default analytics back
// end stand down. On the first start of an installation it stamps "CustomFirstOpenTime".
class AnalyticsSdkInitializer : public InitializeSystemAsync {
  public:
    static constexpr const char* kId = "AnalyticsSdkInitializer";
    static constexpr const char* kNotAvailable =
        "Could not resolve all analytics SDK dependencies: {0}";
    static constexpr const char* kInitialized = "Analytics SDK initialized: {0}";
    static constexpr const char* kFirstOpenStamp = "Custom First Open Timestamp {0} Date time {1}";

    bool IsInitialized() const override { return initialized_; }

  protected:
    void SetIsInitialized(bool value) override { initialized_ = value; }
    tasks::Task<> InitializeInternalAsync() override;

  private:
    // Once per installation: the preference, then the user property of the same text.
    static void StampFirstOpenTime();

    bool initialized_ = false;
};

}  // namespace pev
