/*
 * Turns a step's gift into something drawable and looks steps up in the controller's current
 * event. The step pointers point into that event's own list, so don't keep one past a change of
 * the event.
 */
#include "live_events/daily_event/popups/daily_event_reward_view.h"

#include "foundation/localization/get_translation_from_localized_texts.h"

namespace pev::daily_event {

// Two or more items give a chest without asking the catalogue. A null catalogue, an empty gift or
// a gift without a catalogue entry gives the blank view: no sprite and an empty text.
RewardView RewardViewOf(ConsumableItemUIHelper* catalogue, const ConsumableData& gift) {
    RewardView view;
    if (gift.ConsumableItems.size() > 1) {
        view.isChest = true;
        return view;
    }
    if (catalogue == nullptr || gift.ConsumableItems.empty()) return view;
    const auto entries = catalogue->GetConsumableItemByDataString(gift);
    if (entries.empty()) return view;
    if (entries.front().first) view.sprite = entries.front().first->sprite.Get();
    view.amountText = entries.front().second;
    return view;
}

const EventStep* StepAt(const DailyEventController& controller, int index) {
    const auto& steps = controller.CurrentEventRef().eventSteps;
    if (index < 0 || static_cast<std::size_t>(index) >= steps.size()) return nullptr;
    return &steps[static_cast<std::size_t>(index)];
}

const EventStep* LastStep(const DailyEventController& controller) {
    const auto& steps = controller.CurrentEventRef().eventSteps;
    return steps.empty() ? nullptr : &steps.back();
}

std::string Localized(const std::string& key) {
    return GetTranslationFromLocalizedTexts::GetLocalizedText(key);
}

}  // namespace pev::daily_event
