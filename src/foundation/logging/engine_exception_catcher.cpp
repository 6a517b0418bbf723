/*
 * Copies three values about the player into the crash-reporting service, once at construction and
 * again on each core model change. Both routes go through SetMetadata, whose coroutine waits for
 * the optional initializer if needed, then reads the models and writes the keys in turn.
 */
#include "foundation/logging/engine_exception_catcher.h"

#include <string>
#include <utility>

#include "foundation/async/task_extensions.h"
#include "platform/sdk/crash_reporting.h"

namespace pev {
namespace {

// Holds what it reads, so a run still pending when the catcher goes is safe.
tasks::Task<> WriteMetadata(std::shared_ptr<QALogger> qaLogger,
                            std::shared_ptr<IInitializeAsync> initializer,
                            std::shared_ptr<CoreDataModel> coreData) {
    if (initializer && !initializer->IsInitialized()) {
        auto started = initializer->InitializeAsync();
        co_await started;
    }
    // The values are read after the wait, so they show the state at that moment rather than at the
    // call.
    auto service = sdk::ICrashReporting::Instance();
    // The dump is built before the first key is set; if it throws, this run changes none of the
    // three.
    service->SetUserMetadata(EngineExceptionCatcher::kUserDataKey, qaLogger->GetPlayerDataLog(""));
    service->SetUserMetadata(EngineExceptionCatcher::kIsTestUserKey,
                             coreData->IsTestUser() ? "True" : "False");
    service->SetUserMetadata(EngineExceptionCatcher::kUserLevelKey,
                             std::to_string(coreData->CurrentLevel()));
}

}  // namespace

EngineExceptionCatcher::EngineExceptionCatcher(
    std::shared_ptr<QALogger> qaLogger,
    di::WithId<"EngineServicesInitializer", di::Optional<IInitializeAsync>>
        engineServicesInitializer,
    std::shared_ptr<CoreDataModel> coreData)
    : _qaLogger(std::move(qaLogger)),
      _engineServicesInitializer(std::move(engineServicesInitializer).Get().Get()),
      _coreData(std::move(coreData)) {
    coreSubscription_ = _coreData->OnChanged([this](CoreDataModel&, const CoreDataModel&) {
        TaskExtensions::FireAndForget(SetMetadata());
    });
    // Without this first run nothing would be written until the model changes.
    TaskExtensions::FireAndForget(SetMetadata());
}

tasks::Task<> EngineExceptionCatcher::SetMetadata() {
    return WriteMetadata(_qaLogger, _engineServicesInitializer, _coreData);
}

}  // namespace pev
