/*
 * Registers two components under fixed names, with a string key for each listed field.
 */
#include "gameplay/goals/register_goal_types.h"

#include "gameplay/goals/goal_ui.h"
#include "gameplay/installers/goal_manager_installer.h"
#include "platform/di/injectable_registry.h"

namespace pev {

void RegisterGoalTypes() {
    // The keys are plain strings apart from the member pointers, so renaming a member in code
    // leaves its key unchanged.
    di::RegisterComponent<GoalUI>("GoalUI")
        .Field("missionImage", &GoalUI::missionImage)
        .Field("missionTargetText", &GoalUI::missionTargetText)
        .Field("collectTick", &GoalUI::collectTick)
        .Field("missionPrefab", &GoalUI::missionPrefab);
    di::RegisterComponent<GoalManagerInstaller>("GoalManagerInstaller")
        .Field("goalParentTransform", &GoalManagerInstaller::goalParentTransform)
        .Field("goalUIPrefab", &GoalManagerInstaller::goalUIPrefab);
}

}  // namespace pev
