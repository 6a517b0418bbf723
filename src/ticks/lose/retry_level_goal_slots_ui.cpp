/*
 * Wakes the leading slot children of a popup row, one for each level goal, and leaves the rest
 * untouched.
 */
#include "ticks/lose/retry_level_goal_slots_ui.h"

#include <cstddef>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace pev {

void RetryLevelGoalSlotsUI::Awake() {
    const std::size_t goals = _levelGoals ? _levelGoals->GetLevelGoals().size() : 0;
    engine::Transform* row = transform();
    // Both bounds matter: 5 children with 3 goals wake slots 0 to 2, while 2 children with 3 goals
    // wake just those 2.
    for (std::size_t i = 0; i < row->childCount() && i < goals; ++i) {
        row->GetChild(i)->gameObject()->SetActive(true);
    }
}

}  // namespace pev
