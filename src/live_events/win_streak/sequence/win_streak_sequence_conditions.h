#pragma once

#include <memory>

#include "foundation/models/win_streak_data_model.h"
#include "live_events/win_streak/controller/win_streak_data_controller.h"
#include "live_events/win_streak/controller/win_streak_system_controller.h"

namespace pev {

// What the win streak's sequence elements, new and old, decide on: all read the saved run
// and the two controllers.
struct WinStreakSequenceConditions {
    std::shared_ptr<WinStreakSystemController> system;
    std::shared_ptr<WinStreakDataController> data;
    std::shared_ptr<WinStreakDataModel> model;

    bool IsShown() const { return system->CanWinStreakShow(); }
    // A run with only one of the two end flags still counts.
    bool IsNotOver() const { return !(model->IsCompleted() && model->IsFinished()); }
    bool IsEnded() const { return model->IsCompleted() || model->IsFinished(); }
    bool IsClosedRunReadyToGiveWay() const {
        return IsEnded() && model->IsAllAvailableRewardsClaimed() &&
               !data->CanWinStreakSystemActive();
    }
    bool AreClaimsPending() const {
        return IsShown() && IsEnded() && !model->IsAllAvailableRewardsClaimed();
    }
    bool IsClosedRunExpired() const {
        return IsShown() && model->IsAllAvailableRewardsClaimed() &&
               !data->IsStillRemaining(model->DefaultFinishUtcUnixSeconds());
    }
    // The info screen the first time a run is shown.
    bool IsInfoDue() const { return IsShown() && IsNotOver() && !model->IsInfoPopupShown(); }
    // The ladder at the run's first win.
    bool IsFirstWinLadderDue() const {
        return IsShown() && IsNotOver() && !model->IsPopupShownFirstTime() &&
               model->Progress() == 1;
    }
    bool HasSharedAction() const {
        if (!IsShown() || !IsNotOver()) return false;
        if (!model->IsInfoPopupShown()) return true;
        if (!model->IsPopupShownFirstTime()) return model->Progress() == 1;
        return false;
    }
};

}  // namespace pev
