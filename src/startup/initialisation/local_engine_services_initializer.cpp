/*
 * Answers each initialisation request with an already completed task, so awaiting it starts no
 * work.
 */
#include "startup/initialisation/local_engine_services_initializer.h"

#include "platform/tasks/task_utilities.h"

namespace pev {

tasks::Task<> LocalEngineServicesInitializer::InitializeAsync() {
    return tasks::CompletedTask();
}

}  // namespace pev
