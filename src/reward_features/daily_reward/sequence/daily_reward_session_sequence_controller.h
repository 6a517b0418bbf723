#pragma once

#include <memory>

#include "foundation/models/tutorial_data_model.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "reward_features/daily_reward/controller/daily_reward_controllers.h"
#include "ui/popup/popup_manager.h"
#include "ui/sequence_chain/abstract_sequence_element.h"

namespace pev {

// The daily reward in the older callback chain: the same opening rule as the "Session" list's
// element, completed when "Popup_DailyReward" closes, no action otherwise. One report per run.
class DailyRewardSessionSequenceController : public AbstractSequenceElement {
  public:
    static constexpr const char* kTypeName = "DailyRewardSessionSequenceController";
    static constexpr const char* kPopupName = "Popup_DailyReward";

    void StartElementSequence() override;
    void OnPopupClosed(Popup* popup);
    void SequenceElementCompleted();
    void SequenceElementNoAction();

  protected:
    friend struct di::InjectAccess;
    // The level and the schedule stay with the manager's own rule; they are taken to keep the
    // element's dependencies those of its list's other elements.
    void Construct(std::shared_ptr<PopupManager> popupManager,
                   di::Optional<DailyRewardManager> dailyRewardManager,
                   std::shared_ptr<CoreDataModel> coreDataModel,
                   std::shared_ptr<TutorialDataModel> tutorialDataModel,
                   di::Optional<TutorialsContainerRemoteInitializer> tutorialsContainer);
    void OnDestroy() override { closed_.Reset(); }

  private:
    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<DailyRewardManager> _dailyRewardManager;
    std::shared_ptr<TutorialDataModel> _tutorialDataModel;
    Popup* _sequencePopup = nullptr;
    Subscription closed_;
};

}  // namespace pev
