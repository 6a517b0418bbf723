#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/behaviours/slow_behaviour.h"
#include "platform/base/event.h"
#include "platform/di/container.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/text.h"
#include "reward_features/shop_rewards/manager/shop_rewards_manager.h"

namespace pev {

class ShopRewardStepView;

// The shop's track: one step view per drawn step, made once through the container from the
// template of the step's kind; a reset hands the existing views the new day's steps.
class ShopRewardsBanner : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> layoutGroup;
    engine::Ref<engine::ObjectTemplate> freeGroup;
    engine::Ref<engine::ObjectTemplate> currencyGroup;
    engine::Ref<engine::ObjectTemplate> videoGroup;

    const std::vector<engine::Ref<ShopRewardStepView>>& RewardStepViews() const {
        return _rewardStepViews;
    }
    const engine::ObjectTemplate* GetShopRewardByType(const std::string& type) const;
    void InstantiateRewardsGroupByData();
    void ResetStepData();

    void Construct(std::shared_ptr<ShopRewardsManager> shopRewardsManager,
                   std::shared_ptr<di::Container> diContainer);

  protected:
    void OnEnable() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<ShopRewardsManager> _shopRewardsManager;
    std::shared_ptr<di::Container> _diContainer;
    std::vector<engine::Ref<ShopRewardStepView>> _rewardStepViews;
    Subscription reset_;
    Subscription loaded_;
};

// The countdown to the next local midnight; a jump of the time left by more than an hour
// means a new day began since the last tick, and the track is reset once.
class ShopRewardsTimer : public SlowBehaviour {
  public:
    static constexpr const char* kFinishedKey = "Finished";
    static constexpr std::int64_t kNewDayJump = 3601;

    engine::Ref<engine::Text> timerText;

    static std::string GetFormattedTimerString(std::int64_t seconds);
    void RefreshRemainingTime();
    std::int64_t RemainingTimeRead() const { return _remainingTime; }

    void Construct(std::shared_ptr<ShopRewardsManager> shopRewardsManager,
                   di::Optional<di::SignalBus> signalBus);

  protected:
    void Start() override;
    void OnDestroy() override;
    void SlowUpdate() override;

  private:
    std::shared_ptr<ShopRewardsManager> _shopRewardsManager;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::int64_t _remainingTime = 0;
    Subscription pause_;
};

}  // namespace pev
