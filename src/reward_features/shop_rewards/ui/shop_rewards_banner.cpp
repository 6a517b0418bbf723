/*
 * Builds the shop's row of reward steps and runs the countdown that notices a new day. The banner
 * makes its step views when enabled or when the day's record loads, then keeps them and refills
 * them on the manager's reset event. The timer compares the time left on each tick with the
 * previous reading and asks the manager to reset on a large jump upwards. The two classes never
 * call each other and meet only in the shared ShopRewardsManager.
 */
#include "reward_features/shop_rewards/ui/shop_rewards_banner.h"

#include <cstdio>
#include <utility>

#include "foundation/lifecycle/signal_application_pause.h"
#include "foundation/localization/get_translation_from_localized_texts.h"
#include "platform/engine/game_object.h"
#include "reward_features/shop_rewards/ui/shop_reward_step_views.h"

namespace pev {

// ---- banner

void ShopRewardsBanner::Construct(std::shared_ptr<ShopRewardsManager> shopRewardsManager,
                                  std::shared_ptr<di::Container> diContainer) {
    _shopRewardsManager = std::move(shopRewardsManager);
    _diContainer = std::move(diContainer);
    if (!_shopRewardsManager) return;
    reset_ = _shopRewardsManager->OnShopRewardsReset().Subscribe([this] { ResetStepData(); });
    // A shop opened before the day's draw shows the track once it is drawn.
    loaded_ = _shopRewardsManager->OnRecordLoaded().Subscribe([this] {
        // An inactive banner builds nothing here; OnEnable makes the missing views when it is next
        // shown.
        if (!isActiveAndEnabled()) return;
        if (_rewardStepViews.empty())
            InstantiateRewardsGroupByData();
        else
            ResetStepData();
    });
}

void ShopRewardsBanner::OnEnable() {
    InstantiateRewardsGroupByData();
}

void ShopRewardsBanner::OnDestroy() {
    // Both handlers capture a raw this, so the subscriptions must end with the object.
    reset_.Reset();
    loaded_.Reset();
}

const engine::ObjectTemplate* ShopRewardsBanner::GetShopRewardByType(
    const std::string& type) const {
    if (type == ShopRewardsData::kFree) return freeGroup.Get();
    if (type == ShopRewardsData::kCurrency) return currencyGroup.Get();
    if (type == ShopRewardsData::kRewarded) return videoGroup.Get();
    return nullptr;
}

void ShopRewardsBanner::InstantiateRewardsGroupByData() {
    if (!_shopRewardsManager || !_diContainer) return;
    const auto& order = _shopRewardsManager->GetRewardOrder();
    const auto& steps = _shopRewardsManager->RewardSteps();
    if (steps.size() == _rewardStepViews.size()) return;
    // Starts after the views already made and stops at the shorter list: with 2 views, 5 steps and
    // 5 order entries, i runs 2, 3, 4.
    for (std::size_t i = _rewardStepViews.size(); i < steps.size() && i < order.size(); ++i) {
        const engine::ObjectTemplate* view = GetShopRewardByType(order[i]);
        if (view == nullptr) {
            engine::Debug::LogError("ShopRewardsBanner | No view for the step kind '" + order[i] +
                                    "'");
            continue;
        }
        engine::GameObject* made = _diContainer->InstantiatePrefab(*view, layoutGroup.Get());
        auto* stepView = made ? made->GetComponentInChildren<ShopRewardStepView>(true) : nullptr;
        if (stepView == nullptr) continue;
        stepView->SetStepData(steps[i]);
        _rewardStepViews.emplace_back(stepView);
        made->SetActive(true);
    }
}

void ShopRewardsBanner::ResetStepData() {
    if (!_shopRewardsManager) return;
    const auto& steps = _shopRewardsManager->RewardSteps();
    for (std::size_t i = 0; i < _rewardStepViews.size() && i < steps.size(); ++i) {
        if (auto* view = _rewardStepViews[i].Get()) view->SetStepData(steps[i]);
    }
}

// ---- timer

void ShopRewardsTimer::Construct(std::shared_ptr<ShopRewardsManager> shopRewardsManager,
                                 di::Optional<di::SignalBus> signalBus) {
    _shopRewardsManager = std::move(shopRewardsManager);
    _signalBus = std::move(signalBus).Get();
    if (_signalBus)
        pause_ = _signalBus->Subscribe<SignalApplicationPause>(
            [this](const SignalApplicationPause&) { RefreshRemainingTime(); });
}

void ShopRewardsTimer::Start() {
    // Ticks need a first reading to compare with: against the initial 0, a tick with 50000 seconds
    // left would count as a jump and reset the track.
    RefreshRemainingTime();
}

void ShopRewardsTimer::OnDestroy() {
    pause_.Reset();
}

void ShopRewardsTimer::RefreshRemainingTime() {
    if (_shopRewardsManager) _remainingTime = _shopRewardsManager->RemainingTime();
}

void ShopRewardsTimer::SlowUpdate() {
    if (!_shopRewardsManager) return;
    const std::int64_t left = _shopRewardsManager->RemainingTime();
    // The time left normally falls, so a large rise marks midnight: 5 to 86395 is a jump of 86390
    // and resets, while a rise of exactly 3600 does not.
    if (left - _remainingTime >= kNewDayJump) {
        _shopRewardsManager->Reset();
        // Storing the new reading keeps the next tick from seeing the same jump and resetting
        // again; the text waits for that tick.
        _remainingTime = left;
        return;
    }
    _remainingTime = left;
    if (!timerText) return;
    timerText->SetText(left == 0 ? GetTranslationFromLocalizedTexts::GetLocalizedText(kFinishedKey)
                                 : GetFormattedTimerString(left));
}

std::string ShopRewardsTimer::GetFormattedTimerString(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    const std::int64_t days = seconds / 86400;
    const std::int64_t hours = seconds / 3600 % 24;
    const std::int64_t minutes = seconds / 60 % 60;
    const std::int64_t secs = seconds % 60;
    auto two = [](std::int64_t value) {
        char text[24];
        std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value));
        return std::string(text);
    };
    auto unit = [](const char* key) {
        return GetTranslationFromLocalizedTexts::GetLocalizedText(key);
    };
    // Shows the two largest units: 90061 seconds give 1 day and 01 hours, 3661 give 01 hours and
    // 01 minutes, and 59 give 00 minutes and a bare 59.
    if (days >= 1) return std::to_string(days) + unit("d") + " " + two(hours) + unit("h");
    if (seconds >= 3600) return two(hours) + unit("h") + " " + two(minutes) + unit("m");
    return two(minutes) + unit("m") + " " + two(secs);
}

}  // namespace pev
