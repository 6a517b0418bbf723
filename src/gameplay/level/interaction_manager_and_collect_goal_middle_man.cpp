/*
 * Forwards interaction checks to the level's manager, which is looked up on each call. Once the
 * manager is gone, both calls do nothing, so callers need no check of their own.
 */
#include "gameplay/level/interaction_manager_and_collect_goal_middle_man.h"

namespace pev {

InteractionManagerAndCollectGoalMiddleMan::InteractionManagerAndCollectGoalMiddleMan(
    engine::Ref<InteractionManager> interactionManager)
    : _interactionManager(interactionManager) {}

void InteractionManagerAndCollectGoalMiddleMan::IncreaseInteractionCheckMiddleMen(
    const std::string& group, engine::Object* object) {
    // The true makes the check bypassable; -1 is no real duration but selects the manager's
    // default wait.
    if (InteractionManager* manager = _interactionManager.Get()) {
        (void)manager->IncreaseInteractionCheck(group, object, true, -1.0f);
    }
}

void InteractionManagerAndCollectGoalMiddleMan::DecreaseInteractionCheckMiddleMen(
    const std::string& group, engine::Object* object) {
    if (InteractionManager* manager = _interactionManager.Get()) {
        (void)manager->DecreaseInteractionCheck(group, object);
    }
}

}  // namespace pev
