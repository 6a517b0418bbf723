#include "ticks/level_end/i_level_end_services.h"

namespace pev {

bool DailyEventType::TryIncreaseProgress(const DailyEventType* dailyEventType,
                                         IDailyEventManager* dailyEventManager,
                                         std::int32_t amount) const {
    IDailyEventController* controller =
        dailyEventManager ? dailyEventManager->Controller() : nullptr;
    if (controller == nullptr || dailyEventType == nullptr) return false;
    // By identity: a kind asset that merely looks the same does not count.
    if (controller->CurrentEventType() != dailyEventType) return false;
    return controller->TryIncreaseTempProgress(amount);
}

}  // namespace pev
