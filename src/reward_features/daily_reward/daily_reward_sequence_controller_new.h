#pragma once

#include <memory>
#include <string>

#include "foundation/models/tutorial_data_model.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "reward_features/daily_reward/controller/daily_reward_controllers.h"
#include "sequence/engine/new_sequence_element.h"
#include "sequence/engine/sequence_popup_wait.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// The opening rule both sequence elements share: the early opening first (which marks the
// tutorial shown), then the tutorial shown, the level reached (or the calendar unlocked early)
// and the day unclaimed.
bool DailyRewardOpeningRule(DailyRewardManager& manager, TutorialDataModel& tutorials);

// The daily reward calendar's step of the "Session" list: opens "Popup_DailyReward" when a
// day is due and waits for it to close. Without the feature's services (not composed) it has
// nothing to do.
class DailyRewardSequenceControllerNew final : public NewSequenceElement {
  public:
    static constexpr const char* kName = "DailyReward";
    static constexpr const char* kPopupName = "Popup_DailyReward";

    PEV_INJECT(DailyRewardSequenceControllerNew, std::shared_ptr<PopupManager> popupManager,
               di::Optional<DailyRewardManager> dailyRewardManager,
               di::Optional<TutorialDataModel> tutorialDataModel);

    std::string Name() const override { return kName; }
    bool HasAction() override;
    tasks::FrameTask<> StartTaskAsync(tasks::CancellationToken token) override;
    void OpPopupClosed(Popup* popup);

  private:
    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<DailyRewardManager> _dailyRewardManager;
    std::shared_ptr<TutorialDataModel> _tutorialDataModel;
    SequencePopupWait wait_;
};

}  // namespace pev
