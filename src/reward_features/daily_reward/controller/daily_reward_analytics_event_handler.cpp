/*
 * Turns a daily reward payout into an EarnVirtualCurrency signal for analytics; without a signal
 * bus it does nothing.
 */
#include "reward_features/daily_reward/controller/daily_reward_analytics_event_handler.h"

#include "startup/signals/analytics_signals.h"

namespace pev {

void DailyRewardAnalyticsEventHandler::DailyRewardEarnVirtualCurrency(
    const ConsumableData& rewardData, std::int64_t rewardStep, const std::string& itemName) {
    if (!_signalBus) return;
    IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency earn;
    // The source is the same for day and chest payouts, so itemName is what tells them apart.
    earn.Source = kSource;
    earn.ConsumableData = rewardData.Copy();
    earn.EventListsData = EventListsData(
        EventListsData::StringList{{"item_name", itemName}, {"RewardType", "Free"}},
        EventListsData::LongList{{"RewardStep", rewardStep + 1}}, EventListsData::DoubleList{});
    _signalBus->Fire(std::move(earn));
}

}  // namespace pev
