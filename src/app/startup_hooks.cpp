#include "app/startup_hooks.h"

#include "foundation/async/sync_context_util.h"
#include "foundation/logging/session_logger.h"
#include "platform/di/container.h"
#include "platform/di/project_context.h"
#include "platform/engine/startup_hooks.h"
#include "qa/installers/qa_logger_installer.h"
#include "startup/content_address/custom_url_evaluator.h"
#include "startup/scenes/scene_listener.h"
#include "startup/version/version_helper.h"

namespace pev::app {
namespace {

// The session log opens after the first scene, when the project container has been built
// already; the logger joins it late, so that the container disposes it when the app ends.
void OpenSessionLog() {
    QALoggerInstaller::Initialize();
    const auto& logger = QALoggerInstaller::Logger();
    auto* project = di::ProjectContext::Instance();
    if (!logger || !project || !project->GetContainer()) return;
    project->GetContainer()
        ->BindInterfacesAndSelfTo<SessionLogger>()
        .FromInstance(logger)
        .AsSingle()
        .NonLazy();
}

}  // namespace

void RegisterGameStartupHooks() {
    using engine::RuntimeInitializeLoadType;
    using engine::StartupHooks;
    // Every content address is rewritten from the first request on.
    StartupHooks::Register(RuntimeInitializeLoadType::AfterAssembliesLoaded,
                           "CustomUrlEvaluator.SetInternalTransform",
                           [] { CustomUrlEvaluator::SetInternalTransform(); });
    // The main context must be captured before any scene code can post to it.
    StartupHooks::Register(RuntimeInitializeLoadType::BeforeSceneLoad, "SyncContextUtil.Initialize",
                           [] { SyncContextUtil::Initialize(); });
    StartupHooks::Register(RuntimeInitializeLoadType::BeforeSceneLoad, "VersionHelper.Init",
                           [] { VersionHelper::Init(); });
    StartupHooks::Register(RuntimeInitializeLoadType::AfterSceneLoad,
                           "SceneListener.SubscribeToSceneManager",
                           [] { SceneListener::SubscribeToSceneManager(); });
    StartupHooks::Register(RuntimeInitializeLoadType::AfterSceneLoad,
                           "QALoggerInstaller.Initialize", &OpenSessionLog);
}

}  // namespace pev::app
