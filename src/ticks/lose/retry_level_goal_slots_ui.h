#pragma once

#include <memory>

#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "ui/views/level_view_sources.h"

namespace pev {

// The retry popup's row of goal slots: shows as many of its (inactive) slot children as the
// level has goals, so each slot that wakes finds its goal.
class RetryLevelGoalSlotsUI : public engine::Behaviour {
  protected:
    void Awake() override;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&RetryLevelGoalSlotsUI::_levelGoals))
    std::shared_ptr<ILevelGoalsSource> _levelGoals;
};

}  // namespace pev
