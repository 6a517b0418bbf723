/*
 * Fills the loader registry with the engine's asset types, so that a typed load can find the
 * function that turns a document into its object. Data assets share one generic loader, while
 * templates register separately.
 */
#include "platform/content/engine_asset_loaders.h"

#include "platform/content/engine_template_loader.h"
#include "platform/engine/animation/animation_clip.h"
#include "platform/engine/animation/animator_controller.h"
#include "platform/engine/rendering/material.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/engine/rendering/sprite_atlas.h"
#include "platform/engine/rendering/texture.h"

namespace pev::content {

void RegisterEngineAssetLoaders() {
    RegisterEngineAssetLoader<engine::SpriteAtlas>("SpriteAtlas");
    RegisterEngineAssetLoader<engine::Sprite>("Sprite");
    RegisterEngineAssetLoader<engine::Texture2D>("Texture2D");
    RegisterEngineAssetLoader<engine::Material>("Material");
    RegisterEngineAssetLoader<engine::AnimationClip>("AnimationClip");
    RegisterEngineAssetLoader<engine::AnimatorController>("AnimatorController");
    // Templates get their own loader because their handles point at the library's object instead
    // of owning a fresh one.
    RegisterEngineTemplateLoader();
}

}  // namespace pev::content
