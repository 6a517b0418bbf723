#pragma once

#include <optional>
#include <string>

#include "boosters/catalogue/consumable_item_ui_helper.h"
#include "foundation/player_data/consumable_data.h"
#include "live_events/daily_event/controller/daily_event_controller.h"
#include "platform/engine/rendering/sprite.h"
#include "ticks/level_end/daily_event_types.h"

namespace pev::daily_event {

// A step's reward as the daily event's views show it: one item's picture and amount text (the
// reward time for an unlimited item), or a chest for two items or more.
struct RewardView {
    bool isChest = false;
    engine::Sprite* sprite = nullptr;
    std::string amountText;
};
RewardView RewardViewOf(ConsumableItemUIHelper* catalogue, const ConsumableData& gift);

// Step `index` of the current event; none past the ladder (a completed or blank event).
const EventStep* StepAt(const DailyEventController& controller, int index);
// The big prize: the last step of the current event; none for an event without steps.
const EventStep* LastStep(const DailyEventController& controller);

// The localised text of a key in the current language.
std::string Localized(const std::string& key);

}  // namespace pev::daily_event
