/*
 * Binds one hourglass controller in the container and passes it the trail template held by this
 * installer.
 */
#include "boosters/hourglass/hourglass_installer.h"

#include "boosters/hourglass/hourglass_controller.h"
#include "platform/di/container.h"

namespace pev {

void HourglassInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<HourglassController>().AsSingle().NonLazy().WithArguments(_hourglassTrailPrefab);
}

}  // namespace pev
