#include "startup/scene_builders/project_context_builder.h"

#include "foundation/installers/player_data_installer.h"
#include "platform/engine/game_object.h"
#include "startup/installers/ads_analytics/analytics_data_model_installer.h"
#include "startup/installers/core/commit_hash_loader_installer.h"
#include "startup/installers/core/custom_url_evaluator_installer.h"
#include "startup/installers/core/data_carriers_installer.h"
#include "startup/installers/core/scene_loader_installer.h"
#include "startup/installers/pev_project_context.h"
#include "startup/signals/signal_bus_mono_installer.h"

namespace pev {

PevProjectContext* BuildProjectContext(engine::FrameLoop& loop, engine::Runtime& runtime) {
    auto* object = engine::GameObject::Create("ProjectContext");
    // The signal bus first and the player's models next: later installers' services take
    // both in their constructors, and the content address reads the core model.
    object->AddComponent<SignalBusMonoInstaller>();
    object->AddComponent<PlayerDataInstaller>();
    object->AddComponent<AnalyticsDataModelInstaller>();
    object->AddComponent<SceneLoaderInstaller>();
    object->AddComponent<CommitHashLoaderInstaller>();
    object->AddComponent<CustomUrlEvaluatorInstaller>();
    object->AddComponent<DataCarriersInstaller>();
    auto* context = object->AddComponent<PevProjectContext>();
    context->Build(&loop, &runtime);
    return context;
}

}  // namespace pev
