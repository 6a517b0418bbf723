#include "app/installers/core/animation_text_installer.h"

#include "foundation/fly_text/fly_text_provider.h"
#include "platform/di/container.h"
#include "platform/di/injectable_registry.h"
#include "platform/engine/game_object.h"

namespace pev {
namespace {

[[maybe_unused]] const bool kRegistered =
    (di::RegisterComponent<AnimationTextInstaller>("AnimationTextInstaller"), true);

}  // namespace

void AnimationTextInstaller::InstallBindings(di::Container& Container) {
    // A missing template leaves the provider without one; it logs that when asked for text.
    engine::Ref<engine::GameObject> root(AnimationTextPrefab ? AnimationTextPrefab->root()
                                                             : nullptr);
    Container.Bind<FlyTextProvider>().AsSingle().WithArguments(root);
}

}  // namespace pev
