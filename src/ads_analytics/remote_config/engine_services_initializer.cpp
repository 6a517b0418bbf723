/*
 * Starts the engine's online services and hands the running task to the base class, which waits
 * for it within the time-out.
 */
#include "ads_analytics/remote_config/engine_services_initializer.h"

#include <exception>

#include "platform/engine/application.h"
#include "platform/sdk/engine_services.h"
#include "platform/tasks/task_utilities.h"

namespace pev {

tasks::Task<> EngineServicesInitializer::InitializeInternalAsync() {
    if (!engine::Application::isPlaying()) return tasks::CompletedTask();
    tasks::Task<> start;
    try {
        start = sdk::IEngineServices::Instance()->InitializeAsync(environment_);
    } catch (...) {
        // A throw from the call itself becomes a failed task, so immediate and later failures take
        // the same path.
        start = tasks::FromException(std::current_exception());
    }
    return InitializeInternalWithCancellationAsync(std::move(start));
}

}  // namespace pev
