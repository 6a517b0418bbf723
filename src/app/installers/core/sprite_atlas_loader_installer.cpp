/*
 * Binds the sprite-atlas loader and requests both atlases from a callback that runs once the
 * loader is made; NonLazy is what ties those requests to the container's start.
 */
#include "app/installers/core/sprite_atlas_loader_installer.h"

#include "foundation/content/sprite_atlas_loader.h"
#include "platform/di/container.h"
#include "platform/di/injectable_registry.h"

namespace pev {
namespace {

// Registers the installer type under its name during static initialization; the comma expression
// only gives the constant a value.
[[maybe_unused]] const bool kRegistered =
    (di::RegisterComponent<SpriteAtlasLoaderInstaller>("SpriteAtlasLoaderInstaller"), true);

}  // namespace

void SpriteAtlasLoaderInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<SpriteAtlasLoader>().AsSingle().NonLazy().OnInstantiated(
        [](SpriteAtlasLoader& loader) {
            loader.LoadSpriteAtlas(kFirstAtlas, nullptr);
            loader.LoadSpriteAtlas(kSecondAtlas, nullptr);
        });
}

}  // namespace pev
