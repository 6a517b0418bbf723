/*
 * Adds five booster installers to the scene context's object, each with one template loaded by key
 * through Template, which reports any that cannot be found.
 */
#include "app/scene_builders/level_power_ups_builder.h"

#include <string>

#include "boosters/hourglass/hourglass_installer.h"
#include "boosters/pre_level/menu_play_installers.h"
#include "boosters/rocket/rocket_installer.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/debug.h"

namespace pev {
namespace {

engine::Ref<const engine::ObjectTemplate> Template(const char* key) {
    const engine::ObjectTemplate* prefab = engine::AssetLibrary::Instance().LoadTemplate(key);
    // A missing template is logged with its key but does not stop the build: the installer is
    // still added and its field holds an empty reference. The key in the message tells which of
    // the five is absent.
    if (prefab == nullptr)
        engine::Debug::LogError(std::string("LevelPowerUpsBuilder | Missing template '") + key +
                                "'");
    return engine::Ref<const engine::ObjectTemplate>(prefab);
}

}  // namespace

void LevelPowerUpsBuilder::Build(engine::GameObject& sceneContext) {
    sceneContext.AddComponent<RocketInstaller>()->_rocketAttackPrefab = Template(kRocketAttackKey);
    sceneContext.AddComponent<HourglassInstaller>()->_hourglassTrailPrefab =
        Template(kHourglassTrailKey);
    sceneContext.AddComponent<MenuPlayBoosterInstaller>()->_menuPlayBoosterUI =
        Template(kOverlayKey);
    sceneContext.AddComponent<MenuPlayRocketControllerInstaller>()->_menuPlayRocketUIPrefab =
        Template(kRocketIntroKey);
    sceneContext.AddComponent<MenuPlayHourglassControllerInstaller>()->_menuPlayHourglassUIPrefab =
        Template(kHourglassIntroKey);
}

}  // namespace pev
