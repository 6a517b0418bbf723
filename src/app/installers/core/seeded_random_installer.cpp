/*
 * Seeds the shared generator and the spawner's source with the same number during installation.
 */
#include "app/installers/core/seeded_random_installer.h"

#include <memory>

#include "gameplay/board/item_spawn_context.h"
#include "platform/base/random.h"
#include "platform/di/container.h"
#include "platform/engine/debug.h"

namespace pev {

void SeededRandomInstaller::InstallBindings(di::Container& Container) {
    Random::InitState(seed);
    // Bound under the base type, so whoever asks for SpawnRandomSource gets this one instance.
    Container.Bind<SpawnRandomSource>().FromInstance(
        std::shared_ptr<SpawnRandomSource>(std::make_shared<SeededSpawnRandomSource>(seed)));
    engine::Debug::LogFormat("Random | seeded with {}", seed);
}

}  // namespace pev
