/*
 * Declares the daily reward popup's calendar and its claim button, two behaviours that meet
 * through shared data. Both are built over the same kinds of data handler and model, and the
 * button also holds references to the calendar and to the big reward's UI, so a claim can update
 * what the player sees. A click goes straight to ClaimTreasureRewards, while the animated part
 * lives in a routine that can span frames. The button also owns the popup-close subscription and
 * gives it up when destroyed.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "boosters/catalogue/consumable_item_ui_helper.h"
#include "foundation/models/player_data.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "reward_features/daily_reward/chest/daily_reward_big_reward_claim_controller.h"
#include "reward_features/daily_reward/chest/daily_reward_big_reward_ui.h"
#include "reward_features/daily_reward/controller/daily_reward_analytics_event_handler.h"
#include "reward_features/daily_reward/controller/daily_reward_controllers.h"
#include "ui/buttons/services/in_out_controller.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

// One day cell: its icon and amount slots, its background and the claimed marks.
struct DailyRewardPopupGrid {
    static constexpr const char* kInvalidData = "DailyReward data is invalid";

    // The icons and the amount texts are two separate lists, and the type does not tie their
    // lengths together. Code that walks both with one index has to respect both sizes.
    std::vector<engine::Ref<engine::Image>> RewardDataImage;
    std::vector<engine::Ref<engine::Text>> RewardDataText;
    engine::Ref<engine::Image> RewardBackground;
    engine::Ref<engine::Image> RewardDarkBackground;
    engine::Ref<engine::Image> RewardTick;

    void CloseRewardDataImages();
    void SetStateClaimedImages(bool state);
    void OpenRewardDataImages(int count);
};

// The seven-day calendar: each cell shows its day's first reward set; the days before the
// current one are marked claimed.
class DailyRewardPopupManager : public engine::Behaviour {
  public:
    // The {0} is the slot for the day number: with 3 filled in, the text reads "Day 3". A text
    // used in its place needs the same slot to show a number.
    static constexpr const char* kDayFormatKey = "Day {0}";

    std::vector<DailyRewardPopupGrid> _dailyRewardPopupGridList;
    std::vector<engine::Ref<engine::Text>> _dailyRewardDayIndexList;
    engine::Ref<engine::Image> _defaultRewardBackground;
    engine::Ref<engine::Image> _currentRewardBackground;
    engine::Ref<ConsumableItemUIHelper> _consumableItemUI;

    void InitConsumableItems();
    void SetUIAfterClaim();
    void SetInActiveClaimedDailyRewardImagesLastDay(int dayIndex);
    // Hands out the live list, not a copy: a caller that edits a cell or resizes the list changes
    // the calendar itself. References to cells go stale if the vector reallocates.
    std::vector<DailyRewardPopupGrid>& GetRewardGrids() { return _dailyRewardPopupGridList; }
    std::int32_t CurrentDailyRewardIndex() const { return _currentDailyRewardIndex; }

    void Construct(std::shared_ptr<DailyRewardConsumableDataHandler> dataHandler,
                   std::shared_ptr<DailyRewardDataModel> model);

  protected:
    // Runs on enabling, which can happen more than once for one object, so the work done here has
    // to bear repeating.
    void OnEnable() override;

  private:
    void SetConsumableDatas();
    void SetInActiveDailyRewardImages();
    void SetActiveDailyRewardImages();
    void SetInActiveClaimedDailyRewardImages();
    void SetDayIndexText();

    // Shared ownership keeps the handler and the model alive for as long as the calendar holds
    // them.
    std::shared_ptr<DailyRewardConsumableDataHandler> _dataHandler;
    std::shared_ptr<DailyRewardDataModel> _model;
    // Starts at 1, while _currentDailyRewardIndex starts at 0. The two are not interchangeable as
    // list positions.
    std::int32_t _dayIndex = 1;
    std::int32_t _currentDailyRewardIndex = 0;
};

// The claim button: pays the day (and the chest this claim reaches) once, flies the day into
// the bars, then becomes "Continue", which closes the popup. Each reward set is committed on
// its own; a refused set is logged and left out of what is shown and reported.
class DailyRewardClaimButtonListener : public AbstractButtonListener {
  public:
    // The same text as DailyRewardSessionSequenceController::kPopupName, by which that element
    // opens the popup and then waits for it to close. Changing one alone would leave the two
    // naming different popups.
    static constexpr const char* kPopupName = "Popup_DailyReward";
    static constexpr const char* kContinueKey = "Continue";
    static constexpr float kStepWait = 0.35f;
    static constexpr int kLayerOrder = 20;

    engine::Ref<InOutController<ConsumableData>> _inOutController;
    engine::Ref<engine::Text> _buttonText;
    engine::Ref<DailyRewardPopupManager> _dailyRewardPopupManager;
    engine::Ref<DailyRewardBigRewardUIManager> _dailyRewardBigRewardUIManager;
    // The chest's presentation, shown once the day has landed when a chest was paid.
    engine::Ref<DailyRewardBigRewardClaimController> _dailyRewardBigRewardClaimController;

    bool BigRewardAvailable() const { return _bigRewardAvailable; }
    // A reference into the button itself, valid while the button lives. Copy the data if it has to
    // outlast the popup.
    const ConsumableData& ConsumableBigDataInout() const { return _consumableBigDataInout; }
    void ClaimTreasureRewards();
    void OnInoutEnded();

    // The flight references come as di::Optional but are kept as a plain shared_ptr, so
    // _references can be null and needs a check before use.
    void Construct(std::shared_ptr<DailyRewardDataModel> model,
                   std::shared_ptr<pev::PlayerData> playerData,
                   di::Optional<InOutControllerReferences> references,
                   std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<DailyRewardConsumableDataHandler> dataHandler,
                   std::shared_ptr<DailyRewardEventHandler> eventHandler,
                   std::shared_ptr<DailyRewardBigPackageController> bigPackageController,
                   std::shared_ptr<DailyRewardAnalyticsEventHandler> analytics);

  protected:
    // A click adds nothing of its own, so a press and a direct call of ClaimTreasureRewards take
    // the same path.
    void OnClickListener() override { ClaimTreasureRewards(); }
    // Drops the subscription together with the button, so a later close event cannot call into a
    // destroyed object.
    void OnDestroy() override { close_.Reset(); }

  private:
    // Being a routine, it can be suspended while the popup is closed or destroyed; what was
    // checked before a yield may no longer hold after it.
    engine::Routine InoutActions();
    engine::Vector3 FlightStart() const;

    std::shared_ptr<DailyRewardDataModel> _model;
    std::shared_ptr<pev::PlayerData> _playerData;
    std::shared_ptr<InOutControllerReferences> _references;
    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<DailyRewardConsumableDataHandler> _dataHandler;
    std::shared_ptr<DailyRewardEventHandler> _eventHandler;
    std::shared_ptr<DailyRewardBigPackageController> _bigPackageController;
    std::shared_ptr<DailyRewardAnalyticsEventHandler> _analytics;
    bool _bigRewardAvailable = false;
    bool claimed_ = false;
    ConsumableData _consumableBigDataInout;
    Subscription close_;
};

}  // namespace pev
