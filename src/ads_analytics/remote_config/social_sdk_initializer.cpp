/*
 * Starts the social SDK through its callback interface and turns the answer into a task. On
 * success it reports the app's activation, marks itself initialised, completes the task and then
 * gives the event systems new parents. An SDK that is already running skips all of that but the
 * flag.
 */
#include "ads_analytics/remote_config/social_sdk_initializer.h"

#include <memory>

#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/event_system.h"
#include "platform/sdk/social.h"
#include "platform/tasks/task_completion_source.h"
#include "platform/tasks/task_utilities.h"

namespace pev {

tasks::Task<> SocialSdkInitializer::InitializeInternalAsync() {
    auto social = sdk::ISocialSdk::Instance();
    if (social->IsInitialized()) {
        SetIsInitialized(true);
        return tasks::CompletedTask();
    }
    tasks::TaskCompletionSource<> done;
    // The SDK may answer after this starter is gone; only the shared flag cell is touched then.
    auto alive = std::weak_ptr<int>(alive_);
    social->Initialize(
        [this, alive, social, done] {
            // Must stay the first statement: the starter alone keeps alive_, so an expired pointer
            // means this is gone and may not be touched.
            if (alive.expired()) return;
            engine::Debug::Log(kInitialized);
            social->ActivateApp();
            SetIsInitialized(true);
            // The flag is set before the task completes, so whoever awaited it finds
            // IsInitialized() true.
            done.TrySetResult();
            ParentEventSystems();
        },
        [](bool) {});
    return done.Task();
}

void SocialSdkInitializer::ParentEventSystems() {
    auto* runtime = engine::Runtime::Current();
    if (!runtime) return;
    for (auto* eventSystem : runtime->FindObjectsOfType<engine::EventSystem>(true)) {
        auto* object = eventSystem->gameObject();
        const auto scene = object->scene().Data();
        auto* holder = engine::GameObject::Create(kEventSystemHolder);
        // The holder takes over the event system's lifetime: as its new parent, an unkept holder
        // would take a kept event system with it at the next scene load.
        if (scene && scene->hidden) engine::Object::KeepAcrossSceneLoads(holder);
        object->transform()->SetParent(holder->transform());
    }
}

}  // namespace pev
