/*
 * Creates the freeze and mix booster views on objects of their own, fills them with templates and
 * settings from the asset library, and gives both to one installer on the scene context's object.
 * Asset does the loading, and Template builds on it for prefabs. The views are also returned to
 * the caller.
 */
#include "app/scene_builders/level_bottom_boosters_builder.h"

#include <string>

#include "boosters/bottom/bottom_booster_mono_installers.h"
#include "boosters/bottom/bottom_booster_views.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/debug.h"
#include "platform/physics/physic_material.h"

namespace pev {
namespace {

// A missing asset is logged with its key and comes back as an empty Ref, so building goes on and
// the field is left null.
template <class T>
engine::Ref<T> Asset(const char* key) {
    T* asset = engine::AssetLibrary::Instance().Load<T>(key);
    if (asset == nullptr) {
        engine::Debug::LogError(std::string("LevelBottomBoostersBuilder | Missing asset '") + key +
                                "'");
    }
    return engine::Ref<T>(asset);
}

// Goes through Asset for the error report, then wraps the raw pointer again because the result
// refers to a const template.
engine::Ref<const engine::ObjectTemplate> Template(const char* key) {
    return engine::Ref<const engine::ObjectTemplate>(Asset<engine::ObjectTemplate>(key).Get());
}

}  // namespace

LevelBottomBoostersBuilder::Views LevelBottomBoostersBuilder::Build(
    engine::GameObject& sceneContext) {
    Views views;
    auto* freezeObject = engine::GameObject::Create("FreezeView");
    views.freeze = freezeObject->AddComponent<FreezeView>();
    views.freeze->_visualSettings = Asset<FreezeBombVisualSettings>(kFreezeSettingsKey);
    views.freeze->freezeBombPrefab = Template(kBombKey);
    views.freeze->freezeBombParticlePrefab = Template(kParticleKey);
    views.freeze->freezeScreenEffectPrefab = Template(kScreenEffectKey);
    views.freeze->freezeBombTimerPrefab = Template(kTimerKey);

    auto* mixObject = engine::GameObject::Create("MixView");
    views.mix = mixObject->AddComponent<MixView>();
    views.mix->_visualSettings = Asset<MixViewVisualSettings>(kMixSettingsKey);
    views.mix->noFriction = Asset<physics::PhysicMaterial>(kNoFrictionKey);

    auto* installer = sceneContext.AddComponent<BottomBoosterMonoInstallers>();
    installer->_freezeView = engine::Ref<FreezeView>(views.freeze);
    installer->_mixView = engine::Ref<MixView>(views.mix);
    return views;
}

}  // namespace pev
