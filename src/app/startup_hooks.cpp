#include "app/startup_hooks.h"

#include "app/scene_builders/session_log_start.h"
#include "foundation/async/sync_context_util.h"
#include "foundation/player_data/player_data_adapter.h"
#include "platform/engine/startup_hooks.h"
#include "startup/content_address/custom_url_evaluator.h"
#include "startup/scenes/scene_listener.h"
#include "startup/version/version_helper.h"

namespace pev::app {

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
    // The old save layout moves into "PD" before any data handler or the maintenance
    // adapters read their files.
    StartupHooks::Register(RuntimeInitializeLoadType::BeforeSceneLoad, "PlayerDataAdapter",
                           [] { const PlayerDataAdapter adapter; });
    StartupHooks::Register(RuntimeInitializeLoadType::AfterSceneLoad,
                           "SceneListener.SubscribeToSceneManager",
                           [] { SceneListener::SubscribeToSceneManager(); });
    StartupHooks::Register(RuntimeInitializeLoadType::AfterSceneLoad,
                           "QALoggerInstaller.Initialize", [] { OpenSessionLog(); });
}

}  // namespace pev::app
