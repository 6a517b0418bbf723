/*
 * Adds the level's two play-on installers to the scene context's object, giving the first its
 * extra-items holder, which is loaded under the default key that PlayOnExtraItemsHolder itself
 * defines.
 */
#include "app/scene_builders/level_play_on_builder.h"

#include "app/installers/levelend/play_on_installers.h"
#include "levelend/play_on/play_on_extra_items_holder.h"
#include "platform/engine/asset_library.h"

namespace pev {

void LevelPlayOnBuilder::Build(engine::GameObject& sceneContext) {
    auto* playOn = sceneContext.AddComponent<Vared3APlayOnInstaller>();
    playOn->extraItemsHolder = engine::Ref<PlayOnExtraItemsHolder>(
        engine::AssetLibrary::Instance().Load<PlayOnExtraItemsHolder>(
            PlayOnExtraItemsHolder::kDefaultAsset));
    sceneContext.AddComponent<PlayOnRewardedInstaller>();
}

}  // namespace pev
