#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "boosters/catalogue/consumable_item_ui_helper.h"
#include "foundation/fly_text/fly_text_provider.h"
#include "foundation/models/player_data.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "reward_features/shop_rewards/data/shop_rewards_data_model.h"
#include "reward_features/shop_rewards/manager/shop_rewards_manager.h"
#include "startup/ads/rewarded_button_controller.h"
#include "ui/buttons/services/analytics_sinks.h"
#include "ui/buttons/services/in_out_controller.h"
#include "ui/toolkit/popover/popover_provider.h"

namespace pev {

// One step of the shop's daily track: locked, current or claimed, its reward's icon (or a
// chest with a popover for several), and its claim. A claim runs only while the step is the
// current one and no claim of this view is under way; the grant, the step's advance and (for
// a coin step) the spend are saved together, and the flight only shows them.
class ShopRewardStepView : public engine::Behaviour {
  public:
    static constexpr const char* kSource = "ShopRewards";
    static constexpr const char* kFlightFailedLog = "Inoutlar game scene de yok";
    static constexpr int kLayerOrder = 20;

    bool isTutorialStep = false;
    engine::Ref<ConsumableItemUIHelper> consumableItemUIHelper;
    engine::Ref<InOutController<ConsumableData>> floatInOutController;
    engine::Ref<engine::GameObject> claimButton;
    engine::Ref<engine::GameObject> lockButton;
    engine::Ref<engine::GameObject> claimedButton;
    engine::Ref<engine::Image> rewardImage;
    engine::Ref<engine::Text> rewardCount;
    engine::Ref<engine::Sprite> chestImage;
    engine::Ref<engine::GameObject> lockObject;
    engine::Ref<engine::Image> holeImage;
    engine::Ref<engine::Sprite> lockedHoleBackground;
    engine::Ref<engine::Sprite> unlockedHoleBackground;
    engine::Ref<engine::GameObject> exclamationMark;
    engine::Ref<engine::ObjectTemplate> popoverPrefab;
    engine::Ref<engine::Button> popoverButton;
    engine::Ref<engine::Transform> popoverParent;

    std::int32_t StepIndex = 0;
    ConsumableData StepConsumableRewards;
    std::vector<std::int32_t> RewardIndexes;

    void SetStepData(const ShopRewardsStepData& step);
    void OpenPopover();
    // The step is the current one and no claim of this view is under way.
    bool CanClaim() const;
    bool ClaimInProgress() const { return claimInProgress_; }

    // The click of the claim button.
    virtual void ClaimReward() = 0;

    void Construct(std::shared_ptr<ShopRewardsDataModel> model,
                   di::Optional<InOutControllerReferences> inOutControllerReferences,
                   di::Optional<PopoverProvider> popoverProvider,
                   std::shared_ptr<pev::PlayerData> playerData,
                   di::WithId<"UIPlayerData", std::shared_ptr<pev::PlayerData>> uiPlayerData,
                   di::Optional<di::SignalBus> signalBus);

  protected:
    void Awake() override;
    void OnDestroy() override;

    virtual void SetStepUI();
    virtual void UnlockRewardUI();

    // Grants the step's rewards (an open transaction of the caller may hold a spend), sends
    // the earn event and moves the track on, in one turn; false when the grant is refused.
    bool GrantAndAdvance(const std::string& rewardType);
    // Flies the granted rewards into the bars; `onEnded` runs when the flight ends, or at
    // once when it cannot run (the display copy then takes the whole set here).
    void FlyRewards(std::function<void()> onEnded, const std::string& failureLog);
    void MarkClaim() { claimInProgress_ = true; }
    void ClearClaim() { claimInProgress_ = false; }

    std::shared_ptr<ShopRewardsDataModel> _model;
    std::shared_ptr<InOutControllerReferences> _inOutControllerReferences;
    std::shared_ptr<PopoverProvider> _popoverProvider;
    std::shared_ptr<pev::PlayerData> _playerData;
    std::shared_ptr<pev::PlayerData> _uiPlayerData;
    std::shared_ptr<di::SignalBus> _signalBus;

  private:
    void OnDataChanged(const ShopRewardsDataModel& updated, const ShopRewardsDataModel& old);
    void ListenToClaimButton();

    bool claimInProgress_ = false;
    Subscription modelChanged_;
    Subscription claimClick_;
    Subscription popoverClick_;
};

// The free step.
class FreeShopRewardStepViewTutorial : public ShopRewardStepView {
  public:
    void ClaimReward() override;
};

// The coin step: its price is the sum of the drawn entries' prices, its discount their mean.
class CurrencyShopRewardStepView : public ShopRewardStepView {
  public:
    static constexpr const char* kNotEnoughCoins = "NOT ENOUGH COINS";
    static constexpr float kNoticeScaleUp = 0.8f;
    static constexpr float kNoticeScaleDown = 0.5f;
    static constexpr float kNoticeScale = 1.5f;

    engine::Ref<engine::Text> currencyText;
    engine::Ref<engine::Text> discountText;
    engine::Ref<engine::GameObject> discountBadge;

    std::int64_t GetVirtualCurrencyPrice() const;
    float GetVirtualCurrencyDiscount() const;
    void ClaimReward() override;

    void Constructor(di::Optional<FlyTextProvider> flyTextProvider,
                     std::shared_ptr<ShopRewardsManager> shopRewardsManager);

  protected:
    void SetStepUI() override;
    void UnlockRewardUI() override;

  private:
    std::shared_ptr<FlyTextProvider> _flyTextProvider;
    std::shared_ptr<ShopRewardsManager> _shopRewardsManager;
};

// The rewarded-ad step: a watched ad pays it.
class RewardedShopRewardStepView : public ShopRewardStepView, public IRewardedButtonActions {
  public:
    static constexpr const char* kPlacement = "ShopRewards";
    static constexpr const char* kFailLog = "Shop rewards on rewarded fail";

    engine::Ref<pev::RewardedButtonController> rewardedButtonController;

    void ClaimReward() override;
    void OnRewardedSuccess() override;
    void OnRewardedFail() override;
    pev::RewardedButtonController* RewardedButtonController() const override {
        return rewardedButtonController.Get();
    }

    void Constructor(
        di::WithId<"AttributionAnalyticsEvent", di::Optional<IAttributionAnalyticsEvent>>
            attribution);

  private:
    std::shared_ptr<IAttributionAnalyticsEvent> _attribution;
};

// The free step the shop-rewards tutorial shows: always the day's first step; its flight's
// end tells the tutorial that the reward was claimed.
class ShopRewardsTutorialStep : public ShopRewardStepView {
  public:
    void ClaimReward() override;

    void Constructor(std::shared_ptr<ShopRewardsManager> shopRewardsManager);

  protected:
    void OnEnable() override;

  private:
    std::shared_ptr<ShopRewardsManager> _shopRewardsManager;
};

}  // namespace pev
