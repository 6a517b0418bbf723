#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "boosters/catalogue/consumable_item_ui_helper.h"
#include "economy/inout/screens/claim_in_out_controllers.h"
#include "economy/inout/targets/in_out_map_target_reference_holder.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_data.h"
#include "live_events/daily_event/controller/daily_event_manager.h"
#include "live_events/daily_event/map/daily_event_map_in_out_controller.h"
#include "live_events/daily_event/popups/daily_event_step_bar.h"
#include "live_events/daily_event/sequence/daily_event_sequence_starter_new.h"
#include "platform/base/event.h"
#include "platform/base/time_span.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "ui/buttons/services/in_out_controller.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

// The daily event's bar on the map: the kind's icon, the step's count and reward, the time
// left. After a won level it presents the gain between the shown and the live progress:
// the items fly in, the bar fills, each completed step pulses its reward and starts the
// next, the passed steps' gifts are paid and fly, and after the last step the finished
// popup opens. It then ends the map element's wait.
class DailyEventProgressBarUI : public DailyEventStepBar {
  public:
    static constexpr const char* kTypeName = "DailyEventProgressBarUI";
    static constexpr const char* kFinishedPopup = "Popup_DailyEvent_Finished";
    static constexpr const char* kGiveRewardsFailed =
        "DailyEvent give rewards failed. Transaction failed.";
    static constexpr const char* kNoFlight =
        "DailyEvent | no reward flight on the bar: the gifts are paid without one";
    static constexpr const char* kEarnSource = "dailyEvent";
    static constexpr float kFillDuration = 0.5f;
    static constexpr int kFlightLayerOrder = -1;

    engine::Ref<ConsumableItemUIHelper> _consumableItemUIHelper;
    engine::Ref<MultipleInOutController> _multipleInOutController;
    engine::Ref<DailyEventMapInOutController> dailyEventMapInOutController;
    engine::Ref<engine::Slider> progressBar;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::GameObject> chest;
    engine::Ref<engine::Button> popoverButton;
    engine::Ref<engine::Image> rewardImage;
    engine::Ref<engine::Text> rewardAmount;
    engine::Ref<engine::GameObject> _rewardChangeParticle;
    engine::Ref<engine::Image> targetImage;

    // The flight-target holder comes with the flight references; a map without the element
    // shows the bar at rest.
    void Construct(di::Optional<PlayerData> playerData, std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<DailyEventManager> dailyEventManager,
                   di::Optional<InOutControllerReferences> inOutControllerReferences,
                   di::Optional<DailyEventSequenceStarterNew> dailyEventSequenceStarter,
                   di::Optional<di::SignalBus> signalBus);

    void SetUIWithTempData();
    void SetUI();
    void UpdateFillBarWithoutGift();
    engine::Coroutine FlightCollectImages(std::int32_t amount);
    void OnKillInOut();
    void IncreaseProgress(std::int32_t amount);
    void OpenDailyEventFinish();
    void GiveRewards(std::function<void()> callback);
    engine::Routine SetProgress(std::int32_t target, std::int32_t capacity, float duration);

    // The time left as the bar shows it, with `localize` giving the unit letters.
    static std::string RemainingTimeText(
        const TimeSpan& remaining, const std::function<std::string(const std::string&)>& localize);
    // The delay between two counting steps of SetProgress.
    static float CountingDelay(std::int32_t target, std::int32_t current, float duration);

    std::int32_t PassedSteps() const { return _passedSteps; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    std::string FormatRemainingTime(const TimeSpan& remaining) const override;

  private:
    engine::Routine FillProgressGiveRewards();
    engine::Routine FillProgressBar();
    engine::Routine AnimateRewardImage();
    void ShowReward(const DailyEventPlayerData& data);
    std::int32_t StepTarget(std::int32_t step) const;
    void SetText(const std::string& text);
    void EndElementWait();

    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<InOutControllerReferences> _inOutControllerReferences;
    std::shared_ptr<DailyEventSequenceStarterNew> _dailyEventSequenceStarter;
    std::shared_ptr<di::SignalBus> _signalBus;

    std::int32_t _progress = 0;
    std::int32_t _capacity = 0;
    std::int32_t _passedSteps = 0;
    ConsumableData _receiveGifts;

    SubscriptionBag subscriptions_;
    Subscription chestClick_;
};

// The bar's button: the steps popup once the first step is done, else the target popup.
class DailyEventProgressBarButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "DailyEventProgressBarButtonListener";
    static constexpr const char* kStepsPopup = "Popup_DailyEvent_Steps";
    static constexpr const char* kTargetPopup = "Popup_DailyEvent_Target";

    void Construct(std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<DailyEventManager> dailyEventManager);
    void OnClickListener() override;

  private:
    std::shared_ptr<PopupManager> popupManager;
    std::shared_ptr<DailyEventManager> dailyEventManager;
};

}  // namespace pev
