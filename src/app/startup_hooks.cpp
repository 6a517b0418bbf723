#include "app/startup_hooks.h"

#include "foundation/async/sync_context_util.h"
#include "platform/engine/startup_hooks.h"
#include "startup/scenes/scene_listener.h"

namespace pev::app {

void RegisterGameStartupHooks() {
    using engine::RuntimeInitializeLoadType;
    using engine::StartupHooks;
    // The main context must be captured before any scene code can post to it.
    StartupHooks::Register(RuntimeInitializeLoadType::BeforeSceneLoad, "SyncContextUtil.Initialize",
                           [] { SyncContextUtil::Initialize(); });
    StartupHooks::Register(RuntimeInitializeLoadType::AfterSceneLoad,
                           "SceneListener.SubscribeToSceneManager",
                           [] { SceneListener::SubscribeToSceneManager(); });
}

}  // namespace pev::app
