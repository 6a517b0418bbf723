#pragma once

#include <memory>

#include "foundation/async/i_initialize_async.h"
#include "platform/di/injection.h"
#include "platform/tasks/task.h"
#include "startup/ads/i_ads_controller.h"

namespace pev {

// Starts the engine's analytics data collection once the engine's online services and the
// ad service have both started. A failed start of either is logged and nothing is collected.
class EngineAnalyticsEventHandler {
  public:
    static constexpr const char* kStarted = "EngineAnalyticsEventHandler | Data collection started";

    PEV_INJECT(EngineAnalyticsEventHandler,
               di::WithId<"EngineServicesInitializer", std::shared_ptr<IInitializeAsync>>
                   engineServicesInitializer,
               std::shared_ptr<IAdsController> adsController);

  private:
    // Holds its own references, so the start finishes even if the handler goes first.
    static tasks::Task<> InitializeInternalAsync(std::shared_ptr<IInitializeAsync> engineServices,
                                                 std::shared_ptr<IAdsController> adsController);

    std::shared_ptr<IInitializeAsync> _engineServicesInitializer;
    std::shared_ptr<IAdsController> _adsController;
};

}  // namespace pev
