#include "app/installers/core/app_pause_listener_installer.h"

#include "foundation/lifecycle/app_pause_listener.h"
#include "platform/di/container.h"
#include "platform/di/container_extensions.h"
#include "platform/engine/game_object.h"

namespace pev {

void AppPauseListenerInstaller::InstallBindings(di::Container& Container) {
    auto* listener =
        di::ContainerExtensions::InstantiatePrefab<AppPauseListener>(Container, appPauseListener);
    // Under the installer's object the clone lives as long as its context.
    if (listener) listener->transform()->SetParent(transform(), false);
}

}  // namespace pev
