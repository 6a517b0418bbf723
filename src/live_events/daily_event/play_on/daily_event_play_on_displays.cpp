/*
 * Fills two play-on displays from the daily event: the bar with the current step's target and
 * reward, and the lose item with the progress at stake. Both first ask CurrentStep, which yields
 * null without a manager, an open event or a step, and then switch their content object on or off
 * by the answer. Construct has to run before Awake or Start triggers the fill, or the content
 * stays hidden.
 */
#include "live_events/daily_event/play_on/daily_event_play_on_displays.h"

#include <string>
#include <utility>

#include "live_events/daily_event/popups/daily_event_reward_view.h"

namespace pev {

namespace {

// The step the player works on, while the event is open; none otherwise.
const daily_event::EventStep* CurrentStep(DailyEventManager* manager) {
    if (manager == nullptr) return nullptr;
    const DailyEventController& controller = manager->DailyEventController();
    // Callers rely on this check: a non-null step implies that CurrentEventType() was non-null
    // too.
    if (controller.CurrentEventType() == nullptr) return nullptr;
    return daily_event::StepAt(controller, controller.PlayerData().currentStep);
}

void ShowContent(const engine::Ref<engine::GameObject>& content, bool shown) {
    if (content) content->SetActive(shown);
}

}  // namespace

void DailyEventPlayOnBarUI::Construct(
    di::Optional<DailyEventManager> dailyEventManager,
    di::Optional<DailyEventTypesPlaceHolder> dailyEventTypesPlaceHolder) {
    _dailyEventManager = std::move(dailyEventManager).Get();
    _dailyEventTypesPlaceHolder = std::move(dailyEventTypesPlaceHolder).Get();
}

void DailyEventPlayOnBarUI::SetUI() {
    const daily_event::EventStep* step = CurrentStep(_dailyEventManager.get());
    ShowContent(content, step != nullptr);
    if (step == nullptr) return;
    const DailyEventController& controller = _dailyEventManager->DailyEventController();
    if (targetText) targetText->SetText("/" + std::to_string(step->targetAmount));
    // An injected place holder decides the kind; the controller's own kind serves when none was
    // injected. The lookup result is checked before use, so an unresolved kind leaves the icon as
    // it was.
    const DailyEventType* kind =
        _dailyEventTypesPlaceHolder
            ? _dailyEventTypesPlaceHolder->GetEventObjectAsEventType(controller.CurrentEventRef())
            : controller.CurrentEventType();
    if (targetImage && kind) targetImage->SetSprite(kind->EventIcon.Get());
    const daily_event::RewardView view =
        daily_event::RewardViewOf(_consumableItemUIHelper.Get(), step->gift);
    // A chest takes the bar's own sprite and hides the count, so the view's sprite and amount go
    // unused.
    if (view.isChest) {
        if (giftImage) giftImage->SetSprite(chestSprite.Get());
        if (giftCountText) giftCountText->gameObject()->SetActive(false);
        return;
    }
    if (giftImage) giftImage->SetSprite(view.sprite);
    if (giftCountText) {
        // Switched on again because an earlier call for a chest may have hidden it.
        giftCountText->gameObject()->SetActive(true);
        giftCountText->SetText(view.amountText);
    }
}

void DailyEventPlayOnLoseItem::Construct(di::Optional<DailyEventManager> dailyEventManager) {
    _dailyEventManager = std::move(dailyEventManager).Get();
}

void DailyEventPlayOnLoseItem::SetItemUI() {
    const bool shown = CurrentStep(_dailyEventManager.get()) != nullptr;
    ShowContent(content, shown);
    if (!shown) return;
    const DailyEventController& controller = _dailyEventManager->DailyEventController();
    // No null check on the kind is needed here, since CurrentStep has already ruled that out.
    if (itemImage) itemImage->SetSprite(controller.CurrentEventType()->EventIcon.Get());
    // This count is the controller's temporary progress, while the step itself was chosen from
    // PlayerData().
    if (itemText) itemText->SetText(std::to_string(controller.TempProgress()));
}

}  // namespace pev
