#pragma once

#include <cstdint>

#include "ticks/level_end/i_level_end_services.h"

namespace pev {

// The blank kind of the empty event never takes progress.
class DailyEventTypeBlank : public DailyEventType {
  public:
    static constexpr const char* kTypeName = "DailyEventTypeBlank";
    bool TryIncreaseProgress(const DailyEventType* dailyEventType,
                             IDailyEventManager* dailyEventManager,
                             std::int32_t amount) const override;
};

// The collectable kinds: each takes the base rule; they differ in their editor data only,
// and the names (first try, stars, remaining moves...) check no condition of their own.
#define PEV_DAILY_EVENT_KIND(Name)                      \
    class Name : public DailyEventType {                \
      public:                                           \
        static constexpr const char* kTypeName = #Name; \
    };
PEV_DAILY_EVENT_KIND(DailyEventTypeBlueBall)
PEV_DAILY_EVENT_KIND(DailyEventTypeBomb)
PEV_DAILY_EVENT_KIND(DailyEventTypeCrossRocket)
PEV_DAILY_EVENT_KIND(DailyEventTypeFirstTry)
PEV_DAILY_EVENT_KIND(DailyEventTypeGreenBall)
PEV_DAILY_EVENT_KIND(DailyEventTypePinkBall)
PEV_DAILY_EVENT_KIND(DailyEventTypePurpleBall)
PEV_DAILY_EVENT_KIND(DailyEventTypeRedBall)
PEV_DAILY_EVENT_KIND(DailyEventTypeRemainingMoves)
PEV_DAILY_EVENT_KIND(DailyEventTypeRocket)
PEV_DAILY_EVENT_KIND(DailyEventTypeThreeStars)
PEV_DAILY_EVENT_KIND(DailyEventTypeYellowBall)
#undef PEV_DAILY_EVENT_KIND

}  // namespace pev
