/*
 * Passes the rate-us initializer's own constants, its cache file name, remote key and built-in
 * resource path, to the shared remote-data binding, which does the rest.
 */
#include "app/installers/ui/rate_us_initializer_installer.h"

#include "app/installers/binding_idioms.h"
#include "platform/di/container.h"
#include "ui/buttons/general/rate_us.h"

namespace pev {

void RateUsInitializerInstaller::InstallBindings(di::Container& Container) {
    BindingIdioms::BindRemoteDataInitializer<RateUsInitializer>(
        Container, RateUsInitializer::kPersistentFileName, RateUsInitializer::kRemoteConfigKey,
        RateUsInitializer::kResourcesFilePath);
}

}  // namespace pev
