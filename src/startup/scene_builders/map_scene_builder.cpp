/*
 * Assembles the map scene's context object: the level-loading installers go on first, then the
 * popup canvas, and the PevSceneContext component last, after everything else.
 */
#include "startup/scene_builders/map_scene_builder.h"

#include "platform/engine/game_object.h"
#include "startup/installers/pev_scene_context.h"
#include "startup/scene_builders/level_loading_installers.h"
#include "startup/scene_builders/popup_canvas_builder.h"

namespace pev {

void MapSceneBuilder::Build(engine::Scene) {
    auto* context = engine::GameObject::Create("SceneContext");
    AddLevelLoadingInstallers(*context);
    PopupCanvasBuilder::Build(*context);
    context->AddComponent<PevSceneContext>();
}

}  // namespace pev
