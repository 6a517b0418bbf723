/*
 * Draws the popup bar for the step the player is on, using the controller's temporary progress.
 * Enabling the bar refreshes the time text and then the step; SetUIWithTempData finds the step,
 * lets ShowReward choose between a plain reward and a chest, and fills the icon, slider and count.
 * The chest click subscription and _capacity follow the step last drawn, so both are cleared when
 * there is none. The time text comes from a static formatter that takes its unit lookup as an
 * argument.
 */
#include "live_events/daily_event/popups/daily_event_popup_bar_ui.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "foundation/date/timer_formatter.h"
#include "live_events/daily_event/popups/daily_event_reward_view.h"

namespace pev {

void DailyEventPopupBarUI::Construct(
    std::shared_ptr<DailyEventManager> dailyEventManager,
    di::Optional<DailyEventTypesPlaceHolder> dailyEventTypesPlaceHolder) {
    _dailyEventManager = std::move(dailyEventManager);
    _dailyEventTypesPlaceHolder = std::move(dailyEventTypesPlaceHolder).Get();
}

void DailyEventPopupBarUI::OnEnable() {
    // The base's enable work must still run, since this override replaces it.
    SlowBehaviour::OnEnable();
    UpdateRemainingTime();
    SetUIWithTempData();
}

void DailyEventPopupBarUI::SetUIWithTempData() {
    if (!_dailyEventManager) return;
    const DailyEventController& controller = _dailyEventManager->DailyEventController();
    const DailyEventPlayerData& d = controller.TempPlayerData();
    const daily_event::EventStep* step = daily_event::StepAt(controller, d.currentStep);
    if (stepContent) stepContent->SetActive(step != nullptr);
    if (step == nullptr) {
        // Keeps Capacity() from reporting the target of a step that is no longer shown.
        _capacity = 0;
        chestClick_.Reset();
        return;
    }
    ShowReward(step->gift);
    const DailyEventType* kind =
        _dailyEventTypesPlaceHolder
            ? _dailyEventTypesPlaceHolder->GetEventObjectAsEventType(controller.CurrentEventRef())
            : controller.CurrentEventType();
    if (kind && targetImage) targetImage->SetSprite(kind->EventIcon.Get());
    _capacity = step->targetAmount;
    // Progress beyond the target is capped: 12 of 10 shows as 10/10 with a full bar. The inner max
    // keeps the upper bound from falling below 0, which std::clamp does not allow.
    const std::int32_t shown = std::clamp(d.currentProgress, 0, std::max(_capacity, 0));
    // A target of zero or less gives an empty bar instead of a division by zero; the cast keeps 3
    // of 10 at 0.3 rather than 0.
    if (progressBar)
        progressBar->SetValue(_capacity > 0 ? static_cast<float>(shown) / _capacity : 0.0f);
    if (progressText) progressText->SetText(fmt::format("{0}/{1}", shown, _capacity));
}

void DailyEventPopupBarUI::ShowReward(const ConsumableData& gift) {
    const daily_event::RewardView view =
        daily_event::RewardViewOf(_consumableItemUIHelper.Get(), gift);
    if (!view.isChest) {
        if (rewardImage) {
            rewardImage->gameObject()->SetActive(true);
            rewardImage->SetSprite(view.sprite);
        }
        if (chest) chest->SetActive(false);
        if (popoverButton) popoverButton->gameObject()->SetActive(false);
        // Drops the handler left by an earlier chest step, so that it does not outlive the chest
        // display.
        chestClick_.Reset();
        if (rewardAmount) rewardAmount->SetText(view.amountText);
        return;
    }
    if (chest) {
        chest->SetActive(true);
        if (popoverButton) {
            popoverButton->gameObject()->SetActive(true);
            // The handle is kept in a single member, so a refresh replaces the earlier
            // subscription.
            chestClick_ = popoverButton->onClick.Subscribe([this] { ToggleChest(true); });
        }
    }
    if (rewardImage) rewardImage->gameObject()->SetActive(false);
    if (rewardAmount) rewardAmount->SetText("");
}

std::string DailyEventPopupBarUI::RemainingTimeText(
    const TimeSpan& r, const std::function<std::string(const std::string&)>& loc) {
    // The two largest useful units are shown. With d, h and m as unit letters, 1 day 5 hours gives
    // "1d 05h", 2 hours 5 minutes gives "02h 05m", and 45 seconds gives "00m 45", where the
    // seconds carry no letter.
    if (r.Days() >= 1)
        return fmt::format("{0}{1} {2:02}{3}", r.Days(), loc(TimerFormatter::kDaysKey), r.Hours(),
                           loc(TimerFormatter::kHoursKey));
    if (r.Hours() >= 1)
        return fmt::format("{0:02}{1} {2:02}{3}", r.Hours(), loc(TimerFormatter::kHoursKey),
                           r.Minutes(), loc(TimerFormatter::kMinutesKey));
    return fmt::format("{0:02}{1} {2:02}", r.Minutes(), loc(TimerFormatter::kMinutesKey),
                       r.Seconds());
}

std::string DailyEventPopupBarUI::FormatRemainingTime(const TimeSpan& remaining) const {
    return RemainingTimeText(remaining,
                             [](const std::string& key) { return daily_event::Localized(key); });
}

}  // namespace pev
