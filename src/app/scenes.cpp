/*
 * Ties scene names to the static functions that build those scenes. The builders are passed as
 * function pointers and not called here, so registering runs no scene code of its own.
 */
#include "app/scenes.h"

#include "app/scene_builders/concept_preview_scene_builder.h"
#include "app/scene_builders/level_common_scene_builder.h"
#include "app/scene_builders/main_scene_builder.h"
#include "app/scene_builders/map_scene_builder.h"

namespace pev::app {

void RegisterScenes(engine::SceneManager& scenes) {
    // Keep Main first: it is kBootScene, and the header promises that order.
    scenes.RegisterScene(SceneNames::Main, &MainSceneBuilder::Build);
    scenes.RegisterScene(SceneNames::Map, &MapSceneBuilder::Build);
    // One level scene under both of its names.
    scenes.RegisterScene(SceneNames::Game, &LevelCommonSceneBuilder::Build);
    scenes.RegisterScene(SceneNames::LevelCommon, &LevelCommonSceneBuilder::Build);
    scenes.RegisterScene(SceneNames::ConceptPreview, &ConceptPreviewSceneBuilder::Build);
}

}  // namespace pev::app
