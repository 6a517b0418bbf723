/*
 * Drives the daily event's target, steps and finished popups together with their buttons. The
 * popups read the event kind and the last step from the manager's controller when they wake or are
 * enabled, so Construct has to come first; without a manager they leave their texts as they are.
 * The play button closes its popup and then opens level play in a coroutine, while the info button
 * swaps the steps popup for the target one. The steps popup reaches the chest popover indirectly,
 * through its own events and a close signal on the bus.
 */
#include "live_events/daily_event/popups/daily_event_popups.h"

#include <exception>
#include <utility>

#include "live_events/daily_event/popups/daily_event_reward_view.h"
#include "platform/engine/game_object.h"
#include "platform/tasks/task_failures.h"
#include "startup/signals/feature_signals.h"
#include "startup/signals/sequence_signals.h"

namespace pev {

namespace {

void SetLocalized(engine::Text* text, const std::string& key) {
    if (text != nullptr) text->SetText(daily_event::Localized(key));
}

}  // namespace

// --- Target popup

void DailyEventTargetPopupUI::Construct(std::shared_ptr<DailyEventManager> dailyEventManager) {
    _dailyEventManager = std::move(dailyEventManager);
}

void DailyEventTargetPopupUI::Awake() {
    if (_dailyEventManager)
        _dailyEventManager->DailyEventController().MutablePlayerData().hasPopupViewed = true;
}

void DailyEventTargetPopupUI::OnEnable() {
    if (!_dailyEventManager) return;
    const DailyEventController& controller = _dailyEventManager->DailyEventController();
    if (const DailyEventType* kind = controller.CurrentEventType()) {
        SetLocalized(headerText.Get(), kind->TitleLocalization);
        SetLocalized(descriptionText.Get(), kind->TargetPopupDescriptionLocalization);
        if (eventConceptBackgroundImage)
            eventConceptBackgroundImage->SetSprite(kind->TargetPopupBackground.Get());
    }
    const daily_event::EventStep* last = daily_event::LastStep(controller);
    // The emptiness check has to precede front(), which is undefined on an empty list.
    if (last == nullptr || last->gift.ConsumableItems.empty()) return;
    // The first item alone, whatever else the big prize holds.
    const ConsumableItem& prize = *last->gift.ConsumableItems.front();
    ConsumableItemUIHelper* catalogue = _consumableItemUIHelper.Get();
    // A prize missing from the catalogue leaves the image unchanged, but its amount is still
    // written below.
    const ConsumableItemObjectReference* entry =
        catalogue ? catalogue->Find(prize.Name()) : nullptr;
    if (bigPrizeImage && entry) bigPrizeImage->SetSprite(entry->sprite.Get());
    if (bigPrizeCountText) bigPrizeCountText->SetText(std::to_string(prize.Amount()));
}

void DailyEventTargetPlayButtonListener::Construct(di::Optional<PopupManager> popupManager,
                                                   di::Optional<ILevelPlayOpener> levelPlayOpener,
                                                   di::Optional<CoroutineRunner> coroutineRunner,
                                                   di::Optional<di::SignalBus> signalBus) {
    // The parameters have the same names as the members, so this-> is needed to reach the members.
    this->popupManager = std::move(popupManager).Get();
    this->levelPlayOpener = std::move(levelPlayOpener).Get();
    this->coroutineRunner = std::move(coroutineRunner).Get();
    this->signalBus = std::move(signalBus).Get();
}

void DailyEventTargetPlayButtonListener::OnClickListener() {
    // A manager and a popup are required to close anything; the bus, the opener and the runner may
    // each be absent.
    if (!popupManager || !popup) return;
    // Fired before the routine is created, so the kill request goes out ahead of the close and of
    // level play.
    if (signalBus) signalBus->Fire(ISequenceKillTrigger::OnSequenceKillTriggered{});
    // The popup manager's routines run on the app-wide runner; the click does not wait.
    engine::Routine routine = CloseThenOpenLevelPlay(popupManager, levelPlayOpener, popup->name());
    // Without the shared runner, the listener starts the routine on itself.
    if (coroutineRunner)
        coroutineRunner->TryStartCoroutine(std::move(routine));
    else
        StartCoroutine(std::move(routine));
}

// Parameters are taken by value because the routine outlives the click: the coroutine keeps its
// own copies of the pointers and the name, whereas references could dangle across the yield. The
// body uses no members for the same reason.
engine::Routine DailyEventTargetPlayButtonListener::CloseThenOpenLevelPlay(
    std::shared_ptr<PopupManager> manager, std::shared_ptr<ILevelPlayOpener> opener,
    std::string popupName) {
    // Level play is tried after the runner resumes from this yield, so the close comes first.
    co_yield manager->ClosePopup(popupName, false);
    try {
        if (opener) opener->TryOpenLevelPlay();
    } catch (...) {
        // A failure to open is reported here instead of escaping into whatever runs the coroutine.
        // A null opener is no failure: the popup just closes.
        tasks::TaskFailures::PublishUnobserved(std::current_exception());
    }
}

// --- Steps popup

void DailyEventPopupUI::Construct(std::shared_ptr<PopupManager> popupManager,
                                  std::shared_ptr<DailyEventManager> dailyEventManager) {
    _popupManager = std::move(popupManager);
    _dailyEventManager = std::move(dailyEventManager);
}

void DailyEventPopupUI::OnEnable() {
    if (!_dailyEventManager) return;
    const DailyEventController& controller = _dailyEventManager->DailyEventController();
    if (const DailyEventType* kind = controller.CurrentEventType())
        SetLocalized(headerText.Get(), kind->TitleLocalization);
    const daily_event::EventStep* last = daily_event::LastStep(controller);
    // Takes its own copy of the gift, and resets to an empty one when there is no last step so
    // that an earlier prize does not linger.
    _bigPrizeGift = last ? last->gift.Copy() : ConsumableData{};
}

void DailyEventPopupUI::OnDisable() {
    // Counterpart of the parent request in ToggleChestWithGivenGifts: it asks for the popover to
    // be handed back when this popup is disabled.
    popoverParentShouldReset_.Invoke();
}

void DailyEventPopupUI::InfoButton() {
    if (_popupManager) DailyEventInfoButtonListener::SwapStepsForTarget(*_popupManager);
}

void DailyEventPopupUI::ToggleChestWithGivenGifts(bool toggle, const ConsumableData& gifts,
                                                  engine::Vector3 position) {
    // The parent request goes out before the show request, so the popover can be attached here
    // before it is positioned. With toggle false, nothing but the parent request is sent.
    popoverParentShouldSet_.Invoke(transform());
    if (toggle) popoverShouldShow_.Invoke(gifts, position);
}

void DailyEventInfoButtonListener::Construct(std::shared_ptr<PopupManager> popupManager) {
    _popupManager = std::move(popupManager);
}

// Shared by InfoButton and the listener's click, so both routes make the same swap.
void DailyEventInfoButtonListener::SwapStepsForTarget(PopupManager& popupManager) {
    popupManager.CloseThenOpenPopup(DailyEventPopups::kSteps, DailyEventPopups::kTarget, true);
}

void DailyEventInfoButtonListener::OnClickListener() {
    if (_popupManager) SwapStepsForTarget(*_popupManager);
}

void DailyEventStepsCloseButtonListener::Construct(di::Optional<di::SignalBus> signalBus) {
    _signalBus = std::move(signalBus).Get();
}

void DailyEventStepsCloseButtonListener::OnClickListener() {
    CloseButtonListener::OnClickListener();
    // DailyEventChestPopover subscribes to this signal and closes itself, so an open chest does
    // not stay up after the steps popup is closed.
    if (_signalBus) _signalBus->Fire(IDailyEventOpenChestPopoverEvent::DailyEventPopupoverClose{});
}

// --- Finished popup

void DailyEventCompletedPopupUI::Construct(std::shared_ptr<DailyEventManager> dailyEventManager) {
    _dailyEventManager = std::move(dailyEventManager);
}

// The title is set on waking, so enabling the same popup object again does not refresh it.
void DailyEventCompletedPopupUI::Awake() {
    if (!_dailyEventManager) return;
    if (const DailyEventType* kind = _dailyEventManager->DailyEventController().CurrentEventType())
        SetLocalized(headerText.Get(), kind->TitleLocalization);
}

}  // namespace pev
