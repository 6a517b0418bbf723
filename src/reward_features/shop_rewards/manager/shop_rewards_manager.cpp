/*
 * Decides which steps the shop track offers today. A loaded record arrives in OnRecordChosen,
 * which stores its segment label and calls SetCurrentRewards; that either draws new steps and
 * saves them with the time, or takes back the saved ones. The draw date, the current step and the
 * steps persist in the model, and rewardSteps_ is the manager's working copy of the steps.
 */
#include "reward_features/shop_rewards/manager/shop_rewards_manager.h"

#include <stdexcept>
#include <utility>

#include "foundation/time/unix_time.h"
#include "platform/base/device_clock.h"
#include "platform/engine/debug.h"

namespace pev {

namespace {

constexpr const char* kShopRewardsOwner = "ShopRewardsManager";

// The entry positions a step draws, without repeats: swap the drawn one with the last and
// drop it. A pool smaller than its draws gives each entry once.
std::vector<std::int32_t> DrawShopPositions(RandomGenerator& random, std::size_t poolSize,
                                            std::int32_t draws, const std::string& kind) {
    std::vector<std::int32_t> working;
    for (std::size_t i = 0; i < poolSize; ++i) working.push_back(static_cast<std::int32_t>(i));
    // The test for a positive count comes first because a negative one would turn into a huge
    // unsigned number in the cast and log a false shortage. Zero or negative draws give an empty
    // result silently.
    if (draws > 0 && static_cast<std::size_t>(draws) > poolSize) {
        engine::Debug::LogError(std::string(kShopRewardsOwner) + " | The " + kind + " pool holds " +
                                std::to_string(poolSize) + " entries but " + std::to_string(draws) +
                                " draws are asked of it; each entry is given once");
    }
    std::vector<std::int32_t> drawn;
    for (std::int32_t n = 0; n < draws && !working.empty(); ++n) {
        // k is a place in working, not in the pool, so the value stored there is what gets
        // recorded. With four entries, working is 0,1,2,3; k = 1 draws 1 and leaves 0,3,2, and a
        // second k = 1 then draws 3.
        const int k = random.Next(static_cast<int>(working.size()));
        drawn.push_back(working[static_cast<std::size_t>(k)]);
        std::swap(working[static_cast<std::size_t>(k)], working.back());
        working.pop_back();
    }
    return drawn;
}

}  // namespace

ShopRewardsManager::ShopRewardsManager(std::shared_ptr<ShopRewardsInitializer> initializer,
                                       std::shared_ptr<ShopRewardsDataModel> model,
                                       std::shared_ptr<IRemoteConfig> remoteConfig)
    : SegmentRecordManager(std::move(initializer), std::move(remoteConfig), kDeeplinkLog,
                           kShopRewardsOwner, false),
      _model(std::move(model)) {
    // Loading starts only after _model is set, since OnRecordChosen throws without a model.
    StartLoading();
}

void ShopRewardsManager::OnRecordChosen(const std::string& deeplink, const ShopRewardsData&,
                                        int version) {
    if (!_model) throw std::logic_error("ShopRewardsManager | No shop rewards model");
    // Compared before the label is stored; afterwards the two would always be equal and a new
    // segment would never cause a redraw.
    const bool deeplinkChanged = _model->DeeplinkLabel() != deeplink;
    _model->SetDeeplinkLabel(deeplink);
    dataVersion_ = version;
    SetCurrentRewards(deeplinkChanged);
    engine::Debug::Log(kVersionLog + std::to_string(dataVersion_));
}

// The coin pool comes back as its base type, so callers see its RewardAmount but must read the
// priced entries from the record, as DrawSteps does. The match is exact, including case.
const RewardGroup* ShopRewardsManager::GetRewardPoolByType(const std::string& type) const {
    const RewardsPool& pool = CurrentData().RewardPool;
    if (type == ShopRewardsData::kFree) return &pool.FreeRewardsPool;
    if (type == ShopRewardsData::kCurrency) return &pool.CurrencyRewardsPool;
    if (type == ShopRewardsData::kRewarded) return &pool.VideoRewardsPool;
    return nullptr;
}

void ShopRewardsManager::SetCurrentRewards(bool deeplinkChanged) {
    rewardSteps_.clear();
    // Called even when the segment changed, because it also puts the track back to step 1 on a new
    // day. A segment change on the same day redraws the steps but keeps the current step number.
    const bool expired = IsCurrentRewardExpired();
    if (expired || deeplinkChanged) {
        // The draw comes before the date is stamped, so an unknown step kind that throws does not
        // mark today as drawn.
        rewardSteps_ = DrawSteps();
        _model->SetRewardSetDate(Extensions::ToUnixTimeSeconds(DeviceClock::Now()));
        _model->SetRewardStepsData(rewardSteps_);
    } else {
        rewardSteps_ = _model->RewardStepsData();
    }
}

std::vector<ShopRewardsStepData> ShopRewardsManager::DrawSteps() {
    std::vector<ShopRewardsStepData> steps;
    const auto& order = GetRewardOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::string& kind = order[i];
        const RewardGroup* group = GetRewardPoolByType(kind);
        if (group == nullptr)
            throw std::invalid_argument("ShopRewardsManager | Unknown step kind '" + kind +
                                        "' at position " + std::to_string(i));
        ShopRewardsStepData step;
        step.StepIndex = static_cast<std::int32_t>(i + 1);
        if (kind == ShopRewardsData::kCurrency) {
            const auto& entries = CurrentData().RewardPool.CurrencyRewardsPool.CurrencyPoolRewards;
            // The coin view later looks up prices by these indexes, so they must stay positions in
            // this same list.
            step.RewardIndexes =
                DrawShopPositions(random_, entries.size(), group->RewardAmount, kind);
            for (std::int32_t k : step.RewardIndexes) {
                step.ConsumableItemData.ConsumableItems.push_back(std::make_shared<ConsumableItem>(
                    entries[static_cast<std::size_t>(k)].ConsumableItem.Copy()));
            }
        } else {
            const auto& items = group->Rewards.ConsumableItems;
            step.RewardIndexes =
                DrawShopPositions(random_, items.size(), group->RewardAmount, kind);
            // Items are copied because the pool holds them by pointer; a change to a step's item
            // must not alter the pool.
            for (std::int32_t k : step.RewardIndexes) {
                step.ConsumableItemData.ConsumableItems.push_back(
                    std::make_shared<ConsumableItem>(items[static_cast<std::size_t>(k)]->Copy()));
            }
        }
        // Counts what was really drawn: a pool of 2 entries with a RewardAmount of 3 gives 2.
        step.RewardCount = static_cast<std::int32_t>(step.RewardIndexes.size());
        steps.push_back(std::move(step));
    }
    return steps;
}

