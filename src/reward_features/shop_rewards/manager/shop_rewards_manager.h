#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/middle_men/middle_men_contracts.h"
#include "ads_analytics/segments/segment_record_manager.h"
#include "platform/base/event.h"
#include "platform/base/random.h"
#include "platform/di/injection.h"
#include "reward_features/shop_rewards/data/shop_rewards_data.h"
#include "reward_features/shop_rewards/data/shop_rewards_data_model.h"

namespace pev {

// The shop's daily track: picks the variant of the player's deep-link segment, draws every
// step's rewards once per local day of the device, restores them on the same day and
// resets the track. Local days come from the device clock in the device zone. Main thread.
class ShopRewardsManager : public IShopRewardsSegment,
                           public SegmentRecordManager<ShopRewardsInitializer, ShopRewardsData> {
  public:
    using Interfaces = di::TypeList<IShopRewardsSegment>;
    static constexpr const char* kDeeplinkLog = "Shop Rewards deeplink  ";
    static constexpr const char* kVersionLog = "Shop Rewards  data version   ";

    PEV_INJECT(ShopRewardsManager, std::shared_ptr<ShopRewardsInitializer> initializer,
               std::shared_ptr<ShopRewardsDataModel> model,
               std::shared_ptr<IRemoteConfig> remoteConfig);

    tasks::Task<> InitializeTask() const override { return SegmentRecordManager::InitializeTask(); }
    tasks::Task<> LoadData(const std::string& label) override {
        return SegmentRecordManager::LoadData(label);
    }

    // The variant in force (empty before the first load) and its step kinds.
    const ShopRewardsData& GetShopRewards() const { return CurrentData(); }
    const std::vector<std::string>& GetRewardOrder() const { return CurrentData().RewardOrder; }
    // The pool of a step kind in the variant, or null for another text.
    const RewardGroup* GetRewardPoolByType(const std::string& type) const;

    // The steps on show.
    const std::vector<ShopRewardsStepData>& RewardSteps() const { return rewardSteps_; }
    // 1 until a load finished, then the document's version.
    std::int32_t DataVersion() const { return dataVersion_; }
    const std::shared_ptr<ShopRewardsDataModel>& Model() const { return _model; }

    void SetCurrentRewards(bool deeplinkChanged);
    // A later local date than the last draw's restarts the track at step 1 with no steps.
    bool IsCurrentRewardExpired();
    // Whole seconds to the next local midnight.
    std::int64_t RemainingTime() const;
    // A fresh draw from step 1, then one OnShopRewardsReset.
    void Reset();
    EventSink<> OnShopRewardsReset() { return onReset_.AsSink(); }

    // The draws; seeded by tests.
    RandomGenerator& Random() { return random_; }

  protected:
    void OnRecordChosen(const std::string& deeplink, const ShopRewardsData& record,
                        int version) override;

  private:
    std::vector<ShopRewardsStepData> DrawSteps();

    std::shared_ptr<ShopRewardsDataModel> _model;
    std::vector<ShopRewardsStepData> rewardSteps_;
    std::int32_t dataVersion_ = 1;
    RandomGenerator random_;
    Event<> onReset_;
};

}  // namespace pev
