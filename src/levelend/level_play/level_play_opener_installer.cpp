/*
 * Binds the opener to its interfaces and to itself as a single, non-lazy instance.
 */
#include "levelend/level_play/level_play_opener_installer.h"

#include "levelend/level_play/level_play_opener.h"
#include "platform/di/container.h"

namespace pev {

void LevelPlayOpenerInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<LevelPlayOpener>().AsSingle().NonLazy();
}

}  // namespace pev