// More than a query: on a later day it also resets the saved step and clears the saved steps. A
// date of 0 returns early and changes nothing.
bool ShopRewardsManager::IsCurrentRewardExpired() {
    if (_model->RewardSetDate() == 0) return true;
    const DateTime today = DeviceClock::Now().Date();
    const DateTime drawDay =
        DateTimeSerializer::Timestamp::FromUnixTimeSecondsLocal(_model->RewardSetDate()).Date();
    // Only calendar days count. Steps drawn at 23:50 expire at midnight, ten minutes later, and a
    // clock set back to an earlier day does not expire them.
    if (today.Ticks() <= drawDay.Ticks()) return false;
    _model->SetCurrentStep(1);
    _model->SetRewardStepsData({});
    return true;
}

std::int64_t ShopRewardsManager::RemainingTime() const {
    const DateTime now = DeviceClock::Now();
    // Fractions are cut off: at 23:59:30.5 the result is 29, and exactly at midnight it is a full
    // 86400.
    const TimeSpan left = now.Date().AddDays(1) - now;
    return left.Ticks() / TimeSpan::TicksPerSecond;
}

void ShopRewardsManager::Reset() {
    _model->SetRewardStepsData({});
    // The zero date is what makes SetCurrentRewards draw again. That path leaves the step number
    // alone, so it is set to 1 separately, and listeners are told last, when the new steps are in
    // place.
    _model->SetRewardSetDate(0);
    _model->SetCurrentStep(1);
    SetCurrentRewards(false);
    onReset_.Invoke();
}

}  // namespace pev
