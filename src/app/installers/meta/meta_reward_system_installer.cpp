/*
 * Sets up the meta rewards in two rows: the data initializer, described by its persistent file
 * name, remote config key and resources path, then the controller, which is made with the
 * container and also answers for its interfaces.
 */
#include "app/installers/meta/meta_reward_system_installer.h"

#include "app/installers/binding_idioms.h"
#include "meta/rewards/meta_reward_controller.h"
#include "meta/rewards/meta_reward_initializer.h"
#include "platform/di/container.h"

namespace pev {

void MetaRewardSystemInstaller::InstallBindings(di::Container& Container) {
    BindingIdioms::BindRemoteDataInitializer<MetaRewardInitializer>(
        Container, MetaRewardInitializer::kPersistentFileName,
        MetaRewardInitializer::kRemoteConfigKey, MetaRewardInitializer::kResourcesFilePath);
    Container.BindInterfacesAndSelfTo<MetaRewardController>().AsSingle().NonLazy();
}

}  // namespace pev
