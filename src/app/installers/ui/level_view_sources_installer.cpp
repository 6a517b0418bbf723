/*
 * Binds the goals and stars sources to single Vared3A objects; because of IfNotBound, a
 * replacement has to be installed before this runs.
 */
#include "app/installers/ui/level_view_sources_installer.h"

#include "gameplay/level/level_view_sources_vared3a.h"
#include "platform/di/container.h"

namespace pev {

void LevelViewSourcesInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<ILevelGoalsSource>().To<LevelGoalsSourceVared3A>().AsSingle().IfNotBound();
    Container.Bind<ILevelEndStarsSource>().To<LevelEndStarsSourceVared3A>().AsSingle().IfNotBound();
}

}  // namespace pev
