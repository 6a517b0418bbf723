#include "app/installers/core/day_change_listener_utc_installer.h"

#include "foundation/network_time/day_change_listener_utc.h"
#include "platform/di/container.h"
#include "platform/di/container_extensions.h"
#include "platform/engine/game_object.h"

namespace pev {

void DayChangeListenerUtcInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<DayChangeListenerUtc>()
        .FromMethod(
            [prefab = dayChangeListenerUtc, owner = engine::Ref<engine::GameObject>(gameObject())](
                di::InjectionContext& context) -> DayChangeListenerUtc* {
                auto* listener = di::ContainerExtensions::InstantiatePrefab<DayChangeListenerUtc>(
                    context.Container(), prefab);
                // The clone lives as long as the context that made it: under the project context's
                // object it outlives every scene.
                if (listener && owner) listener->transform()->SetParent(owner->transform(), false);
                return listener;
            })
        .AsSingle()
        .NonLazy();
}

}  // namespace pev
