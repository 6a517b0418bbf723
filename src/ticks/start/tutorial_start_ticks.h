#pragma once

#include <memory>

#include "foundation/models/core_data_model.h"
#include "gameplay/board/i_tutorial_controller.h"
#include "gameplay/loop/tick_base.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "ticks/start/i_hard_level_pre_play_ads_variant.h"
#include "ticks/start/i_rewarded_ad_pre_play.h"
#include "ui/popup/popup.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// Shows the level's due soft tutorial and holds the list until it has finished. A controller
// that fails, or starts nothing, ends the tick at once.
class TickShowTutorial : public TickBase {
  public:
    engine::Routine Tick() override;
    void Construct(di::Optional<ITutorialController> tutorialControllerBase);
    void OnTutorialFinished();

  private:
    std::shared_ptr<ITutorialController> _tutorialController;
    Subscription _finishedSubscription;
    bool _isTutorialPopupClosed = false;
};

// Starts the level's due hard tutorial; the list goes on beside it.
class TickShowHardTutorial : public TickBase {
  public:
    bool willWait() const override { return false; }
    engine::Routine Tick() override;
    void Construct(di::Optional<ITutorialController> tutorialControllerBase);
    void OnTutorialFinished();

  private:
    std::shared_ptr<ITutorialController> _tutorialController;
    Subscription _finishedSubscription;
};

// From the level after the rewarded placement's opening level on, opens the pre-play bar
// for the level's difficulty and holds the list until that bar has closed.
class TickShowPrePlayBar : public TickBase {
  public:
    static constexpr const char* kNoBarLog = "KestrovaGameplayTicks | No pre-play bar named {0}";

    engine::Ref<Popup> prePlayAdsBar;

    engine::Routine Tick() override;
    void Construct(std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<IHardLevelPrePlayAdsVariant> prePlayAds,
                   std::shared_ptr<IRewardedAdPrePlay> rewardedAdPrePlay,
                   std::shared_ptr<CoreDataModel> coreDataModel);
    void CheckPrePlayBarClose(Popup* popup);

  private:
    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<IHardLevelPrePlayAdsVariant> _prePlayAds;
    std::shared_ptr<IRewardedAdPrePlay> _rewardedAdPrePlay;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    Subscription _closedSubscription;
    bool _isPrePlayBarClosed = false;
};

}  // namespace pev
