#pragma once

#include <memory>

#include "foundation/async/i_initialize_async.h"
#include "foundation/logging/qa_logger.h"
#include "foundation/models/core_data_model.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/tasks/task.h"

namespace pev {

// Keeps the crash-reporting service's user metadata on the player's latest state, so that a
// crash report shows whose game crashed: "UserData" (the QA dump), "IsTestUser" ("True" or
// "False") and "UserLevel" (the current level), written at creation and again after every
// change of the core model.
class EngineExceptionCatcher {
  public:
    static constexpr const char* kUserDataKey = "UserData";
    static constexpr const char* kIsTestUserKey = "IsTestUser";
    static constexpr const char* kUserLevelKey = "UserLevel";

    // The engine-services starter is awaited first when it has not finished starting; it
    // is optional so that the metadata is kept also where no starter is bound.
    PEV_INJECT(EngineExceptionCatcher, std::shared_ptr<QALogger> qaLogger,
               di::WithId<"EngineServicesInitializer", di::Optional<IInitializeAsync>>
                   engineServicesInitializer,
               std::shared_ptr<CoreDataModel> coreData);
    EngineExceptionCatcher(const EngineExceptionCatcher&) = delete;
    EngineExceptionCatcher& operator=(const EngineExceptionCatcher&) = delete;

    // Writes the three keys into sdk::ICrashReporting::Instance(). A failure (of the
    // starter, the dump or the service) faults the task; the next core change tries again.
    tasks::Task<> SetMetadata();

  private:
    std::shared_ptr<QALogger> _qaLogger;
    std::shared_ptr<IInitializeAsync> _engineServicesInitializer;
    std::shared_ptr<CoreDataModel> _coreData;
    Subscription coreSubscription_;
};

}  // namespace pev
