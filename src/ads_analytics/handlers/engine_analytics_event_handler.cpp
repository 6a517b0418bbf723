#include "ads_analytics/handlers/engine_analytics_event_handler.h"

#include <utility>

#include "foundation/async/task_extensions.h"
#include "platform/engine/debug.h"
#include "platform/sdk/analytics.h"
#include "platform/tasks/task_utilities.h"

namespace pev {

EngineAnalyticsEventHandler::EngineAnalyticsEventHandler(
    di::WithId<"EngineServicesInitializer", std::shared_ptr<IInitializeAsync>>
        engineServicesInitializer,
    std::shared_ptr<IAdsController> adsController)
    : _engineServicesInitializer(engineServicesInitializer.Get()),
      _adsController(std::move(adsController)) {
    TaskExtensions::FireAndForget(
        InitializeInternalAsync(_engineServicesInitializer, _adsController));
}

tasks::Task<> EngineAnalyticsEventHandler::InitializeInternalAsync(
    std::shared_ptr<IInitializeAsync> engineServices,
    std::shared_ptr<IAdsController> adsController) {
    // Both starts are asked for before either is awaited.
    auto engineStart = engineServices ? engineServices->InitializeAsync() : tasks::CompletedTask();
    auto ads = std::dynamic_pointer_cast<IInitializeAsync>(adsController);
    // An ad service without a start of its own is ready as it is.
    auto adsStart = ads ? ads->InitializeAsync() : tasks::CompletedTask();
    // A start that never ends must not keep the services alive through this frame.
    engineServices.reset();
    adsController.reset();
    ads.reset();
    co_await engineStart;
    co_await adsStart;
    sdk::IEngineAnalytics::Instance()->StartDataCollection();
    engine::Debug::Log(kStarted);
}

}  // namespace pev
