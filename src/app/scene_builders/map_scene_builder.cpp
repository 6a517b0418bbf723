#include "app/scene_builders/map_scene_builder.h"

#include "app/installers/ads_analytics/scene_analytics_event_handler_installers.h"
#include "app/installers/gameplay/level_data_provider_map_installer.h"
#include "app/installers/ui/ui_neighbour_services_installer.h"
#include "app/scene_builders/crown_objects_builder.h"
#include "app/scene_builders/currency_bars_builder.h"
#include "app/scene_builders/decoration_screen_builder.h"
#include "app/scene_builders/level_loading_installers.h"
#include "app/scene_builders/map_concept_room_builder.h"
#include "app/scene_builders/map_features_builder.h"
#include "app/scene_builders/map_in_out_targets_builder.h"
#include "app/scene_builders/map_level_button_builder.h"
#include "app/scene_builders/map_life_bar_builder.h"
#include "app/scene_builders/map_pager_builder.h"
#include "platform/engine/game_object.h"
#include "startup/contexts/pev_scene_context.h"
#include "ui/popup/popup_canvas_builder.h"

namespace pev {

void MapSceneBuilder::Build(engine::Scene) {
    auto* context = engine::GameObject::Create("SceneContext");
    AddLevelLoadingInstallers(*context);
    context->AddComponent<LevelDataProviderMapInstaller>();
    PopupCanvasBuilder::Build(*context);
    context->AddComponent<UiNeighbourServicesInstaller>();
    context->AddComponent<MapSceneAnalyticsEventHandlerInstaller>();
    MapPagerBuilder::Build(*context);
    CurrencyBarsBuilder::BuildMapTopBar(*context);
    MapLifeBarBuilder::Build(*context);
    MapInOutTargetsBuilder::Build(*context);
    MapConceptRoomBuilder::Build(*context);
    DecorationScreenBuilder::BuildMap(*context);
    MapLevelButtonBuilder::Build(*context);
    CrownObjectsBuilder::BuildMap(*context);
    MapFeaturesBuilder::Build(*context);
    context->AddComponent<PevSceneContext>();
}

}  // namespace pev
