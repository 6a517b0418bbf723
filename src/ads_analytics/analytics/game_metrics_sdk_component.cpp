#include "ads_analytics/analytics/game_metrics_sdk_component.h"

#include "foundation/async/task_extensions.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/sdk/analytics.h"

namespace pev {

// Not in Awake: a clone that is still being built is not yet in its scene.
void GameMetricsSdkComponent::Start() {
    if (transform()->parent() == nullptr) engine::Object::KeepAcrossSceneLoads(gameObject());
}

void GameMetricsSdkComponent::Awake() {
    TaskExtensions::FireAndForget(InitializeAsync());
}

tasks::Task<> GameMetricsSdkComponent::InitializeInternalAsync() {
    engine::Ref<GameMetricsSdkComponent> self(this);
    auto start = sdk::IGameMetrics::Instance()->InitializeAsync();
    co_await start;
    if (self) SetIsInitialized(true);
}

}  // namespace pev
