#include "startup/boot/initialization_checker.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <typeinfo>
#include <utility>

#include "foundation/async/task_extensions.h"
#include "platform/base/composite_format.h"
#include "platform/di/type_name.h"
#include "platform/engine/debug.h"
#include "platform/engine/runtime.h"
#include "platform/engine/scene_manager.h"
#include "platform/tasks/task_failures.h"
#include "platform/tasks/task_utilities.h"

namespace pev {
namespace {

// "GameServerSystem" rather than "pev::GameServerSystem": the log names the service as the
// game knows it. Qualifiers inside template arguments stay.
std::string ServiceName(const IInitializeAsync& service) {
    const std::string full = di::TypeName(typeid(service));
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < full.size(); ++i) {
        if (full[i] == '<') ++depth;
        if (full[i] == '>') --depth;
        if (depth == 0 && full[i] == ':' && full[i + 1] == ':') start = i + 2;
    }
    return full.substr(start);
}

std::chrono::milliseconds DelayOf(float seconds) {
    // A negative or unset delay waits for nothing rather than refusing to wait.
    if (!(seconds > 0.0f)) return std::chrono::milliseconds(0);
    return std::chrono::milliseconds(static_cast<long long>(std::llround(seconds * 1000.0)));
}

}  // namespace

void InitializationChecker::Start() {
    if (systems.empty()) {
        LoadNextScene();
        return;
    }
    std::vector<std::string> names;
    std::vector<tasks::Task<>> starts;
    for (const auto& service : systems) {
        if (!service) {
            engine::Debug::LogError(kNullService, this);
            continue;
        }
        names.push_back(ServiceName(*service));
        // A start may fail before it hands back its task; it counts as a failed start.
        tasks::Task<> start;
        try {
            start = service->InitializeAsync();
        } catch (...) {
            start = tasks::FromException(std::current_exception());
        }
        if (!start.valid()) {
            engine::Debug::LogError(Format(kServiceGaveNoTask, names.back()), this);
            start = tasks::CompletedTask();
        }
        starts.push_back(std::move(start));
    }
    auto delay = tasks::Delay(DelayOf(minDelay));
    TaskExtensions::FireAndForget(WaitThenLoad(engine::Ref<InitializationChecker>(this),
                                               std::move(names), std::move(starts),
                                               std::move(delay)));
}

tasks::Task<> InitializationChecker::WaitThenLoad(engine::Ref<InitializationChecker> self,
                                                  std::vector<std::string> names,
                                                  std::vector<tasks::Task<>> starts,
                                                  tasks::Task<> delay) {
    std::vector<tasks::Task<>> all = starts;
    all.push_back(delay);
    auto joined = tasks::WhenAll(std::move(all));
    try {
        co_await joined;
    } catch (...) {
        // Each failure is read and named below; the joined one says nothing more.
    }
    // The boot scene went away meanwhile (another load replaced it): nothing to leave.
    if (!self) co_return;
    self->ReportFailures(names, starts);
    self->LoadNextScene();
}

void InitializationChecker::ReportFailures(const std::vector<std::string>& names,
                                           const std::vector<tasks::Task<>>& starts) const {
    int failed = 0;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const auto& start = starts[i];
        if (start.IsCompletedSuccessfully()) continue;
        ++failed;
        std::string why =
            start.IsCanceled()
                ? std::string("the start was cancelled")
                : tasks::ExceptionToString(start.Exception()->InnerExceptions().front());
        engine::Debug::LogError(Format(kServiceFailed, names[i], why), this);
    }
    if (failed > 0) {
        engine::Debug::LogWarning(
            Format(kLoadingDespiteFailures, failed, starts.size(), _loadScene), this);
    }
}

void InitializationChecker::LoadNextScene() {
    auto* runtime = engine::Runtime::Current();
    if (!runtime) {
        engine::Debug::LogError(Format(kNoRuntime, _loadScene), this);
        return;
    }
    // An empty or unknown name goes to the engine unchanged; the engine reports it.
    runtime->Scenes().LoadScene(_loadScene, engine::LoadSceneMode::Single);
}

}  // namespace pev
