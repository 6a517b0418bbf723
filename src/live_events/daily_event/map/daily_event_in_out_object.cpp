/*
 * Stores the count and redraws the label from it; a count of zero or less hides the label's object
 * and leaves its old text.
 */
#include "live_events/daily_event/map/daily_event_in_out_object.h"

#include <string>

#include "platform/engine/game_object.h"

namespace pev {

void DailyEventInOutObject::SetCurrentEventTargetInOut(std::int32_t count) {
    _count = count;
    UpdateUI();
}

void DailyEventInOutObject::UpdateUI() {
    engine::Text* text = countText.Get();
    if (text == nullptr) return;
    text->gameObject()->SetActive(_count > 0);
    if (_count > 0) text->SetText("+" + std::to_string(_count));
}

}  // namespace pev
