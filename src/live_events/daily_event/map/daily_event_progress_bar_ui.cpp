/*
 * Draws the bar from two sets of event data: the temp data gives the state at rest, the live data
 * gives the state to reach. SetUIWithTempData draws the first; controller events start
 * FillProgressBar, which animates towards the second and hands steps passed on the way to
 * GiveRewards. _capacity carries the target of the shown step from one call to the next, and
 * _passedSteps counts steps whose gifts are still to be paid. Construct has to come before
 * OnEnable, which subscribes only to what it finds set.
 */
#include "live_events/daily_event/map/daily_event_progress_bar_ui.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <utility>

#include <fmt/format.h>

#include "foundation/date/timer_formatter.h"
#include "foundation/localization/get_translation_from_localized_texts.h"
#include "foundation/player_data/transaction.h"
#include "platform/engine/debug.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"
#include "startup/signals/analytics_signals.h"

namespace pev {

void DailyEventProgressBarUI::Construct(
    di::Optional<PlayerData> playerData, std::shared_ptr<PopupManager> popupManager,
    std::shared_ptr<DailyEventManager> dailyEventManager,
    di::Optional<InOutControllerReferences> inOutControllerReferences,
    di::Optional<DailyEventSequenceStarterNew> dailyEventSequenceStarter,
    di::Optional<di::SignalBus> signalBus) {
    _playerData = std::move(playerData).Get();
    _popupManager = std::move(popupManager);
    _dailyEventManager = std::move(dailyEventManager);
    _inOutControllerReferences = std::move(inOutControllerReferences).Get();
    _dailyEventSequenceStarter = std::move(dailyEventSequenceStarter).Get();
    _signalBus = std::move(signalBus).Get();
}

void DailyEventProgressBarUI::OnEnable() {
    SlowBehaviour::OnEnable();
    // Emptied first, so that enabling twice does not leave two handlers for one event.
    subscriptions_.Clear();
    if (_dailyEventManager) {
        DailyEventController& controller = _dailyEventManager->DailyEventController();
        subscriptions_ += controller.OnValuesChange().Subscribe([this] { SetUI(); });
        subscriptions_ +=
            controller.ProgressChange().Subscribe([this] { UpdateFillBarWithoutGift(); });
        subscriptions_ +=
            controller.TestPopupDataChanged().Subscribe([this] { SetUIWithTempData(); });
    }
    if (_dailyEventSequenceStarter) {
        subscriptions_ += _dailyEventSequenceStarter->EngageFlightCollect(
            [this](std::int32_t amount) { return FlightCollectImages(amount); });
        subscriptions_ +=
            _dailyEventSequenceStarter->OnKillInOut().Subscribe([this] { OnKillInOut(); });
    }
    if (_dailyEventManager)
        subscriptions_ +=
            _dailyEventManager->OnPlayerDataReset().Subscribe([this] { SetUIWithTempData(); });
    UpdateRemainingTime();
    SetUIWithTempData();
}

void DailyEventProgressBarUI::OnDisable() {
    subscriptions_.Clear();
    DailyEventStepBar::OnDisable();
}

// Gives 0 for a step outside the list, such as the one after the last; the fills then show an
// empty bar instead of dividing by zero. The manager is not tested here, so callers must have done
// it.
std::int32_t DailyEventProgressBarUI::StepTarget(std::int32_t step) const {
    const auto& steps = _dailyEventManager->DailyEventController().CurrentEventRef().eventSteps;
    if (step < 0 || static_cast<std::size_t>(step) >= steps.size()) return 0;
    return steps[static_cast<std::size_t>(step)].targetAmount;
}

void DailyEventProgressBarUI::SetText(const std::string& text) {
    if (engine::Text* label = progressText.Get()) label->SetText(text);
}

void DailyEventProgressBarUI::ShowReward(const DailyEventPlayerData& data) {
    const auto& steps = _dailyEventManager->DailyEventController().CurrentEventRef().eventSteps;
    if (data.currentStep < 0 || static_cast<std::size_t>(data.currentStep) >= steps.size()) return;
    const ConsumableData& gift = steps[static_cast<std::size_t>(data.currentStep)].gift;
    ConsumableItemUIHelper* catalogue = _consumableItemUIHelper.Get();
    const auto entries = catalogue ? catalogue->GetConsumableItemByDataString(gift)
                                   : ConsumableItemUIHelper::EntryTexts{};
    engine::GameObject* amountParent = rewardAmount
                                           ? rewardAmount->transform()->parent()
                                                 ? rewardAmount->transform()->parent()->gameObject()
                                                 : rewardAmount->gameObject()
                                           : nullptr;
    // One gift or none is shown directly as image and amount; for two or more, the chest and its
    // button take their place.
    if (entries.size() < 2) {
        if (rewardImage) rewardImage->gameObject()->SetActive(true);
        if (amountParent) amountParent->SetActive(true);
        if (chest) chest->SetActive(false);
        if (popoverButton) popoverButton->gameObject()->SetActive(false);
        chestClick_.Reset();
        if (rewardImage && !entries.empty() && entries.front().first)
            rewardImage->SetSprite(entries.front().first->sprite.Get());
        for (const auto& entry : entries)
            if (rewardAmount) rewardAmount->SetText(entry.second);
        return;
    }
    if (chest) {
        chest->SetActive(true);
        if (popoverButton) {
            popoverButton->gameObject()->SetActive(true);
            chestClick_ = popoverButton->onClick.Subscribe([this] { ToggleChest(true); });
        }
    }
    if (rewardImage) rewardImage->gameObject()->SetActive(false);
    if (amountParent) amountParent->SetActive(false);
    if (rewardAmount) rewardAmount->SetText("");
}

void DailyEventProgressBarUI::SetUIWithTempData() {
    if (!_dailyEventManager) return;
    DailyEventController& controller = _dailyEventManager->DailyEventController();
    if (controller.IsCurrentEventCompleted()) return;
    const DailyEventPlayerData& d = controller.TempPlayerData();
    ShowReward(d);
    if (const DailyEventType* kind = controller.CurrentEventType(); kind && targetImage)
        targetImage->SetSprite(kind->EventIcon.Get());
    // Kept beyond this call: when the live data has moved to a later step, FillProgressBar fills
    // up to this older target.
    _capacity = StepTarget(d.currentStep);
    // Progress past the target is cut off: 12 with a target of 10 shows 10/10 and a full bar.
    const std::int32_t shown = std::min(d.currentProgress, _capacity);
    if (progressBar)
        progressBar->SetValue(_capacity > 0 ? static_cast<float>(shown) / _capacity : 0.0f);
    SetText(fmt::format("{0}/{1}", shown, _capacity));
}

void DailyEventProgressBarUI::SetUI() {
    StartCoroutine(FillProgressGiveRewards());
}

// The fill can still pay for passed steps; what this leaves out is the reset and StepUp that SetUI
// runs after it.
void DailyEventProgressBarUI::UpdateFillBarWithoutGift() {
    StartCoroutine(FillProgressBar());
}

engine::Coroutine DailyEventProgressBarUI::FlightCollectImages(std::int32_t amount) {
    DailyEventMapInOutController* flight = dailyEventMapInOutController.Get();
    if (flight == nullptr || !_dailyEventManager) return {};
    const engine::Vector3 target =
        targetImage ? targetImage->transform()->position() : transform()->position();
    return flight->CenterToTargetInOut(
        target, _dailyEventManager->DailyEventController().CurrentEventType(), amount);
}

void DailyEventProgressBarUI::OnKillInOut() {
    if (DailyEventMapInOutController* flight = dailyEventMapInOutController.Get())
        flight->PlayParticleAndDestroyInOut();
    // The stopped fly-in no longer takes its step, so the fill is started from here.
    UpdateFillBarWithoutGift();
}

void DailyEventProgressBarUI::IncreaseProgress(std::int32_t amount) {
    if (!_dailyEventManager) return;
    DailyEventController& controller = _dailyEventManager->DailyEventController();
    controller.TryIncreaseTempProgress(amount);
    controller.SaveTempProgress();
    FlightCollectImages(amount);
}

void DailyEventProgressBarUI::OpenDailyEventFinish() {
    if (_popupManager) _popupManager->OpenPopup(kFinishedPopup, true);
}

void DailyEventProgressBarUI::EndElementWait() {
    if (_dailyEventSequenceStarter) _dailyEventSequenceStarter->FinishTask();
}

engine::Routine DailyEventProgressBarUI::FillProgressGiveRewards() {
    // An early co_return inside the fill ends only the fill. The reset and StepUp still follow,
    // even while the gifts it paid are in flight.
    co_yield FillProgressBar();
    if (!_dailyEventManager) co_return;
    DailyEventController& controller = _dailyEventManager->DailyEventController();
    controller.ResetTempData();
    controller.StepUp();
}

engine::Routine DailyEventProgressBarUI::FillProgressBar() {
    if (!_dailyEventManager) co_return;
    DailyEventController& controller = _dailyEventManager->DailyEventController();
    const DailyEventPlayerData& p = controller.PlayerData();
    _progress = p.currentProgress;
    // The temp step lies behind the live one, so a step was completed. With 8/10 shown and 3 of 20
    // reached in the next step, the text counts from 8 to 10, the reward pulses, the slider drops
    // to 0 and the text ends at 3 / 20.
    if (controller.TempPlayerData().currentStep < p.currentStep) {
        co_yield SetProgress(_capacity, _capacity, kFillDuration);
        // Only counted here; the gifts are paid together once a fill finds no newer step, or at
        // once when the event is complete.
        ++_passedSteps;
        if (controller.IsCurrentEventCompleted()) {
            GiveRewards([this] { OpenDailyEventFinish(); });
            if (_dailyEventSequenceStarter)
                _dailyEventSequenceStarter->ChangeSequencePopup(kFinishedPopup);
            co_return;
        }
        co_yield AnimateRewardImage();
        _capacity = StepTarget(p.currentStep);
        if (progressBar) progressBar->SetValue(0.0f);
        SetText(fmt::format("0 / {0}", _capacity));
    } else {
        _capacity = StepTarget(p.currentStep);
        co_yield SetProgress(_progress, _capacity, kFillDuration);
        // The wait ends only after the reward flight has called back. With nothing to pay, the
        // code below saves and ends it directly.
        if (_passedSteps > 0) {
            GiveRewards([this] { EndElementWait(); });
            co_return;
        }
        controller.ResetTempData();
        controller.SaveData(controller.PlayerData());
        EndElementWait();
    }
    SetText(fmt::format("{0} / {1}", std::min(_progress, _capacity), _capacity));
}

// Spaces the ticks so that one falls to every four units of change. Over 0.5 s a change of 40
// gives 4 * 0.5 / 40 = 0.05 s, about ten ticks. Equal values would divide by zero, so they get an
// eighth of the duration, 0.0625 s.
float DailyEventProgressBarUI::CountingDelay(std::int32_t target, std::int32_t current,
                                             float duration) {
    if (target == current) return duration * 0.125f;
    return 4.0f * duration / static_cast<float>(std::abs(target - current));
}

engine::Routine DailyEventProgressBarUI::SetProgress(std::int32_t target, std::int32_t capacity,
                                                     float duration) {
    std::int32_t current = 0;
    // The starting number is read back from the label, so the count goes on from what is on
    // screen. Both spellings work: from "8/10" and "8 / 10" the part before the slash is taken,
    // leading blanks go, and from_chars stops after the digits. Unreadable text leaves current at
    // 0.
    if (engine::Text* label = progressText.Get()) {
        const std::string& text = label->text();
        std::string head = text.substr(0, text.find('/'));
        head.erase(0, head.find_first_not_of(' '));
        std::from_chars(head.data(), head.data() + head.size(), current);
    }
    target = std::min(target, capacity);
    const float delay = CountingDelay(target, current, duration);
    if (engine::Slider* slider = progressBar.Get())
        tween::To(slider, &engine::Slider::value, &engine::Slider::SetValue,
                  capacity > 0 ? static_cast<float>(target) / capacity : 0.0f, duration);
    float timer = 0.0f;
    while (timer < duration) {
        // Reaches 1 at half the duration, so the count arrives early and holds. With a duration of
        // 0.5 s, a tick at 0.125 s gives 0.5, which on the way from 0 to 40 shows 20.
        const float f = std::clamp(timer / (duration / 2.0f), 0.0f, 1.0f);
        SetText(fmt::format("{0}/{1}", static_cast<std::int32_t>(current + f * (target - current)),
                            capacity));
        co_yield engine::WaitForSeconds(delay);
        timer += delay;
    }
    SetText(fmt::format("{0}/{1}", target, capacity));
}

engine::Routine DailyEventProgressBarUI::AnimateRewardImage() {
    engine::GameObject* pulsing = nullptr;
    if (rewardImage && rewardImage->gameObject()->activeSelf())
        pulsing = rewardImage->gameObject();
    else
        pulsing = chest.Get();
    if (pulsing == nullptr) co_return;
    engine::Transform* scaled = pulsing->transform();
    // Read before the first tween, so the reward can return to its own size after growing to 1.3
    // times and shrinking to 0.
    const engine::Vector3 scale = scaled->localScale();
    if (_rewardChangeParticle) _rewardChangeParticle->SetActive(true);
    co_yield tween::Scale(scaled, scale * 1.3f, 0.6f)
        .SetEase(tween::Ease::InOutSine)
        .WaitForCompletion();
    engine::Ref<engine::GameObject> particle(_rewardChangeParticle);
    engine::Ref<engine::Transform> target(scaled);
    // Not awaited: the caller goes on while the reward shrinks. ShowReward runs once the scale has
    // reached 0, so the picture changes unseen, and it reads the temp data as it is by then.
    tween::Scale(scaled, 0.0f, 0.3f)
        .SetEase(tween::Ease::InOutSine)
        .OnComplete([this, particle, target, scale] {
            if (particle) particle->SetActive(false);
            if (target) tween::Scale(target.Get(), scale, 0.3f).SetEase(tween::Ease::InOutSine);
            if (_dailyEventManager)
                ShowReward(_dailyEventManager->DailyEventController().TempPlayerData());
        });
}

// Pays first and animates second, so a missing flight does not touch the payment. The callback
// runs when the flight ends, at once when there is no flight, and not at all when the payment
// fails.
void DailyEventProgressBarUI::GiveRewards(std::function<void()> callback) {
    if (!_dailyEventManager) return;
    DailyEventController& controller = _dailyEventManager->DailyEventController();
    if (controller.CheckEventFinished() && _dailyEventSequenceStarter)
        _dailyEventSequenceStarter->ChangeSequencePopup(kFinishedPopup);
    _receiveGifts = controller.PassedStepsGifts(_passedSteps);
    // Missing player data counts as a failed payment. _passedSteps then keeps its value, so a
    // later call asks for the same steps again.
    const bool committed =
        _playerData &&
        Transaction<ConsumableData>(_playerData->ConsumableData()).AddThenCommit(_receiveGifts);
    if (!committed) {
        engine::Debug::LogError(kGiveRewardsFailed);
        // Nothing flies, but the map run must not hang on a presentation that has ended.
        EndElementWait();
        return;
    }
    if (_signalBus) {
        IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency earned;
        earned.Source = kEarnSource;
        earned.ConsumableData = _receiveGifts.Copy();
        earned.EventListsData.Parameters = EventListsData::StringList{
            {"DailyEventName", controller.CurrentEventRef().eventTypeString},
            {"item_name", "daily_event"}};
        earned.EventListsData.LongParameters =
            EventListsData::LongList{{"RewardStep", controller.PlayerData().currentStep}};
        _signalBus->Fire(earned);
    }
    // Cleared only after the commit, so the next call does not pay these steps twice.
    _passedSteps = 0;
    controller.SaveData(controller.PlayerData());
    MultipleInOutController* flight = _multipleInOutController.Get();
    if (flight == nullptr) {
        engine::Debug::LogWarning(kNoFlight);
        if (callback) callback();
        return;
    }
    flight->UsingButtonActivator = false;
    flight->UseBackground = false;
    const InOutMapTargetReferenceHolder* holder =
        _inOutControllerReferences ? _inOutControllerReferences->InOutReferenceHolder.Get()
                                   : nullptr;
    const engine::Vector3 start =
        holder ? holder->transform()->position() : transform()->position();
    InOutController<ConsumableData>::EndAction onEnded = std::move(callback);
    flight->StartInoutSequence(_receiveGifts, start, onEnded, _inOutControllerReferences, "",
                               kFlightLayerOrder);
}

// With d, h and m as the unit letters, 2 days 3 hours gives 2d 03h, 5 hours 7 minutes gives 05h
// 07m, and 4 minutes 9 seconds gives 04m 09, with no letter after the seconds.
std::string DailyEventProgressBarUI::RemainingTimeText(
    const TimeSpan& r, const std::function<std::string(const std::string&)>& loc) {
    const std::string d = loc(TimerFormatter::kDaysKey);
    const std::string h = loc(TimerFormatter::kHoursKey);
    const std::string m = loc(TimerFormatter::kMinutesKey);
    if (r.Days() >= 1 || r.Hours() >= 1) {
        // From 24 up to 25 hours the day is written as hours, which keeps the minutes in view: 1
        // day and 5 minutes gives 24h 05m, not 1d 00h.
        if (r.Days() == 1 && r.Hours() == 0)
            return fmt::format("24{0} {1:02}{2}", h, r.Minutes(), m);
        if (r.Days() >= 1) return fmt::format("{0}{1} {2:02}{3}", r.Days(), d, r.Hours(), h);
        return fmt::format("{0:02}{1} {2:02}{3}", r.Hours(), h, r.Minutes(), m);
    }
    return fmt::format("{0:02}{1} {2:02}", r.Minutes(), m, r.Seconds());
}

std::string DailyEventProgressBarUI::FormatRemainingTime(const TimeSpan& remaining) const {
    return RemainingTimeText(remaining, [](const std::string& key) {
        return GetTranslationFromLocalizedTexts::GetLocalizedText(key);
    });
}

void DailyEventProgressBarButtonListener::Construct(
    std::shared_ptr<PopupManager> popupManager,
    std::shared_ptr<DailyEventManager> dailyEventManager) {
    // The parameters hide the members of the same name, so this-> is needed to reach the fields.
    this->popupManager = std::move(popupManager);
    this->dailyEventManager = std::move(dailyEventManager);
}

void DailyEventProgressBarButtonListener::OnClickListener() {
    if (!popupManager || !dailyEventManager) return;
    const bool stepsDone = dailyEventManager->DailyEventController().PlayerData().currentStep != 0;
    popupManager->OpenPopup(stepsDone ? kStepsPopup : kTargetPopup, true);
}

}  // namespace pev
