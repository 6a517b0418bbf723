/*
 * Has the container build the goal manager itself, with the goal parent and view template passed
 * as explicit constructor arguments.
 */
#include "gameplay/installers/goal_manager_installer.h"

#include "gameplay/goals/goal_manager.h"
#include "platform/di/container.h"

namespace pev {

void GoalManagerInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<GoalManager>().AsSingle().NonLazy().WithArguments(
        goalParentTransform, goalUIPrefab);
}

}  // namespace pev
